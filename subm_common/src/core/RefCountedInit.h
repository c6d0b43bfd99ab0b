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
//
// Holders that take a reference with every copy (media buffer handles) use
// AcquireWith/ReleaseWith: plain functions, and the common case (the count
// is above zero, or stays above zero) costs one atomic exchange inline, with
// no function object built.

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

    using Step = void (*)();
    // As Acquire and Release, for plain functions (`init` and `tearDown` may
    // be null).
    void AcquireWith(Step init)
    {
        if (!TryAddRef())
            AcquireLocked(&CallStep, &init);
    }
    bool ReleaseWith(Step tearDown) { return TryDropRef() ? false : ReleaseLocked(&CallStep, &tearDown); }

    [[nodiscard]] bool IsInitialized() const { return m_initialized.load(std::memory_order_acquire) != 0; }
    // Set once the tables were torn down at least once.
    [[nodiscard]] bool WasDeinitialized() const { return m_deinitialized.load(std::memory_order_acquire) != 0; }

private:
    using Invoke = void (*)(void* step);

    // Raises a count that is already above zero (the tables are built).
    bool TryAddRef() noexcept
    {
        int32_t count = m_refCount.load(std::memory_order_relaxed);
        while (count > 0)
            if (m_refCount.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel,
                                                 std::memory_order_relaxed))
                return true;
        return false;
    }
    // Lowers a count that stays above zero (not the last reference).
    bool TryDropRef() noexcept
    {
        int32_t count = m_refCount.load(std::memory_order_relaxed);
        while (count > 1)
            if (m_refCount.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel,
                                                 std::memory_order_relaxed))
                return true;
        return false;
    }
    static void CallStep(void* step)
    {
        if (Step s = *static_cast<Step*>(step))
            s();
    }
    static void CallFunction(void* function);

    // The paths that may initialise or tear down, under the lock; `invoke`
    // runs `step` when it has to.
    void AcquireLocked(Invoke invoke, void* step);
    bool ReleaseLocked(Invoke invoke, void* step);
    void LockSpin();
    void UnlockSpin();

    std::atomic<int32_t> m_refCount{0};
    std::atomic<uint32_t> m_spinLock{0};
    std::atomic<uint32_t> m_initialized{0};
    std::atomic<uint32_t> m_deinitialized{0};
};
