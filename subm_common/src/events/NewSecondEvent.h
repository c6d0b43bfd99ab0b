#pragma once
// The clock passed into a new second.

#include "events/SyncEvent.h"

#include <cstdint>

namespace Sync
{
class NewSecondEvent : public Event
{
public:
    static constexpr int32_t kEventId = 110007;

    NewSecondEvent(int32_t minute, int32_t second) : Event(kEventId), m_minute(minute), m_second(second) {}

    // Minute of the hour and second of the minute.
    int32_t m_minute;
    int32_t m_second;
};
} // namespace Sync
