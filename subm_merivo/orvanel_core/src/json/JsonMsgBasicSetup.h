#pragma once
// "setup" of the core connection protocol: the audio set-up of a peer of the
// server (sampling rate, streaming, codec, synchronisation, per-channel
// gains, mutes, names and test modes, levels, RTP delays, versions). It is
// also the core part of the login and connect messages, whose keys sit in
// the same object.
//
// Per-channel members are lists indexed by channel number from 0; on the
// wire each channel has its own key (the prefix and the channel number) and
// "max-chans" gives the channel count. A received count outside 0 to
// kMaxChannelCount is refused before any list is sized.
//
// A message is filled on one thread and then handed over whole.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/CodecType.h"
#include "json/RtpIoSyncJson.h"
#include "jsonmsg/JsonMsg.h"
#include "rtp/RtpStreamParams.h"

namespace media
{
class CodecParameters;
}

namespace Network::Orvanel::Core
{
class JsonMsgBasicSetup : public Network::JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"setup";

    JsonMsgBasicSetup();
    ~JsonMsgBasicSetup() override;
    JsonMsgBasicSetup(const JsonMsgBasicSetup&) = default;
    JsonMsgBasicSetup& operator=(const JsonMsgBasicSetup&) = default;

    // Optional members only when present; the per-channel keys of every
    // present entry (both mute lists whole) and then "max-chans", one more
    // than the highest channel written, when any was; "errors" and the four
    // versions always.
    ErrInfo Serialize(JSON::Value& value) const override;
    // Lenient: a missing or mistyped key gives its default. A "max-chans"
    // outside 0 to kMaxChannelCount is an error, and the per-channel lists
    // keep what they held. "stretch-buffer-type", "rtp-io-sync-profile" and
    // "rtp-audio-codec-type" keep their values when their keys are missing.
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::uint32_t SamplingRate = 0;
    std::optional<bool> Enabled;
    std::optional<::Orvanel::Core::StreamingProtocol> StreamingProtocol;
    std::optional<bool> DisablePacketPipe;
    std::optional<std::uint32_t> ChanMask;
    std::wstring BuildVer;
    std::wstring BuildDate;
    std::wstring HwFirmware;
    std::wstring FpFirmware;
    std::optional<media::CodecType> RtpAudioCodecType;
    std::shared_ptr<media::CodecParameters> RtpAudioCodecParams;
    std::optional<OrvanelCommon::RtpIoSyncParams> RtpIoSyncProfile;
    std::optional<std::uint32_t> RtpAudioDataLength;
    std::vector<std::optional<float>> GainIn;
    std::vector<std::optional<float>> GainOut;
    std::vector<bool> MuteIn;
    std::vector<bool> MuteOut;
    std::vector<std::optional<std::wstring>> ChanId;
    std::vector<std::optional<std::wstring>> ChanName;
    // Test mode numbers (OrvanelCommon::TestMode).
    std::vector<std::optional<std::uint32_t>> TestMode;
    std::vector<std::optional<bool>> ChanEnabled;
    std::wstring DeviceName;
    std::optional<float> NominalLevel;
    std::optional<float> LevelOverflow;
    std::optional<float> SilenceAudioThr;
    std::optional<std::uint32_t> SilenceCountThr;
    std::optional<std::uint32_t> RtpDelayMax;
    std::optional<std::uint32_t> RtpDelay;
    // Stretch-buffer type number (Orvanel::Core::StretchBufferType).
    std::optional<std::uint32_t> StretchBufferType;
    std::wstring Errors;
    std::optional<bool> UseOwnRtpQueueParams;

protected:
    // For the login and connect messages, which carry their own names.
    explicit JsonMsgBasicSetup(std::wstring name);
};
} // namespace Network::Orvanel::Core
