#include "processors/AudioDecoderMpeg1.h"

#include <stdexcept>

#include "codecs/Mpeg1Decoder.h"

namespace media
{
std::shared_ptr<AudioDecoderMpeg1> AudioDecoderMpeg1::Create()
{
    std::shared_ptr<AudioDecoderMpeg1> element(new AudioDecoderMpeg1());
    if (!element->m_decoder)
        return nullptr;
    return element;
}

AudioDecoderMpeg1::AudioDecoderMpeg1() : m_decoder(MPEG::Decoder::Create()) {}

AudioDecoderMpeg1::~AudioDecoderMpeg1() = default;

void AudioDecoderMpeg1::ResetCodec()
{
    if (m_decoder)
        m_decoder->Reset(false);
}

std::vector<CodecType> AudioDecoderMpeg1::GetNativeCodecTypes() const
{
    return {CodecType::PCM64Float, CodecType::PCM32Float, CodecType::PCM32Fixed, CodecType::PCM16Fixed};
}

void AudioDecoderMpeg1::FeedInput(const AudioBuffer& input)
{
    const uint8_t* data = input.GetData();
    if (m_decoder && data != nullptr)
        (void)m_decoder->Feed(data, static_cast<size_t>(input.GetSizeBytes()));
}

SampleCounter AudioDecoderMpeg1::DecodeInto(AudioBuffer& buffer, SampleCounter start, SampleCounter count,
                                            CodecType codecType)
{
    if (codecType != CodecType::PCM16Fixed && codecType != CodecType::PCM32Fixed &&
        codecType != CodecType::PCM32Float && codecType != CodecType::PCM64Float)
        throw std::invalid_argument("MPEG decoder: no such output sample type");
    if (!m_decoder || start < SampleCounter(0) || count <= SampleCounter(0))
        return 0;
    uint64_t lengthBytes = 0;
    uint8_t* region = buffer.GetWritableRegion(static_cast<uint64_t>(start.Get()), static_cast<uint64_t>(count.Get()),
                                               lengthBytes);
    const uint32_t channels = buffer.GetNumChans();
    if (region == nullptr || channels == 0)
        return 0;
    const size_t capacity = static_cast<size_t>(count.Get()) * channels;
    size_t written = 0;
    size_t clipped = 0;
    uint32_t status = MPEG::kResultFailed;
    switch (codecType)
    {
    case CodecType::PCM16Fixed:
        status = m_decoder->DecodeToInt16(nullptr, 0, reinterpret_cast<int16_t*>(region), capacity, written, clipped);
        break;
    case CodecType::PCM32Fixed:
        status = m_decoder->DecodeToInt32(nullptr, 0, reinterpret_cast<int32_t*>(region), capacity, written, clipped);
        break;
    case CodecType::PCM32Float:
        status = m_decoder->DecodeToFloat(nullptr, 0, reinterpret_cast<float*>(region), capacity, written);
        break;
    default:
        status = m_decoder->DecodeToDouble(nullptr, 0, reinterpret_cast<double*>(region), capacity, written);
        break;
    }
    if (status <= MPEG::kResultDamaged || written > capacity)
        return 0;
    return static_cast<int64_t>(written / channels);
}
} // namespace media
