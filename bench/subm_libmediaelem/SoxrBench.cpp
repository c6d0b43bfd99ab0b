// The libsoxr wrappers against libsoxr called directly on the same frames
// with the same settings and call sizes: what the wrappers add (a virtual
// call and checks for the direct resampler; the output store for the
// stream resampler) should stay within a few percent of libsoxr's own work.
//
// Direct resampler: the stretch buffer's use, variable rate with a largest
// io ratio of 1.1, recipe 0, stereo, 480-frame calls, the ratio nudged by a
// 32-frame ramp every 50 calls. Stream resampler: 44.1 to 48 kHz stereo
// float, recipe 4, 441-frame calls, the output taken after every call.

#include <benchmark/benchmark.h>

#include <soxr.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "dsp/AudioResamplerSoX.h"
#include "dsp/AudioResamplerSoxr.h"

namespace
{
constexpr unsigned kSoxrChannels = 2;
constexpr std::size_t kStretchFrames = 480;
constexpr std::size_t kStreamFrames = 441;
constexpr int kCallsPerIteration = 200;

std::vector<float> Signal(std::size_t frames)
{
    std::vector<float> s(frames * kSoxrChannels);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(0.3 * std::sin(0.013 * static_cast<double>(i)) +
                                  0.1 * std::sin(0.71 * static_cast<double>(i)));
    return s;
}

double RatioOfCall(int call)
{
    return (call / 50) % 2 == 0 ? 1.0002 : 0.9997;
}

// Offers each call's frames plus what the previous call left, as the
// stretch buffer does; `process` is the one resampler call.
template <class ProcessFn, class RatioFn> void RunStretch(benchmark::State& state, ProcessFn process, RatioFn setRatio)
{
    const std::vector<float> input = Signal(kStretchFrames * 2);
    std::vector<float> output(kStretchFrames * 2 * kSoxrChannels);
    std::uint64_t pending = 0;
    for (auto _ : state)
    {
        for (int call = 0; call < kCallsPerIteration; ++call)
        {
            if (call % 50 == 0)
                setRatio(RatioOfCall(call));
            pending += kStretchFrames;
            if (pending > kStretchFrames * 2)
                pending = kStretchFrames * 2;
            std::uint64_t inDone = 0;
            std::uint64_t outDone = 0;
            process(input.data(), pending, inDone, output.data(), kStretchFrames, outDone);
            pending -= inDone;
            benchmark::DoNotOptimize(output.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration * static_cast<std::int64_t>(kStretchFrames));
}

void DirectResamplerWrapper(benchmark::State& state)
{
    dsp::AudioResamplerSoxr r;
    r.Init(1.1, 1.0, kSoxrChannels, true, 0);
    RunStretch(
        state,
        [&](const float* in, std::uint64_t n, std::uint64_t& inDone, float* out, std::uint64_t room,
            std::uint64_t& outDone) { r.Process(in, n, inDone, out, room, outDone); },
        [&](double ratio) { r.SetIoRatio(ratio, 32); });
}

void DirectResamplerLibsoxr(benchmark::State& state)
{
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(0, SOXR_VR);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_t h = soxr_create(1.1, 1.0, kSoxrChannels, nullptr, &io, &quality, &runtime);
    soxr_set_io_ratio(h, 1.0, 0);
    RunStretch(
        state,
        [&](const float* in, std::uint64_t n, std::uint64_t& inDone, float* out, std::uint64_t room,
            std::uint64_t& outDone)
        {
            size_t i = 0;
            size_t o = 0;
            soxr_process(h, in, n, &i, out, room, &o);
            inDone = i;
            outDone = o;
        },
        [&](double ratio) { soxr_set_io_ratio(h, ratio, 32); });
    soxr_delete(h);
}

void StreamResamplerWrapper(benchmark::State& state)
{
    auto r = dsp::AudioResamplerSoX::Create();
    r->SetInputFormat(44100, kSoxrChannels, 32, true, false);
    r->SetOutputFormat(48000, kSoxrChannels, 32, true, false);
    r->Init(0, false, 2.0);
    const std::vector<float> input = Signal(kStreamFrames);
    std::vector<float> output(1024 * kSoxrChannels);
    for (auto _ : state)
    {
        for (int call = 0; call < kCallsPerIteration; ++call)
        {
            r->Process(input.data(), kStreamFrames);
            const std::uint64_t n = r->GetNumOutputFrames();
            r->ReadOutput(output.data(), n);
            benchmark::DoNotOptimize(output.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration * static_cast<std::int64_t>(kStreamFrames));
}

void StreamResamplerLibsoxr(benchmark::State& state)
{
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_t h = soxr_create(44100, 48000, kSoxrChannels, nullptr, &io, &quality, &runtime);
    const std::vector<float> input = Signal(kStreamFrames);
    // The same output room per call as the wrapper offers (481 + 30 + 16).
    constexpr std::size_t kRoom = 527;
    std::vector<float> output(kRoom * kSoxrChannels);
    for (auto _ : state)
    {
        for (int call = 0; call < kCallsPerIteration; ++call)
        {
            size_t i = 0;
            size_t o = 0;
            soxr_process(h, input.data(), kStreamFrames, &i, output.data(), kRoom, &o);
            benchmark::DoNotOptimize(output.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration * static_cast<std::int64_t>(kStreamFrames));
    soxr_delete(h);
}

BENCHMARK(DirectResamplerLibsoxr);
BENCHMARK(DirectResamplerWrapper);
BENCHMARK(StreamResamplerLibsoxr);
BENCHMARK(StreamResamplerWrapper);
} // namespace
