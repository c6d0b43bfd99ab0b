#include "rest_api/StoredValues.h"

#include "storage/StorageValueRegistry.h"

namespace OrvanelCommon
{
const wchar_t* const AudioDeviceTypeId = L"AudioDevice";
const wchar_t* const ClientRedundancyStateTypeId = L"ClientRedundancyState";

namespace
{
// Registered while the program runs, so the storage can load these values.
const Storage::ValueTypeRegistration<AudioDeviceValue> s_audioDevice;
const Storage::ValueTypeRegistration<ClientRedundancyStateValue> s_clientRedundancyState;
} // namespace

void WriteJson(const ClientRedundancyState& payload, JSON::Value& json)
{
    payload.ToJson(json);
}

bool ReadJson(const JSON::Value& json, ClientRedundancyState& payload)
{
    return payload.FromJson(json);
}
} // namespace OrvanelCommon

namespace media
{
void WriteJson(const AudioDeviceRef& payload, JSON::Value& json)
{
    payload.ToJson(json);
}

bool ReadJson(const JSON::Value& json, AudioDeviceRef& payload)
{
    return payload.FromJson(json);
}
} // namespace media
