#pragma once
// A synchronous audio decoder: the RTP receiver hands each received packet to
// Decode, which writes PCM samples into an audio buffer. One thread uses a
// decoder at a time.
//
// Calling protocol:
// - The owner checks each packet first: GetChannels must equal the stream's
//   channel count and GetSamplesCount gives the samples the packet decodes
//   to; Decode must return exactly that count, otherwise the packet is
//   dropped. A decoder that conceals losses does so for an empty packet
//   pointer.
// - Decode writes at `position` (samples per channel from the start of the
//   output buffer); an output type outside GetSupportedOutputTypes is served
//   through a private PCM32Float buffer and a sample conversion.
// Nothing throws out of these operations.

#include <cstdint>
#include <memory>
#include <vector>

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBuffer.h"
#include "buffers/SampleCounter.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"

namespace media
{
class IAudioStreamDecoderSync
{
public:
    virtual ~IAudioStreamDecoderSync() = default;

    // No effect in every implementation; kept for symmetry with the encoder.
    virtual void Deinit() = 0;
    // True when the decoder is ready for `format`; a repeated call replaces
    // the previous state.
    virtual bool Init(const AudioFormat& format) = 0;
    // Back to the start of a stream: codec memory cleared, conversion buffer
    // dropped. Called before the decoder is replaced and when the receiver
    // stops.
    virtual void Reset() = 0;
    // The PCM types written without conversion; a process-wide list that
    // never changes. Null when the decoder writes none.
    virtual const std::vector<CodecType>* GetSupportedOutputTypes() const = 0;
    // Samples per channel the packet decodes to; 0 for a packet the decoder
    // cannot use.
    virtual SampleCounter GetSamplesCount(const uint8_t* data, uint64_t bytes) const = 0;
    // Channels the packet carries; 0 when neither packet nor state can tell.
    virtual int32_t GetChannels(const uint8_t* data, uint64_t bytes) const = 0;
    // Samples per channel of one configured frame.
    virtual SampleCounter GetFrameSize() const = 0;
    // Decodes one packet into `output` at `position`; returns the samples per
    // channel written, 0 (or a negative value) on failure.
    virtual SampleCounter Decode(const std::shared_ptr<AlignedMemoryBuffer>& packet, AudioBuffer& output,
                                 SampleCounter& position) = 0;
    virtual IAudioStreamDecoderSync* GetSelf() = 0;
};
} // namespace media
