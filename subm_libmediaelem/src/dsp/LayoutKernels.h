#pragma once
// Layout kernels of the conversion layer, one template instance per
// (destination type, source type) pair: interleave and deinterleave, the
// transfers between a block and separate channel arrays, and the copy
// kernels that also adapt the channel count. Each converts every sample by
// ConvertSample<D, S> and nothing else; contiguous runs go through
// ConvertRun (vectorised), strided walks are per-sample loops, except the
// stereo interleave and deinterleave of the pairs in VectorRuns.h.
//
// Counts and offsets are in frames (samples per channel), channel counts are
// 32-bit. Pointers are untyped; an offset is scaled by its own side's sample
// size. Nothing is allocated; pointers and sizes are the caller's promise,
// and source and destination must not overlap.

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "dsp/SampleRules.h"
#include "dsp/SilenceFill.h"
#include "dsp/VectorRuns.h"

namespace dsp
{
// Converts n samples from a source walked with a stride of sStride elements
// into a destination walked with dStride elements. The samples are gathered
// sixteen at a time into registers, converted there by the vectorised rule
// and scattered, so the strided walks keep the speed of the runs' arithmetic.
template <SampleTag D, SampleTag S>
void ConvertStrided(std::uint8_t* d, std::uint64_t dStride, const std::uint8_t* s, std::uint64_t sStride,
                    std::uint64_t n)
{
    constexpr std::size_t kBlock = 16;
    const std::uint64_t dStep = dStride * D::kBytes;
    const std::uint64_t sStep = sStride * S::kBytes;
    std::uint64_t i = 0;
    for (; i + kBlock <= n; i += kBlock)
    {
        typename S::Value in[kBlock];
        typename D::Value out[kBlock];
        for (std::size_t j = 0; j < kBlock; ++j)
            in[j] = S::Load(s + (i + j) * sStep);
        for (std::size_t j = 0; j < kBlock; ++j)
            out[j] = ConvertSample<D, S>(in[j]);
        for (std::size_t j = 0; j < kBlock; ++j)
            D::Store(d + (i + j) * dStep, out[j]);
    }
    for (; i < n; ++i)
        D::Store(d + i * dStep, ConvertSample<D, S>(S::Load(s + i * sStep)));
}

// ---- Interleave and deinterleave (planes of length `frames`) --------------

namespace detail
{
// The hand-vectorised stereo forms (see VectorRuns.h): the frames done, 0 for
// a pair without one.
template <SampleTag D, SampleTag S>
inline std::uint64_t VectorInterleave2(void* dst, const void* s0, const void* s1, std::uint64_t frames)
{
    if constexpr (std::is_same_v<D, S16> && std::is_same_v<S, F32>)
        return VectorInterleave2S16FromF32(dst, s0, s1, frames);
    else
        return 0;
}
template <SampleTag D, SampleTag S>
inline std::uint64_t VectorDeinterleave2(void* d0, void* d1, const void* src, std::uint64_t frames)
{
    if constexpr (std::is_same_v<D, S16> && std::is_same_v<S, F32>)
        return VectorDeinterleave2S16FromF32(d0, d1, src, frames);
    else if constexpr (std::is_same_v<D, F32> && std::is_same_v<S, S16>)
        return VectorDeinterleave2F32FromS16(d0, d1, src, frames);
    else
        return 0;
}
} // namespace detail

// destination[f * C + c] = source[c * frames + f].
template <SampleTag D, SampleTag S>
void Interleave(void* dst, const void* src, std::uint64_t frames, std::uint32_t C)
{
    if (C == 0 || frames == 0)
        return;
    if (C == 1)
    {
        ConvertRun<D, S>(dst, src, frames);
        return;
    }
    // Stereo pairs with a vector form do most frames there; the strided walk
    // below finishes the remaining ones.
    std::uint64_t done = 0;
    if (C == 2)
        done = detail::VectorInterleave2<D, S>(dst, src, At<S>(src, frames), frames);
    if (done == frames)
        return;
    for (std::uint32_t c = 0; c < C; ++c)
    {
        const std::uint8_t* s = At<S>(src, c * frames + done);
        std::uint8_t* d = At<D>(dst, done * C + c);
        ConvertStrided<D, S>(d, C, s, 1, frames - done);
    }
}

// destination[c * frames + f] = source[f * C + c].
template <SampleTag D, SampleTag S>
void Deinterleave(void* dst, const void* src, std::uint64_t frames, std::uint32_t C)
{
    if (C == 0 || frames == 0)
        return;
    if (C == 1)
    {
        ConvertRun<D, S>(dst, src, frames);
        return;
    }
    std::uint64_t done = 0;
    if (C == 2)
        done = detail::VectorDeinterleave2<D, S>(dst, At<D>(dst, frames), src, frames);
    if (done == frames)
        return;
    for (std::uint32_t c = 0; c < C; ++c)
    {
        const std::uint8_t* s = At<S>(src, done * C + c);
        std::uint8_t* d = At<D>(dst, c * frames + done);
        ConvertStrided<D, S>(d, 1, s, C, frames - done);
    }
}

// The names under which the copy and conversion entry points call them.
template <SampleTag D, SampleTag S>
void InterleaveSamplesKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t C)
{
    Interleave<D, S>(dst, src, count, C);
}
template <SampleTag D, SampleTag S>
void DeinterleaveSamplesKernel(void* dst, const void* src, std::uint64_t count, std::uint32_t N)
{
    Deinterleave<D, S>(dst, src, count, N);
}

