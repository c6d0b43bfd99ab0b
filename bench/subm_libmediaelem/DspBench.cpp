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
// One iteration converts 4096 * 2 = 8192 samples in both the per-sample and the block variant.
constexpr std::uint64_t kDspFrames = 4096;
constexpr std::uint32_t kDspChannels = 2;

struct DspTypeArg
{
    int bits;
    bool isFloat;
};
constexpr DspTypeArg kS16{16, false};
constexpr DspTypeArg kS24{24, false};
constexpr DspTypeArg kF32{32, true};

// The fixed seed gives both variants identical input for a type. The float branch writes 4 bytes
// per sample, so it holds for 32-bit floats only.
std::vector<std::uint8_t> RandomBlock(DspTypeArg t, std::uint64_t samples)
{
    std::vector<std::uint8_t> block(samples * dsp::BytesPerSample(t.bits, t.isFloat));
    std::mt19937 rng(1);
    if (t.isFloat)
    {
        // The range reaches past 1.0 on both sides: about 0.2 / 2.2, or 9 %, of the samples lie
        // outside it, so conversions to integer also meet values beyond full scale.
        std::uniform_real_distribution<float> dist(-1.1f, 1.1f);
        for (std::uint64_t i = 0; i < samples; ++i)
        {
            const float v = dist(rng);
            std::memcpy(&block[i * 4], &v, 4);
        }
    }
    else
    {
        // Any byte pattern is a valid integer sample, so filling byte by byte serves 16 and 24
        // bits alike.
        for (auto& b : block)
            b = static_cast<std::uint8_t>(rng());
    }
    return block;
}

// One sample through the run-time dispatcher: what a caller without the
// block kernels would do per sample.
[[gnu::noinline]] void ConvertOneDispatched(void* dst, int dBits, bool dFloat, const void* src, int sBits, bool sFloat)
{
    // The lambda's arguments matter only for their types, which carry Load and Store. Keeping the
    // function out of line stops the compiler from lifting the type choice out of the caller's
    // loop.
    dsp::DispatchSamplePair(dBits, dFloat, sBits, sFloat, [&](auto d, auto s) {
        using D = decltype(d);
        using S = decltype(s);
        D::Store(dst, dsp::ConvertSample<D, S>(S::Load(src)));
    });
}

// Named after the destination's layout change: Same has both sides interleaved, Interleave reads a
// planar source, Deinterleave writes a planar destination.
enum class Shape
{
    Same,
    Interleave,
    Deinterleave
};

void PerSample(benchmark::State& state, DspTypeArg d, DspTypeArg s, Shape shape)
{
    const auto src = RandomBlock(s, kDspFrames * kDspChannels);
    std::vector<std::uint8_t> dst(kDspFrames * kDspChannels * dsp::BytesPerSample(d.bits, d.isFloat));
    const std::size_t db = dsp::BytesPerSample(d.bits, d.isFloat);
    const std::size_t sb = dsp::BytesPerSample(s.bits, s.isFloat);
    for (auto _ : state)
    {
        for (std::uint64_t f = 0; f < kDspFrames; ++f)
            for (std::uint32_t c = 0; c < kDspChannels; ++c)
            {
                // For frame 3 of channel 1 the interleaved index is 3 * 2 + 1 = 7 and the planar
                // one 1 * 4096 + 3 = 4099. At most one side uses the planar index.
                const std::uint64_t inter = f * kDspChannels + c;
                const std::uint64_t planar = c * kDspFrames + f;
                const std::uint64_t di = shape == Shape::Deinterleave ? planar : inter;
                const std::uint64_t si = shape == Shape::Interleave ? planar : inter;
                ConvertOneDispatched(&dst[di * db], d.bits, d.isFloat, &src[si * sb], s.bits, s.isFloat);
            }
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kDspFrames * kDspChannels));
}

void Block(benchmark::State& state, DspTypeArg d, DspTypeArg s, Shape shape)
{
    const auto src = RandomBlock(s, kDspFrames * kDspChannels);
    std::vector<std::uint8_t> dst(kDspFrames * kDspChannels * dsp::BytesPerSample(d.bits, d.isFloat));
    for (auto _ : state)
    {
        // The kernel is chosen once per block, not per sample. The last branch reads the source as
        // float whatever s says, so deinterleaving to anything but 32-bit float requires a kF32
        // source.
        if (shape == Shape::Same)
            dsp::ConvertSamples(dst.data(), d.bits, d.isFloat, src.data(), s.bits, s.isFloat, kDspFrames, kDspChannels);
        else if (shape == Shape::Interleave)
            dsp::InterleaveSamples(dst.data(), d.bits, d.isFloat, src.data(), kDspFrames, kDspChannels, s.bits,
                                   s.isFloat);
        else if (d.isFloat && d.bits == 32)
            dsp::DeinterleaveToFloat(reinterpret_cast<float*>(dst.data()), src.data(), kDspFrames, kDspChannels, s.bits,
                                     s.isFloat);
        else
            dsp::DeinterleaveFromFloat(dst.data(), d.bits, d.isFloat, reinterpret_cast<const float*>(src.data()),
                                       kDspFrames, kDspChannels);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kDspFrames * kDspChannels));
}

// Registers a pair under one name for both functions, so PerSample/name and Block/name can be
// compared directly. The destination type comes before the source type.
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

// Supplies main, so no other source linked into the same program may define one.
BENCHMARK_MAIN();
