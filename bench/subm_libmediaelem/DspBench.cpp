// Block conversions of the sample conversion layer against a per-sample loop
// that dispatches the type pair for every sample and then applies the same
// scalar rule. Blocks of 4096 frames of stereo; the block calls allocate
// nothing (the buffers are made once outside the timed loops).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "dsp/LayoutConvert.h"
#include "dsp/SampleConvert.h"
#include "dsp/SampleRules.h"

namespace
{
constexpr std::uint64_t kFrames = 4096;
constexpr std::uint32_t kChannels = 2;

struct TypeArg
{
    int bits;
    bool isFloat;
};
constexpr TypeArg kS16{16, false};
constexpr TypeArg kS24{24, false};
constexpr TypeArg kF32{32, true};

std::vector<std::uint8_t> RandomBlock(TypeArg t, std::uint64_t samples)
{
    std::vector<std::uint8_t> block(samples * dsp::BytesPerSample(t.bits, t.isFloat));
    std::mt19937 rng(1);
    if (t.isFloat)
    {
        std::uniform_real_distribution<float> dist(-1.1f, 1.1f);
        for (std::uint64_t i = 0; i < samples; ++i)
        {
            const float v = dist(rng);
            std::memcpy(&block[i * 4], &v, 4);
        }
    }
    else
    {
        for (auto& b : block)
            b = static_cast<std::uint8_t>(rng());
    }
    return block;
}

// One sample through the run-time dispatcher: what a caller without the
// block kernels would do per sample.
[[gnu::noinline]] void ConvertOneDispatched(void* dst, int dBits, bool dFloat, const void* src, int sBits, bool sFloat)
{
    dsp::DispatchSamplePair(dBits, dFloat, sBits, sFloat, [&](auto d, auto s) {
        using D = decltype(d);
        using S = decltype(s);
        D::Store(dst, dsp::ConvertSample<D, S>(S::Load(src)));
    });
}

enum class Shape
{
    Same,
    Interleave,
    Deinterleave
};

void PerSample(benchmark::State& state, TypeArg d, TypeArg s, Shape shape)
{
    const auto src = RandomBlock(s, kFrames * kChannels);
    std::vector<std::uint8_t> dst(kFrames * kChannels * dsp::BytesPerSample(d.bits, d.isFloat));
    const std::size_t db = dsp::BytesPerSample(d.bits, d.isFloat);
    const std::size_t sb = dsp::BytesPerSample(s.bits, s.isFloat);
    for (auto _ : state)
    {
        for (std::uint64_t f = 0; f < kFrames; ++f)
            for (std::uint32_t c = 0; c < kChannels; ++c)
            {
                const std::uint64_t inter = f * kChannels + c;
                const std::uint64_t planar = c * kFrames + f;
                const std::uint64_t di = shape == Shape::Deinterleave ? planar : inter;
                const std::uint64_t si = shape == Shape::Interleave ? planar : inter;
                ConvertOneDispatched(&dst[di * db], d.bits, d.isFloat, &src[si * sb], s.bits, s.isFloat);
            }
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFrames * kChannels));
}

void Block(benchmark::State& state, TypeArg d, TypeArg s, Shape shape)
{
    const auto src = RandomBlock(s, kFrames * kChannels);
    std::vector<std::uint8_t> dst(kFrames * kChannels * dsp::BytesPerSample(d.bits, d.isFloat));
    for (auto _ : state)
    {
        if (shape == Shape::Same)
            dsp::ConvertSamples(dst.data(), d.bits, d.isFloat, src.data(), s.bits, s.isFloat, kFrames, kChannels);
        else if (shape == Shape::Interleave)
            dsp::InterleaveSamples(dst.data(), d.bits, d.isFloat, src.data(), kFrames, kChannels, s.bits, s.isFloat);
        else if (d.isFloat && d.bits == 32)
            dsp::DeinterleaveToFloat(reinterpret_cast<float*>(dst.data()), src.data(), kFrames, kChannels, s.bits,
                                     s.isFloat);
        else
            dsp::DeinterleaveFromFloat(dst.data(), d.bits, d.isFloat, reinterpret_cast<const float*>(src.data()),
                                       kFrames, kChannels);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFrames * kChannels));
}

#define DSP_PAIR(name, d, s, shape)                                                                                    \
    BENCHMARK_CAPTURE(PerSample, name, d, s, shape);                                                                   \
    BENCHMARK_CAPTURE(Block, name, d, s, shape)

DSP_PAIR(f32_from_s16, kF32, kS16, Shape::Same);
DSP_PAIR(s16_from_f32, kS16, kF32, Shape::Same);
DSP_PAIR(f32_from_s24, kF32, kS24, Shape::Same);
DSP_PAIR(s24_from_f32, kS24, kF32, Shape::Same);
DSP_PAIR(interleave_f32_from_s16, kF32, kS16, Shape::Interleave);
DSP_PAIR(interleave_s16_from_f32, kS16, kF32, Shape::Interleave);
DSP_PAIR(deinterleave_f32_from_s16, kF32, kS16, Shape::Deinterleave);
DSP_PAIR(deinterleave_s16_from_f32, kS16, kF32, Shape::Deinterleave);
} // namespace

BENCHMARK_MAIN();
