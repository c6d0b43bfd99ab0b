#include "dsp/ScatterGather.h"

namespace dsp
{
bool GatherInterleavedToFloat(float* dst, const void* src, std::uint64_t frames, std::uint32_t n, std::uint32_t mask,
                              std::int32_t srcBits, bool srcFloat)
{
    return DispatchSampleType(srcBits, srcFloat, [&](auto s) {
        SelectChannelsKernel<F32, decltype(s)>(dst, src, frames, n, mask);
    });
}

bool GatherInterleavedToPlanarFloat(float* dst, const void* src, std::uint64_t frames, std::uint32_t n,
                                    std::uint32_t mask, std::int32_t srcBits, bool srcFloat)
{
    return DispatchSampleType(srcBits, srcFloat, [&](auto s) {
        SelectChannelsToPlanarKernel<F32, decltype(s)>(dst, src, frames, n, mask);
    });
}

bool GatherPlanarToInterleavedFloat(float* dst, const void* src, std::uint64_t frames, std::uint32_t n,
                                    std::uint32_t mask, std::int32_t srcBits, bool srcFloat)
{
    return DispatchSampleType(srcBits, srcFloat, [&](auto s) {
        SelectChannelsFromPlanarKernel<F32, decltype(s)>(dst, src, frames, n, mask);
    });
}
} // namespace dsp
