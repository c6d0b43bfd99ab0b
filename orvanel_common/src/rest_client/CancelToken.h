#pragma once
// Cancellation of the REST client's work: every request carries the token of
// the pipeline at the time it was started. Resetting the work tasks cancels
// that token: requests that have not started never run, and a request that is
// in flight has its HTTP exchange aborted through a registered callback.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>

namespace RestApi
{
class CancelToken
{
public:
    CancelToken() = default;
    CancelToken(const CancelToken&) = delete;
    CancelToken& operator=(const CancelToken&) = delete;

    // Sets the token and runs every registered callback once (under the
    // token's lock: callbacks must not register or unregister).
    void Cancel();
    bool IsCancelled() const;

    // Runs `callback` on cancellation, or at once when already cancelled.
    // The registration ends when the returned object is destroyed; after
    // that the callback is not running and never runs.
    class Registration
    {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) = delete;
        ~Registration();

    private:
        friend class CancelToken;
        Registration(const CancelToken* token, std::uint64_t id) : m_token(token), m_id(id) {}
        const CancelToken* m_token = nullptr;
        std::uint64_t m_id = 0;
    };
    [[nodiscard]] Registration Register(std::function<void()> callback) const;

private:
    mutable std::mutex m_lock;
    bool m_cancelled = false;
    mutable std::uint64_t m_nextId = 1;
    mutable std::map<std::uint64_t, std::function<void()>> m_callbacks;
};
} // namespace RestApi
