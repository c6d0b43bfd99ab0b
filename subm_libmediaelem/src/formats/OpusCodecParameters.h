#pragma once
// The Opus encoder settings that travel with an OPUS audio format: the
// values the Opus encoder and decoder are set up with, edited by the
// administrator's device objects and carried as the format's "CodecPars".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formats/CodecParameters.h"
#include "formats/OpusNames.h"

namespace media
{
// The plain values, for code that needs nothing else (the codec, the RTP
// transport).
class OpusAudioCodecParametersData
{
public:
    OpusAudioCodecParametersData() = default;
    OpusAudioCodecParametersData(const OpusAudioCodecParametersData&) = default;
    OpusAudioCodecParametersData& operator=(const OpusAudioCodecParametersData&) = default;
    virtual ~OpusAudioCodecParametersData() = default;

    // Every field back to its default and an empty mapping; MaxEncodedLength
    // keeps its value (it sizes the encoder's output, which a settings
    // reset does not change).
    void Reset();

    // The duration of FrameSize in microseconds (OpusFrameSizeToDurationUs).
    std::uint32_t GetFrameDurationUs() const { return OpusFrameSizeToDurationUs(FrameSize); }

    std::int32_t Application = kOpusApplicationVoip;
    // Valid 0 to 10.
    std::int32_t Complexity = 9;
    // Multistream layout for more than two channels; 0 streams: none.
    std::int32_t Streams = 0;
    std::int32_t CoupledStreams = 0;
    // Per output channel: the stream channel that feeds it, 255 for silence.
    std::vector<std::uint8_t> ChannelMapping;
    // Expected packet loss, a hint for the encoder.
    std::int32_t PacketsLossPercents = 0;
    bool FEC = false;
    bool DTX = false;
    std::int32_t FrameSize = kOpusFrameSize10ms;
    // Bits per second; kOpusBitrateAuto or kOpusBitrateMax.
    std::int32_t Bitrate = kOpusBitrateAuto;
    std::int32_t Bandwidth = kOpusBandwidthFull;
    bool VBR = true;
    bool VbrConstraint = false;
    // Largest encoded packet in bytes.
    std::uint32_t MaxEncodedLength = kOpusDefaultMaxEncodedLength;

    static constexpr std::uint32_t kOpusDefaultMaxEncodedLength = 1472;
};

class OpusAudioCodecParameters : public CodecParameters, public OpusAudioCodecParametersData
{
public:
    OpusAudioCodecParameters() = default;
    OpusAudioCodecParameters(const OpusAudioCodecParameters&) = default;
    OpusAudioCodecParameters& operator=(const OpusAudioCodecParameters&) = default;
    ~OpusAudioCodecParameters() override = default;

    // `other` is Opus parameters with every field equal.
    bool IsEqual(const CodecParameters& other) const override;
    // IsValidForChannels with the format's channel count.
    bool IsValid(const AudioFormat& format) const override;
    std::shared_ptr<CodecParameters> Clone() const override;
    void ToJson(JSON::Value& value) const override;
    // Resets the fields, then reads every member; bad scalar members give
    // their defaults and the result is true. Throws JSON::Exception when
    // `value` is not an object, when it has no "Multistream" member, and
    // for a "Bitrate" text that is no number ("invalid stoi argument") or a
    // number outside the signed 32-bit range ("stoi argument out of
    // range"); the fields read before keep their new values.
    bool FromJson(const JSON::Value& value) override;
    // "App=Voip, BandW=Full, Frame=10ms, Loss=0%, Dtx=Off, Bitrate=Auto,
    // Buffer=1472, Complexity=9" for the defaults.
    std::wstring ToString() const override;
    OpusAudioCodecParameters* AsOpus() override { return this; }

    // Bit rate automatic or 6000 to 510000, complexity 0 to 10 and, for more
    // than two channels, a multistream layout in which every stream channel
    // feeds exactly one of the `numChans` output channels.
    bool IsValidForChannels(std::uint32_t numChans) const;
};
} // namespace media
