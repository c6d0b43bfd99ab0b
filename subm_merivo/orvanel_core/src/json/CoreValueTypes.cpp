#include "json/CoreValueTypes.h"

#include "storage/StorageValueRegistry.h"

namespace Orvanel::Core
{
const wchar_t* const ConnectionInfoTypeId = L"OrvConnectionInfo";
const wchar_t* const DeviceVersionTypeId = L"DeviceVersion";
const wchar_t* const ClientRtpParamsTypeId = L"ClientRtpParams";

namespace
{
// In the unit that defines the type names, so that every program that uses
// one of the values has all three registered.
const Storage::ValueTypeRegistration<ConnectionInfoValue> s_connectionInfo;
const Storage::ValueTypeRegistration<DeviceVersionValue> s_deviceVersion;
const Storage::ValueTypeRegistration<ClientRtpParamsValue> s_clientRtpParams;
} // namespace

void WriteJson(const ConnectionInfo& payload, JSON::Value& json)
{
    payload.ToJson(json);
}

bool ReadJson(const JSON::Value& json, ConnectionInfo& payload)
{
    return payload.FromJson(json);
}

void WriteJson(const DeviceVersion& payload, JSON::Value& json)
{
    payload.ToJson(json);
}

bool ReadJson(const JSON::Value& json, DeviceVersion& payload)
{
    return payload.FromJson(json);
}

void WriteJson(const ClientRtpParams& payload, JSON::Value& json)
{
    payload.ToJson(json);
}

bool ReadJson(const JSON::Value& json, ClientRtpParams& payload)
{
    return payload.FromJson(json);
}
} // namespace Orvanel::Core
