// The engine's cost per 10 ms block against the processing module's own
// calls on the same blocks, and the cost of the module rebuild that the
// periodic reset runs on the audio thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include <modules/audio_processing/include/audio_processing.h>

#include "processing/AudioProcessorEngineWebRTC.h"
#include "processing/OrvanelEchoControlFactory.h"

namespace
{
using namespace Media::AudioProcessing;
constexpr int kRate = 48000;
// 48000 / 100 gives 480 samples, the 10 ms block.
constexpr size_t kFrames = kRate / 100;
constexpr size_t kBlocks = 400; // 4 s, replayed

// Synthetic far and near signals plus an output block. The fixed seed gives the benchmarks
// identical input, so their times can be compared.
struct Signals
{
    Signals() : far(kBlocks * kFrames), near(kBlocks * kFrames), out(kFrames)
    {
        std::mt19937 rng(5);
        std::normal_distribution<float> g(0.f, 0.1f);
        for (auto& v : far)
            v = g(rng);
        // 48000 / 20 is 2400 samples, a 50 ms echo path. The near signal is the far one at 0.4
        // gain plus faint noise; its first 2400 samples, five blocks, stay zero.
        const size_t delay = kRate / 20;
        for (size_t i = delay; i < near.size(); ++i)
            near[i] = 0.4f * far[i - delay] + 0.01f * g(rng);
    }
    std::vector<float> far, near, out;
};

// Capture, render and output share one mono planar float format, so no rate or channel conversion
// is asked for. DelayMs matches the 100 passed to set_stream_delay_ms in the direct benchmark;
// change both together.
AudioProcessorSettings Settings()
{
    AudioProcessorSettings s;
    s.Name = L"Bench";
    s.CaptureFormat = media::AudioFormat(media::CodecType::PCM32FloatP, kRate, 1);
    s.RenderFormat = s.CaptureFormat;
    s.OutputFormat = s.CaptureFormat;
    s.DelayMs = 100;
    s.EnableStatistics = false;
    return s;
}

webrtc::AudioProcessing::Config ModuleConfig()
{
    webrtc::AudioProcessing::Config c;
    c.pipeline.maximum_internal_processing_rate = 48000;
    c.capture_level_adjustment.enabled = false;
    c.echo_canceller.enabled = true;
    c.echo_canceller.enforce_high_pass_filtering = true;
    return c;
}

rtc::scoped_refptr<webrtc::AudioProcessing> BuildModule()
{
    webrtc::AudioProcessingBuilder builder;
    // The builder takes ownership of the factory, which supplies the echo controller in place of
    // the module's default one.
    builder.SetConfig(ModuleConfig()).SetEchoControlFactory(std::make_unique<OrvanelEchoControlFactory>());
    return builder.Create();
}

void BM_EngineBlock(benchmark::State& state)
{
    Signals sig;
    AudioProcessorEngineWebRTC engine(Settings());
    size_t b = 0;
    for (auto _ : state)
    {
        // Planar audio is passed as an array of channel pointers, here with one entry. Block 3,
        // for example, starts at sample 1440.
        const float* capture[1] = {&sig.near[b * kFrames]};
        const float* render[1] = {&sig.far[b * kFrames]};
        float* output[1] = {sig.out.data()};
        engine.Process(capture, 1, render, 1, output, 1);
        benchmark::DoNotOptimize(sig.out.data());
        // After block 399 the index returns to 0, so the signals repeat with a jump at the seam.
        b = (b + 1) % kBlocks;
    }
}
BENCHMARK(BM_EngineBlock);

// The reference: the module's calls alone, as a direct user would make them.
void BM_ModuleCallsBlock(benchmark::State& state)
{
    Signals sig;
    auto apm = BuildModule();
    // The four stream configs below are capture input, capture output, render input and render
    // output.
    const webrtc::StreamConfig sc(kRate, 1);
    (void)apm->Initialize(webrtc::ProcessingConfig{{sc, sc, sc, sc}});
    apm->ApplyConfig(ModuleConfig());
    // The render call writes a processed copy of its stream, so it needs a destination even though
    // nobody reads it.
    std::vector<float> renderOut(kFrames);
    size_t b = 0;
    for (auto _ : state)
    {
        // The render block goes in before the capture block so that the echo canceller knows the
        // far signal when it processes the near one. The delay is set again for each capture
        // block.
        const float* capture[1] = {&sig.near[b * kFrames]};
        const float* render[1] = {&sig.far[b * kFrames]};
        float* output[1] = {sig.out.data()};
        float* rdst[1] = {renderOut.data()};
        (void)apm->set_stream_delay_ms(100);
        (void)apm->ProcessReverseStream(render, sc, sc, rdst);
        (void)apm->ProcessStream(capture, sc, sc, output);
        benchmark::DoNotOptimize(sig.out.data());
        b = (b + 1) % kBlocks;
    }
}
BENCHMARK(BM_ModuleCallsBlock);

// One block that triggers the periodic rebuild: what the audio thread pays.
void BM_EngineBlockWithRebuild(benchmark::State& state)
{
    Signals sig;
    // A hand-driven clock, captured by reference, lets the benchmark pass reset intervals without
    // sleeping. It must outlive the engine, so it is declared first.
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    AudioProcessorSettings s = Settings();
    s.ResetIntervalSeconds = 1;
    AudioProcessorEngineWebRTC engine(s, [&now] { return now; });
    size_t b = 0;
    for (auto _ : state)
    {
        // Two seconds per block exceeds the one-second reset interval, so the interval has elapsed
        // again by each call.
        now += std::chrono::seconds(2);
        const float* capture[1] = {&sig.near[b * kFrames]};
        const float* render[1] = {&sig.far[b * kFrames]};
        float* output[1] = {sig.out.data()};
        engine.Process(capture, 1, render, 1, output, 1);
        benchmark::DoNotOptimize(sig.out.data());
        b = (b + 1) % kBlocks;
    }
}
BENCHMARK(BM_EngineBlockWithRebuild)->Unit(benchmark::kMicrosecond);
} // namespace
BENCHMARK_MAIN();
