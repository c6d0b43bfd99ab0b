#include "codecs/AudioStreamCodecFactory.h"

#include "codecs/AudioDecoderSyncCompressedPcm.h"
#include "codecs/AudioDecoderSyncG726.h"
#include "codecs/AudioDecoderSyncMpeg1.h"
#include "codecs/AudioDecoderSyncOpus.h"
#include "codecs/AudioEncoderSyncCompressedPcm.h"
#include "codecs/AudioEncoderSyncG726.h"
#include "codecs/AudioEncoderSyncMpeg1.h"
#include "codecs/AudioEncoderSyncOpus.h"

namespace media
{
std::shared_ptr<IAudioStreamEncoderSync> CreateAudioStreamEncoderSync(CodecType codecType)
{
    switch (codecType)
    {
    case CodecType::MP2:
    case CodecType::MP3:
        return std::make_shared<AudioEncoderSyncMpeg1>();
    case CodecType::OPUS:
        return std::make_shared<AudioEncoderSyncOpus>();
    case CodecType::CompressedPCM:
        return std::make_shared<AudioEncoderSyncCompressedPcm>();
    case CodecType::G726:
        return std::make_shared<AudioEncoderSyncG726>();
    default:
        return nullptr;
    }
}

std::shared_ptr<IAudioStreamDecoderSync> CreateAudioStreamDecoderSync(CodecType codecType)
{
    switch (codecType)
    {
    case CodecType::MP2:
    case CodecType::MP3:
        return std::make_shared<AudioDecoderSyncMpeg1>();
    case CodecType::OPUS:
        return std::make_shared<AudioDecoderSyncOpus>();
    case CodecType::CompressedPCM:
        return std::make_shared<AudioDecoderSyncCompressedPcm>();
    case CodecType::G726:
        return std::make_shared<AudioDecoderSyncG726>();
    default:
        return nullptr;
    }
}
} // namespace media
