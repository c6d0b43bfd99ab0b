#pragma once
// One saved server connection, stored under its own Id as a
// "ServerConnection" value: title, last login name, the addresses and ports
// of servers A and B on networks 1 and 2, the receive-delay overrides, and
// the control-area cells and remote panels of that connection. It holds no
// password.

#include <cstdint>
#include <string>
#include <vector>

#include "storage/StorageValue.h"

namespace OrvAdmin
{
struct RemoteVx6xxPanel
{
    std::wstring DeviceId;
    bool Detached = false;

    bool operator==(const RemoteVx6xxPanel& other) const = default;
};

struct ServerConnection
{
    std::wstring Id;
    std::wstring Title;
    std::wstring Login;
    // A1 and B1 on network 1, A2 and B2 on network 2.
    std::wstring ServerIpAddrA1;
    std::wstring ServerIpAddrA2;
    std::int32_t ServerRestPortA = 0;
    std::int32_t ServerJsonTcpPortA = 0;
    std::wstring ServerIpAddrB1;
    std::wstring ServerIpAddrB2;
    std::int32_t ServerRestPortB = 0;
    std::int32_t ServerJsonTcpPortB = 0;
    bool OverrideServerRecvDelay = false;
    std::int32_t OverriddenRecvDelay = 15;
    std::int32_t OverriddenRecvDelayMax = 30;
    std::vector<std::wstring> ControlAreaCells;
    std::vector<RemoteVx6xxPanel> RemoteVx6xxPanels;
    bool ControllerModeEnabled = false;
    std::wstring ControllerModeDeviceId;

    // Every text and list empty, the ports 0, the delay overrides off at
    // 15 and 30, controller mode off.
    void Clear();
    // Clear, then the connection the program starts with: "localhost",
    // login "admin", server A at 127.0.0.1 and B at 127.0.0.2, REST port
    // 9999, JSON-over-TCP port 15352, one empty control-area cell. Id stays
    // empty.
    void SetDefaults();

    // The addresses or REST ports of either server differ.
    bool RestEndpointsDiffer(const ServerConnection& other) const;
    // The addresses, JSON-over-TCP ports or receive-delay overrides differ.
    bool JsonTcpEndpointsDiffer(const ServerConnection& other) const;

    // Every field under its own name.
    void ToJson(JSON::Value& value) const;
    // Each key with its own fallback (texts empty, REST ports 0, JSON-over-TCP
    // ports 15352, the delays 15 and 30, flags false); ControlAreaCells ends
    // at the first element that is no text; RemoteVx6xxPanels is read only
    // from an array. Always true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const ServerConnection& other) const = default;
};

// Replaces `id` by a new connection identifier: 8 upper-case hexadecimal
// digits.
void NewConnectionId(std::wstring& id);

extern const wchar_t* const ServerConnectionTypeId; // "ServerConnection"

void WriteJson(const ServerConnection& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, ServerConnection& payload);

using ServerConnectionValue = Storage::Value<ServerConnection, &ServerConnectionTypeId>;
} // namespace OrvAdmin
