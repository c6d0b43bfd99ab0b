#pragma once
// Reference-counted one-time initialisation of process-wide tables (a
// library's static tables, the global set-up of a codec library). Instances
// live in zero-initialised static storage, so holders in any translation
// unit can use them during static initialisation.
//
// The first Acquire runs the initialisation exactly once; callers that
// arrive meanwhile wait until it completed. The last Release runs the
// tear-down. A count above zero always means "initialised": the transitions
// 0 -> 1 (initialise) and 1 -> 0 (tear down) happen under the lock, so an
// Acquire racing the last Release either keeps the tables alive or waits and
// initialises them again, never takes a reference to tables being torn down.

#include <atomic>
#include <cstdint>
#include <functional>

class RefCountedInit
{
public:
    constexpr RefCountedInit() noexcept = default;
    RefCountedInit(const RefCountedInit&) = delete;
    RefCountedInit& operator=(const RefCountedInit&) = delete;

    // Takes a reference; the first reference runs `init` once. The function
    // object is destroyed before returning, whether it ran or not.
    void Acquire(std::function<void()> init);

    // Drops a reference; the last one runs `tearDown` (when the tables were
    // initialised). Returns true when it ran it. The function object is
    // destroyed before returning, whether it ran or not.
    bool Release(std::function<void()> tearDown);

    [[nodiscard]] bool IsInitialized() const { return m_initialized.load(std::memory_order_acquire) != 0; }
    // Set once the tables were torn down at least once.
    [[nodiscard]] bool WasDeinitialized() const { return m_deinitialized.load(std::memory_order_acquire) != 0; }

private:
    void LockSpin();
    void UnlockSpin();

    std::atomic<int32_t> m_refCount{0};
    std::atomic<uint32_t> m_spinLock{0};
    std::atomic<uint32_t> m_initialized{0};
    std::atomic<uint32_t> m_deinitialized{0};
};
