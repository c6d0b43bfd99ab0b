#pragma once
// A synchronous audio encoder: the RTP sender cuts its PCM stream into frames
// and hands them to Encode, which turns each frame into one packet and hands
// it to `packetSink` before returning. One thread uses an encoder at a time.
//
// Calling protocol shared by the working encoders:
// - Init (may be repeated; each call rebuilds the codec state), then the
//   owner installs packetSink, asks GetFrameSize for its partitioning unit
//   and GetMaxEncodedSize for its buffer sizing.
// - Encode first runs PrepareInput (through the virtual table): it accepts
//   the input only when whole frames follow `position`, picks the input type
//   (the input's own when listed by GetSupportedInputTypes, else PCM32Float
//   through a private conversion buffer) and grows the output block to hold
//   the packets. Encode then sets the block's size to 0, encodes frame by
//   frame and returns the samples per channel consumed (0: nothing encoded).
// - Reset between streams; Deinit or destruction at the end.
// Nothing throws out of these operations. Operations other than Init,
// GetSupportedInputTypes and GetSelf mean something only after a successful
// Init.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBuffer.h"
#include "buffers/SampleCounter.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"

namespace media
{
class IAudioStreamEncoderSync
{
public:
    // (packet data, packet bytes, samples per channel the packet holds). A
    // failed frame is reported with 0 bytes and a negative count.
    using PacketSink = std::function<void(const uint8_t* data, uint64_t bytes, int64_t samples)>;

    virtual ~IAudioStreamEncoderSync() = default;

    // Releases the codec state and the conversion buffer and forgets the
    // chosen input type.
    virtual void Deinit() = 0;
    // Back to the start of a stream: ResetCodecState, then drops the
    // conversion buffer and the per-call counters.
    virtual void Reset() = 0;
    // Releases the codec state; the frame size becomes 0.
    virtual void CloseCodec() = 0;
    // True when `format` is valid, of this codec's type, has acceptable
    // codec parameters and the codec state could be built.
    virtual bool Init(const AudioFormat& format) = 0;
    // Clears the codec's stream memory without releasing it.
    virtual void ResetCodecState() = 0;
    // The PCM types encoded without conversion, in order of preference; a
    // process-wide list that never changes. Null when the encoder takes none.
    virtual const std::vector<CodecType>* GetSupportedInputTypes() const = 0;
    // The first step of Encode; false means nothing can be encoded.
    virtual bool PrepareInput(const std::shared_ptr<AlignedMemoryBuffer>& output, const AudioBuffer& input,
                              SampleCounter& position) = 0;
    // Samples per channel of one codec frame (the caller's partitioning unit).
    virtual std::optional<SampleCounter> GetFrameSize() const = 0;
    // The codec's look-ahead in samples.
    virtual std::optional<SampleCounter> GetDelay() const = 0;
    // Encodes the frames of `input` from `position`; returns the samples per
    // channel consumed, 0 when nothing was encoded.
    virtual SampleCounter Encode(const std::shared_ptr<AlignedMemoryBuffer>& output, const AudioBuffer& input,
                                 SampleCounter& position) = 0;
    // 0 or the codec's success value; negative on failure; -1 when the codec
    // has no bit rate to set.
    virtual int32_t SetBitrate(int32_t bitsPerSecond) = 0;
    // Bits per second; -1 when the codec cannot report it.
    virtual int32_t GetBitrate() const = 0;
    // The largest packet in bytes that one frame produces.
    virtual uint64_t GetMaxEncodedSize() const = 0;
    virtual IAudioStreamEncoderSync* GetSelf() = 0;

    // Receives every packet of an Encode call, synchronously, on the calling
    // thread; empty by default. The owner installs it after Init.
    PacketSink packetSink;
};
} // namespace media
