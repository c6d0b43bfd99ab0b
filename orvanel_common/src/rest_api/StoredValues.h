#pragma once
// The client's values in the settings storage: the chosen audio device and
// the redundancy state a client sees, each stored as
// {"type", "key", "value": the record's JSON}. The storage creates them by
// their type names when it loads a file; nothing in the client reads or
// stores them by key.

#include "audiodevs/AudioDeviceRef.h"
#include "rest_api/ClientRedundancyState.h"
#include "storage/StorageValue.h"

namespace OrvanelCommon
{
extern const wchar_t* const AudioDeviceTypeId;           // "AudioDevice"
extern const wchar_t* const ClientRedundancyStateTypeId; // "ClientRedundancyState"

// The payload functions of the storage value.
void WriteJson(const ClientRedundancyState& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, ClientRedundancyState& payload);

using AudioDeviceValue = Storage::Value<media::AudioDeviceRef, &AudioDeviceTypeId>;
using ClientRedundancyStateValue = Storage::Value<ClientRedundancyState, &ClientRedundancyStateTypeId>;
} // namespace OrvanelCommon

namespace media
{
// The payload functions of the "AudioDevice" value (found by the storage
// through the record's namespace).
void WriteJson(const AudioDeviceRef& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, AudioDeviceRef& payload);
} // namespace media
