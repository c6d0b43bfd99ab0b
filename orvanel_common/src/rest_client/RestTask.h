#pragma once
// The result of a request whose caller goes on with its outcome (the one
// layout reads of a layout list, the session's check of a stored session):
// a handle that can be waited for or continued, and the promise that the
// request's body keeps. A promise that goes without a result (its request
// was dropped unrun when the work tasks were reset) leaves the result it was
// made with, so a waiter never waits for good.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace RestApi
{
namespace detail
{
template <class R> struct TaskState
{
    std::mutex lock;
    std::condition_variable done;
    std::optional<R> result;
    std::vector<std::function<void(const R&)>> continuations;
};
} // namespace detail

template <class R> class RestTask
{
public:
    RestTask() = default;
    explicit RestTask(std::shared_ptr<detail::TaskState<R>> state) : m_state(std::move(state)) {}

    // False for the task of a request that was refused (id -1).
    bool Valid() const { return m_state != nullptr; }

    bool IsDone() const
    {
        std::lock_guard<std::mutex> lock(m_state->lock);
        return m_state->result.has_value();
    }

    // Waits for the result; it stays valid as long as a handle exists.
    const R& Get() const
    {
        std::unique_lock<std::mutex> lock(m_state->lock);
        m_state->done.wait(lock, [this] { return m_state->result.has_value(); });
        return *m_state->result;
    }

    // Runs `next` with the result: at once on this thread when it is there,
    // otherwise on the thread that sets it. `next` runs under no lock.
    void Then(std::function<void(const R&)> next) const
    {
        std::unique_lock<std::mutex> lock(m_state->lock);
        if (!m_state->result)
        {
            m_state->continuations.push_back(std::move(next));
            return;
        }
        lock.unlock();
        next(*m_state->result);
    }

private:
    std::shared_ptr<detail::TaskState<R>> m_state;
};

template <class R> class RestPromise
{
public:
    // `unfulfilled` is the result when the promise goes without one.
    explicit RestPromise(R unfulfilled)
        : m_state(std::make_shared<detail::TaskState<R>>()), m_unfulfilled(std::move(unfulfilled))
    {
    }
    ~RestPromise() { Set(std::move(m_unfulfilled)); }
    RestPromise(const RestPromise&) = delete;
    RestPromise& operator=(const RestPromise&) = delete;

    RestTask<R> Task() const { return RestTask<R>(m_state); }

    // The first result counts; later ones are dropped.
    void Set(R result)
    {
        std::vector<std::function<void(const R&)>> continuations;
        {
            std::lock_guard<std::mutex> lock(m_state->lock);
            if (m_state->result)
                return;
            m_state->result.emplace(std::move(result));
            continuations.swap(m_state->continuations);
        }
        m_state->done.notify_all();
        for (auto& next : continuations)
            next(*m_state->result);
    }

private:
    std::shared_ptr<detail::TaskState<R>> m_state;
    R m_unfulfilled;
};
} // namespace RestApi
