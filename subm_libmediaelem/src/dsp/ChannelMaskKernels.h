#pragma once
// The kernels behind channel-mask selection and insertion. The two are one
// copy seen from opposite ends: each selected channel c is paired with its
// packed position j (its rank among the selected channels), and samples move
// between channel c of the N-channel block and position j of the packed
// K-channel block. Selection reads the N-channel side; insertion writes it.
// Only the ChannelMaskSelect/ChannelMaskInsert units include this header.

#include "dsp/ChannelMaskSelect.h"
#include "dsp/SampleConvert.h"
#include "dsp/SampleRules.h"

#include <bit>
#include <cstdint>

namespace dsp::maskdetail
{
enum class Direction
{
    Select, // source has the N channels, destination is packed
    Insert, // destination has the N channels, source is packed
};

// Channels are visited lowest first by peeling the lowest set bit off a copy
// of the mask, so unselected channels cost nothing and are never touched.
inline std::uint32_t NextChannel(std::uint32_t& bits)
{
    const auto c = static_cast<std::uint32_t>(std::countr_zero(bits));
    bits &= bits - 1u;
    return c;
}

// Which index (channel or packed position) and which channel count (N or K)
// belong to each side.
template <Direction Dir>
struct Sides
{
    static constexpr bool kSelect = Dir == Direction::Select;
    static std::uint64_t DstIndex(std::uint64_t c, std::uint64_t j) { return kSelect ? j : c; }
    static std::uint64_t SrcIndex(std::uint64_t c, std::uint64_t j) { return kSelect ? c : j; }
    static std::uint64_t DstChannels(std::uint64_t n, std::uint64_t k) { return kSelect ? k : n; }
    static std::uint64_t SrcChannels(std::uint64_t n, std::uint64_t k) { return kSelect ? n : k; }
};

// One masked copy between blocks of the given layouts (at least one of them
// interleaved; planar to planar is MaskPlanarKernel).
template <Direction Dir, bool DstPlanar, bool SrcPlanar, SampleTag D, SampleTag S>
void MaskKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n, std::uint32_t mask)
{
    static_assert(!(DstPlanar && SrcPlanar), "planar to planar has its own kernel");
    using Side = Sides<Dir>;
    if (n == 0 || count == 0 || mask == 0)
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
    const auto k = static_cast<std::uint64_t>(std::popcount(sel));
    const std::uint64_t dstChannels = Side::DstChannels(n, k);
    const std::uint64_t srcChannels = Side::SrcChannels(n, k);
    if constexpr (!DstPlanar && !SrcPlanar)
    {
        // Frame by frame, so that both blocks are walked in order.
        auto* d = static_cast<std::uint8_t*>(dst);
        const auto* s = static_cast<const std::uint8_t*>(src);
        for (std::uint64_t f = 0; f < count; ++f, d += dstChannels * D::kBytes, s += srcChannels * S::kBytes)
        {
            std::uint64_t j = 0;
            for (std::uint32_t bits = sel; bits != 0; ++j)
            {
                const std::uint32_t c = NextChannel(bits);
                D::Store(d + Side::DstIndex(c, j) * D::kBytes,
                         ConvertSample<D, S>(S::Load(s + Side::SrcIndex(c, j) * S::kBytes)));
            }
        }
    }
    else
    {
        // Channel by channel, so that the planar side is written or read
        // plane by plane in order. A channel starts at its plane (planar) or
        // at its slot in the first frame (interleaved) and then steps by one
        // sample or by a whole frame.
        const std::uint64_t dStep = (DstPlanar ? 1 : dstChannels) * D::kBytes;
        const std::uint64_t sStep = (SrcPlanar ? 1 : srcChannels) * S::kBytes;
        std::uint64_t j = 0;
        for (std::uint32_t bits = sel; bits != 0; ++j)
        {
            const std::uint32_t c = NextChannel(bits);
            const std::uint64_t di = Side::DstIndex(c, j);
            const std::uint64_t si = Side::SrcIndex(c, j);
            std::uint8_t* d = At<D>(dst, DstPlanar ? di * count : di);
            const std::uint8_t* s = At<S>(src, SrcPlanar ? si * count : si);
            for (std::uint64_t f = 0; f < count; ++f)
                D::Store(d + f * dStep, ConvertSample<D, S>(S::Load(s + f * sStep)));
        }
    }
}

// Planar to planar, source type chosen at run time. False (nothing written)
// for an unsupported source type once there is something to copy.
template <Direction Dir, SampleTag D>
bool MaskPlanarKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n, std::uint32_t mask,
                      std::int32_t srcBits, bool srcFloat)
{
    using Side = Sides<Dir>;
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
            ConvertRun<D, S>(At<D>(dst, Side::DstIndex(c, j) * count), At<S>(src, Side::SrcIndex(c, j) * count),
                             count);
        }
    });
}

