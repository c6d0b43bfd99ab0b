#pragma once
// The codec elements of a chain, made by codec type.

#include <memory>

#include "formats/CodecType.h"

namespace media
{
class IAudioStreamDecoder;
class IAudioStreamEncoder;

// MP2 and MP3: a new MPEG-1 decoder element; null for every other type.
std::shared_ptr<IAudioStreamDecoder> CreateAudioStreamDecoder(CodecType codecType);
// MP2 and MP3: a new MPEG-1 encoder element; null for every other type.
std::shared_ptr<IAudioStreamEncoder> CreateAudioStreamEncoder(CodecType codecType);
} // namespace media
