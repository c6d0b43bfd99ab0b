/*
 * Turns the redundancy set-up into a JSON object and back under eight fixed member names. Reading
 * assigns every field, and its defaults differ in part from the struct's initial values: an empty
 * object read into a fresh payload replaces the loopback addresses with empty texts and Standalone
 * with Offline.
 */
#include "brain/ServerRedundancyConfig.h"

#include "storage/StorageValueRegistry.h"
#include "json/JsonMembers.h"

namespace Redundancy
{
const wchar_t* const ServerRedundancyConfigTypeId = L"ServerRedundancyConfig";

namespace
{
// Equals the initial serverPort of the struct; change both together, or a missing member and a
// fresh payload give different ports.
constexpr int32_t kDefaultServerPort = 15355;

Storage::ValueTypeRegistration<ServerRedundancyConfig> s_registration;
} // namespace

void WriteJson(const ServerRedundancyConfigData& payload, JSON::Value& json)
{
    json.Clear();
    json.MakeObject();
    json.Item(L"RedundancyIpAddrA0").SetString(payload.ipAddrA0);
    json.Item(L"RedundancyIpAddrA1").SetString(payload.ipAddrA1);
    json.Item(L"RedundancyIpAddrB0").SetString(payload.ipAddrB0);
    json.Item(L"RedundancyIpAddrB1").SetString(payload.ipAddrB1);
    json.Item(L"RedundancyServerPort").SetUInt32(static_cast<uint32_t>(payload.serverPort));
    json.Item(L"RedundancySecureTCP").SetBool(payload.secureTcp);
    json.Item(L"RedundancyRole").SetString(payload.role == ServerRole::B ? L"B" : L"A");
    json.Item(L"OperationMode").SetString(OperationModeToString(payload.operationMode));
}

bool ReadJson(const JSON::Value& json, ServerRedundancyConfigData& payload)
{
    payload.ipAddrA0 = JSON::GetWStringOr(json, L"RedundancyIpAddrA0", L"");
    payload.ipAddrA1 = JSON::GetWStringOr(json, L"RedundancyIpAddrA1", L"");
    payload.ipAddrB0 = JSON::GetWStringOr(json, L"RedundancyIpAddrB0", L"");
    payload.ipAddrB1 = JSON::GetWStringOr(json, L"RedundancyIpAddrB1", L"");
    payload.serverPort = JSON::GetInt32Or(json, L"RedundancyServerPort", kDefaultServerPort);
    // The fallback is the payload's own value, so a reused payload keeps its earlier setting while
    // a fresh one stays true.
    payload.secureTcp = JSON::GetBoolOr(json, L"RedundancySecureTCP", payload.secureTcp);
    payload.role = JSON::GetWStringOr(json, L"RedundancyRole", L"") == L"B" ? ServerRole::B : ServerRole::A;
    payload.operationMode = OperationModeFromString(JSON::GetWStringOr(json, L"OperationMode", L""));
    return true;
}
} // namespace Redundancy
