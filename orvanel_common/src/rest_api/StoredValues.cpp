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

namespace RestApi
{
const wchar_t* const GroupConfigTypeId = L"GroupConfig";
const wchar_t* const LayoutConfigTypeId = L"LayoutConfig";
const wchar_t* const TrunkConfigTypeId = L"TrunkConfig";

namespace
{
const Storage::ValueTypeRegistration<GroupConfigValue> s_groupConfig;
const Storage::ValueTypeRegistration<LayoutConfigValue> s_layoutConfig;
const Storage::ValueTypeRegistration<TrunkConfigValue> s_trunkConfig;
} // namespace

void WriteJson(const Group& payload, JSON::Value& json)
{
    payload.ToJson(json);
}

bool ReadJson(const JSON::Value& json, Group& payload)
{
    return payload.FromJson(json);
}

void WriteJson(const Layout& payload, JSON::Value& json)
{
    payload.ToJson(json);
}

bool ReadJson(const JSON::Value& json, Layout& payload)
{
    return payload.FromJson(json);
}

void WriteJson(const TrunkState& payload, JSON::Value& json)
{
    payload.config.ToJson(json);
}

bool ReadJson(const JSON::Value& json, TrunkState& payload)
{
    return payload.config.FromJson(json);
}
} // namespace RestApi
