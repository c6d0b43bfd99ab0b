#include "intercom/DeviceAudioDefaults.h"

#include "formats/CodecParameters.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "intercom/DeviceCapabilities.h"
#include "intercom/DeviceType.h"

namespace OrvanelCommon
{
namespace
{
using media::CodecType;

bool IsType(std::int32_t type, std::initializer_list<DeviceType> types)
{
    for (DeviceType candidate : types)
    {
        if (type == static_cast<std::int32_t>(candidate))
            return true;
    }
    return false;
}

bool IsCompressedCodec(CodecType codec)
{
    return codec >= CodecType::MP2 && codec <= CodecType::AC_OTHER;
}

struct OpusDefaults
{
    std::int32_t application;
    std::int32_t bandwidth;
    std::int32_t frameSize;
    std::int32_t complexity;
    bool fec;
    std::uint32_t maxEncodedLength;
};

// The desktop client's and the emulated panels' stream.
constexpr OpusDefaults kDesktopOpus{
    media::kOpusApplicationAudio, media::kOpusBandwidthFull, media::kOpusFrameSize10ms, 10, true, 5000};

// Shorter frames for more channels keep the packets small.
OpusDefaults OpusDefaultsFor(std::int32_t type, std::uint32_t ioCount, std::int32_t profile)
{
    using namespace media;
    switch (static_cast<DeviceType>(type))
    {
    case DeviceType::SipProxy:
    {
        const std::int32_t frame = ioCount < 8    ? kOpusFrameSize20ms
                                   : ioCount < 16 ? kOpusFrameSize10ms
                                   : ioCount < 32 ? kOpusFrameSize5ms
                                                  : kOpusFrameSize2_5ms;
        return {kOpusApplicationVoip, kOpusBandwidthWide, frame, 10, false, 8000};
    }
    case DeviceType::Trunk:
    case DeviceType::Ingest:
        return {kOpusApplicationAudio, kOpusBandwidthFull, kOpusFrameSize2_5ms, 10, false, 32000};
    case DeviceType::MERIVO:
        switch (profile)
        {
        case 1:
            return {kOpusApplicationVoip, kOpusBandwidthMedium, kOpusFrameSize2_5ms, 5, false, 32000};
        case 2:
            return {kOpusApplicationAudio, kOpusBandwidthFull, kOpusFrameSize5ms, 5, false, 32000};
        case 3:
            return {kOpusApplicationVoip, kOpusBandwidthNarrow, kOpusFrameSize40ms, 5, false, 32000};
        default:
            return {kOpusApplicationVoip,
                    kOpusBandwidthWide,
                    ioCount < 16 ? kOpusFrameSize5ms : kOpusFrameSize2_5ms,
                    5,
                    false,
                    32000};
        }
    default:
        return kDesktopOpus;
    }
}

void ApplyOpus(media::CodecParameters& parameters, const OpusDefaults& defaults)
{
    media::OpusAudioCodecParameters* opus = parameters.AsOpus();
    if (opus == nullptr)
        return;
    opus->Application = defaults.application;
    opus->Bandwidth = defaults.bandwidth;
    opus->FrameSize = defaults.frameSize;
    opus->Complexity = defaults.complexity;
    opus->FEC = defaults.fec;
    opus->DTX = true;
    opus->MaxEncodedLength = defaults.maxEncodedLength;
    opus->Bitrate = media::kOpusBitrateAuto;
    opus->PacketsLossPercents = 0;
}

void ApplyCompressedPcm(media::CodecParameters& parameters, std::uint32_t frameLengthMs)
{
    media::CompressedPcmAudioCodecParameters* pcm = parameters.AsCompressedPcm();
    if (pcm == nullptr)
        return;
    pcm->PcmCodecType = CodecType::PCM16Fixed;
    pcm->FrameLengthMs = frameLengthMs;
}
} // namespace

std::vector<CodecType> GetAvailableRtpCodecs(std::int32_t type, std::int32_t version, std::int32_t deviceClass)
{
    std::vector<CodecType> codecs{CodecType::PCM16Fixed};
    const bool panel = IsDeviceTypeVx6xx(type);
    const bool emulatedPanel = panel && deviceClass == 1;
    if (IsDeviceTypeVirtualOrDect(type) || (panel && deviceClass == 0))
        return codecs;
    if (version > 1 && type != static_cast<std::int32_t>(DeviceType::SipProxy))
        codecs.insert(codecs.end(), {CodecType::PCM24Fixed, CodecType::PCM32Fixed, CodecType::PCM32Float});
    if (version > 2 && (emulatedPanel || IsType(type, {DeviceType::Desktop, DeviceType::SipProxy, DeviceType::Trunk,
                                                       DeviceType::Ingest, DeviceType::MERIVO})))
        codecs.push_back(CodecType::OPUS);
    if (version > 3 &&
        (emulatedPanel || IsType(type, {DeviceType::VX604, DeviceType::VX607, DeviceType::Ingest, DeviceType::MERIVO})))
        codecs.push_back(CodecType::CompressedPCM);
    return codecs;
}

std::uint32_t GetRtpAudioDataLengthMax(std::int32_t type)
{
    if (IsType(type, {DeviceType::Desktop, DeviceType::SipProxy}) || IsDeviceTypeVx6xx(type))
        return 20;
    if (type == static_cast<std::int32_t>(DeviceType::MERIVO))
        return 1000;
    return 1;
}

std::uint32_t GetRtpQueueLengthMax(std::int32_t type)
{
    return IsDeviceTypeVx6xx(type) ? 10 * GetRtpAudioDataLengthMax(type) : 9999;
}

std::shared_ptr<media::CodecParameters> MakeDefaultCodecParameters(std::int32_t type, CodecType codec,
                                                                   std::uint32_t ioCount, std::int32_t version,
                                                                   std::int32_t opusProfile, bool emulator)
{
    if (version < 3 || !IsCompressedCodec(codec))
        return nullptr;
    if (version > 3 && IsGatewayDevice(type) && codec == CodecType::CompressedPCM)
    {
        auto parameters = media::CodecParameters::Create(codec);
        if (parameters != nullptr)
            ApplyCompressedPcm(*parameters, 1);
        return parameters;
    }
    if (IsType(type,
               {DeviceType::Desktop, DeviceType::SipProxy, DeviceType::Trunk, DeviceType::Ingest, DeviceType::MERIVO}))
    {
        auto parameters = media::CodecParameters::Create(codec);
        if (parameters != nullptr)
            ApplyOpus(*parameters, OpusDefaultsFor(type, ioCount, opusProfile));
        return parameters;
    }
    if (IsDeviceTypeVx6xx(type) && emulator)
    {
        auto parameters = media::CodecParameters::Create(codec);
        if (parameters != nullptr)
        {
            ApplyOpus(*parameters, kDesktopOpus);
            ApplyCompressedPcm(*parameters, GetDefaultRtpAudioDataLength(type));
        }
        return parameters;
    }
    return nullptr;
}
} // namespace OrvanelCommon
