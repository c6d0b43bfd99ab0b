#pragma once
// Creation of the synchronous audio codecs by codec type: MP2 and MP3 give
// the MPEG-1 placeholders, OPUS, CompressedPCM and G726 their working
// codecs; every other type an empty pointer, which the caller reports. The
// object is new and not initialised.

#include <memory>

#include "codecs/IAudioStreamDecoderSync.h"
#include "codecs/IAudioStreamEncoderSync.h"
#include "formats/CodecType.h"

namespace media
{
std::shared_ptr<IAudioStreamEncoderSync> CreateAudioStreamEncoderSync(CodecType codecType);
std::shared_ptr<IAudioStreamDecoderSync> CreateAudioStreamDecoderSync(CodecType codecType);
} // namespace media
