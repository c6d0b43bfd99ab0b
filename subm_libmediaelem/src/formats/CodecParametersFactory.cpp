#include "formats/CodecParameters.h"

#include "formats/CompressedPcmCodecParameters.h"
#include "formats/G726CodecParameters.h"
#include "formats/Mpeg1AudioCodecParameters.h"
#include "formats/OpusCodecParameters.h"

namespace media
{
std::shared_ptr<CodecParameters> CodecParameters::Create(CodecType codecType)
{
    // One case per codec type that has a parameter class; each gives a new
    // object with that class's defaults.
    switch (codecType)
    {
    case CodecType::MP2:
        return std::make_shared<Mp2AudioCodecParameters>();
    case CodecType::MP3:
        return std::make_shared<Mp3AudioCodecParameters>();
    case CodecType::OPUS:
        return std::make_shared<OpusAudioCodecParameters>();
    case CodecType::CompressedPCM:
        return std::make_shared<CompressedPcmAudioCodecParameters>();
    case CodecType::G726:
        return std::make_shared<G726AudioCodecParameters>();
    default:
        return nullptr;
    }
}
} // namespace media
