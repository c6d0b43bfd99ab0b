#include "rest_api/DeviceMetrics.h"

#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace RestApi
{
bool DeviceMetrics::FromJson(const JSON::Value& value)
{
    deviceId = ReadText(value, L"DeviceId");
    timestamp = ReadInt32(value, L"Timestamp");

    // Direct lookups: they throw for a value that is not an object.
    if (const JSON::Value* member = value.FindItem(L"ClientSideState"); member != nullptr)
    {
        clientSideState.emplace();
        clientSideState->FromJson(*member);
    }
    else
    {
        clientSideState.reset();
    }

    if (const JSON::Value* member = value.FindItem(L"ServerSideState"); member != nullptr)
        serverSideState.FromJson(*member);
    else
        serverSideState.FromJson(JSON::Object()); // resets both halves

    timeDesynchronization = ReadBool(value, L"TimeDesynchronization");
    return true;
}

bool DeviceMetrics::operator==(const DeviceMetrics& other) const
{
    return deviceId == other.deviceId && clientSideState == other.clientSideState &&
           serverSideState == other.serverSideState && timeDesynchronization == other.timeDesynchronization;
}
} // namespace RestApi
