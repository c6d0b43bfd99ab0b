#include "dsp/SampleConvert.h"

#include "dsp/LayoutKernels.h"

namespace dsp
{
bool ConvertSamples(void* dst, int dstBits, bool dstFloat, const void* src, int srcBits, bool srcFloat,
                    std::uint64_t count, std::uint32_t C)
{
    // The destination kernel refuses an unsupported source; that refusal is
    // not passed on.
    return DispatchSampleType(dstBits, dstFloat, [&](auto d) {
        ConvertSamplesKernel<decltype(d)>(dst, src, count, C, srcBits, srcFloat);
    });
}

bool ConvertToFloat(float* dst, const void* src, std::uint64_t count, std::uint32_t C, int srcBits, bool srcFloat)
{
    return ConvertSamplesKernel<F32>(dst, src, count, C, srcBits, srcFloat);
}

bool ConvertFromFloat(void* dst, int dstBits, bool dstFloat, const float* src, std::uint64_t count, std::uint32_t C)
{
    return DispatchSampleType(dstBits, dstFloat,
                              [&](auto d) { ConvertRun<decltype(d), F32>(dst, src, count * std::uint64_t{C}); });
}

ConvertRunFn GetConvertRun(int dstBits, bool dstFloat, int srcBits, bool srcFloat)
{
    ConvertRunFn run = nullptr;
    (void)DispatchSamplePair(dstBits, dstFloat, srcBits, srcFloat,
                             [&](auto d, auto s) { run = &ConvertRun<decltype(d), decltype(s)>; });
    return run;
}

bool InterleaveSamples(void* dst, int dstBits, bool dstFloat, const void* src, std::uint64_t count, std::uint32_t C,
                       int srcBits, bool srcFloat)
{
    return DispatchSamplePair(dstBits, dstFloat, srcBits, srcFloat, [&](auto d, auto s) {
               InterleaveSamplesKernel<decltype(d), decltype(s)>(dst, src, count, C);
           }) != PairDispatch::BadDestination;
}
} // namespace dsp