// ---- Block <-> separate channel arrays ------------------------------------

// Channel arrays into an interleaved block: for each channel i with a
// non-null array, block element (blockOffset + f) * C + i receives sample
// channelOffset + f of array i. Other channels and frames keep their values.
template <SampleTag D, SampleTag S>
void WriteSamplesInterleavedKernel(void* block, std::uint64_t blockOffset, const void* const* channels,
                                   std::uint64_t channelOffset, std::uint64_t count, std::uint32_t C)
{
    if (block == nullptr || channels == nullptr || C == 0 || count == 0)
        return;
    if (C == 1)
    {
        if (channels[0] != nullptr)
            ConvertRun<D, S>(At<D>(block, blockOffset), At<S>(channels[0], channelOffset), count);
        return;
    }
    for (std::uint32_t i = 0; i < C; ++i)
    {
        if (channels[i] == nullptr)
            continue;
        const std::uint8_t* s = At<S>(channels[i], channelOffset);
        std::uint8_t* d = At<D>(block, blockOffset * C + i);
        ConvertStrided<D, S>(d, C, s, 1, count);
    }
}

// An interleaved block into channel arrays: for each channel i with a
// non-null array, sample channelOffset + f of array i receives block element
// (blockOffset + f) * C + i.
template <SampleTag D, SampleTag S>
void ReadSamplesInterleavedKernel(void* const* channels, std::uint64_t channelOffset, const void* block,
                                  std::uint64_t blockOffset, std::uint64_t count, std::uint32_t C)
{
    if (channels == nullptr || block == nullptr || C == 0 || count == 0)
        return;
    for (std::uint32_t i = 0; i < C; ++i)
    {
        if (channels[i] == nullptr)
            continue;
        std::uint8_t* d = At<D>(channels[i], channelOffset);
        const std::uint8_t* s = At<S>(block, blockOffset * C + i);
        if (C == 1)
        {
            ConvertRun<D, S>(d, s, count);
            continue;
        }
        ConvertStrided<D, S>(d, 1, s, C, count);
    }
}

