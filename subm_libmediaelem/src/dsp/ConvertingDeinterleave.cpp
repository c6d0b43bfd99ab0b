/*
 * Chooses the deinterleaving kernel for sample types known only at run time, and turns the
 * dispatch outcome into a result that reports only the destination type.
 */
#include "dsp/ConvertingDeinterleave.h"

#include "dsp/LayoutKernels.h"
#include "dsp/SampleRules.h"

namespace dsp
{
bool DeinterleaveSamples(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                         std::uint32_t n, std::int32_t srcBits, bool srcFloat)
{
    return DispatchSamplePair(dstBits, dstFloat, srcBits, srcFloat, [&](auto d, auto s) {
               DeinterleaveSamplesKernel<decltype(d), decltype(s)>(dst, src, count, n);
           }) != PairDispatch::BadDestination;
}
} // namespace dsp
