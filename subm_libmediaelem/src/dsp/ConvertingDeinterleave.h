#pragma once
// Converting deinterleave: an interleaved block of N channels becomes a
// planar block of the same N channels (plane c holds the `count` samples of
// channel c), each sample converted by ConvertSample. There is no channel
// limit. The caller provides count x N samples on each side in separate
// blocks; nothing is checked or allocated. The per-pair walk is the layout
// kernel DeinterleaveSamplesKernel (LayoutKernels.h).

#include <cstdint>

namespace dsp
{
// Destination, its bits and float flag, source, count (frames), N, source
// bits and float flag. False only for an unsupported destination type; an
// unsupported source type writes nothing.
bool DeinterleaveSamples(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                         std::uint32_t n, std::int32_t srcBits, bool srcFloat);
} // namespace dsp
