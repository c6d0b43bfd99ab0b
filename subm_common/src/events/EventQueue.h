#pragma once
// The event queue: OnEvent accepts events from any thread, also before Start;
// one dispatch thread hands them, one at a time and in arrival order, to
// every listener in the order the listeners were added.
//
// The dispatch thread can deliver an idle event when the queue has stayed
// empty and quiet for a set time. Stop ends the thread after it has handed
// out what was queued when it noticed the stop; events that arrive after
// that are discarded. Stop with `close` also drops every event posted until
// the next Start.
//
// A listener runs with the listener lock held, so once DelListener has
// returned on another thread the listener is no longer running and will not
// be called again. A listener may itself add or remove listeners of the same
// queue: the change applies to the delivery in progress (an added listener
// is reached by it, a removed one not yet reached is skipped). Stop must not
// be called on the dispatch thread (it then fails instead of waiting for
// itself), nor may the queue be destroyed there.

#include "core/ConcurrentQueue.h"
#include "core/ErrInfo.h"
#include "events/IEventQueue.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Sync
{
class EventQueue : public IEventQueue
{
public:
    EventQueue() = default;
    // Stops without closing.
    ~EventQueue() override;
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    // Enqueues `event`; never fails. Dropped while the queue is closed.
    void OnEvent(const std::shared_ptr<Event>& event) override;

    uint32_t GetThreadId() const override;
    ErrInfo Start() override;
    ErrInfo Stop(bool close) override;
    void SetIdleTimeout(int32_t timeoutMs, std::shared_ptr<Event> idleEvent) override;
    ErrInfo AddListener(IEventListener* listener) override;
    ErrInfo DelListener(IEventListener* listener) override;
    void SetThreadStartHook(std::function<void()> hook) override;

private:
    void ThreadBody(std::function<void()> hook, std::promise<void>* idPublished);
    // Calls every listener with `event`, holding the listener lock.
    void Deliver(const std::shared_ptr<Event>& event);
    // True on the dispatch thread of this queue while it delivers.
    [[nodiscard]] bool IsDelivering() const;

    // Serialises Start and Stop (and guards the thread object and the hook).
    std::mutex m_controlLock;
    // Written under the wake lock, so a dispatch thread about to sleep cannot
    // miss a Stop.
    std::atomic<bool> m_started{false};
    std::thread m_thread;
    std::atomic<uint32_t> m_threadId{0};
    std::function<void()> m_startHook;

    // The idle dispatch thread sleeps on m_wake. Every signal (a new event, a
    // new idle setting, Stop) raises m_signalCount, so a wait ends only on a
    // real signal or its deadline.
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    uint64_t m_signalCount = 0;
    int32_t m_idleTimeout = 0;
    std::shared_ptr<Event> m_idleEvent;

    ConcurrentQueue<std::shared_ptr<Event>> m_events;

    std::mutex m_listenerLock;
    std::vector<IEventListener*> m_listeners;
    // Position of the delivery in progress in m_listeners (dispatch thread,
    // under the listener lock).
    size_t m_deliveryIndex = 0;
};
} // namespace Sync