// Channel arrays into a planar block of C planes of `count` samples that
// starts at element `blockOffset`: plane i covers elements
// blockOffset + i * count ... blockOffset + i * count + count - 1 and receives
// samples channelOffset ... of array i (one run per plane). A null entry
// leaves its plane as it was. The block must hold blockOffset + C * count
// samples; every one of the C planes is written, whatever the offset.
template <SampleTag D, SampleTag S>
void PlanesToBlock(void* block, std::uint64_t blockOffset, const void* const* channels, std::uint64_t channelOffset,
                   std::uint64_t count, std::uint32_t C)
{
    if (block == nullptr || channels == nullptr || C == 0 || count == 0)
        return;
    for (std::uint32_t i = 0; i < C; ++i)
        if (channels[i] != nullptr)
            ConvertRun<D, S>(At<D>(block, blockOffset + i * count), At<S>(channels[i], channelOffset), count);
}

// A planar block of C planes of `count` samples starting at element
// `blockOffset` into channel arrays: array i (non-null) from sample
// channelOffset on receives plane i. The block holds blockOffset + C * count
// samples.
template <SampleTag D, SampleTag S>
void BlockToPlanes(void* const* channels, std::uint64_t channelOffset, const void* block, std::uint64_t blockOffset,
                   std::uint64_t count, std::uint32_t C)
{
    if (channels == nullptr || block == nullptr || C == 0 || count == 0)
        return;
    for (std::uint32_t i = 0; i < C; ++i)
        if (channels[i] != nullptr)
            ConvertRun<D, S>(At<D>(channels[i], channelOffset), At<S>(block, blockOffset + i * count), count);
}

template <SampleTag D, SampleTag S>
void WriteSamplesPlanarKernel(void* block, std::uint64_t blockOffset, const void* const* channels,
                              std::uint64_t channelOffset, std::uint64_t count, std::uint32_t C)
{
    PlanesToBlock<D, S>(block, blockOffset, channels, channelOffset, count, C);
}
template <SampleTag D, SampleTag S>
void ReadSamplesPlanarKernel(void* const* channels, std::uint64_t channelOffset, const void* block,
                             std::uint64_t blockOffset, std::uint64_t count, std::uint32_t C)
{
    BlockToPlanes<D, S>(channels, channelOffset, block, blockOffset, count, C);
}
template <SampleTag D, SampleTag S>
void InterleavedToPlanes(void* const* channels, std::uint64_t dstOffset, const void* src, std::uint64_t srcOffset,
                         std::uint64_t count, std::uint32_t C)
{
    ReadSamplesInterleavedKernel<D, S>(channels, dstOffset, src, srcOffset, count, C);
}

// ---- Copies with their own offsets, lengths and channel counts ------------
//
// Channels are matched by position: destination channel c receives source
// channel c; surplus source channels are not read, surplus destination
// channels receive zero over the copied frames only. A planar side's planes
// are as long as its length (capacity).

// Planes 0..C-1, frames [srcOffset, srcOffset + m) of a planar source of
// plane length Ls, into interleaved frames at dst (already at its first
// frame); m = min(n, Ls - srcOffset).
template <SampleTag D, SampleTag S>
std::uint64_t CopyPlanesToInterleavedKernel(void* dst, std::uint64_t n, const void* src, std::uint64_t srcOffset,
                                            std::uint64_t Ls, std::uint32_t C)
{
    if (C == 0 || Ls == 0 || n == 0 || srcOffset >= Ls)
        return 0;
    const std::uint64_t m = std::min(n, Ls - srcOffset);
    if (srcOffset == 0 && m == Ls)
    {
        Interleave<D, S>(dst, src, m, C);
        return m;
    }
    for (std::uint32_t c = 0; c < C; ++c)
    {
        const std::uint8_t* s = At<S>(src, c * Ls + srcOffset);
        std::uint8_t* d = At<D>(dst, c);
        if (C == 1)
        {
            ConvertRun<D, S>(d, s, m);
            break;
        }
        ConvertStrided<D, S>(d, C, s, 1, m);
    }
    return m;
}

