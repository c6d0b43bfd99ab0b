#pragma once
// Receives events, one at a time, on the dispatch thread of an event queue.

#include "events/SyncEvent.h"

#include <memory>

namespace Sync
{
class IEventListener
{
public:
    // `event` may be empty: an idle event that was set without an object.
    virtual void OnEvent(const std::shared_ptr<Event>& event) = 0;
    virtual ~IEventListener() = default;
};
} // namespace Sync
