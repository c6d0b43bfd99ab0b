/*
 * Writes and reads the set-up data that the connect and login messages extend: stream settings,
 * per-channel lists, thresholds, codec and version texts. The channel lists are spread over
 * numbered keys, and "max-chans" ties them together: the writer derives it from the lists, and the
 * reader sizes every list from it. Optional settings are written only when they hold a value. A
 * channel count out of range is the only error raised here beside those of the base message.
 */
#include "json/JsonMsgBasicSetup.h"

#include <algorithm>
#include <utility>

#include "formats/CodecParameters.h"
#include "json/CoreMsgMembers.h"
#include "json/JsonMembers.h"

namespace Network::Orvanel::Core
{
namespace
{
// The prefixes are shared by Serialize and Deserialize. Each ends in a dash because ChannelKey
// appends the number directly.
constexpr std::wstring_view kGainIn = L"gain-in-";
constexpr std::wstring_view kGainOut = L"gain-out-";
constexpr std::wstring_view kMuteIn = L"mute-in-";
constexpr std::wstring_view kMuteOut = L"mute-out-";
constexpr std::wstring_view kChanId = L"chan-id-";
constexpr std::wstring_view kChanName = L"chan-name-";
constexpr std::wstring_view kTestMode = L"test-mode-";
constexpr std::wstring_view kChanEnabled = L"chan-enabled-";

// These entries are plain bools with no absent state, so false is written too and the whole list
// counts towards `highest`. Eight entries, all false, still raise it to 8.
void WriteBits(JSON::Value& value, std::wstring_view prefix, const std::vector<bool>& list, std::size_t& highest)
{
    for (std::size_t channel = 0; channel < list.size(); ++channel)
        value.Item(ChannelKey(prefix, channel)).SetBool(list[channel]);
    highest = std::max(highest, list.size());
}

} // namespace

JsonMsgBasicSetup::JsonMsgBasicSetup() : JsonMsgBasicSetup(kMsgName) {}

// Lets a derived message pass its own name while sharing the set-up keys.
JsonMsgBasicSetup::JsonMsgBasicSetup(std::wstring name) : Network::JsonMsg(std::move(name)) {}

JsonMsgBasicSetup::~JsonMsgBasicSetup() = default;

ErrInfo JsonMsgBasicSetup::Serialize(JSON::Value& value) const
{
    ErrInfo base = Network::JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);

    value.Item(L"sampling-rate").SetUInt32(SamplingRate);
    if (StreamingProtocol)
        value.Item(L"streaming-protocol").SetString(::Orvanel::Core::StreamingProtocolToStr(*StreamingProtocol));
    SetOptional(value, L"disable-packet-pipe", DisablePacketPipe);
    SetOptional(value, L"chan-mask", ChanMask);

    // Each list writer below can only raise this number, so at the end it covers the longest need
    // of all the lists.
    std::size_t channels = 0;
    const auto setFloat = [](JSON::Value& item, float gain) { item.SetDouble(static_cast<double>(gain)); };
    const auto setText = [](JSON::Value& item, const std::wstring& text) { item.SetString(text); };
    WritePresentChannels(value, kGainIn, GainIn, channels, setFloat);
    WritePresentChannels(value, kGainOut, GainOut, channels, setFloat);
    WriteBits(value, kMuteIn, MuteIn, channels);
    WriteBits(value, kMuteOut, MuteOut, channels);
    WritePresentChannels(value, kChanId, ChanId, channels, setText);
    WritePresentChannels(value, kChanName, ChanName, channels, setText);
    WritePresentChannels(value, kTestMode, TestMode, channels,
                 [](JSON::Value& item, std::uint32_t mode) { item.SetUInt32(mode); });
    // A channel's switch travels as the number 0 or 1.
    WritePresentChannels(value, kChanEnabled, ChanEnabled, channels,
                 [](JSON::Value& item, bool enabled) { item.SetInt32(enabled ? 1 : 0); });
    // Has to follow the last list writer, or the reader would cut off channels. With a gain only
    // at channel 5 and no mute entries, "max-chans" is 6; with eight mute entries it is 8. Without
    // any channel the key is left out, which the reader takes as 0.
    if (channels != 0)
        value.Item(L"max-chans").SetInt32(static_cast<std::int32_t>(channels));

    // Leaving out an empty name loses nothing, since the reader gives "" for a missing key.
    if (!DeviceName.empty())
        value.Item(L"device-name").SetString(DeviceName);
    SetOptional(value, L"nominal-level", NominalLevel);
    SetOptional(value, L"level-overflow", LevelOverflow);
    SetOptional(value, L"silence-audio-thr", SilenceAudioThr);
    SetOptional(value, L"silence-count-thr", SilenceCountThr);
    SetOptional(value, L"rtp-delay", RtpDelay);
    SetOptional(value, L"rtp-delay-max", RtpDelayMax);

    value.Item(L"errors").SetString(Errors);
    SetOptional(value, L"enabled", Enabled);
    SetOptional(value, L"stretch-buffer-type", StretchBufferType);
    if (RtpIoSyncProfile)
        OrvanelCommon::RtpIoSyncToJson(*RtpIoSyncProfile, value.Item(L"rtp-io-sync-profile"));
    SetOptional(value, L"use-own-rtp-queue-params", UseOwnRtpQueueParams);
    SetOptional(value, L"rtp-audio-data-length", RtpAudioDataLength);
    if (RtpAudioCodecType)
        value.Item(L"rtp-audio-codec-type").SetString(media::CodecTypeToString(*RtpAudioCodecType));
    if (RtpAudioCodecParams)
    {
        JSON::Value& params = value.Item(L"rtp-audio-codec-params");
        // Made an object before the codec fills it, so the key holds an object even if the codec
        // adds no members.
        params.MakeObject();
        RtpAudioCodecParams->ToJson(params);
    }

