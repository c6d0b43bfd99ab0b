#pragma once
// The ids under which the administrator brain keeps its controllers, and the
// administrator's own brain events.

#include <cstdint>

namespace OrvAdmin
{
enum class ControllerId : std::int32_t
{
    Gui = 1,
    Rest = 2,
    JsonTcp = 3,
};

// The server announced that notifications are waiting ("rest-notifications-
// ready" on the JSON-over-TCP connection).
constexpr std::int32_t kNotificationsReadyEventId = 19;
} // namespace OrvAdmin
