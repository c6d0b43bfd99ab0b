#pragma once
// The decoder made for MP2 and MP3 streams. It decodes nothing: Init accepts
// any format, every packet query answers 0 and Decode writes nothing, so a
// receiver drops every packet of such a stream.

#include "codecs/IAudioStreamDecoderSync.h"

namespace media
{
class AudioDecoderSyncMpeg1 : public IAudioStreamDecoderSync
{
public:
    AudioDecoderSyncMpeg1() = default;
    ~AudioDecoderSyncMpeg1() override = default;

    void Deinit() override {}
    bool Init(const AudioFormat& format) override;
    void Reset() override {}
    const std::vector<CodecType>* GetSupportedOutputTypes() const override { return nullptr; }
    SampleCounter GetSamplesCount(const uint8_t* data, uint64_t bytes) const override;
    int32_t GetChannels(const uint8_t* data, uint64_t bytes) const override;
    SampleCounter GetFrameSize() const override { return 0; }
    SampleCounter Decode(const std::shared_ptr<AlignedMemoryBuffer>& packet, AudioBuffer& output,
                         SampleCounter& position) override;
    IAudioStreamDecoderSync* GetSelf() override { return this; }
};
} // namespace media
