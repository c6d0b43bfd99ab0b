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

void RefCountedInit::Acquire(std::function<void()> init)
{
    // Fast path: while someone holds a reference the tables are built, and
    // only a count that is already above zero may be raised without the lock.
    int32_t count = m_refCount.load(std::memory_order_acquire);
    while (count > 0)
    {
        if (m_refCount.compare_exchange_weak(count, count + 1, std::memory_order_acq_rel))
        {
            init = nullptr;
            return;
        }
    }

    LockSpin();
    if (m_initialized.load(std::memory_order_acquire) == 0)
    {
        if (init)
            init();
        m_initialized.store(1, std::memory_order_release);
    }
    m_refCount.fetch_add(1, std::memory_order_acq_rel);
    UnlockSpin();
    init = nullptr;
}

bool RefCountedInit::Release(std::function<void()> tearDown)
{
    // Fast path: not the last reference.
    int32_t count = m_refCount.load(std::memory_order_acquire);
    while (count > 1)
    {
        if (m_refCount.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel))
        {
            tearDown = nullptr;
            return false;
        }
    }

    bool ran = false;
    LockSpin();
    // A fast-path Acquire may have raised the count since it was read; only
    // the caller that takes it from 1 to 0 tears down. A Release without a
    // reference (count 0) changes nothing.
    count = m_refCount.load(std::memory_order_acquire);
    if (count > 0 && m_refCount.fetch_sub(1, std::memory_order_acq_rel) == 1 &&
        m_initialized.load(std::memory_order_acquire) != 0)
    {
        if (tearDown)
            tearDown();
        m_initialized.store(0, std::memory_order_release);
        m_deinitialized.store(1, std::memory_order_release);
        ran = true;
    }
    UnlockSpin();
    tearDown = nullptr;
    return ran;
}
