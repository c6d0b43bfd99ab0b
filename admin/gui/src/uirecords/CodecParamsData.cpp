/*
 * Converts codec parameters between the media library's objects and the records the views edit.
 * Reading goes through MakeCodecParamsData, which wants both a matching codec type and a matching
 * object before it builds a record; any disagreement yields the empty alternative. Writing goes
 * through OpusCodecParamsToRest, which fills an object the caller already has, or through ToRest,
 * which can create one. Enumerations use Convert towards the interface and Find on the way back,
 * so both directions rest on the same tables.
 */
#include "uirecords/CodecParamsData.h"

#include "formats/CompressedPcmCodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "qtsupport/UiEnumTables.h"

namespace OrvAdmin::Ui
{
namespace
{
using namespace OrvanelCommon::Ui;
} // namespace

OpusCodecParamsData OpusCodecParamsFromRest(const media::OpusAudioCodecParametersData& params)
{
    OpusCodecParamsData data;
    data.application = OpusAppTypeTable().Convert(params.Application);
    data.complexity = static_cast<std::uint32_t>(params.Complexity);
    data.streams = static_cast<std::uint32_t>(params.Streams);
    data.coupledStreams = static_cast<std::uint32_t>(params.CoupledStreams);
    data.channelMapping = params.ChannelMapping;
    data.packetsLossPercents = params.PacketsLossPercents;
    data.fec = params.FEC;
    data.dtx = params.DTX;
    data.frameSize = OpusFrameSizeTable().Convert(params.FrameSize);
    data.bitrate = params.Bitrate;
    data.bandwidth = OpusBandwidthTable().Convert(params.Bandwidth);
    data.vbr = params.VBR;
    data.vbrConstraint = params.VbrConstraint;
    data.maxEncodedLength = params.MaxEncodedLength;
    return data;
}

// Overwrites the caller's object in place and needs it to be Opus data already, unlike the
// compressed-PCM writer below, which replaces an object of another kind.
void OpusCodecParamsToRest(const OpusCodecParamsData& data, media::OpusAudioCodecParametersData& params)
{
    params.Application = OpusAppTypeTable().Find(data.application);
    params.Complexity = static_cast<std::int32_t>(data.complexity);
    params.Streams = static_cast<std::int32_t>(data.streams);
    params.CoupledStreams = static_cast<std::int32_t>(data.coupledStreams);
    params.ChannelMapping = data.channelMapping;
    params.PacketsLossPercents = data.packetsLossPercents;
    params.FEC = data.fec;
    params.DTX = data.dtx;
    params.FrameSize = OpusFrameSizeTable().Find(data.frameSize);
    params.Bitrate = data.bitrate;
    params.Bandwidth = OpusBandwidthTable().Find(data.bandwidth);
    params.VBR = data.vbr;
    params.VbrConstraint = data.vbrConstraint;
    params.MaxEncodedLength = data.maxEncodedLength;
}

CompressedPcmCodecParamsData::CompressedPcmCodecParamsData(const media::CompressedPcmAudioCodecParametersData& params)
    : pcmCodecType(AudioCodecTypeTable().Convert(params.PcmCodecType)),
      frameLengthMs(params.FrameLengthMs),
      maxEncodedLength(params.MaxEncodedLength),
      thresholdDb(params.ThresholdDb),
      delayMs(params.DelayMs)
{
}

void CompressedPcmCodecParamsData::ToRest(std::shared_ptr<media::CodecParameters>& params) const
{
    // The null test must come first, since the second test dereferences the pointer. A replacement
    // changes just this pointer, and other holders of the old object keep it; an object that is
    // already compressed PCM is written in place, so its other holders see the new values.
    if (!params || params->AsCompressedPcm() == nullptr)
        params = std::make_shared<media::CompressedPcmAudioCodecParameters>();
    media::CompressedPcmAudioCodecParameters& out = *params->AsCompressedPcm();
    out.PcmCodecType = AudioCodecTypeTable().Find(pcmCodecType);
    out.FrameLengthMs = frameLengthMs;
    out.MaxEncodedLength = maxEncodedLength;
    out.ThresholdDb = thresholdDb;
    out.DelayMs = delayMs;
}

bool CompressedPcmCodecParamsData::EqualsRest(const media::CompressedPcmAudioCodecParametersData& params) const
{
    // The sample type is compared after Convert, so two server values that the table maps to one
    // interface value count as equal. The threshold and delay have no tolerance, and a NaN in
    // either makes the result false.
    return pcmCodecType == AudioCodecTypeTable().Convert(params.PcmCodecType) && frameLengthMs == params.FrameLengthMs &&
           maxEncodedLength == params.MaxEncodedLength && thresholdDb == params.ThresholdDb &&
           delayMs == params.DelayMs;
}

CodecParamsData MakeCodecParamsData(AudioCodecType codecType, const std::shared_ptr<media::CodecParameters>& params)
{
    if (!params)
        return {};
    if (codecType == AudioCodecType::OPUS)
    {
        // When the codec says Opus but the object is of another kind, the null pointer skips this
        // return and the function ends at the empty result.
        if (const media::OpusAudioCodecParameters* opus = params->AsOpus())
            return CodecParamsData(std::in_place_index<1>, OpusCodecParamsFromRest(*opus));
    }
    else if (codecType == AudioCodecType::CompressedPCM)
    {
        if (const media::CompressedPcmAudioCodecParameters* pcm = params->AsCompressedPcm())
            return CodecParamsData(std::in_place_index<2>, CompressedPcmCodecParamsData(*pcm));
    }
    return {};
}
} // namespace OrvAdmin::Ui
