#pragma once
// The clock passed into a new minute.

#include "events/SyncEvent.h"

#include <cstdint>

namespace Sync
{
class NewMinuteEvent : public Event
{
public:
    static constexpr int32_t kEventId = 110008;

    explicit NewMinuteEvent(int32_t minute) : Event(kEventId), m_minute(minute) {}

    // Minute of the hour.
    int32_t m_minute;
};
} // namespace Sync
