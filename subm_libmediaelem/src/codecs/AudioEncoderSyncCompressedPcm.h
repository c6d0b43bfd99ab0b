#pragma once
// The encoder of the system's own compressed-PCM packets: plain PCM samples
// in one of four sample types, where a noise gate per channel decides which
// channels are silent. A packet carries all channels (kind 1), only the
// channels whose gate opened during the packet behind a channel mask
// (kind 2), or, when every channel stayed silent, just its sample count
// (kind 3, four bytes). The encoder reads PCM32Float; other input types are
// converted through a private buffer first.
//
// Packets go out only through packetSink, one at a time from the start of
// the output block; the block's size stays 0. The caller's input is never
// written to: the gated samples are kept in a private frame buffer.
//
// One thread uses an encoder at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "buffers/AudioBufferHandle.h"
#include "codecs/IAudioStreamEncoderSync.h"
#include "formats/CodecType.h"

namespace media
{
class AudioEncoderSyncCompressedPcm : public IAudioStreamEncoderSync
{
public:
    AudioEncoderSyncCompressedPcm();
    ~AudioEncoderSyncCompressedPcm() override;
    AudioEncoderSyncCompressedPcm(const AudioEncoderSyncCompressedPcm&) = delete;
    AudioEncoderSyncCompressedPcm& operator=(const AudioEncoderSyncCompressedPcm&) = delete;

    // CloseCodec, then the input type is forgotten.
    void Deinit() override;
    // ResetCodecState, progress 0, conversion buffer dropped.
    void Reset() override;
    // Destroys the codec state; frame size 0, conversion buffer dropped.
    void CloseCodec() override;
    // A valid CompressedPCM format whose parameters accept it, and gates that
    // accept the noise-gate settings (threshold -130 to -6 dB, hold not
    // negative). On failure no codec state is left behind.
    bool Init(const AudioFormat& format) override;
    // Clears the channel mask and resets every gate; the configuration stays.
    void ResetCodecState() override;
    // PCM32Float.
    const std::vector<CodecType>* GetSupportedInputTypes() const override;
    // False when the output block is missing, there is no codec state, the
    // position is negative or fewer than one frame of samples follows it, or
    // the output block cannot be grown for the packets.
    bool PrepareInput(const std::shared_ptr<AlignedMemoryBuffer>& output, const AudioBuffer& input,
                      SampleCounter& position) override;
    // Samples per channel in one frame: SampleFreq × FrameLengthMs ÷ 1000.
    std::optional<SampleCounter> GetFrameSize() const override;
    // No look-ahead: 0.
    std::optional<SampleCounter> GetDelay() const override;
    // Encodes every sample after `position` (a last partial frame included)
    // and returns the samples per channel that went into packets.
    SampleCounter Encode(const std::shared_ptr<AlignedMemoryBuffer>& output, const AudioBuffer& input,
                         SampleCounter& position) override;
    int32_t SetBitrate(int32_t bitsPerSecond) override;
    int32_t GetBitrate() const override;
    // min(channels × bytes per sample × frame size + 2, MaxEncodedLength);
    // 0 without codec state.
    uint64_t GetMaxEncodedSize() const override;
    IAudioStreamEncoderSync* GetSelf() override { return this; }

private:
    struct Core;

    // One packet from frame `index` of `source` into `out` (room for
    // `capacity` bytes). Returns the frames taken and sets `bytes`.
    int64_t BuildPacket(const AudioBuffer& source, uint64_t index, uint8_t* out, uint64_t capacity, uint64_t& bytes);

    int32_t m_channels = 0;
    SampleCounter m_frameLength = 0;
    CodecType m_inputType = CodecType::Undefined;
    CodecType m_pcmType = CodecType::Undefined;
    AudioBufferHandle m_conversionBuffer;
    SampleCounter m_consumed = 0;
    std::unique_ptr<Core> m_core;
};
} // namespace media