// Planar source of Cs planes (length Ls) into Cd interleaved channels.
template <SampleTag D, SampleTag S>
std::uint64_t CopyPlanarToInterleavedKernel(void* dst, std::uint64_t n, std::uint32_t Cd, const void* src,
                                            std::uint64_t srcOffset, std::uint64_t Ls, std::uint32_t Cs)
{
    if (Cs == 0 || Cd == 0 || Ls == 0 || n == 0 || srcOffset >= Ls)
        return 0;
    if (Cd <= Cs)
        return CopyPlanesToInterleavedKernel<D, S>(dst, n, src, srcOffset, Ls, Cd);
    const std::uint64_t m = std::min(n, Ls - srcOffset);
    for (std::uint32_t c = 0; c < Cs; ++c)
    {
        const std::uint8_t* s = At<S>(src, c * Ls + srcOffset);
        std::uint8_t* d = At<D>(dst, c);
        ConvertStrided<D, S>(d, Cd, s, 1, m);
    }
    for (std::uint64_t f = 0; f < m; ++f)
        ZeroBytes(At<D>(dst, f * Cd + Cs), Cd - Cs, D::kBytes);
    return m;
}

// Planes 0..C-1 from frame srcOffset of a planar source (plane length Ls)
// into frame dstOffset of a planar destination (plane length Ld).
template <SampleTag D, SampleTag S>
std::uint64_t CopyPlanesKernel(void* dst, std::uint64_t dstOffset, std::uint64_t Ld, const void* src,
                               std::uint64_t srcOffset, std::uint64_t Ls, std::uint32_t C, std::uint64_t count)
{
    if (C == 0 || Ls == 0 || Ld == 0 || dstOffset >= Ld || srcOffset >= Ls)
        return 0;
    const std::uint64_t m = std::min(std::min(count, Ld - dstOffset), Ls - srcOffset);
    if (dstOffset == 0 && srcOffset == 0 && Ld == m && Ls == m)
    {
        ConvertRun<D, S>(dst, src, m * C);
        return m;
    }
    for (std::uint32_t c = 0; c < C; ++c)
        ConvertRun<D, S>(At<D>(dst, c * Ld + dstOffset), At<S>(src, c * Ls + srcOffset), m);
    return m;
}

// Interleaved to interleaved: dst and src at their first frames, with dFrames
// and sFrames frames available; returns min of the two.
template <SampleTag D, SampleTag S>
std::uint64_t ConvertInterleaved(void* dst, std::uint64_t dFrames, std::uint32_t Cd, const void* src,
                                 std::uint64_t sFrames, std::uint32_t Cs)
{
    if (Cd == 0 || Cs == 0 || dFrames == 0 || sFrames == 0)
        return 0;
    const std::uint64_t n = std::min(sFrames, dFrames);
    if (Cd == Cs)
    {
        ConvertRun<D, S>(dst, src, n * Cd);
        return n;
    }
    const std::uint32_t K = std::min(Cd, Cs);
    for (std::uint64_t f = 0; f < n; ++f)
    {
        std::uint8_t* d = At<D>(dst, f * Cd);
        const std::uint8_t* s = At<S>(src, f * Cs);
        for (std::uint32_t c = 0; c < K; ++c)
            D::Store(d + c * D::kBytes, ConvertSample<D, S>(S::Load(s + c * S::kBytes)));
        if (Cd > K)
            ZeroBytes(d + K * D::kBytes, Cd - K, D::kBytes);
    }
    return n;
}

