#include "audiodevs/AudioDeviceRef.h"

#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace media
{
bool AudioDeviceRef::operator==(const AudioDeviceRef& other) const
{
    return Type == other.Type && DriverType == other.DriverType && Name == other.Name;
}

void AudioDeviceRef::ToJson(JSON::Value& value) const
{
    value.Clear();
    value.Item(L"Name").SetString(Name);
    value.Item(L"Type").SetString(AudioDeviceTypeToString(Type));
    value.Item(L"DriverType").SetString(AudioDriverTypeToString(DriverType));
}

bool AudioDeviceRef::FromJson(const JSON::Value& value)
{
    // A missing member reads as the empty text, which is no name of either
    // table, so the readers log it and give their defaults.
    Name = JSON::GetWStringOr(value, L"Name", L"");
    Type = AudioDeviceTypeFromString(JSON::GetWStringOr(value, L"Type", L""));
    DriverType = AudioDriverTypeFromString(JSON::GetWStringOr(value, L"DriverType", L""));
    return true;
}
} // namespace media
