/*
 * Runs an initialiser for the first user of a shared resource and a tear-down for the last. The
 * reference count picks who does the work, the initialised flag tells the others when it is done,
 * and the spin lock keeps the two callbacks from overlapping. Each Acquire is to be paired with
 * one Release.
 */
#include "RefCountedInit.h"

// Waiting uses the atomics' own wait/notify instead of sleeping in a loop:
// a waiter wakes as soon as the state it waits for changes.

void RefCountedInit::LockSpin()
{
    for (;;)
    {
        // Reset on every pass, because a failed exchange overwrites it with the value it saw.
        uint32_t expected = 0;
        if (m_spinLock.compare_exchange_weak(expected, 1, std::memory_order_acquire))
            return;
        // Returns at once if the lock is no longer 1, so an unlock just before this line is not
        // missed.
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
    // The old count assigns the roles: of two simultaneous first callers, the one that gets 0
    // initialises and the one that gets 1 waits.
    const int32_t old = m_refCount.fetch_add(1, std::memory_order_acq_rel);
    if (m_initialized.load(std::memory_order_acquire) == 0)
    {
        if (old != 0)
        {
            // Someone else initialises: wait until the tables are ready and
            // the initialiser released its lock.
            m_waiters.fetch_add(1, std::memory_order_acq_rel);
            for (;;)
            {
                if (m_initialized.load(std::memory_order_acquire) != 0 &&
                    m_spinLock.load(std::memory_order_acquire) == 0)
                    break;
                const uint32_t initialized = m_initialized.load(std::memory_order_acquire);
                if (initialized == 0)
                    m_initialized.wait(0, std::memory_order_acquire);
                else
                    m_spinLock.wait(1, std::memory_order_acquire);
            }
            if (m_waiters.fetch_sub(1, std::memory_order_acq_rel) == 1)
                m_waiters.notify_all();
        }
        else
        {
            LockSpin();
            if (m_initialized.load(std::memory_order_acquire) == 0)
            {
                // Runs with the lock held and the flag still 0, so init must not call Acquire on
                // this object: it would wait for a flag that only this thread sets.
                if (init)
                    init();
                m_initialized.store(1, std::memory_order_release);
                m_initialized.notify_all();
            }
            UnlockSpin();
            // Return only after every waiter has seen the finished tables.
            for (int32_t waiters = m_waiters.load(std::memory_order_acquire); waiters > 0;
                 waiters = m_waiters.load(std::memory_order_acquire))
                m_waiters.wait(waiters, std::memory_order_acquire);
        }
    }
    init = nullptr;
}

bool RefCountedInit::Release(std::function<void()> tearDown)
{
    bool ran = false;
    // fetch_sub returns the count before the decrement, so 1 means the last user has just left.
    if (m_refCount.fetch_sub(1, std::memory_order_acq_rel) <= 1)
    {
        LockSpin();
        if (m_initialized.load(std::memory_order_acquire) != 0)
        {
            if (tearDown)
                tearDown();
            // Clearing the flag lets a later Acquire that starts from count 0 initialise again.
            m_initialized.store(0, std::memory_order_release);
            m_deinitialized.store(1, std::memory_order_release);
            ran = true;
        }
        UnlockSpin();
    }
    tearDown = nullptr;
    return ran;
}
