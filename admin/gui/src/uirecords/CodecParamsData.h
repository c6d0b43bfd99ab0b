#pragma once
// The codec parameters of a device as its views edit them: Opus parameters or
// compressed-PCM parameters, with the interface's enumerations, built from
// the media library's parameter objects and written back into them.

#include "qtsupport/AdminUiTables.h"
#include "qtsupport/UiEnums.h"

#include <cstdint>
#include <memory>
#include <variant>

namespace media
{
class CodecParameters;
class OpusAudioCodecParametersData;
class CompressedPcmAudioCodecParametersData;
} // namespace media

namespace OrvAdmin::Ui
{
// The Opus record is the one the device views already edit (its application
// member is the Opus application type); equal when every member is, the
// channel mapping byte by byte.
using OpusCodecParamsData = OpusAudioParameters;

// Every member copied, the application, frame size and bandwidth through the
// tables.
OpusCodecParamsData OpusCodecParamsFromRest(const media::OpusAudioCodecParametersData& params);
// Every member copied back, the three enumerations through the reverse
// tables.
void OpusCodecParamsToRest(const OpusCodecParamsData& data, media::OpusAudioCodecParametersData& params);

struct CompressedPcmCodecParamsData
{
    // The PCM sample type inside the frames.
    OrvanelCommon::Ui::AudioCodecType pcmCodecType = OrvanelCommon::Ui::AudioCodecType::PCM16Fixed;
    std::uint32_t frameLengthMs = 0;
    std::uint32_t maxEncodedLength = 0;
    float thresholdDb = 0.0f;
    float delayMs = 0.0f;

    CompressedPcmCodecParamsData() = default;
    explicit CompressedPcmCodecParamsData(const media::CompressedPcmAudioCodecParametersData& params);

    // Into a device's codec parameters: parameters of another codec, or none,
    // are replaced by new compressed-PCM parameters first.
    void ToRest(std::shared_ptr<media::CodecParameters>& params) const;

    // Whether `params` converts to an equal record (the sample type mapped
    // first).
    bool EqualsRest(const media::CompressedPcmAudioCodecParametersData& params) const;

    // The sample type and the two lengths exactly, threshold and delay as
    // floats.
    bool operator==(const CompressedPcmCodecParamsData& other) const = default;
};

// None, Opus or compressed-PCM parameters, in this order.
using CodecParamsData = std::variant<std::monostate, OpusCodecParamsData, CompressedPcmCodecParamsData>;

// The device's codec parameters for its codec: Opus parameters only for the
// Opus codec, compressed-PCM parameters only for the compressed-PCM codec;
// none for any other codec, without parameters, or with parameters of the
// other kind.
CodecParamsData MakeCodecParamsData(OrvanelCommon::Ui::AudioCodecType codecType,
                                    const std::shared_ptr<media::CodecParameters>& params);
} // namespace OrvAdmin::Ui
