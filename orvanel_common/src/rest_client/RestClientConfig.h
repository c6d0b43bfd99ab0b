#pragma once
// Where the REST client finds the servers of a redundant pair: the addresses
// of servers A and B on up to two networks and each server's REST port. An
// empty address, or a port of 0, leaves that server and network without a
// client.

#include <cstdint>
#include <string>

namespace RestApi
{
struct RestClientConfig
{
    // Base URIs are "https://address:port" when true, "http://..." otherwise.
    bool useHttps = true;
    std::wstring addressA1;
    std::wstring addressA2;
    std::int32_t portA = 0;
    std::wstring addressB1;
    std::wstring addressB2;
    std::int32_t portB = 0;
    // Notifications are fetched on the session's sync ticks, once a second
    // while polling, and FetchNotifications does nothing (true); or only
    // when asked for: FetchNotifications (the server's announcement), the
    // end of loading and polling resumed (false).
    bool notificationsOnSync = false;
};
} // namespace RestApi
