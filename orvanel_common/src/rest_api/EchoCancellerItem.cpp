#include "rest_api/EchoCancellerItem.h"

#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace RestApi
{
bool InterchannelEchoCancellerConfig::EchoCancellerItem::FromJson(const JSON::Value& json)
{
    enabled = ReadBool(json, L"Enabled", true);
    abonentId = ReadText(json, L"AbonentId");
    abonentIn = ReadBool(json, L"AbonentIn", true);
    refAbonentId = ReadText(json, L"RefAbonentId");
    refAbonentIn = ReadBool(json, L"RefAbonentIn", false);
    echoDelayMs = ReadInt32(json, L"EchoDelayMs", 0);
    return true;
}

void InterchannelEchoCancellerConfig::EchoCancellerItem::ToJson(JSON::Value& json) const
{
    WriteBool(json, L"Enabled", enabled);
    WriteText(json, L"AbonentId", abonentId);
    WriteBool(json, L"AbonentIn", abonentIn);
    WriteText(json, L"RefAbonentId", refAbonentId);
    WriteBool(json, L"RefAbonentIn", refAbonentIn);
    WriteInt32(json, L"EchoDelayMs", echoDelayMs);
}
} // namespace RestApi
