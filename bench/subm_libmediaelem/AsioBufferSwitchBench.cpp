// The ASIO buffer switch with resampling (a capture and a playback device on
// a simulated driver at 48 kHz, the stream at 44.1 kHz, two channels of
// 32-bit integers, 512-sample buffers) against the same work done by
// calling the SoX resampler and the sample kernels directly on the same
// runs: the driver object's bookkeeping should stay within 1.2x.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "audiodevs/AudioDeviceInitSettingsASIO.h"
#include "audiodevs/asio/AudioCaptureDeviceAsio.h"
#include "audiodevs/asio/AudioPlaybackDeviceAsio.h"
#include "audiodevs/asio/SimulatedAsioDriver.h"
#include "dsp/AudioResamplerSoX.h"
#include "dsp/LayoutConvert.h"
#include "dsp/SampleConvert.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"

namespace
{
constexpr uint32_t kAsioSwitchPeriod = 512;
constexpr uint32_t kAsioSwitchChannels = 2;
// The two rates differ so that both directions must resample: 512 driver frames correspond to
// 470.4 stream frames.
constexpr uint32_t kDriverRate = 48000;
constexpr uint32_t kFormatRate = 44100;
constexpr int kSwitchesPerIteration = 100;

void FillInputs(media::SimulatedAsio& sim)
{
    // Both halves of the double buffer are filled, because the switches alternate between them.
    // The amplitude of 1e9 stays below the int32 limit of about 2.147e9, and adding c shifts the
    // second channel by one sample.
    for (int half = 0; half < 2; ++half)
        for (uint32_t c = 0; c < kAsioSwitchChannels; ++c)
        {
            auto* samples = static_cast<int32_t*>(sim.InputBuffer(static_cast<int32_t>(c), half));
            for (uint32_t f = 0; f < kAsioSwitchPeriod; ++f)
                samples[f] = static_cast<int32_t>(1e9 * std::sin(0.05 * (f + c)));
        }
}

void BM_AsioBufferSwitch(benchmark::State& state)
{
    media::SimulatedAsioConfig config;
    config.inputs = config.outputs = kAsioSwitchChannels;
    config.inputTypes = config.outputTypes = {media::kAsioInt32LSB, media::kAsioInt32LSB};
    config.rate = kDriverRate;
    media::SimulatedAsio sim(L"Bench ASIO", config);
    media::AudioDeviceInitSettingsASIO settings;
    settings.Name = L"Bench ASIO";
    // The stream is 32-bit float at 44.1 kHz while the driver delivers 32-bit integers at 48 kHz,
    // so a switch involves sample conversion as well as resampling.
    settings.Format = media::AudioFormat(media::CodecType::PCM32Float, kFormatRate, kAsioSwitchChannels);
    settings.PeriodReqSizeSamples = kAsioSwitchPeriod;
    settings.Channels = {{0, kAsioSwitchChannels - 1}};
    media::AudioCaptureDeviceAsio capture;
    media::AudioPlaybackDeviceAsio playback;
    capture.SetDataCallback([](uint8_t* data, uint64_t) { benchmark::DoNotOptimize(data); });
    // Room for 2048 stereo float frames, 16384 bytes. The callback copies size bytes without a
    // check, so a request must not exceed that; one switch corresponds to about 471 frames.
    std::vector<float> tone(2048 * kAsioSwitchChannels, 0.25f);
    playback.SetDataCallback([&](uint8_t* data, uint64_t size) {
        std::memcpy(data, tone.data(), size);
        return size;
    });
    if (!capture.Init(settings).IsOk() || !playback.Init(settings).IsOk() || !capture.Start().IsOk() ||
        !playback.Start().IsOk())
    {
        state.SkipWithError("cannot run the devices");
        return;
    }
    FillInputs(sim);
    // The half index lives outside the loop and flips after each switch. As 100 is even, an
    // iteration starts on half 0 again.
    int half = 0;
    for (auto _ : state)
        for (int i = 0; i < kSwitchesPerIteration; ++i, half ^= 1)
            sim.Switch(half);
    state.SetItemsProcessed(state.iterations() * kSwitchesPerIteration);
}

// Builds a mono resampler. It carries filter state from block to block, so each channel and
// direction needs its own instance, kept for the whole run.
std::shared_ptr<dsp::AudioResamplerSoX> Resampler(uint32_t from, uint32_t to)
{
    auto resampler = dsp::AudioResamplerSoX::Create();
    resampler->SetInputFormat(from, 1, 32, true, false);
    resampler->SetOutputFormat(to, 1, 32, true, false);
    resampler->Init(0, false, 2.0);
    return resampler;
}

void BM_DirectResampleAndKernels(benchmark::State& state)
{
    // The inputs hold the same sine as FillInputs writes, so both benchmarks process equal data.
    std::vector<std::vector<int32_t>> inputs(kAsioSwitchChannels, std::vector<int32_t>(kAsioSwitchPeriod));
    std::vector<std::vector<int32_t>> outputs(kAsioSwitchChannels, std::vector<int32_t>(kAsioSwitchPeriod));
    for (uint32_t c = 0; c < kAsioSwitchChannels; ++c)
        for (uint32_t f = 0; f < kAsioSwitchPeriod; ++f)
            inputs[c][f] = static_cast<int32_t>(1e9 * std::sin(0.05 * (f + c)));
    std::vector<std::shared_ptr<dsp::AudioResamplerSoX>> captureResamplers;
    std::vector<std::shared_ptr<dsp::AudioResamplerSoX>> playbackResamplers;
    for (uint32_t c = 0; c < kAsioSwitchChannels; ++c)
    {
        captureResamplers.push_back(Resampler(kDriverRate, kFormatRate));
        playbackResamplers.push_back(Resampler(kFormatRate, kDriverRate));
    }
    // 4096 floats, well above the 1024 that two channels of 512 driver frames take.
    const size_t block = 2048 * kAsioSwitchChannels;
    std::vector<float> mix(block, 0.25f);
    std::vector<float> planar(block);
    std::vector<float> capturePlanar(block);
    std::vector<float> captureResampled(block);
    std::vector<float> captureOut(block);
    std::vector<float> resampled(kAsioSwitchPeriod);
    uint64_t remainder = 0;
    for (auto _ : state)
        for (int i = 0; i < kSwitchesPerIteration; ++i)
        {
            // Carrying the remainder keeps the frame counts whole without drifting. 44100 * 512 is
            // 22579200, which gives 470 frames and a remainder of 19200; the next switches give
            // 470, 471, 470 and 471. That makes 2352 frames in five switches, exactly 5 * 470.4,
            // and the remainder is back at 0.
            const uint64_t total = uint64_t{kFormatRate} * kAsioSwitchPeriod + remainder;
            remainder = total % kDriverRate;
            const auto F = static_cast<uint32_t>(total / kDriverRate);
            dsp::DeinterleaveToFloat(planar.data(), mix.data(), F, kAsioSwitchChannels, 32, true);
            for (uint32_t c = 0; c < kAsioSwitchChannels; ++c)
            {
                // Runs at the driver's rate are spaced kAsioSwitchPeriod apart, whereas the
                // resampled ones lie F apart, as InterleaveToFloat below is given F frames per
                // channel.
                float* run = capturePlanar.data() + size_t{c} * kAsioSwitchPeriod;
                dsp::ConvertToFloat(run, inputs[c].data(), kAsioSwitchPeriod, 1, 32, false);
                captureResamplers[c]->Process(run, kAsioSwitchPeriod);
                // A resampler holds back some frames at first because of its filter delay. Until F
                // are ready nothing is read, the buffer keeps its former content and the frames
                // stay queued for a later switch.
                if (captureResamplers[c]->GetNumOutputFrames() >= F)
                    captureResamplers[c]->ReadOutput(captureResampled.data() + size_t{c} * F, F);
            }
            for (uint32_t c = 0; c < kAsioSwitchChannels; ++c)
            {
                playbackResamplers[c]->Process(planar.data() + size_t{c} * F, F);
                // The playback side has the same start-up delay: when a full period cannot be
                // read, the conversion is skipped and the output buffer keeps its previous
                // samples.
                if (playbackResamplers[c]->ReadOutput(resampled.data(), kAsioSwitchPeriod))
                    dsp::ConvertFromFloat(outputs[c].data(), 32, false, resampled.data(), kAsioSwitchPeriod, 1);
            }
            dsp::InterleaveToFloat(captureOut.data(), captureResampled.data(), F, kAsioSwitchChannels, 32, true);
            benchmark::DoNotOptimize(captureOut.data());
            benchmark::DoNotOptimize(outputs[0].data());
        }
    // An item is one buffer switch in both benchmarks, so items per second compare directly.
    state.SetItemsProcessed(state.iterations() * kSwitchesPerIteration);
}
} // namespace

// Both benchmarks do 100 switches per iteration and report in microseconds, so the ratio of their
// times is the overhead of the driver object.
BENCHMARK(BM_DirectResampleAndKernels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AsioBufferSwitch)->Unit(benchmark::kMicrosecond);
