#pragma once
// What the G.726 encoder and decoder share about the streams they run on.

#include <cstdint>
#include <vector>

#include "formats/CodecType.h"

namespace media
{
class AudioFormat;
class G726AudioCodecParameters;

namespace impl
{
// Samples handed to the core per call: bounds the companding bytes and keeps
// every count well inside the core's int arguments.
inline constexpr uint64_t kG726ChunkSamples = 4096;

// The PCM types both sides handle without conversion, in their fixed order.
const std::vector<CodecType>& G726PcmTypes();

// A G726 format the codec runs on: valid, 8000 Hz, mono.
bool IsG726StreamFormat(const AudioFormat& format);

// The format's G.726 parameters; null when it carries none.
const G726AudioCodecParameters* G726ParametersOf(const AudioFormat& format);
} // namespace impl
} // namespace media
