#include "dsp/MaskedMix.h"

#include "dsp/ChannelMaskSelect.h"

#include <bit>
#include <type_traits>

namespace dsp
{
namespace
{
template <SampleTag D, SampleTag S>
inline double SourceTerm(typename S::Value v, double srcGain)
{
    if constexpr (!S::kFloat)
        return static_cast<double>(detail::Level<S>(v)) * srcGain * detail::kStep<S>;
    else if constexpr (std::is_same_v<S, F64> && std::is_same_v<D, F32>)
        return static_cast<double>(static_cast<float>(v)) * srcGain;
    else
        return static_cast<double>(v) * srcGain;
}

template <SampleTag D, SampleTag S>
inline void MixOne(std::uint8_t* d, const std::uint8_t* s, double dstGain, double srcGain)
{
    const double old = static_cast<double>(D::Load(d)) * dstGain;
    const double term = SourceTerm<D, S>(S::Load(s), srcGain);
    D::Store(d, static_cast<typename D::Value>(old + term));
}
} // namespace

template <SampleTag D, SampleTag S>
void MixAllChannelsKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t c, double dstGain,
                          double srcGain)
{
    static_assert(D::kFloat, "mixing needs a float destination");
    const std::uint64_t n = count * c;
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* s = static_cast<const std::uint8_t*>(src);
    for (std::uint64_t i = 0; i < n; ++i)
        MixOne<D, S>(d + i * D::kBytes, s + i * S::kBytes, dstGain, srcGain);
}

template <SampleTag D, SampleTag S>
void MixSamplesKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t c, std::uint32_t mask,
                      double dstGain, double srcGain)
{
    static_assert(D::kFloat, "mixing needs a float destination");
    if (c == 0 || c > 32)
        return;
    const std::uint32_t sel = EffectiveChannelMask(c, mask);
    if (sel == 0)
        return;
    if (sel == EffectiveChannelMask(c, 0xFFFFFFFFu))
    {
        MixAllChannelsKernel<D, S>(dst, src, count, c, dstGain, srcGain);
        return;
    }
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* s = static_cast<const std::uint8_t*>(src);
    for (std::uint64_t f = 0; f < count; ++f, d += c * D::kBytes)
        for (std::uint32_t bits = sel; bits != 0; bits &= bits - 1u, s += S::kBytes)
            MixOne<D, S>(d + static_cast<std::uint32_t>(std::countr_zero(bits)) * D::kBytes, s, dstGain, srcGain);
}

bool MixSamples(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::int32_t srcBits, bool srcFloat,
                std::uint64_t count, std::uint32_t c, std::uint32_t mask, double dstGain, double srcGain)
{
    const auto mix = [&](auto dstTag) {
        using D = decltype(dstTag);
        DispatchSampleType(srcBits, srcFloat, [&](auto s) {
            MixSamplesKernel<D, decltype(s)>(dst, src, count, c, mask, dstGain, srcGain);
        });
    };
    switch (GetSampleType(dstBits, dstFloat))
    {
    case SampleType::F32:
        mix(F32{});
        return true;
    case SampleType::F64:
        mix(F64{});
        return true;
    default:
        return false;
    }
}

#define DSP_MIX_PAIR(D, S)                                                                                          \
    template void MixSamplesKernel<D, S>(void*, const void*, std::uint64_t, std::uint32_t, std::uint32_t, double,  \
                                         double);                                                                  \
    template void MixAllChannelsKernel<D, S>(void*, const void*, std::uint64_t, std::uint32_t, double, double);
#define DSP_MIX_DEST(D)                                                                                             \
    DSP_MIX_PAIR(D, U8)                                                                                             \
    DSP_MIX_PAIR(D, S16)                                                                                            \
    DSP_MIX_PAIR(D, S24)                                                                                            \
    DSP_MIX_PAIR(D, S32)                                                                                            \
    DSP_MIX_PAIR(D, F32)                                                                                            \
    DSP_MIX_PAIR(D, F64)
DSP_MIX_DEST(F32)
DSP_MIX_DEST(F64)
#undef DSP_MIX_DEST
#undef DSP_MIX_PAIR
} // namespace dsp
