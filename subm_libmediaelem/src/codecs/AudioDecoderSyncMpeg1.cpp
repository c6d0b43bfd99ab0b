#include "codecs/AudioDecoderSyncMpeg1.h"

namespace media
{
bool AudioDecoderSyncMpeg1::Init(const AudioFormat& /*format*/)
{
    return true;
}

SampleCounter AudioDecoderSyncMpeg1::GetSamplesCount(const uint8_t* /*data*/, uint64_t /*bytes*/) const
{
    return 0;
}

int32_t AudioDecoderSyncMpeg1::GetChannels(const uint8_t* /*data*/, uint64_t /*bytes*/) const
{
    return 0;
}

SampleCounter AudioDecoderSyncMpeg1::Decode(const std::shared_ptr<AlignedMemoryBuffer>& /*packet*/,
                                            AudioBuffer& /*output*/, SampleCounter& /*position*/)
{
    return 0;
}
} // namespace media