// The dispatchers: false only for an unsupported destination type; an
// unsupported source type writes nothing.
template <Direction Dir, bool DstPlanar, bool SrcPlanar>
bool DispatchMask(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,
                  std::uint32_t n, std::uint32_t mask, std::int32_t srcBits, bool srcFloat)
{
    if constexpr (DstPlanar && SrcPlanar)
    {
        // The kernel's own refusal of the source type is not passed on.
        return DispatchSampleType(dstBits, dstFloat, [&](auto d) {
            MaskPlanarKernel<Dir, decltype(d)>(dst, src, count, n, mask, srcBits, srcFloat);
        });
    }
    else
    {
        return DispatchSamplePair(dstBits, dstFloat, srcBits, srcFloat, [&](auto d, auto s) {
                   MaskKernel<Dir, DstPlanar, SrcPlanar, decltype(d), decltype(s)>(dst, src, count, n, mask);
               }) != PairDispatch::BadDestination;
    }
}
} // namespace dsp::maskdetail

// The public functions of one direction, Select or Insert: the four kernels
// (each one explicitly instantiated for every pair of sample types, so that
// every kernel is callable from other units) and the four dispatchers. Each
// direction's unit expands this once inside namespace dsp, so the two stay
// the same code by construction.
#define DSP_DEFINE_CHANNEL_MASK_FUNCTIONS(Name)                                                                     \
    template <SampleTag D, SampleTag S>                                                                             \
    void Name##ChannelsKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n, std::uint32_t mask) \
    {                                                                                                               \
        maskdetail::MaskKernel<maskdetail::Direction::Name, false, false, D, S>(dst, src, count, n, mask);          \
    }                                                                                                               \
    template <SampleTag D, SampleTag S>                                                                             \
    void Name##ChannelsToPlanarKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n,             \
                                      std::uint32_t mask)                                                           \
    {                                                                                                               \
        maskdetail::MaskKernel<maskdetail::Direction::Name, true, false, D, S>(dst, src, count, n, mask);           \
    }                                                                                                               \
    template <SampleTag D, SampleTag S>                                                                             \
    void Name##ChannelsFromPlanarKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n,           \
                                        std::uint32_t mask)                                                         \
    {                                                                                                               \
        maskdetail::MaskKernel<maskdetail::Direction::Name, false, true, D, S>(dst, src, count, n, mask);           \
    }                                                                                                               \
    template <SampleTag D>                                                                                          \
    bool Name##ChannelsPlanarKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t n,               \
                                    std::uint32_t mask, std::int32_t srcBits, bool srcFloat)                        \
    {                                                                                                               \
        return maskdetail::MaskPlanarKernel<maskdetail::Direction::Name, D>(dst, src, count, n, mask, srcBits,      \
                                                                            srcFloat);                              \
    }                                                                                                               \
    DSP_MASK_DISPATCHER(Name, Name##Channels, false, false)                                                         \
    DSP_MASK_DISPATCHER(Name, Name##ChannelsToPlanar, true, false)                                                  \
    DSP_MASK_DISPATCHER(Name, Name##ChannelsFromPlanar, false, true)                                                \
    DSP_MASK_DISPATCHER(Name, Name##ChannelsPlanar, true, true)                                                     \
    DSP_MASK_INSTANTIATE(Name, U8)                                                                                  \
    DSP_MASK_INSTANTIATE(Name, S16)                                                                                 \
    DSP_MASK_INSTANTIATE(Name, S24)                                                                                 \
    DSP_MASK_INSTANTIATE(Name, S32)                                                                                 \
    DSP_MASK_INSTANTIATE(Name, F32)                                                                                 \
    DSP_MASK_INSTANTIATE(Name, F64)

#define DSP_MASK_DISPATCHER(Name, Function, DstPlanar, SrcPlanar)                                                   \
    bool Function(void* dst, std::int32_t dstBits, bool dstFloat, const void* src, std::uint64_t count,             \
                  std::uint32_t n, std::uint32_t mask, std::int32_t srcBits, bool srcFloat)                         \
    {                                                                                                               \
        return maskdetail::DispatchMask<maskdetail::Direction::Name, DstPlanar, SrcPlanar>(                         \
            dst, dstBits, dstFloat, src, count, n, mask, srcBits, srcFloat);                                        \
    }

#define DSP_MASK_INSTANTIATE(Name, D)                                                                               \
    DSP_MASK_INSTANTIATE_PAIR(Name, D, U8)                                                                          \
    DSP_MASK_INSTANTIATE_PAIR(Name, D, S16)                                                                         \
    DSP_MASK_INSTANTIATE_PAIR(Name, D, S24)                                                                         \
    DSP_MASK_INSTANTIATE_PAIR(Name, D, S32)                                                                         \
    DSP_MASK_INSTANTIATE_PAIR(Name, D, F32)                                                                         \
    DSP_MASK_INSTANTIATE_PAIR(Name, D, F64)                                                                         \
    template bool Name##ChannelsPlanarKernel<D>(void*, const void*, std::uint64_t, std::uint32_t, std::uint32_t,    \
                                                std::int32_t, bool);

#define DSP_MASK_INSTANTIATE_PAIR(Name, D, S)                                                                       \
    template void Name##ChannelsKernel<D, S>(void*, const void*, std::uint64_t, std::uint32_t, std::uint32_t);      \
    template void Name##ChannelsToPlanarKernel<D, S>(void*, const void*, std::uint64_t, std::uint32_t,              \
                                                     std::uint32_t);                                                \
    template void Name##ChannelsFromPlanarKernel<D, S>(void*, const void*, std::uint64_t, std::uint32_t,            \
                                                       std::uint32_t);
