#pragma once
// Conversions the processing elements share: a PCM buffer copied into a
// fresh buffer of another PCM codec type, sample type and layout converted
// together (ConvertFrom alone cannot change the layout, so a planar or
// interleaved target would come back unfilled), and the format an element
// delivers kept in step with the frequency and channel count of the
// buffers that actually arrive.

#include <cstdint>
#include <memory>
#include <span>

#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"

namespace media
{
// A new buffer of `format` holding every sample of `source` converted into
// it, with `source`'s position count. An empty handle when the conversion
// fails (the formats disagree in frequency or channel count, or either is
// not valid PCM); a source without samples gives an empty buffer.
AudioBufferHandle ConvertedCopy(const std::shared_ptr<AudioFormat>& format, const AudioBuffer& source);
// The same into one of the buffers kept in `spares` once its last receiver
// has let go of it (AudioBufferHandle::ReuseSpares), handed to `into`, which
// may be the handle of `source` itself (it lets go of it only then). False
// when the conversion fails; `into` is left as it was. No handle is made on
// the way: each costs a reference on the library's tables, and an element
// converts every block it passes on.
[[nodiscard]] bool ConvertedCopyInto(AudioBufferHandle& into, const std::shared_ptr<AudioFormat>& format,
                                     const AudioBuffer& source, std::span<AudioBufferHandle> spares);

// How the blocks of one source format become blocks of a target format, for
// an element that converts every block it passes on: worked out once per
// pair of formats instead of per block (the general copy checks both
// formats, picks its kernel by both sample types and divides out the sample
// counts for every block). Covers a PCM source and target of the same
// frequency, channel count and layout (mono counts as either), whose
// samples are then one run of samples converted by the kernel of the pair;
// everything else goes the general way. The result is bit for bit that of
// ConvertedCopyInto.
class PcmCopyPlan
{
public:
    // A plan that covers nothing.
    PcmCopyPlan() = default;
    PcmCopyPlan(const AudioFormat& source, const AudioFormat& target);

    // Made for formats of these codec types, this frequency and these
    // channel counts (formats are values that may change in place, so the
    // plan is known by what it depends on, not by the objects).
    bool IsFor(const AudioFormat& source, const AudioFormat& target) const
    {
        return m_sourceType == source.GetCodecType() && m_targetType == target.GetCodecType() &&
               m_sampleFreq == source.GetSampleFreq() && m_sampleFreq == target.GetSampleFreq() &&
               m_sourceChans == source.GetNumChans() && m_targetChans == target.GetNumChans();
    }
    // ConvertedCopyInto, through the plan when it was made for the formats
    // of `source` and `format` and covers them.
    [[nodiscard]] bool ConvertedCopyInto(AudioBufferHandle& into, const std::shared_ptr<AudioFormat>& format,
                                         const AudioBuffer& source, std::span<AudioBufferHandle> spares) const;

private:
    CodecType m_sourceType = CodecType::Undefined;
    CodecType m_targetType = CodecType::Undefined;
    uint32_t m_sampleFreq = 0;
    uint32_t m_sourceChans = 0;
    uint32_t m_targetChans = 0;
    uint64_t m_sourceFrameBytes = 0;
    // The kernel of the pair (dsp::ConvertRunFn); null when the plan does
    // not cover the formats.
    void (*m_run)(void* dst, const void* src, uint64_t n) = nullptr;
};

// Makes `format` (codec type, frequency, channels) without codec
// parameters, keeping the present object when it already says so. Returns
// true when the format was (re)built. The check is inline: the converting
// elements ask it for every block.
inline bool EnsurePcmFormat(std::shared_ptr<AudioFormat>& format, CodecType codecType, uint32_t sampleFreq,
                            uint32_t numChans)
{
    if (format != nullptr && format->GetCodecType() == codecType && format->GetSampleFreq() == sampleFreq &&
        format->GetNumChans() == numChans && format->GetCodecParameters() == nullptr)
        return false;
    format = std::make_shared<AudioFormat>(codecType, sampleFreq, numChans);
    return true;
}

// Bits per sample, less 8 for floating-point types (their mantissa): how
// the codec elements compare the precision of PCM types.
int EffectiveSampleWidth(CodecType codecType);

// The one line an element writes when it has to drop a buffer it cannot
// convert, so that the loss is visible without stopping the stream.
void LogDroppedBuffer(const wchar_t* element, const AudioBuffer& buffer);
} // namespace media
