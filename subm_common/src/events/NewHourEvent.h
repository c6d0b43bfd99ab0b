#pragma once
// The clock passed into a new hour.

#include "events/SyncEvent.h"

#include <cstdint>

namespace Sync
{
class NewHourEvent : public Event
{
public:
    static constexpr int32_t kEventId = 110009;

    explicit NewHourEvent(int32_t hour) : Event(kEventId), m_hour(hour) {}

    // Hour of the day.
    int32_t m_hour;
};
} // namespace Sync
