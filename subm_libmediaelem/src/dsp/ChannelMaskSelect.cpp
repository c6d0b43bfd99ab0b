#include "dsp/ChannelMaskSelect.h"

#include "dsp/SampleConvert.h"

#include <bit>

namespace dsp
{
namespace
{
// Channels are visited lowest first by peeling the lowest set bit off a copy
// of the mask, so unselected channels cost nothing and are never read.
inline std::uint32_t NextChannel(std::uint32_t& bits)
{
    const auto c = static_cast<std::uint32_t>(std::countr_zero(bits));
    bits &= bits - 1u;
    return c;
}
} // namespace

template <SampleTag D, SampleTag S>
void SelectChannelsKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n, std::uint32_t mask)
{
    if (n == 0)
        return;
    if (n == 1 && (mask & 1u) != 0)
    {
        // One channel: the block is a plain run.
        ConvertRun<D, S>(dst, src, count);
        return;
    }
    if (n > 32)
        return;
    const std::uint32_t sel = EffectiveChannelMask(n, mask);
    if (sel == 0)
        return;
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* s = static_cast<const std::uint8_t*>(src);
    for (std::uint64_t f = 0; f < count; ++f, s += n * S::kBytes)
        for (std::uint32_t bits = sel; bits != 0; d += D::kBytes)
            D::Store(d, ConvertSample<D, S>(S::Load(s + NextChannel(bits) * S::kBytes)));
}

template <SampleTag D, SampleTag S>
void SelectChannelsToPlanarKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n,
                                  std::uint32_t mask)
{
    if (n == 0 || count == 0 || mask == 0)
        return;
    if (n == 1 && (mask & 1u) != 0)
    {
        ConvertRun<D, S>(dst, src, count);
        return;
    }
    if (n > 32)
        return;
    // Plane by plane, so that each destination plane is written in order.
    std::uint64_t j = 0;
    for (std::uint32_t bits = EffectiveChannelMask(n, mask); bits != 0; ++j)
    {
        const std::uint32_t c = NextChannel(bits);
        std::uint8_t* d = At<D>(dst, j * count);
        const std::uint8_t* s = At<S>(src, c);
        for (std::uint64_t f = 0; f < count; ++f)
            D::Store(d + f * D::kBytes, ConvertSample<D, S>(S::Load(s + f * n * S::kBytes)));
    }
}

template <SampleTag D, SampleTag S>
void SelectChannelsFromPlanarKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n,
                                    std::uint32_t mask)
{
    if (n == 0 || count == 0 || mask == 0)
        return;
    if (n == 1 && (mask & 1u) != 0)
    {
        ConvertRun<D, S>(dst, src, count);
        return;
    }
    if (n > 32)
        return;
    const std::uint32_t sel = EffectiveChannelMask(n, mask);
    const auto k = static_cast<std::uint64_t>(std::popcount(sel));
    std::uint64_t j = 0;
    for (std::uint32_t bits = sel; bits != 0; ++j)
    {
        const std::uint32_t c = NextChannel(bits);
        std::uint8_t* d = At<D>(dst, j);
        const std::uint8_t* s = At<S>(src, c * count);
        for (std::uint64_t f = 0; f < count; ++f)
            D::Store(d + f * k * D::kBytes, ConvertSample<D, S>(S::Load(s + f * S::kBytes)));
    }
}

template <SampleTag D>
bool SelectChannelsPlanarKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n, std::uint32_t mask,
                                std::int32_t srcBits, bool srcFloat)
{
    if (n == 0 || count == 0 || mask == 0 || n > 32)
        return true;
    const std::uint32_t sel = EffectiveChannelMask(n, mask);
    if (sel == EffectiveChannelMask(n, 0xFFFFFFFFu))
    {
        // Every channel selected: both blocks have the same shape.
        return ConvertSamplesKernel<D>(dst, src, count, n, srcBits, srcFloat);
    }
    if (sel == 0)
        return true;
    return DispatchSampleType(srcBits, srcFloat, [&](auto srcTag) {
        using S = decltype(srcTag);
        std::uint64_t j = 0;
        for (std::uint32_t bits = sel; bits != 0; ++j)
        {
            const std::uint32_t c = NextChannel(bits);
            ConvertRun<D, S>(At<D>(dst, j * count), At<S>(src, c * count), count);
        }
    });
}

