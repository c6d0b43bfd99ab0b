#include "dsp/SilenceFill.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "dsp/SampleRules.h"

namespace dsp
{
namespace
{
// True when every one of the C channels is selected, so the whole block can
// be cleared at once (never for more than 32 channels).
bool SelectsAll(std::uint32_t C, std::uint32_t mask)
{
    if (C > 32)
        return false;
    const std::uint32_t all = C == 32 ? 0xFFFFFFFFu : (1u << C) - 1u;
    return (mask & all) == all;
}

template <SampleTag T>
void SilenceChannelsKernel(void* block, std::uint64_t count, std::uint32_t C, std::uint32_t mask)
{
    if (C == 0 || count == 0 || mask == 0)
        return;
    if (SelectsAll(C, mask))
    {
        ZeroBytes(block, count * C, T::kBytes);
        return;
    }
    const std::uint32_t walked = std::min<std::uint32_t>(C, 32);
    auto* p = static_cast<std::uint8_t*>(block);
    for (std::uint64_t f = 0; f < count; ++f)
    {
        std::uint8_t* frame = p + f * C * T::kBytes;
        for (std::uint32_t c = 0; c < walked; ++c)
            if (mask & (1u << c))
                std::memset(frame + c * T::kBytes, 0, T::kBytes);
    }
}
} // namespace

bool SilenceChannels(void* block, int bits, bool isFloat, std::uint64_t count, std::uint32_t C, std::uint32_t mask)
{
    return DispatchSampleType(bits, isFloat,
                              [&](auto t) { SilenceChannelsKernel<decltype(t)>(block, count, C, mask); });
}

bool SilenceChannelsPlanar(void* block, int bits, bool isFloat, std::uint64_t L, std::uint32_t C, std::uint32_t mask)
{
    const std::size_t bytes = BytesPerSample(bits, isFloat);
    if (bytes == 0)
        return false;
    if (C == 0 || L == 0 || mask == 0)
        return true;
    if (SelectsAll(C, mask))
    {
        ZeroBytes(block, L * C, bytes);
        return true;
    }
    auto* p = static_cast<std::uint8_t*>(block);
    const std::uint32_t walked = std::min<std::uint32_t>(C, 32);
    for (std::uint32_t c = 0; c < walked; ++c)
        if (mask & (1u << c))
            ZeroBytes(p + c * L * bytes, L, bytes);
    return true;
}

void SilenceRange(void* block, int bits, bool /*isFloat*/, std::uint64_t offset, std::uint64_t count,
                  std::uint64_t length, std::uint32_t C)
{
    if (offset >= length || bits <= 0)
        return;
    const auto bytes = static_cast<std::size_t>(bits / 8);
    const std::uint64_t n = std::min(count, length - offset);
    ZeroBytes(static_cast<std::uint8_t*>(block) + offset * C * bytes, n * C, bytes);
}

void SilenceRangePlanarBytes(void* block, std::size_t bytesPerSample, std::uint64_t offset, std::uint64_t count,
                             std::uint64_t L, std::uint32_t C)
{
    if (offset >= L || C == 0)
        return;
    const std::uint64_t n = std::min(count, L - offset);
    auto* p = static_cast<std::uint8_t*>(block);
    if (offset == 0 && n == L)
    {
        ZeroBytes(p, L * C, bytesPerSample);
        return;
    }
    for (std::uint32_t c = 0; c < C; ++c)
        ZeroBytes(p + (c * L + offset) * bytesPerSample, n, bytesPerSample);
}

void SilenceRangePlanar(void* block, int bits, bool /*isFloat*/, std::uint64_t offset, std::uint64_t count,
                        std::uint64_t L, std::uint32_t C)
{
    if (bits <= 0)
        return;
    SilenceRangePlanarBytes(block, static_cast<std::size_t>(bits / 8), offset, count, L, C);
}

std::uint32_t CountMaskChannels(std::uint32_t C, std::uint32_t mask)
{
    if (C > 32)
        return 0;
    const std::uint32_t effective = C == 32 ? mask : mask & ((1u << C) - 1u);
    return static_cast<std::uint32_t>(std::popcount(effective));
}
} // namespace dsp
