/*
 * Both functions use the codec type only as a gate: MP2 and MP3 lead to the same element class,
 * which is not told here which of the two was asked for.
 */
#include "processors/AudioStreamProcessorFactory.h"

#include "processors/AudioDecoderMpeg1.h"
#include "processors/AudioEncoderMpeg1.h"

namespace media
{
std::shared_ptr<IAudioStreamDecoder> CreateAudioStreamDecoder(CodecType codecType)
{
    if (codecType != CodecType::MP2 && codecType != CodecType::MP3)
        return nullptr;
    return AudioDecoderMpeg1::Create();
}

std::shared_ptr<IAudioStreamEncoder> CreateAudioStreamEncoder(CodecType codecType)
{
    if (codecType != CodecType::MP2 && codecType != CodecType::MP3)
        return nullptr;
    return AudioEncoderMpeg1::Create();
}
} // namespace media
