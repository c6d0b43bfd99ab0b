/*
 * Averages the channels of each interleaved frame into one floating-point sample. DownmixToMono
 * resolves the destination type, then the source type, and runs the kernel for that pair. The
 * kernel adds unscaled values obtained through Raw and scales only the finished sum.
 */
#include "dsp/Downmix.h"

namespace dsp
{
namespace
{
// The raw value of a source sample in the destination's precision.
template <SampleTag D, SampleTag S>
inline typename D::Value Raw(const std::uint8_t* p)
{
    using T = typename D::Value;
    // The cast comes before the addition, so with an F32 destination a wide S32 or F64 sample is
    // rounded before it enters the sum.
    if constexpr (S::kFloat)
        return static_cast<T>(S::Load(p));
    else
        return static_cast<T>(detail::Level<S>(S::Load(p)));
}
} // namespace

template <SampleTag D, SampleTag S>
void DownmixToMonoKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t c)
{
    static_assert(D::kFloat, "downmix needs a float destination");
    using T = typename D::Value;
    // Leaving here also keeps the division by c below from seeing zero.
    if (c == 0)
        return;
    if (c == 1)
    {
        ConvertRun<D, S>(dst, src, count);
        return;
    }
    // Integer scaling and averaging share one factor, so each frame needs a single multiplication.
    // For a float source with c = 4, k is 0.25 and the frame 1, 0, 0, 1 gives 0.5.
    constexpr T kScale = S::kFloat ? T{1} : static_cast<T>(detail::kStep<S>);
    const T k = kScale / static_cast<T>(c);
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* s = static_cast<const std::uint8_t*>(src);
    for (std::uint64_t f = 0; f < count; ++f, d += D::kBytes)
    {
        // Added strictly in channel order (unrolled by four, never
        // reassociated) so that the result is the same on every build.
        T sum = Raw<D, S>(s);
        s += S::kBytes;
        std::uint32_t ch = 1;
        // With c = 6, channel 0 starts the sum, one group covers channels 1 to 4 and the tail loop
        // adds channel 5. By then s has reached the next frame, so the outer loop advances only d.
        for (; ch + 4 <= c; ch += 4, s += 4 * S::kBytes)
        {
            sum += Raw<D, S>(s);
            sum += Raw<D, S>(s + S::kBytes);
            sum += Raw<D, S>(s + 2 * S::kBytes);
            sum += Raw<D, S>(s + 3 * S::kBytes);
        }
        for (; ch < c; ++ch, s += S::kBytes)
            sum += Raw<D, S>(s);
        D::Store(d, sum * k);
    }
}

bool DownmixToMono(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::int32_t srcBits,
                   bool srcFloat, std::uint64_t count, std::uint32_t c)
{
    const auto downmix = [&](auto dstTag) {
        using D = decltype(dstTag);
        // The dispatch result is dropped, so an unsupported source type does not change the return
        // value.
        DispatchSampleType(srcBits, srcFloat, [&](auto s) {
            DownmixToMonoKernel<D, decltype(s)>(dst, src, count, c);
        });
    };
    // Only float tags may reach the lambda, since the kernel's static_assert rejects any other
    // destination at compile time.
    switch (GetSampleType(dstBits, dstFloat))
    {
    case SampleType::F32:
        downmix(F32{});
        return true;
    case SampleType::F64:
        downmix(F64{});
        return true;
    default:
        return false;
    }
}

// The kernel's body is in this unit, so these explicit instantiations let other units link to it
// for each source type.
#define DSP_DOWNMIX_DEST(D)                                                                                         \
    template void DownmixToMonoKernel<D, U8>(void*, const void*, std::uint64_t, std::uint32_t);                     \
    template void DownmixToMonoKernel<D, S16>(void*, const void*, std::uint64_t, std::uint32_t);                    \
    template void DownmixToMonoKernel<D, S24>(void*, const void*, std::uint64_t, std::uint32_t);                    \
    template void DownmixToMonoKernel<D, S32>(void*, const void*, std::uint64_t, std::uint32_t);                    \
    template void DownmixToMonoKernel<D, F32>(void*, const void*, std::uint64_t, std::uint32_t);                    \
    template void DownmixToMonoKernel<D, F64>(void*, const void*, std::uint64_t, std::uint32_t);
DSP_DOWNMIX_DEST(F32)
DSP_DOWNMIX_DEST(F64)
#undef DSP_DOWNMIX_DEST
} // namespace dsp
