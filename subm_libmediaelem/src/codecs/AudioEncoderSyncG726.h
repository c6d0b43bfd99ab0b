#pragma once
// G.726 ADPCM encoder (codec type G726): 8000 Hz mono at 16, 24, 32 or
// 40 kbit/s over one spandsp G.726 state.
//
// The core always sees 16-bit linear samples on our side. A PCM16Fixed input
// is read in place; every other input is converted into a private PCM16Fixed
// buffer first. One Encode call turns everything the input holds after the
// position into one packet; the RTP sender offers exactly one frame per
// call. The ADPCM state runs on across packets as one stream: only Init and
// SetBitrate start it afresh.
//
// This header also holds g726::CodecImplG7XX, the spandsp wrapper shared by
// the encoder and the decoder (AudioDecoderSyncG726.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "buffers/AudioBufferHandle.h"
#include "codecs/IAudioStreamEncoderSync.h"

// spandsp's G.726 state; its header stays in the sources.
struct g726_state_s;

namespace media
{
class G726AudioCodecParametersData;
}

namespace g726
{
// One spandsp G.726 state with the settings it was made with.
//
// Byte counts follow the packing the core really applies: packed code words
// take bits-per-sample bits each, while packing 0 puts every code word into
// a byte of its own.
//
// When the PCM side is µ-law or A-law, spandsp reads and writes one
// companded byte per sample; the wrappers compand between those bytes and
// our 16-bit linear samples (spandsp's own G.711 tables), so a caller always
// hands and gets 16-bit linear samples whatever the interworking law.
class CodecImplG7XX
{
public:
    CodecImplG7XX() = default;
    virtual ~CodecImplG7XX();
    CodecImplG7XX(const CodecImplG7XX&) = delete;
    CodecImplG7XX& operator=(const CodecImplG7XX&) = delete;

    // Frees the core and leaves none.
    virtual void Release();
    // False when the bit rate is unknown or a frame of FrameSizeSamples
    // does not fill whole bytes; otherwise a new core replaces the old one,
    // true when it could be made.
    virtual bool Init(const media::G726AudioCodecParametersData& parameters);
    // The bytes of `samples` code words; 0 when packed code words do not
    // fill whole bytes, and without core.
    virtual uint64_t SamplesToBytes(uint32_t samples) const;
    virtual uint64_t GetBytesPerFrame() const;
    // Bits per second; -1 without core.
    virtual int32_t GetBitrate() const;
    // Starts the core afresh at `bitsPerSecond` (same law and packing);
    // returns the rate, or -1 when spandsp refuses it, which leaves no core.
    virtual int32_t SetBitrate(int32_t bitsPerSecond);
    // The code words in `bytes`; 0 when they are not a whole number of code
    // words, and without core.
    virtual uint64_t BytesToSamples(uint64_t bytes) const;

    bool HasCore() const { return m_core != nullptr; }
    uint32_t GetFrameSamples() const { return m_frameSamples; }
    // The most bytes the core writes for `samples` samples: counts the code
    // bits a previous odd-sized call may have left in the core. 0 without core.
    uint64_t MaxBytesForSamples(uint64_t samples) const;

protected:
    // The interworking law as spandsp numbers it.
    bool IsCompanded() const;

    g726_state_s* m_core = nullptr;
    uint32_t m_frameSamples = 0;
    uint32_t m_bitsPerSample = 0;
    int32_t m_coreEncoding = 0;
    int32_t m_corePacking = 0;
    // Companded bytes between our linear samples and the core.
    std::vector<uint8_t> m_lawBytes;
};
} // namespace g726

namespace media
{
class AudioEncoderSyncG726 : public IAudioStreamEncoderSync
{
public:
    class EncoderImpl;

    AudioEncoderSyncG726();
    ~AudioEncoderSyncG726() override;
    AudioEncoderSyncG726(const AudioEncoderSyncG726&) = delete;
    AudioEncoderSyncG726& operator=(const AudioEncoderSyncG726&) = delete;

    // The codec state persists across streams; there is nothing to reset.
    void Deinit() override {}
    void Reset() override {}
    void CloseCodec() override;
    // An 8000 Hz mono G726 format whose parameters give a known bit rate
    // and frames of whole bytes.
    bool Init(const AudioFormat& format) override;
    void ResetCodecState() override {}
    // PCM32Float, PCM16Fixed, PCM24Fixed, PCM32Fixed, Undefined.
    const std::vector<CodecType>* GetSupportedInputTypes() const override;
    // True with a core, at least one frame after the position and an output
    // block with room for more than the bytes of every sample after the
    // position. Neither converts nor grows the block.
    bool PrepareInput(const std::shared_ptr<AlignedMemoryBuffer>& output, const AudioBuffer& input,
                      SampleCounter& position) override;
    std::optional<SampleCounter> GetFrameSize() const override;
    std::optional<SampleCounter> GetDelay() const override { return SampleCounter(0); }
    // One packet from every sample after the position, written at the start
    // of the block (the block's size becomes the packet's when it has
    // bytes) and handed to the sink; returns the samples encoded.
    SampleCounter Encode(const std::shared_ptr<AlignedMemoryBuffer>& output, const AudioBuffer& input,
                         SampleCounter& position) override;
    int32_t SetBitrate(int32_t bitsPerSecond) override;
    int32_t GetBitrate() const override;
    uint64_t GetMaxEncodedSize() const override;
    IAudioStreamEncoderSync* GetSelf() override { return this; }

private:
    std::unique_ptr<EncoderImpl> m_impl;
    // PCM16Fixed, 8000 Hz, mono: the core's view of other input types.
    AudioBufferHandle m_conversionBuffer;
};
} // namespace media