// C interleaved channels (src at its first frame, sFrames available) into
// planes 0..C-1 of a planar block of plane length dCap, from frame dOffset.
template <SampleTag D, SampleTag S>
std::uint64_t DeinterleaveIntoPlanes(void* dst, std::uint64_t dOffset, std::uint64_t dCap, const void* src,
                                     std::uint64_t sFrames, std::uint32_t C)
{
    if (C == 0 || sFrames == 0 || dCap == 0 || dOffset >= dCap)
        return 0;
    const std::uint64_t n = std::min(sFrames, dCap - dOffset);
    if (C == 1)
    {
        ConvertRun<D, S>(At<D>(dst, dOffset), src, n);
        return n;
    }
    if (dOffset == 0 && dCap == n)
    {
        Deinterleave<D, S>(dst, src, n, C);
        return n;
    }
    for (std::uint32_t c = 0; c < C; ++c)
    {
        std::uint8_t* d = At<D>(dst, c * dCap + dOffset);
        const std::uint8_t* s = At<S>(src, c);
        ConvertStrided<D, S>(d, 1, s, C, n);
    }
    return n;
}

// Interleaved source of Cs channels into Cd planes of plane length dCap.
template <SampleTag D, SampleTag S>
std::uint64_t ConvertInterleavedToPlanar(void* dst, std::uint64_t dOffset, std::uint64_t dCap, std::uint32_t Cd,
                                         const void* src, std::uint64_t sFrames, std::uint32_t Cs)
{
    if (Cd == 0 || Cs == 0 || sFrames == 0 || dCap == 0 || dOffset >= dCap)
        return 0;
    const std::uint64_t n = std::min(sFrames, dCap - dOffset);
    if (Cd < Cs)
    {
        for (std::uint32_t c = 0; c < Cd; ++c)
        {
            std::uint8_t* d = At<D>(dst, c * dCap + dOffset);
            const std::uint8_t* s = At<S>(src, c);
            ConvertStrided<D, S>(d, 1, s, Cs, n);
        }
        return n;
    }
    DeinterleaveIntoPlanes<D, S>(dst, dOffset, dCap, src, n, Cs);
    SilenceRangePlanarBytes(At<D>(dst, Cs * dCap), D::kBytes, dOffset, n, dCap, Cd - Cs);
    return n;
}

// Planar to planar, each side with its own plane length (capacity).
template <SampleTag D, SampleTag S>
std::uint64_t ConvertPlanar(void* dst, std::uint64_t dOffset, std::uint64_t dCap, std::uint32_t Cd, const void* src,
                            std::uint64_t sOffset, std::uint64_t sCap, std::uint32_t Cs, std::uint64_t count)
{
    if (Cd == 0 || Cs == 0 || dCap == 0 || sCap == 0 || dOffset >= dCap || sOffset >= sCap)
        return 0;
    if (Cd <= Cs)
        return CopyPlanesKernel<D, S>(dst, dOffset, dCap, src, sOffset, sCap, Cd, count);
    const std::uint64_t n = std::min(std::min(count, dCap - dOffset), sCap - sOffset);
    for (std::uint32_t c = 0; c < Cs; ++c)
        ConvertRun<D, S>(At<D>(dst, c * dCap + dOffset), At<S>(src, c * sCap + sOffset), n);
    SilenceRangePlanarBytes(At<D>(dst, Cs * dCap), D::kBytes, dOffset, n, dCap, Cd - Cs);
    return n;
}

// Layout flag of a copy side.
inline constexpr std::int32_t kLayoutPlanar = 0;
inline constexpr std::int32_t kLayoutInterleaved = 1;