    value.Item(L"build-ver").SetString(BuildVer);
    value.Item(L"build-date").SetString(BuildDate);
    value.Item(L"hw-firmware").SetString(HwFirmware);
    value.Item(L"fp-firmware").SetString(FpFirmware);
    return err;
}

ErrInfo JsonMsgBasicSetup::Deserialize(const JSON::Value& value)
{
    ErrInfo base = Network::JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);

    SamplingRate = JSON::GetUInt32Or(value, L"sampling-rate", 0);
    StreamingProtocol.reset();
    if (const auto text = OptionalText(value, L"streaming-protocol"))
        StreamingProtocol = ::Orvanel::Core::FindStreamingProtocol(*text);
    DisablePacketPipe = OptionalBool(value, L"disable-packet-pipe");
    ChanMask = OptionalUInt32(value, L"chan-mask");
    DeviceName = JSON::GetWStringOr(value, L"device-name", L"");

    std::size_t channels = 0;
    std::wstring countError;
    // The count must be known and bounded before the lists are resized. On failure the settings
    // read above already hold the new message's values, while the lists and everything below keep
    // their old ones. Derived messages return this error without reading their own keys.
    if (!ReadChannelCount(value, channels, countError))
    {
        err.SetError(countError);
        return err;
    }
    // Entries at or beyond the count are ignored: with "max-chans" 8 the key "gain-in-7" is the
    // last one read. Trailing empty entries are not restored either: a list of four with only
    // channel 1 set, sent alone, comes back with two entries.
    ReadChannels(value, kGainIn, GainIn, channels, OptionalFloat);
    ReadChannels(value, kGainOut, GainOut, channels, OptionalFloat);
    // A mute entry cannot be empty, so a missing key reads as false. A sender with no mute entries
    // but "max-chans" 6 gives six false entries here.
    const auto readMute = [](const JSON::Value& object, const std::wstring& key) {
        return JSON::GetBoolOr(object, key, false);
    };
    ReadChannels(value, kMuteIn, MuteIn, channels, readMute);
    ReadChannels(value, kMuteOut, MuteOut, channels, readMute);
    ReadChannels(value, kChanId, ChanId, channels, OptionalText);
    ReadChannels(value, kChanName, ChanName, channels, OptionalText);
    ReadChannels(value, kTestMode, TestMode, channels, OptionalUInt32);
    // The writer sends 0 or 1, and OptionalBool accepts numbers, so a disabled channel comes back
    // as false and not as an empty entry.
    ReadChannels(value, kChanEnabled, ChanEnabled, channels, OptionalBool);

    NominalLevel = OptionalFloat(value, L"nominal-level");
    LevelOverflow = OptionalFloat(value, L"level-overflow");
    SilenceAudioThr = OptionalFloat(value, L"silence-audio-thr");
    SilenceCountThr = OptionalUInt32(value, L"silence-count-thr");
    RtpDelayMax = OptionalUInt32(value, L"rtp-delay-max");
    RtpDelay = OptionalUInt32(value, L"rtp-delay");
    Errors = JSON::GetWStringOr(value, L"errors", L"");
    Enabled = OptionalBool(value, L"enabled");
    if (const auto type = OptionalUInt32(value, L"stretch-buffer-type"))
        StretchBufferType = type;
    if (const JSON::Value* sync = value.FindItem(L"rtp-io-sync-profile"))
    {
        OrvanelCommon::RtpIoSyncParams profile{0, 5};
        OrvanelCommon::RtpIoSyncFromJson(*sync, profile);
        RtpIoSyncProfile = profile;
    }
    UseOwnRtpQueueParams = OptionalBool(value, L"use-own-rtp-queue-params");
    RtpAudioDataLength = OptionalUInt32(value, L"rtp-audio-data-length");

    if (const auto codec = OptionalText(value, L"rtp-audio-codec-type"))
        RtpAudioCodecType = media::CodecTypeFromString(*codec);
    // The codec type has to be read before this point, because it decides which parameter object
    // Create makes. Old parameters are dropped first, so they cannot stay beside a different
    // codec.
    RtpAudioCodecParams.reset();
    // Parameters sent with a codec type that is not compressed, or without any type held, are
    // ignored.
    if (RtpAudioCodecType && media::IsCompressedCodecType(*RtpAudioCodecType))
    {
        if (const JSON::Value* params = value.FindItem(L"rtp-audio-codec-params"))
        {
            // Create may return null, hence the test before the parameters are read into it.
            RtpAudioCodecParams = media::CodecParameters::Create(*RtpAudioCodecType);
            if (RtpAudioCodecParams)
                (void)RtpAudioCodecParams->FromJson(*params); // what the codec cannot use is its reader's business
        }
    }

    // These four texts go under the same names as in the writer; a missing one becomes "",
    // replacing what was there.
    BuildVer = JSON::GetWStringOr(value, L"build-ver", L"");
    BuildDate = JSON::GetWStringOr(value, L"build-date", L"");
    HwFirmware = JSON::GetWStringOr(value, L"hw-firmware", L"");
    FpFirmware = JSON::GetWStringOr(value, L"fp-firmware", L"");
    return err;
}
} // namespace Network::Orvanel::Core
