#pragma once
// Sending events to their subscribers. Implemented by the brain.

#include "events/SyncEvent.h"

#include <memory>

namespace Sync
{
class IEventSender
{
public:
    // Dispatches the event to its subscribers and returns after they ran.
    virtual void SendEvent(const std::shared_ptr<Event>& event) = 0;
    // Queues the event; its subscribers run later on the brain thread.
    virtual void PostEvent(const std::shared_ptr<Event>& event) = 0;

protected:
    // Not deleted through this interface.
    ~IEventSender() = default;
};
} // namespace Sync
