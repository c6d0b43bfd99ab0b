#pragma once
// The Opus decoder of the synchronous codec family: one Opus packet per
// Decode call, or packet-loss concealment of one configured frame for an
// empty packet. One or two channels use the plain Opus decoder, more
// channels the multistream decoder with the layout of the codec parameters.

#include <cstdint>
#include <memory>

#include "buffers/AudioBufferHandle.h"
#include "codecs/IAudioStreamDecoderSync.h"
#include "formats/AudioFormat.h"

namespace media
{
class AudioDecoderSyncOpus : public IAudioStreamDecoderSync
{
public:
    AudioDecoderSyncOpus();
    ~AudioDecoderSyncOpus() override;
    AudioDecoderSyncOpus(const AudioDecoderSyncOpus&) = delete;
    AudioDecoderSyncOpus& operator=(const AudioDecoderSyncOpus&) = delete;

    void Deinit() override {}
    bool Init(const AudioFormat& format) override;
    void Reset() override;
    // PCM32Float, PCM16Fixed.
    const std::vector<CodecType>* GetSupportedOutputTypes() const override;
    // The configured frame for no packet (what concealment produces); 0 for
    // a packet that cannot be parsed or holds more than 120 ms.
    SampleCounter GetSamplesCount(const uint8_t* data, uint64_t bytes) const override;
    // The configured channel count for no packet and for a multistream
    // decoder; else the packet's own count (0 for a packet without one).
    int32_t GetChannels(const uint8_t* data, uint64_t bytes) const override;
    SampleCounter GetFrameSize() const override;
    // Samples per channel written at `position`; -1 when Opus rejects the
    // packet, 0 when the output cannot take the samples. The output's length
    // becomes position + result on success and stays as it was on failure.
    SampleCounter Decode(const std::shared_ptr<AlignedMemoryBuffer>& packet, AudioBuffer& output,
                         SampleCounter& position) override;
    IAudioStreamDecoderSync* GetSelf() override { return this; }

    // The first step of Decode: the output must be valid PCM with the
    // stream's channel count and a state must exist; picks the type Opus
    // writes (the output's own or PCM32Float through a private buffer).
    virtual bool PrepareOutput(const std::shared_ptr<AlignedMemoryBuffer>& packet, AudioBuffer& output,
                               SampleCounter& position);

private:
    struct State;

    // Decodes into `pcm`, which has room for `room` samples per channel;
    // null data or 0 bytes conceal one frame. Result > 0 or -1.
    int32_t DecodeInto(const uint8_t* data, uint64_t bytes, void* pcm, bool asFloat, int32_t room);
    int32_t MaxPacketSamples() const;

    std::unique_ptr<State> m_state;
    AudioBufferHandle m_conversionBuffer;
    CodecType m_outputType = CodecType::Undefined;
    AudioFormat m_format;
};
} // namespace media
