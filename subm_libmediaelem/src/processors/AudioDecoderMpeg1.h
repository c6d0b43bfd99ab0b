#pragma once
// The decoder element for MPEG-1 audio (MP2 and MP3) over the MPEG decoder
// wrapper.

#include <memory>
#include <vector>

#include "processors/AudioDecoderBase.h"

namespace MPEG
{
class Decoder;
}

namespace media
{
class AudioDecoderMpeg1 final : public AudioDecoderBase
{
public:
    static std::shared_ptr<AudioDecoderMpeg1> Create();
    ~AudioDecoderMpeg1() override;

    void ResetCodec() override;
    // PCM64Float, PCM32Float, PCM32Fixed, PCM16Fixed.
    std::vector<CodecType> GetNativeCodecTypes() const override;
    void FeedInput(const AudioBuffer& input) override;
    SampleCounter DecodeInto(AudioBuffer& buffer, SampleCounter start, SampleCounter count,
                             CodecType codecType) override;

private:
    AudioDecoderMpeg1();

    std::unique_ptr<MPEG::Decoder> m_decoder;
};
} // namespace media
