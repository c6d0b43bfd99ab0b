#pragma once
// The encoder element for MPEG-1 audio: Layer II (MP2) through TwoLAME and
// Layer III (MP3) through LAME, over the MPEG encoder wrapper. Every coded
// buffer holds what one frame-length call produced.

#include <cstdint>
#include <memory>
#include <vector>

#include "codecs/Mpeg1EncoderSettings.h"
#include "processors/AudioEncoderBase.h"

namespace MPEG
{
class Encoder;
}

namespace media
{
class AudioEncoderMpeg1 final : public AudioEncoderBase
{
public:
    static std::shared_ptr<AudioEncoderMpeg1> Create();
    ~AudioEncoderMpeg1() override;

    void CloseEncoder() override;
    [[nodiscard]] bool OpenEncoder(const std::shared_ptr<AudioFormat>& format) override;
    void RestartEncoder() override;
    // PCM64Float, PCM16Fixed.
    std::vector<CodecType> GetNativeCodecTypes() const override;
    SampleCounter EncodeFrom(const AudioBuffer& input, SampleCounter offset) override;
    AudioBufferHandle TakeEncoded() override;
    void FinishEncoder() override;

    // Samples per channel of one coded frame; 0 while closed.
    uint32_t GetFrameLength() const { return m_frameLength; }
    // The settings the open encoder was made with.
    const MPEG::EncoderSettings& GetSettings() const { return m_settings; }

private:
    AudioEncoderMpeg1();

    // A pending buffer with `room` free bytes after what it holds; false
    // when none can be had.
    bool PrepareRoom(uint64_t room, uint64_t& used);

    std::unique_ptr<MPEG::Encoder> m_encoder;
    MPEG::EncoderSettings m_settings;
    uint32_t m_frameLength = 0;
    AudioBufferHandle m_pending;
};
} // namespace media
