/*
 * Writes the connection record to JSON and reads it back, using the same literal key for a field
 * in both directions. A key changed on one side only would make the reader fall back to its
 * default without an error.
 */
#include "json/ConnectionInfo.h"

#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace Orvanel::Core
{
void ConnectionInfo::ToJson(JSON::Value& value) const
{
    value.Item(L"SelfIpAddr1").SetString(SelfIpAddr1);
    value.Item(L"SelfIpAddr2").SetString(SelfIpAddr2);
    value.Item(L"SelfRtpPort").SetUInt16(SelfRtpPort);
    value.Item(L"ServerIpAddrA1").SetString(ServerIpAddrA1);
    value.Item(L"ServerIpAddrA2").SetString(ServerIpAddrA2);
    value.Item(L"ServerTcpPortA").SetUInt16(ServerTcpPortA);
    value.Item(L"ServerIpAddrB1").SetString(ServerIpAddrB1);
    value.Item(L"ServerIpAddrB2").SetString(ServerIpAddrB2);
    value.Item(L"ServerTcpPortB").SetUInt16(ServerTcpPortB);
    value.Item(L"ServerSecureTcpA").SetBool(ServerSecureTcpA);
    value.Item(L"ServerSecureTcpB").SetBool(ServerSecureTcpB);
}

bool ConnectionInfo::FromJson(const JSON::Value& value)
{
    // Each field is assigned whether or not its key exists, so nothing from an earlier read
    // survives.
    SelfIpAddr1 = JSON::GetWStringOr(value, L"SelfIpAddr1", L"");
    SelfIpAddr2 = JSON::GetWStringOr(value, L"SelfIpAddr2", L"");
    SelfRtpPort = JSON::GetUInt16Or(value, L"SelfRtpPort", 0);
    ServerIpAddrA1 = JSON::GetWStringOr(value, L"ServerIpAddrA1", L"");
    ServerIpAddrA2 = JSON::GetWStringOr(value, L"ServerIpAddrA2", L"");
    ServerTcpPortA = JSON::GetUInt16Or(value, L"ServerTcpPortA", 0);
    ServerIpAddrB1 = JSON::GetWStringOr(value, L"ServerIpAddrB1", L"");
    ServerIpAddrB2 = JSON::GetWStringOr(value, L"ServerIpAddrB2", L"");
    ServerTcpPortB = JSON::GetUInt16Or(value, L"ServerTcpPortB", 0);
    // The fallback differs from the member initialisers: a new object has both flags true, but
    // reading an empty record into it turns both false.
    ServerSecureTcpA = JSON::GetBoolOr(value, L"ServerSecureTcpA", false);
    ServerSecureTcpB = JSON::GetBoolOr(value, L"ServerSecureTcpB", false);
    return true;
}
} // namespace Orvanel::Core
