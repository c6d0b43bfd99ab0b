#include "dsp/SampleCopy.h"

#include "dsp/LayoutKernels.h"

namespace dsp
{
std::uint64_t CopySamples(void* dst, int dstBits, bool dstFloat, std::uint64_t dstOffset, std::uint64_t dstLength,
                          std::uint32_t dstChannels, std::int32_t dstInterleaved, const void* src, int srcBits,
                          bool srcFloat, std::uint64_t srcOffset, std::uint64_t srcLength, std::uint32_t srcChannels,
                          std::int32_t srcInterleaved, std::uint64_t count)
{
    std::uint64_t copied = 0;
    DispatchSamplePair(dstBits, dstFloat, srcBits, srcFloat, [&](auto d, auto s) {
        copied = CopySamplesKernel<decltype(d), decltype(s)>(dst, dstOffset, dstLength, dstChannels, dstInterleaved,
                                                             src, srcOffset, srcLength, srcChannels, srcInterleaved,
                                                             count);
    });
    return copied;
}
} // namespace dsp
