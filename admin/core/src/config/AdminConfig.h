#pragma once
// The administrator's own settings, kept under the storage key
// "AdminConfig": the selected saved server connection, the interface
// language, the devices and queue sizes of the client's intercom audio, the
// RTP audio format and two tree-view options.

#include <cstdint>
#include <string>

#include "audiodevs/AudioDeviceRef.h"
#include "formats/AudioFormat.h"
#include "rest_api/UiLanguage.h"
#include "storage/StorageValue.h"

namespace OrvAdmin
{
struct AdminConfig
{
    // The defaults; the two devices are the audio system's default ones.
    AdminConfig();

    // The key of the selected ServerConnection; empty: none selected.
    std::wstring ServerConnectionId;
    OrvanelCommon::UiLanguage Language = OrvanelCommon::UiLanguage::En;
    std::int32_t SignalLevelFadePerSecond = 12;
    media::AudioDeviceRef InputAudioDevice;
    media::AudioDeviceRef OutputAudioDevice;
    std::uint32_t RecordQueueSizeMs = 50;
    std::uint32_t PlaybackQueueSizeMs = 50;
    // PCM16Fixed, 16000 Hz, stereo.
    media::AudioFormat RtpAudioFormat;
    bool TreeViewShowDeviceName = true;
    bool TreeViewShowAbonentName = true;

    // Every field under its own name, the language as "en" or "ru".
    void ToJson(JSON::Value& value) const;
    // Starts from the record's current values; every key is optional and a
    // member that cannot be read keeps the current value, except
    // ServerConnectionId (empty) and Language (en). Without "RtpAudioFormat"
    // the older form applies: PCM16Fixed, 16000 Hz and "Channels" channels
    // (2 when missing). Always true.
    bool FromJson(const JSON::Value& value);

    // Every field; the devices by name, type and driver type.
    bool operator==(const AdminConfig& other) const = default;
};

extern const wchar_t* const AdminConfigTypeId; // "AdminConfig"
// The key under which the one AdminConfig is stored.
extern const wchar_t* const kAdminConfigKey;

void WriteJson(const AdminConfig& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, AdminConfig& payload);

using AdminConfigValue = Storage::Value<AdminConfig, &AdminConfigTypeId>;
} // namespace OrvAdmin
