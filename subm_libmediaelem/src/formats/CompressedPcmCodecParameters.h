#pragma once
// The settings of the system's own compressed-PCM codec: the PCM sample type
// inside the frames, the frame length, the size limit of an encoded frame
// and the noise gate that decides which channels are silent. Carried as the
// "CodecPars" of a CompressedPCM audio format.

#include <cstdint>
#include <memory>
#include <string>

#include "formats/CodecParameters.h"
#include "formats/CodecType.h"

namespace media
{
// The plain values, for the codec.
class CompressedPcmAudioCodecParametersData
{
public:
    CompressedPcmAudioCodecParametersData() = default;
    CompressedPcmAudioCodecParametersData(const CompressedPcmAudioCodecParametersData&) = default;
    CompressedPcmAudioCodecParametersData& operator=(const CompressedPcmAudioCodecParametersData&) = default;
    virtual ~CompressedPcmAudioCodecParametersData() = default;

    // Sample type inside the frames: PCM16Fixed, PCM24Fixed, PCM32Fixed or
    // PCM32Float.
    CodecType PcmCodecType = CodecType::PCM16Fixed;
    std::uint32_t FrameLengthMs = 1;
    // Largest encoded frame in bytes.
    std::uint32_t MaxEncodedLength = 1432;
    // Noise gate ("NoiseGateParams"): the level below which a channel counts
    // as silent, and how long a channel stays open after falling below it.
    float ThresholdDb = -60.0f;
    float DelayMs = 2000.0f;
};

class CompressedPcmAudioCodecParameters : public CodecParameters, public CompressedPcmAudioCodecParametersData
{
public:
    CompressedPcmAudioCodecParameters() = default;
    CompressedPcmAudioCodecParameters(const CompressedPcmAudioCodecParameters&) = default;
    CompressedPcmAudioCodecParameters& operator=(const CompressedPcmAudioCodecParameters&) = default;
    ~CompressedPcmAudioCodecParameters() override = default;

    // `other` is compressed-PCM parameters with the five fields equal (the
    // floats by floating-point equality).
    bool IsEqual(const CodecParameters& other) const override;
    // A valid CompressedPCM format at 16000 or 48000 Hz with at most 255
    // channels, carrying compressed-PCM parameters (normally this object)
    // whose sample type is one of the four and whose MaxEncodedLength holds
    // one sample per channel plus the 2-byte header. The frame length and
    // the noise gate play no part.
    bool IsValid(const AudioFormat& format) const override;
    std::shared_ptr<CodecParameters> Clone() const override;
    void ToJson(JSON::Value& value) const override;
    // Reads over the current fields (no reset); bad scalar members give
    // their defaults and the result is true. Throws JSON::Exception when
    // `value` is not an object or has no "NoiseGateParams" member, after
    // PcmCodecType, FrameLengthMs and MaxEncodedLength were set.
    bool FromJson(const JSON::Value& value) override;
    // "Codec=PCM16Fixed, Frame=1ms, Buffer=1432" for the defaults.
    std::wstring ToString() const override;
    CompressedPcmAudioCodecParameters* AsCompressedPcm() override { return this; }
};
} // namespace media
