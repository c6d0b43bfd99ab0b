#pragma once
// The loopback test server for the administrator's program-level GUI tests,
// and a saved server connection that points at it: servers A and B with
// both networks' addresses and their REST ports.

#include <string>

#include "../../../orvanel_common/rest_client/LoopbackServer.h"
#include "config/ServerConnection.h"

namespace guitest
{
// A connection profile `id` titled `title` with `login` as its saved login,
// the rest as a new profile has it, whose servers are those of `server`.
inline OrvAdmin::ServerConnection LoopbackProfile(const resttest::LoopbackServer& server, const std::wstring& id,
                                                  const std::wstring& title, const std::wstring& login)
{
    OrvAdmin::ServerConnection profile;
    profile.SetDefaults();
    profile.Id = id;
    profile.Title = title;
    profile.Login = login;
    profile.ServerIpAddrA1 = server.Address("A", 0);
    profile.ServerIpAddrA2 = server.Address("A", 1);
    profile.ServerRestPortA = server.Port("A");
    profile.ServerIpAddrB1 = server.Address("B", 0);
    profile.ServerIpAddrB2 = server.Address("B", 1);
    profile.ServerRestPortB = server.Port("B");
    return profile;
}
} // namespace guitest
