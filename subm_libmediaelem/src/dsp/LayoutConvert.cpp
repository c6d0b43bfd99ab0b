#include "dsp/LayoutConvert.h"

namespace dsp
{
bool DeinterleaveToFloat(float* dst, const void* src, std::uint64_t frames, std::uint32_t channels, int srcBits,
                         bool srcFloat)
{
    return DispatchSampleType(srcBits, srcFloat,
                              [&](auto s) { Deinterleave<F32, decltype(s)>(dst, src, frames, channels); });
}

bool DeinterleaveFromFloat(void* dst, int dstBits, bool dstFloat, const float* src, std::uint64_t frames,
                           std::uint32_t channels)
{
    return DispatchSampleType(dstBits, dstFloat,
                              [&](auto d) { Deinterleave<decltype(d), F32>(dst, src, frames, channels); });
}

bool InterleaveToFloat(float* dst, const void* src, std::uint64_t frames, std::uint32_t channels, int srcBits,
                       bool srcFloat)
{
    return DispatchSampleType(srcBits, srcFloat,
                              [&](auto s) { Interleave<F32, decltype(s)>(dst, src, frames, channels); });
}

bool InterleaveFromFloat(void* dst, int dstBits, bool dstFloat, const float* src, std::uint64_t frames,
                         std::uint32_t channels)
{
    return DispatchSampleType(dstBits, dstFloat,
                              [&](auto d) { Interleave<decltype(d), F32>(dst, src, frames, channels); });
}
} // namespace dsp
