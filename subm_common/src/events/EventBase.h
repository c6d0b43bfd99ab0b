#pragma once
// An event whose id is fixed by its class and which carries no payload.

#include "events/SyncEvent.h"

#include <cstdint>

namespace Sync
{
template <int32_t N> class EventBase : public Event
{
public:
    static constexpr int32_t kEventId = N;

    EventBase() : Event(N) {}
};
} // namespace Sync
