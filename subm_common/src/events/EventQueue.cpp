#include "events/EventQueue.h"

#include "core/OsUtils.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

namespace Sync
{
namespace
{
// The queue whose listeners the calling thread is running, if any. Lets a
// listener add or remove listeners without taking the listener lock again.
thread_local const EventQueue* t_deliveringQueue = nullptr;

class DeliveringScope
{
public:
    explicit DeliveringScope(const EventQueue* queue) : m_previous(t_deliveringQueue) { t_deliveringQueue = queue; }
    ~DeliveringScope() { t_deliveringQueue = m_previous; }
    DeliveringScope(const DeliveringScope&) = delete;
    DeliveringScope& operator=(const DeliveringScope&) = delete;

private:
    const EventQueue* m_previous;
};
} // namespace

EventQueue::~EventQueue()
{
    Stop(false);
}

void EventQueue::OnEvent(const std::shared_ptr<Event>& event)
{
    std::lock_guard<std::mutex> lock(m_wakeLock);
    m_events.Push(event);
    ++m_signalCount;
    m_wake.notify_one();
}

uint32_t EventQueue::GetThreadId() const
{
    return m_threadId.load();
}

ErrInfo EventQueue::Start()
{
    ErrInfo err(ERR_HERE);
    // A listener starting its own queue: it runs already, and waiting for the
    // control lock could wait for a Stop that waits for this very thread.
    if (m_threadId.load() == os::GetCurrentThreadId())
        return err.SetError(L"EventQueue already started").SetHandled();

    std::lock_guard<std::mutex> control(m_controlLock);
    m_events.SetClosed(false);
    if (m_started.load())
        return err.SetError(L"EventQueue already started").SetHandled();

    {
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_started = true;
    }
    std::promise<void> idPublished;
    std::future<void> idReady = idPublished.get_future();
    try
    {
        m_thread = std::thread(&EventQueue::ThreadBody, this, m_startHook, &idPublished);
    }
    catch (...)
    {
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_started = false;
        throw;
    }
    // The id is published before the start hook runs, so the hook and every
    // caller after Start see it.
    idReady.wait();
    return err;
}

ErrInfo EventQueue::Stop(bool close)
{
    ErrInfo err(ERR_HERE);
    if (m_threadId.load() == os::GetCurrentThreadId())
        return err.SetError(L"EventQueue can't be stopped from its own thread").SetHandled();

    std::lock_guard<std::mutex> control(m_controlLock);
    if (!m_started.load())
        return err;

    {
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_started = false;
        ++m_signalCount;
        m_wake.notify_one();
    }
    m_thread.join();
    m_thread = std::thread();
    m_threadId = 0;

    if (close)
        m_events.SetClosed(true);
    m_events.Clear();
    return err;
}

void EventQueue::SetIdleTimeout(int32_t timeoutMs, std::shared_ptr<Event> idleEvent)
{
    std::shared_ptr<Event> previous;
    {
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_idleTimeout = timeoutMs;
        previous = std::exchange(m_idleEvent, std::move(idleEvent));
        ++m_signalCount;
        m_wake.notify_one();
    }
    // `previous` is released here, outside the lock.
}

ErrInfo EventQueue::AddListener(IEventListener* listener)
{
    ErrInfo err(ERR_HERE);
    if (IsDelivering())
    {
        m_listeners.push_back(listener);
        return err;
    }
    std::lock_guard<std::mutex> lock(m_listenerLock);
    m_listeners.push_back(listener);
    return err;
}

ErrInfo EventQueue::DelListener(IEventListener* listener)
{
    ErrInfo err(ERR_HERE);
    const bool delivering = IsDelivering();
    std::unique_lock<std::mutex> lock(m_listenerLock, std::defer_lock);
    if (!delivering)
        lock.lock();

    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found == m_listeners.end())
        return err.SetError(L"Can`t find listener for delete").SetHandled();

    const size_t index = static_cast<size_t>(found - m_listeners.begin());
    m_listeners.erase(found);
    // Keep the delivery in progress on the listener that follows the one it
    // is calling (the index may wrap below 0; the loop's increment undoes it).
    if (delivering && index <= m_deliveryIndex)
        --m_deliveryIndex;
    return err;
}

void EventQueue::SetThreadStartHook(std::function<void()> hook)
{
    std::function<void()> previous;
    {
        std::lock_guard<std::mutex> control(m_controlLock);
        previous = std::exchange(m_startHook, std::move(hook));
    }
}

bool EventQueue::IsDelivering() const
{
    return t_deliveringQueue == this;
}

void EventQueue::Deliver(const std::shared_ptr<Event>& event)
{
    std::lock_guard<std::mutex> lock(m_listenerLock);
    DeliveringScope scope(this);
    for (m_deliveryIndex = 0; m_deliveryIndex < m_listeners.size(); ++m_deliveryIndex)
        m_listeners[m_deliveryIndex]->OnEvent(event);
}

void EventQueue::ThreadBody(std::function<void()> hook, std::promise<void>* idPublished)
{
    m_threadId = os::GetCurrentThreadId();
    idPublished->set_value();
    if (hook)
        hook();

    for (;;)
    {
        bool idleDue = false;
        std::shared_ptr<Event> idleEvent;
        {
            std::unique_lock<std::mutex> lock(m_wakeLock);
            if (!m_started.load())
                break;
            const uint64_t seen = m_signalCount;
            const auto signalled = [this, seen] { return m_signalCount != seen; };
            const int32_t timeout = m_idleTimeout;
            if (m_events.Size() == 0)
            {
                if (timeout < 0)
                    idleDue = true;
                else if (timeout > 0)
                {
                    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
                    idleDue = !m_wake.wait_until(lock, deadline, signalled);
                }
                else
                    m_wake.wait(lock, signalled);
            }
            if (idleDue)
                idleEvent = m_idleEvent;
        }
        if (idleDue)
            Deliver(idleEvent);

        while (m_events.Size() != 0)
        {
            std::shared_ptr<Event> event = m_events.Pop();
            if (event)
                Deliver(event);
        }
    }
}
} // namespace Sync
