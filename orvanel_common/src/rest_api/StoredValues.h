#pragma once
// The client's values in the settings storage: the chosen audio device, the
// redundancy state a client sees, and copies of a matrix group, a matrix
// layout and a trunk, each stored as {"type", "key", "value": the record's
// JSON}. The storage creates them by their type names when it loads a file;
// nothing in the client reads or stores them by key.

#include "audiodevs/AudioDeviceRef.h"
#include "rest_api/ClientRedundancyState.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/TrunkState.h"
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

namespace RestApi
{
extern const wchar_t* const GroupConfigTypeId;  // "GroupConfig"
extern const wchar_t* const LayoutConfigTypeId; // "LayoutConfig"
extern const wchar_t* const TrunkConfigTypeId;  // "TrunkConfig"

// The payload functions of the storage values. The group and the layout
// travel in their REST form; the layout reader throws for a value that is
// not an object, which the storage takes as a file it cannot load.
void WriteJson(const Group& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, Group& payload);
void WriteJson(const Layout& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, Layout& payload);
// A stored trunk keeps only its configuration, in the trunk data form: the
// link status is the server's live view and is neither written nor read.
// Throws JSON::Exception for a value that is not an object, as the trunk
// data reader does.
void WriteJson(const TrunkState& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, TrunkState& payload);

using GroupConfigValue = Storage::Value<Group, &GroupConfigTypeId>;
using LayoutConfigValue = Storage::Value<Layout, &LayoutConfigTypeId>;
using TrunkConfigValue = Storage::Value<TrunkState, &TrunkConfigTypeId>;
} // namespace RestApi