namespace
{
template <template <class, class> class Kernel>
bool DispatchMaskKernel(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                        std::uint32_t n, std::uint32_t mask, std::int32_t srcBits, bool srcFloat)
{
    return DispatchSamplePair(dstBits, dstFloat, srcBits, srcFloat, [&](auto d, auto s) {
               Kernel<decltype(d), decltype(s)>::Run(dst, src, count, n, mask);
           }) != PairDispatch::BadDestination;
}

template <class D, class S>
struct Interleaved
{
    static void Run(void* d, const void* s, std::uint64_t c, std::uint32_t n, std::uint32_t m)
    {
        SelectChannelsKernel<D, S>(d, s, c, n, m);
    }
};
template <class D, class S>
struct ToPlanar
{
    static void Run(void* d, const void* s, std::uint64_t c, std::uint32_t n, std::uint32_t m)
    {
        SelectChannelsToPlanarKernel<D, S>(d, s, c, n, m);
    }
};
template <class D, class S>
struct FromPlanar
{
    static void Run(void* d, const void* s, std::uint64_t c, std::uint32_t n, std::uint32_t m)
    {
        SelectChannelsFromPlanarKernel<D, S>(d, s, c, n, m);
    }
};

} // namespace

bool SelectChannels(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                    std::uint32_t n, std::uint32_t mask, std::int32_t srcBits, bool srcFloat)
{
    return DispatchMaskKernel<Interleaved>(dst, dstBits, dstFloat, src, count, n, mask, srcBits, srcFloat);
}

bool SelectChannelsToPlanar(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                            std::uint32_t n, std::uint32_t mask, std::int32_t srcBits, bool srcFloat)
{
    return DispatchMaskKernel<ToPlanar>(dst, dstBits, dstFloat, src, count, n, mask, srcBits, srcFloat);
}

bool SelectChannelsFromPlanar(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                              std::uint32_t n, std::uint32_t mask, std::int32_t srcBits, bool srcFloat)
{
    return DispatchMaskKernel<FromPlanar>(dst, dstBits, dstFloat, src, count, n, mask, srcBits, srcFloat);
}

bool SelectChannelsPlanar(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                          std::uint32_t n, std::uint32_t mask, std::int32_t srcBits, bool srcFloat)
{
    // The kernel's own refusal of the source type is not passed on: like
    // every dispatcher, this one fails only for the destination type.
    return DispatchSampleType(dstBits, dstFloat, [&](auto d) {
        SelectChannelsPlanarKernel<decltype(d)>(dst, src, count, n, mask, srcBits, srcFloat);
    });
}

// Every kernel is callable from other units.
#define DSP_SELECT_PAIR(D, S)                                                                                       \
    template void SelectChannelsKernel<D, S>(void*, const void*, std::uint64_t, std::uint32_t, std::uint32_t);      \
    template void SelectChannelsToPlanarKernel<D, S>(void*, const void*, std::uint64_t, std::uint32_t,             \
                                                     std::uint32_t);                                               \
    template void SelectChannelsFromPlanarKernel<D, S>(void*, const void*, std::uint64_t, std::uint32_t,           \
                                                       std::uint32_t);
#define DSP_SELECT_DEST(D)                                                                                          \
    DSP_SELECT_PAIR(D, U8)                                                                                          \
    DSP_SELECT_PAIR(D, S16)                                                                                         \
    DSP_SELECT_PAIR(D, S24)                                                                                         \
    DSP_SELECT_PAIR(D, S32)                                                                                         \
    DSP_SELECT_PAIR(D, F32)                                                                                         \
    DSP_SELECT_PAIR(D, F64)                                                                                         \
    template bool SelectChannelsPlanarKernel<D>(void*, const void*, std::uint64_t, std::uint32_t, std::uint32_t,   \
                                                std::int32_t, bool);
DSP_SELECT_DEST(U8)
DSP_SELECT_DEST(S16)
DSP_SELECT_DEST(S24)
DSP_SELECT_DEST(S32)
DSP_SELECT_DEST(F32)
DSP_SELECT_DEST(F64)
#undef DSP_SELECT_DEST
#undef DSP_SELECT_PAIR
} // namespace dsp
