#pragma once
// The settings of a G.726 audio format: the bit rate (bits per code word),
// how code words are packed into bytes, the sample encoding on the PCM side
// and the frame length. G.726 runs at 8000 samples per second, so a frame of
// FrameSizeSamples lasts FrameSizeSamples / 8 milliseconds.
//
// JSON ("CodecPars"): {"Packing": name, "Encoding": name, "Bitrate": name,
// "FrameSizeSamples": number}; the names are those of G726Names.h.

#include <cstdint>
#include <memory>
#include <string>

#include "formats/CodecParameters.h"
#include "formats/G726Names.h"

namespace media
{
// The plain values, for the codec and the RTP transport.
class G726AudioCodecParametersData
{
public:
    G726AudioCodecParametersData();
    G726AudioCodecParametersData(const G726AudioCodecParametersData&) = default;
    G726AudioCodecParametersData& operator=(const G726AudioCodecParametersData&) = default;
    virtual ~G726AudioCodecParametersData() = default;

    // Bits per second of Bitrate; 0 for a code without a rate.
    std::uint32_t GetBitsPerSecond() const;
    std::uint32_t GetFrameSizeSamples() const { return FrameSizeSamples; }
    // Whether a frame of `samples` fills whole bytes at the current bit rate;
    // false when the bit rate is unknown.
    bool IsFrameSizeValid(std::uint32_t samples) const;

    std::uint32_t Bitrate = kG726Bitrate24k;
    std::int32_t Packing = kG726PackingLeft;
    std::int32_t Encoding = kG726EncodingLinear;
    // 342 ms at 8000 Hz; 0 when the default bit rate has no rate.
    std::uint32_t FrameSizeSamples = 0;

    static constexpr std::uint32_t kDefaultFrameSizeSamples = 2736;
};

class G726AudioCodecParameters : public CodecParameters, public G726AudioCodecParametersData
{
public:
    G726AudioCodecParameters() = default;
    G726AudioCodecParameters(const G726AudioCodecParameters&) = default;
    G726AudioCodecParameters& operator=(const G726AudioCodecParameters&) = default;
    ~G726AudioCodecParameters() override = default;

    // IsEqual and IsValid are the base's: any two G.726 settings compare
    // equal, and every setting is valid for a format.
    std::shared_ptr<CodecParameters> Clone() const override;
    void ToJson(JSON::Value& value) const override;
    // Reads every member over the current fields and returns true: a
    // missing or non-text name reads as the default name ("Left (MSB)",
    // "Linear", "24Kbit_s"), a text that is no name as 0, a missing, non-
    // numeric or out-of-range "FrameSizeSamples" as 0. Never throws.
    bool FromJson(const JSON::Value& value) override;
    // "G726/24Kbps/Left (MSB)/Linear/Frame=342ms" for the defaults.
    std::wstring ToString() const override;
    G726AudioCodecParameters* AsG726() override { return this; }
};
} // namespace media
