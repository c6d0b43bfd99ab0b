#pragma once
// The encoder made for MP2 and MP3 streams. It codes nothing: Init accepts
// any format and Encode consumes nothing and delivers no packet, so a sender
// configured for MPEG audio stays silent instead of failing. It has no frame
// size, which leaves a partitioning caller without a unit.

#include "codecs/IAudioStreamEncoderSync.h"

namespace media
{
class AudioEncoderSyncMpeg1 : public IAudioStreamEncoderSync
{
public:
    AudioEncoderSyncMpeg1() = default;
    ~AudioEncoderSyncMpeg1() override = default;

    void Deinit() override {}
    void Reset() override {}
    void CloseCodec() override {}
    bool Init(const AudioFormat& format) override;
    void ResetCodecState() override {}
    const std::vector<CodecType>* GetSupportedInputTypes() const override { return nullptr; }
    bool PrepareInput(const std::shared_ptr<AlignedMemoryBuffer>& output, const AudioBuffer& input,
                      SampleCounter& position) override;
    std::optional<SampleCounter> GetFrameSize() const override { return std::nullopt; }
    std::optional<SampleCounter> GetDelay() const override { return std::nullopt; }
    SampleCounter Encode(const std::shared_ptr<AlignedMemoryBuffer>& output, const AudioBuffer& input,
                         SampleCounter& position) override;
    int32_t SetBitrate(int32_t bitsPerSecond) override;
    int32_t GetBitrate() const override { return -1; }
    uint64_t GetMaxEncodedSize() const override { return 0; }
    IAudioStreamEncoderSync* GetSelf() override { return this; }
};
} // namespace media
