// The soxr stretch buffer against libsoxr's variable-rate processing called
// directly on the same 10 ms blocks (48 kHz stereo, recipe 0, largest io
// ratio 1.1): one push and one pull per block through the buffer, resampling
// on the pull side or on the push side, against one soxr_process per block.
// What the buffer adds (copies into and out of its ring, the lock, the rate
// control) should stay within 1.2x of the direct call.
//
// Both run libsoxr at an io ratio of 1: below 1 its variable-rate path
// costs about 40 % more per block than at or above 1, so a buffer left
// short of its target (whose slow correction then holds the ratio just
// below 1) would measure libsoxr's other path rather than the buffer. The
// buffer is therefore brought to its target and run balanced until its
// correction has settled; the "ratio" counter shows the ratio it ended with.

#include <benchmark/benchmark.h>

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "metrics/Registry.h"
#include "stretch_buf/CreateSoxrStretchBuffer.h"
#include "formats/AudioFormat.h"
#include "stretch_buf/SoxrStretchBuffer.h"

namespace
{
constexpr unsigned kSoxrStretchChannels = 2;
constexpr unsigned kSoxrStretchRate = 48000;
constexpr std::size_t kSoxrStretchBlock = 480;
constexpr int kBlocksPerIteration = 100;

std::vector<float> SoxrStretchSignal()
{
    std::vector<float> s(kSoxrStretchBlock * kSoxrStretchChannels);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<float>(0.3 * std::sin(0.013 * static_cast<double>(i)));
    return s;
}

void BM_LibsoxrDirect(benchmark::State& state)
{
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(0, SOXR_VR);
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    soxr_t soxr = soxr_create(1.1, 1.0, kSoxrStretchChannels, nullptr, &io, &quality, &runtime);
    soxr_set_io_ratio(soxr, 1.0, 0);
    const std::vector<float> input = SoxrStretchSignal();
    std::vector<float> output(4 * kSoxrStretchBlock * kSoxrStretchChannels);
    for (auto _ : state)
    {
        for (int b = 0; b < kBlocksPerIteration; ++b)
        {
            size_t done = 0, produced = 0;
            soxr_process(soxr, input.data(), kSoxrStretchBlock, &done, output.data(),
                         output.size() / kSoxrStretchChannels, &produced);
            benchmark::DoNotOptimize(output.data());
        }
    }
    soxr_delete(soxr);
    state.SetItemsProcessed(state.iterations() * kBlocksPerIteration * kSoxrStretchBlock);
    state.counters["ratio"] = 1.0;
}

void RunBuffer(benchmark::State& state, bool pullMode)
{
    metrics::Registry registry;
    Network::RtpStretchBufferSettings settings;
    settings.AudioFormat = media::AudioFormat(media::CodecType::PCM32Float, kSoxrStretchRate, kSoxrStretchChannels);
    settings.RecvDelay = 40;
    settings.RecvDelayMax = 200;
    settings.ResamplerType = 7; // libsoxr
    settings.pullMode = pullMode;
    auto buffer = media::CreateSoxrStretchBuffer(registry, {}, L"Bench", settings);
    std::vector<float> input = SoxrStretchSignal();
    std::vector<float> planarIn(kSoxrStretchBlock * kSoxrStretchChannels);
    for (std::size_t i = 0; i < kSoxrStretchBlock; ++i)
        for (unsigned c = 0; c < kSoxrStretchChannels; ++c)
            planarIn[c * kSoxrStretchBlock + i] = input[i * kSoxrStretchChannels + c];
    std::vector<float> out(kSoxrStretchBlock * kSoxrStretchChannels);
    // Start-up and filling towards the target before measuring.
    for (int b = 0; b < 20; ++b)
    {
        std::size_t n = kSoxrStretchBlock;
        buffer->PushSamples(planarIn.data(), &n);
        n = kSoxrStretchBlock;
        buffer->PullSamples(out.data(), &n);
        n = kSoxrStretchBlock;
        buffer->PushSamples(planarIn.data(), &n);
    }
    // The fill brought within half a millisecond of the target with partial
    // extra pushes or pulls, then balanced blocks for longer than the slow
    // correction's ten-second median, which then sees no deviation.
    const auto target = static_cast<std::int64_t>(buffer->GetTargetFrames());
    const std::int64_t tolerance = kSoxrStretchRate / 2000;
    for (int b = 0; b < 3000; ++b)
    {
        std::size_t fill = 0;
        buffer->GetSize(&fill);
        const std::int64_t deviation = static_cast<std::int64_t>(fill) - target;
        std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(std::abs(deviation), kSoxrStretchBlock));
        if (b < 1000 && deviation < -tolerance)
            buffer->PushSamples(planarIn.data(), &n);
        else if (b < 1000 && deviation > tolerance)
            buffer->PullSamples(out.data(), &n);
        n = kSoxrStretchBlock;
        buffer->PushSamples(planarIn.data(), &n);
        n = kSoxrStretchBlock;
        buffer->PullSamples(out.data(), &n);
    }
    std::int64_t failed = 0;
    for (auto _ : state)
    {
        for (int b = 0; b < kBlocksPerIteration; ++b)
        {
            std::size_t n = kSoxrStretchBlock;
            failed += buffer->PushSamples(planarIn.data(), &n) ? 0 : 1;
            n = kSoxrStretchBlock;
            failed += buffer->PullSamples(out.data(), &n) ? 0 : 1;
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kBlocksPerIteration * kSoxrStretchBlock);
    // Any refused push or pull means the measured path was not the steady one.
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["ratio"] = buffer->GetRatio();
    state.counters["running"] = buffer->GetState() == media::SoxrStretchBuffer::kRunning ? 1 : 0;
}

void BM_StretchBufferResamplingOnPull(benchmark::State& state)
{
    RunBuffer(state, true);
}

void BM_StretchBufferResamplingOnPush(benchmark::State& state)
{
    RunBuffer(state, false);
}

BENCHMARK(BM_LibsoxrDirect);
BENCHMARK(BM_StretchBufferResamplingOnPull);
BENCHMARK(BM_StretchBufferResamplingOnPush);
} // namespace

