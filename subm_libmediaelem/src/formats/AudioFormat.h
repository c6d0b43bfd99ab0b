#pragma once
// What a stream of audio is: codec type, sample frequency, channel count and,
// for coded formats, the codec's parameters. Its JSON form
// {"CodecType", "SampleFreq", "NumChans", "CodecPars"} travels in REST
// records, protocol messages and the RTP parameters.
//
// A plain value without locking. The codec-parameters object may be shared
// between formats (value construction, Set, SetCodecParameters,
// GetCodecParameters): a change through one holder is seen by all. Copies
// get their own clone.

#include <cstdint>
#include <memory>
#include <string>

#include "formats/CodecType.h"
#include "formats/MediaFormat.h"
#include "formats/PcmSampleInfo.h"

namespace media
{
class CodecParameters;

class AudioFormat : public MediaFormat
{
public:
    AudioFormat();
    AudioFormat(CodecType codecType, uint32_t sampleFreq, uint32_t numChans,
                std::shared_ptr<CodecParameters> codecParameters = nullptr);
    AudioFormat(const AudioFormat& other);
    AudioFormat& operator=(const AudioFormat& other);
    ~AudioFormat() override;

    void Set(CodecType codecType, uint32_t sampleFreq, uint32_t numChans,
             std::shared_ptr<CodecParameters> codecParameters);
    void SetCodecParameters(std::shared_ptr<CodecParameters> codecParameters);
    void SetCodecType(CodecType codecType) { m_codecType = codecType; }
    void SetSampleFreq(uint32_t sampleFreq) { m_sampleFreq = sampleFreq; }
    void SetNumChans(uint32_t numChans) { m_numChans = numChans; }

    CodecType GetCodecType() const { return m_codecType; }
    uint32_t GetSampleFreq() const { return m_sampleFreq; }
    uint32_t GetNumChans() const { return m_numChans; }
    // A new shared reference to the parameters; null when there are none.
    std::shared_ptr<CodecParameters> GetCodecParameters() const { return m_codecParameters; }

    // Audio media type, codec type 1 to 30, a frequency and channels.
    // Inline, as the frame size below: buffers ask them several times per
    // block.
    bool IsValid() const
    {
        return GetMediaType() == MediaType::Audio && IsValidCodecType(m_codecType) && m_sampleFreq != 0 &&
               m_numChans != 0;
    }

    // BytesPerSample x NumChans for a PCM type, 0 otherwise.
    uint64_t GetBytesPerFrame() const
    {
        return IsPcmCodecType(m_codecType) ? uint64_t{GetPcmSampleInfo(m_codecType).BytesPerSample} * m_numChans : 0;
    }
    // The bytes of `milliseconds` of audio (truncating); 0 for a type that
    // is not PCM.
    uint64_t GetBytesForDuration(uint64_t milliseconds) const;
    // The bytes of `byteCount` past its last whole frame. A format without a
    // frame size (coded, or no channels) has no partial frames: 0.
    uint64_t GetBytesRemainder(uint64_t byteCount) const;

    // Readable description, e.g. "PCM 16bit fixed LSB-first interleaved
    // 48000Hz stereo"; empty for a codec type that is not 1 to 30.
    std::wstring ToString() const;

    // Writes "CodecType", "SampleFreq", "NumChans" and, with parameters,
    // "CodecPars" into the object `value`; other members stay.
    void ToJson(JSON::Value& value) const override;
    // Reads the members written by ToJson; bad scalar members read as their
    // defaults. False only when the parameters' reader says so. JSON
    // exceptions (JSON::Exception) of a "CodecPars" lookup on a non-object
    // and of the parameters' readers pass on to the caller.
    bool FromJson(const JSON::Value& value) override;
    AudioFormat* AsAudioFormat() override { return this; }

    // Same media type, codec type, frequency and channels, and either both
    // without parameters or this one's parameters accept the other's.
    bool operator==(const AudioFormat& other) const;
    bool operator!=(const AudioFormat& other) const { return !(*this == other); }

private:
    CodecType m_codecType = CodecType::Undefined;
    uint32_t m_sampleFreq = 0;
    uint32_t m_numChans = 0;
    std::shared_ptr<CodecParameters> m_codecParameters;
};

// A new shared format holding a copy of `format` (with cloned parameters).
std::shared_ptr<AudioFormat> MakeSharedAudioFormat(const AudioFormat& format);

inline bool IsPcmAudioFormat(const AudioFormat& format)
{
    return format.GetMediaType() == MediaType::Audio && IsPcmCodecType(format.GetCodecType());
}
bool IsCompressedAudioFormat(const AudioFormat& format);
bool IsFloatPcmAudioFormat(const AudioFormat& format);
bool IsInterleavedPcmAudioFormat(const AudioFormat& format);
bool IsPlanarPcmAudioFormat(const AudioFormat& format);
} // namespace media
