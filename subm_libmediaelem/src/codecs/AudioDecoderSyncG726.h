#pragma once
// G.726 ADPCM decoder (codec type G726): 8000 Hz mono at 16, 24, 32 or
// 40 kbit/s over one spandsp G.726 state (g726::CodecImplG7XX).
//
// A packet must hold a whole number of code words; anything else decodes to
// nothing and leaves the ADPCM state untouched. PCM16Fixed output is written
// in place; other output types are decoded into a private PCM16Fixed buffer
// and converted. The ADPCM state runs on across packets as one stream: only
// Init starts it afresh.

#include <cstdint>
#include <memory>
#include <vector>

#include "buffers/AudioBufferHandle.h"
#include "codecs/AudioEncoderSyncG726.h"
#include "codecs/IAudioStreamDecoderSync.h"

namespace media
{
class AudioDecoderSyncG726 : public IAudioStreamDecoderSync
{
public:
    class DecoderImpl;

    AudioDecoderSyncG726();
    ~AudioDecoderSyncG726() override;
    AudioDecoderSyncG726(const AudioDecoderSyncG726&) = delete;
    AudioDecoderSyncG726& operator=(const AudioDecoderSyncG726&) = delete;

    void Deinit() override {}
    // An 8000 Hz mono G726 format whose parameters give a known bit rate
    // and frames of whole bytes.
    bool Init(const AudioFormat& format) override;
    // The ADPCM state is kept across streams; nothing to reset.
    void Reset() override {}
    // PCM32Float, PCM16Fixed, PCM24Fixed, PCM32Fixed, Undefined.
    const std::vector<CodecType>* GetSupportedOutputTypes() const override;
    // The code words in `bytes`; 0 when not a whole number of them. No
    // packet (a lost one): the configured frame, which Decode conceals.
    SampleCounter GetSamplesCount(const uint8_t* data, uint64_t bytes) const override;
    // G.726 is mono: always 1.
    int32_t GetChannels(const uint8_t* data, uint64_t bytes) const override;
    SampleCounter GetFrameSize() const override;
    // Decodes the packet at `position`, growing a too-short output to
    // position + the packet's samples (the length is not cut back). Returns
    // the samples written; 0 for a packet that is not whole code words,
    // shorter than a frame where the output has no room beyond it, or
    // without codec. No packet (or an empty one) stands for a lost frame:
    // one configured frame of silence.
    SampleCounter Decode(const std::shared_ptr<AlignedMemoryBuffer>& packet, AudioBuffer& output,
                         SampleCounter& position) override;
    IAudioStreamDecoderSync* GetSelf() override { return this; }

private:
    SampleCounter Conceal(AudioBuffer& output, SampleCounter position);

    std::unique_ptr<DecoderImpl> m_impl;
    // PCM16Fixed, 8000 Hz, mono: what the core writes for other output types.
    AudioBufferHandle m_conversionBuffer;
};
} // namespace media
