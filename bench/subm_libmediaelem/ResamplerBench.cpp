// Cost of one 10 ms block (480 frames at 48 kHz, stereo, interleaved 32-bit
// floats) through each polynomial resampler engine, side by side: at an io
// ratio of 1.0001 (interpolating, the usual clock-drift case) and at exactly
// 1 (block pass-through once the phase has settled). The input cycles through
// a noise buffer; nothing is allocated inside the timed loop.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "dsp/AudioResamplerT.h"

namespace
{
constexpr std::uint64_t kChannels = 2;
constexpr std::uint64_t kResamplerBlock = 480;
constexpr std::uint64_t kSourceFrames = 48000;

const std::vector<float>& Source()
{
    static const std::vector<float> source = []
    {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> dist(-0.9f, 0.9f);
        std::vector<float> v(kSourceFrames * kChannels);
        for (float& x : v)
            x = dist(rng);
        return v;
    }();
    return source;
}

template <class Engine> void Block10ms(benchmark::State& state, double ratio)
{
    dsp::AudioResamplerT<Engine> r;
    r.Init(48000.0, 48000.0, kChannels, true, 0);
    r.SetIoRatio(ratio, 0);
    const std::vector<float>& in = Source();
    std::vector<float> out(kResamplerBlock * kChannels);
    std::uint64_t offset = 0;
    std::uint64_t produced = 0;
    // Settle first, so that the unit ratio runs in pass-through.
    for (int i = 0; i < 200; ++i)
    {
        std::uint64_t inDone = 0;
        std::uint64_t outDone = 0;
        r.Process(in.data() + offset * kChannels, kResamplerBlock, inDone, out.data(), kResamplerBlock, outDone);
        offset = (offset + inDone) % (kSourceFrames - 2 * kResamplerBlock);
    }
    for (auto _ : state)
    {
        std::uint64_t inDone = 0;
        std::uint64_t outDone = 0;
        // One frame more on the input side: at a ratio above 1 a block of
        // output needs slightly more input than it yields.
        r.Process(in.data() + offset * kChannels, kResamplerBlock + 1, inDone, out.data(), kResamplerBlock, outDone);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        offset = (offset + inDone) % (kSourceFrames - 2 * kResamplerBlock);
        produced += outDone;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(produced));
}

#define ORV_RESAMPLER_BENCH(name, engine)                                                                              \
    void name(benchmark::State& state, double ratio)                                                                   \
    {                                                                                                                  \
        Block10ms<engine>(state, ratio);                                                                               \
    }                                                                                                                  \
    BENCHMARK_CAPTURE(name, ratio_1_0001, 1.0001);                                                                     \
    BENCHMARK_CAPTURE(name, ratio_1, 1.0)

using EngineChb44 = dsp::AudioResamplerEngineChb<4, 4>;
ORV_RESAMPLER_BENCH(Lin, dsp::AudioResamplerEngineLin);
ORV_RESAMPLER_BENCH(Bez2, dsp::AudioResamplerEngineBez2);
ORV_RESAMPLER_BENCH(Bez3, dsp::AudioResamplerEngineBez3);
ORV_RESAMPLER_BENCH(Chb44, EngineChb44);
ORV_RESAMPLER_BENCH(Bez3f, dsp::AudioResamplerEngineBez3f);
ORV_RESAMPLER_BENCH(Bez6, dsp::AudioResamplerEngineBez6);
ORV_RESAMPLER_BENCH(Lg6, dsp::AudioResamplerEngineLg6);
} // namespace
