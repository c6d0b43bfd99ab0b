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

// Makes `format` (codec type, frequency, channels) without codec
// parameters, keeping the present object when it already says so. Returns
// true when the format was (re)built.
bool EnsurePcmFormat(std::shared_ptr<AudioFormat>& format, CodecType codecType, uint32_t sampleFreq,
                     uint32_t numChans);

// Bits per sample, less 8 for floating-point types (their mantissa): how
// the codec elements compare the precision of PCM types.
int EffectiveSampleWidth(CodecType codecType);

// The one line an element writes when it has to drop a buffer it cannot
// convert, so that the loss is visible without stopping the stream.
void LogDroppedBuffer(const wchar_t* element, const AudioBuffer& buffer);
} // namespace media
