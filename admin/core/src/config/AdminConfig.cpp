/*
 * Gives the administrator's settings their defaults, converts them to and from JSON and registers
 * their value type with the storage. A record is first constructed with its defaults, and FromJson
 * then lays the stored members over them, so settings saved without a newer member still load. The
 * free functions WriteJson and ReadJson only forward to the members.
 */
#include "config/AdminConfig.h"

#include "audiodevs/AudioSystemGuard.h"
#include "audiodevs/IAudioSystem.h"
#include "config/JsonFlags.h"
#include "json/JsonException.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"
#include "storage/StorageValueRegistry.h"

namespace OrvAdmin
{
// The type and the key have the same text but different uses: subscriptions go by the type,
// lookups by the key.
const wchar_t* const AdminConfigTypeId = L"AdminConfig";
const wchar_t* const kAdminConfigKey = L"AdminConfig";

namespace
{
// Nothing refers to this object; it exists for what its constructor does during static
// initialisation.
const Storage::ValueTypeRegistration<AdminConfigValue> s_adminConfig;

constexpr std::int32_t kOldFormChannels = 2;
constexpr std::uint32_t kRtpSampleFreq = 16000;

media::AudioFormat OldFormFormat(std::int32_t channels)
{
    return media::AudioFormat(media::CodecType::PCM16Fixed, kRtpSampleFreq, static_cast<std::uint32_t>(channels));
}

void ReadDevice(const JSON::Value& object, std::wstring_view key, media::AudioDeviceRef& device)
{
    const JSON::Value* member = object.FindItem(key);
    // A member that is missing or is no object leaves the device as it was, which on a new record
    // is the system's default device.
    if (member != nullptr && member->GetType() == JSON::Value::kObject)
        (void)device.FromJson(*member); // always true
}

void WriteDevice(JSON::Value& object, const wchar_t* key, const media::AudioDeviceRef& device)
{
    device.ToJson(object.Item(key));
}
} // namespace

AdminConfig::AdminConfig() : RtpAudioFormat(OldFormFormat(kOldFormChannels))
{
    // Declared before GetInstance and alive to the end of the constructor, so both device queries
    // run under the guard. Every new record makes these queries, even one that is about to be
    // filled from JSON.
    media::AudioSystemGuardRef guard;
    media::IAudioSystem* audioSystem = media::IAudioSystem::GetInstance();
    InputAudioDevice = audioSystem->GetDefaultDevice(media::AudioDeviceType::Capture);
    OutputAudioDevice = audioSystem->GetDefaultDevice(media::AudioDeviceType::Playback);
}

void AdminConfig::ToJson(JSON::Value& value) const
{
    value.Item(L"ServerConnectionId").SetString(ServerConnectionId);
    value.Item(L"Language").SetString(OrvanelCommon::UiLanguageToStr(Language));
    value.Item(L"SignalLevelFadePerSecond").SetInt32(SignalLevelFadePerSecond);
    WriteDevice(value, L"InputAudioDevice", InputAudioDevice);
    WriteDevice(value, L"OutputAudioDevice", OutputAudioDevice);
    value.Item(L"RecordQueueSizeMs").SetUInt32(RecordQueueSizeMs);
    value.Item(L"PlaybackQueueSizeMs").SetUInt32(PlaybackQueueSizeMs);
    JSON::Value& format = value.Item(L"RtpAudioFormat");
    format.MakeObject();
    RtpAudioFormat.ToJson(format);
    value.Item(L"TreeViewShowDeviceName").SetBool(TreeViewShowDeviceName);
    value.Item(L"TreeViewShowAbonentName").SetBool(TreeViewShowAbonentName);
}

bool AdminConfig::FromJson(const JSON::Value& value)
{
    // JSON that is no object resets only the selection and the language; the other fields keep
    // their values, and the result is still true.
    if (value.GetType() != JSON::Value::kObject)
    {
        ServerConnectionId.clear();
        Language = OrvanelCommon::UiLanguage::En;
        return true;
    }
    ServerConnectionId = JSON::GetWStringOr(value, L"ServerConnectionId", L"");
    // A missing language and an unknown one take the same path: the optional is empty and value_or
    // gives English.
    Language = OrvanelCommon::UiLanguageFromOptStr(JSON::GetOptional<std::wstring>(value, L"Language"))
                   .value_or(OrvanelCommon::UiLanguage::En);
    // The current value serves as the fallback, so on a new record a missing member leaves 12.
    SignalLevelFadePerSecond = JSON::GetInt32Or(value, L"SignalLevelFadePerSecond", SignalLevelFadePerSecond);
    ReadDevice(value, L"InputAudioDevice", InputAudioDevice);
    ReadDevice(value, L"OutputAudioDevice", OutputAudioDevice);
    RecordQueueSizeMs = JSON::GetUInt32Or(value, L"RecordQueueSizeMs", RecordQueueSizeMs);
    PlaybackQueueSizeMs = JSON::GetUInt32Or(value, L"PlaybackQueueSizeMs", PlaybackQueueSizeMs);

    if (const JSON::Value* format = value.FindItem(L"RtpAudioFormat"))
    {
        // Codec parameters that cannot be read keep the format the record
        // has: one bad member must not cost the rest of the settings.
        media::AudioFormat read = RtpAudioFormat;
        try
        {
            // The copy is taken over only after a complete read, because a read that fails or
            // throws midway may already have changed some of its fields.
            if (read.FromJson(*format))
                RtpAudioFormat = read;
        }
        catch (const JSON::Exception&)
        {
        }
    }
    else
    {
        // The older form stores just a channel count: "Channels" of 1 gives 16000 Hz mono, and
        // without that member the result is stereo.
        RtpAudioFormat = OldFormFormat(JSON::GetInt32Or(value, L"Channels", kOldFormChannels));
    }

    // ReadFlag accepts numbers as well, so a stored 1 switches the option on and 0 switches it
    // off; null or a text keeps the current value.
    TreeViewShowDeviceName = detail::ReadFlag(value, L"TreeViewShowDeviceName").value_or(TreeViewShowDeviceName);
    TreeViewShowAbonentName = detail::ReadFlag(value, L"TreeViewShowAbonentName").value_or(TreeViewShowAbonentName);
    return true;
}

void WriteJson(const AdminConfig& payload, JSON::Value& json)
{
    payload.ToJson(json);
}

bool ReadJson(const JSON::Value& json, AdminConfig& payload)
{
    return payload.FromJson(json);
}
} // namespace OrvAdmin
