#pragma once
// A client's connection information as the settings storage keeps it
// ("OrvConnectionInfo"): its own addresses and RTP port, and the addresses
// and JSON-over-TCP ports of servers A and B on networks 1 and 2.

#include <cstdint>
#include <string>

namespace JSON
{
class Value;
}

namespace Orvanel::Core
{
struct ConnectionInfo
{
    std::wstring SelfIpAddr1;
    std::wstring SelfIpAddr2;
    std::uint16_t SelfRtpPort = 0;
    std::wstring ServerIpAddrA1;
    std::wstring ServerIpAddrA2;
    std::uint16_t ServerTcpPortA = 0;
    std::wstring ServerIpAddrB1;
    std::wstring ServerIpAddrB2;
    std::uint16_t ServerTcpPortB = 0;
    bool ServerSecureTcpA = true;
    bool ServerSecureTcpB = true;

    // Every field under its own name.
    void ToJson(JSON::Value& value) const;
    // Every key with a default: texts "", ports 0 (also above 65535), the
    // two flags false. Always true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const ConnectionInfo& other) const = default;
};
} // namespace Orvanel::Core