// Copies min(count, dCap - dOffset, sCap - sOffset) frames between two
// blocks with their own layouts, converting the type and adapting the
// channel count; returns the frames copied (0 and nothing written for an
// offset at or past its capacity, a zero channel count or a layout flag
// other than 0 or 1).
template <SampleTag D, SampleTag S>
std::uint64_t ConvertLayout(void* dst, std::uint64_t dOffset, std::uint64_t dCap, std::uint32_t Cd,
                            std::int32_t dLayout, const void* src, std::uint64_t sOffset, std::uint64_t sCap,
                            std::uint32_t Cs, std::int32_t sLayout, std::uint64_t count)
{
    if (dOffset >= dCap || sOffset >= sCap)
        return 0;
    const bool dInter = dLayout == kLayoutInterleaved;
    const bool sInter = sLayout == kLayoutInterleaved;
    if ((!dInter && dLayout != kLayoutPlanar) || (!sInter && sLayout != kLayoutPlanar))
        return 0;
    if (!dInter)
    {
        if (!sInter)
            return ConvertPlanar<D, S>(dst, dOffset, dCap, Cd, src, sOffset, sCap, Cs, count);
        return ConvertInterleavedToPlanar<D, S>(dst, dOffset, dCap, Cd, At<S>(src, sOffset * Cs),
                                                std::min(count, sCap - sOffset), Cs);
    }
    void* d = At<D>(dst, dOffset * Cd);
    const std::uint64_t dFrames = std::min(count, dCap - dOffset);
    if (sInter)
        return ConvertInterleaved<D, S>(d, dFrames, Cd, At<S>(src, sOffset * Cs), sCap - sOffset, Cs);
    return CopyPlanarToInterleavedKernel<D, S>(d, dFrames, Cd, src, sOffset, sCap, Cs);
}

// Names under which the copy entry point and the layout routers call the
// same kernels.
template <SampleTag D, SampleTag S>
std::uint64_t CopySamplesKernel(void* dst, std::uint64_t dOffset, std::uint64_t dLength, std::uint32_t Cd,
                                std::int32_t dInterleaved, const void* src, std::uint64_t sOffset,
                                std::uint64_t sLength, std::uint32_t Cs, std::int32_t sInterleaved,
                                std::uint64_t count)
{
    return ConvertLayout<D, S>(dst, dOffset, dLength, Cd, dInterleaved, src, sOffset, sLength, Cs, sInterleaved,
                               count);
}
template <SampleTag D, SampleTag S>
std::uint64_t CopyInterleavedKernel(void* dst, std::uint64_t n, std::uint32_t Cd, const void* src, std::uint64_t a,
                                    std::uint32_t Cs)
{
    return ConvertInterleaved<D, S>(dst, n, Cd, src, a, Cs);
}
template <SampleTag D, SampleTag S>
std::uint64_t CopyInterleavedToPlanarKernel(void* dst, std::uint64_t dOffset, std::uint64_t Ld, std::uint32_t Cd,
                                            const void* src, std::uint64_t n, std::uint32_t Cs)
{
    return ConvertInterleavedToPlanar<D, S>(dst, dOffset, Ld, Cd, src, n, Cs);
}
template <SampleTag D, SampleTag S>
std::uint64_t CopyPlanarKernel(void* dst, std::uint64_t dOffset, std::uint64_t Ld, std::uint32_t Cd, const void* src,
                               std::uint64_t sOffset, std::uint64_t Ls, std::uint32_t Cs, std::uint64_t count)
{
    return ConvertPlanar<D, S>(dst, dOffset, Ld, Cd, src, sOffset, Ls, Cs, count);
}
template <SampleTag D, SampleTag S>
std::uint64_t ConvertPlanarToInterleaved(void* dst, std::uint64_t dFrames, std::uint32_t Cd, const void* src,
                                         std::uint64_t sOffset, std::uint64_t sCap, std::uint32_t Cs)
{
    return CopyPlanarToInterleavedKernel<D, S>(dst, dFrames, Cd, src, sOffset, sCap, Cs);
}
template <SampleTag D, SampleTag S>
std::uint64_t ConvertPlanes(void* dst, std::uint64_t dOffset, std::uint64_t dCap, const void* src,
                            std::uint64_t sOffset, std::uint64_t sCap, std::uint32_t planes, std::uint64_t count)
{
    return CopyPlanesKernel<D, S>(dst, dOffset, dCap, src, sOffset, sCap, planes, count);
}
} // namespace dsp
