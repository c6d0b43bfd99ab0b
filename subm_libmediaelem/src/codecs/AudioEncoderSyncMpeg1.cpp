#include "codecs/AudioEncoderSyncMpeg1.h"

namespace media
{
bool AudioEncoderSyncMpeg1::Init(const AudioFormat& /*format*/)
{
    return true;
}

bool AudioEncoderSyncMpeg1::PrepareInput(const std::shared_ptr<AlignedMemoryBuffer>& /*output*/,
                                         const AudioBuffer& /*input*/, SampleCounter& /*position*/)
{
    return true;
}

SampleCounter AudioEncoderSyncMpeg1::Encode(const std::shared_ptr<AlignedMemoryBuffer>& /*output*/,
                                            const AudioBuffer& /*input*/, SampleCounter& /*position*/)
{
    // The output block stays as the caller left it and the sink is not told.
    return 0;
}

int32_t AudioEncoderSyncMpeg1::SetBitrate(int32_t /*bitsPerSecond*/)
{
    return -1;
}
} // namespace media
