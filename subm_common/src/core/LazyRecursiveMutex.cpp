#include "core/LazyRecursiveMutex.h"

#include <chrono>
#include <thread>

namespace
{
constexpr std::chrono::milliseconds kRetryInterval(10);
}

void LazyRecursiveMutex::AcquireCreationFlag(uint32_t state)
{
    uint32_t expected = kIdle;
    while (!m_creationFlag.compare_exchange_strong(expected, state))
    {
        expected = kIdle;
        std::this_thread::sleep_for(kRetryInterval);
    }
}

std::mutex* LazyRecursiveMutex::AddRef(bool keepExtraReference)
{
    const int32_t old = m_refCount.fetch_add(1);

    if (old != 0)
    {
        // Someone else holds (or is creating) the mutex. A mutex seen while
        // the flag is idle cannot be deleted any more: the releasing thread
        // checks the count again once it owns the flag, and sees ours.
        for (;;)
        {
            if (m_creationFlag.load() == kIdle)
            {
                if (std::mutex* mutex = m_mutex.load())
                    return mutex;
            }
            std::this_thread::sleep_for(kRetryInterval);
        }
    }

    // First reference: create the mutex unless a releasing thread that has
    // not yet deleted it will now keep it (it rechecks the count).
    AcquireCreationFlag(kCreating);
    std::mutex* mutex = m_mutex.load();
    if (mutex == nullptr)
    {
        try
        {
            mutex = new std::mutex;
        }
        catch (...)
        {
            m_refCount.fetch_sub(1);
            m_creationFlag.exchange(kIdle);
            throw;
        }
        m_mutex.store(mutex);
        if (keepExtraReference)
            m_refCount.fetch_add(1);
    }
    m_creationFlag.exchange(kIdle);
    return mutex;
}

bool LazyRecursiveMutex::Release(const std::function<void()>& detachLast)
{
    if (m_refCount.fetch_sub(1) != 1)
        return false;

    AcquireCreationFlag(kDeleting);
    // A reference taken between the decrement and now keeps the mutex (and
    // its singleton) alive. Two releases can both see the count reach 0 when
    // a reference came and went in between; the one that gets here second
    // finds the mutex already deleted and must not detach a second time.
    if (m_refCount.load() != 0 || m_mutex.load() == nullptr)
    {
        m_creationFlag.exchange(kIdle);
        return false;
    }
    if (detachLast)
        detachLast();
    delete m_mutex.exchange(nullptr);
    m_creationFlag.exchange(kIdle);
    return true;
}
