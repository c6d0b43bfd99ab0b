#pragma once
// An event queue: its OnEvent (from IEventListener) accepts events from any
// thread, and one dispatch thread hands them in arrival order to the
// listeners.

#include "core/ErrInfo.h"
#include "events/IEventListener.h"
#include "events/SyncEvent.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Sync
{
class IEventQueue : public IEventListener
{
public:
    // Id of the dispatch thread; 0 while there is none.
    virtual uint32_t GetThreadId() const = 0;
    virtual ErrInfo Start() = 0;
    // With `close` the queue drops every event posted until the next Start.
    virtual ErrInfo Stop(bool close) = 0;
    // Delivers `idleEvent` whenever the queue has stayed empty and quiet for
    // `timeoutMs` milliseconds (negative: at every pass that finds it empty;
    // 0: never).
    virtual void SetIdleTimeout(int32_t timeoutMs, std::shared_ptr<Event> idleEvent) = 0;
    // The queue does not own its listeners.
    virtual ErrInfo AddListener(IEventListener* listener) = 0;
    virtual ErrInfo DelListener(IEventListener* listener) = 0;
    // Called once on the dispatch thread before the first event, from the
    // next Start on.
    virtual void SetThreadStartHook(std::function<void()> hook) = 0;
};
} // namespace Sync
