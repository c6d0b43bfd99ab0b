#include "core/RefCountedInit.h"

// Waiting uses the atomics' own wait/notify instead of sleeping in a loop:
// a waiter wakes as soon as the lock is released.

void RefCountedInit::LockSpin()
{
    for (;;)
    {
        uint32_t expected = 0;
        if (m_spinLock.compare_exchange_weak(expected, 1, std::memory_order_acquire))
            return;
        m_spinLock.wait(1, std::memory_order_relaxed);
    }
}

void RefCountedInit::UnlockSpin()
{
    m_spinLock.store(0, std::memory_order_release);
    m_spinLock.notify_all();
}

void RefCountedInit::CallFunction(void* function)
{
    if (auto& f = *static_cast<std::function<void()>*>(function))
        f();
}

void RefCountedInit::Acquire(std::function<void()> init)
{
    // Fast path: while someone holds a reference the tables are built, and
    // only a count that is already above zero may be raised without the lock.
    if (!TryAddRef())
        AcquireLocked(&CallFunction, &init);
    init = nullptr;
}

void RefCountedInit::AcquireLocked(Invoke invoke, void* step)
{
    LockSpin();
    if (m_initialized.load(std::memory_order_acquire) == 0)
    {
        invoke(step);
        m_initialized.store(1, std::memory_order_release);
    }
    m_refCount.fetch_add(1, std::memory_order_acq_rel);
    UnlockSpin();
}

bool RefCountedInit::Release(std::function<void()> tearDown)
{
    // Fast path: not the last reference.
    const bool ran = TryDropRef() ? false : ReleaseLocked(&CallFunction, &tearDown);
    tearDown = nullptr;
    return ran;
}

bool RefCountedInit::ReleaseLocked(Invoke invoke, void* step)
{
    bool ran = false;
    LockSpin();
    // A fast-path Acquire may have raised the count since it was read; only
    // the caller that takes it from 1 to 0 tears down. A Release without a
    // reference (count 0) changes nothing.
    const int32_t count = m_refCount.load(std::memory_order_acquire);
    if (count > 0 && m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1 &&
        m_initialized.load(std::memory_order_acquire) != 0)
    {
        invoke(step);
        m_initialized.store(0, std::memory_order_release);
        m_deinitialized.store(1, std::memory_order_release);
        ran = true;
    }
    UnlockSpin();
    return ran;
}
