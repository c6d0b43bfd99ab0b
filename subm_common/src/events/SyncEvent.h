#pragma once
// The base of every event: a numeric id that tells what happened, and, in the
// derived classes, a payload. Events are made with std::make_shared and passed
// as std::shared_ptr<Sync::Event>; a handler downcasts to the class that the
// id implies.

#include <cstdint>

namespace Sync
{
class Event
{
public:
    explicit Event(int32_t eventId) : m_eventId(eventId) {}
    virtual ~Event() = default;

    int32_t GetEventId() const { return m_eventId; }

private:
    int32_t m_eventId;
};
} // namespace Sync
