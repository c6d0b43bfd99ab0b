/*
 * Drives the WebRTC-backed audio engine with synthetic signals, one 10 ms block of float planes at
 * a time. Planes holds the buffers for checks that need single blocks, while EchoScene and RunMono
 * send whole seconds through an engine so that Power can compare its output with the input.
 * MonoSettings is the common starting point, which a test may alter before it builds or configures
 * an engine. The long runs measure only their later part, because the canceller needs some seconds
 * of signal to adapt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "processing/AudioProcessorEngineWebRTC.h"

namespace Media::AudioProcessing
{
namespace
{
constexpr uint32_t kRate = 48000;
constexpr size_t kFrames = kRate / 100;

media::AudioFormat Planar(uint32_t rate, uint32_t channels)
{
    return media::AudioFormat(media::CodecType::PCM32FloatP, rate, channels);
}

AudioProcessorSettings MonoSettings()
{
    AudioProcessorSettings s;
    s.Name = L"Test";
    s.CaptureFormat = Planar(kRate, 1);
    s.RenderFormat = Planar(kRate, 1);
    s.OutputFormat = Planar(kRate, 1);
    s.DelayMs = 100; // capture plus playback queue
    s.EnableStatistics = false;
    return s;
}

// One block of planes with their pointer arrays.
struct Planes
{
    // The planes reach their final size before the body takes their addresses. Resizing a plane
    // later, or copying the struct, would leave ptrs and cptrs aimed at other storage.
    explicit Planes(size_t channels, float value = 0.f) : data(channels, std::vector<float>(kFrames, value))
    {
        for (auto& c : data)
        {
            ptrs.push_back(c.data());
            cptrs.push_back(c.data());
        }
    }
    std::vector<std::vector<float>> data;
    std::vector<float*> ptrs;
    std::vector<const float*> cptrs;
};

// Mean square of x over [from, to), so `to` must be greater than `from`. The added 1e-20 keeps the
// callers' ratios and log10 finite when an output is fully silent.
double Power(const std::vector<float>& x, size_t from, size_t to)
{
    double s = 0;
    for (size_t i = from; i < to; ++i)
        s += static_cast<double>(x[i]) * x[i];
    return s / static_cast<double>(to - from) + 1e-20;
}

// Noise bursts through a 60 ms bulk delay and a short decaying room tail.
struct EchoScene
{
    // Both signals draw from one generator with a fixed seed, so the order of the loops matters:
    // filling room before far would change the whole scene.
    explicit EchoScene(size_t seconds) : far(seconds * kRate), echo(seconds * kRate)
    {
        std::mt19937 rng(17);
        std::normal_distribution<float> g(0.f, 0.1f);
        float lp = 0;
        for (size_t i = 0; i < far.size(); ++i)
        {
            lp += 0.3f * (g(rng) - lp);
            // Integer division cuts time into slots of 16000 samples, a third of a second. Slots
            // 0, 1 and 2 of each four carry noise and slot 3 is silent, so a burst lasts one
            // second.
            const bool talking = (i / (kRate / 3)) % 4 != 3;
            far[i] = talking ? 2.f * lp : 0.f;
        }
        std::vector<float> room(480);
        for (size_t k = 0; k < room.size(); ++k)
            room[k] = (k == 0 ? 0.5f : 0.15f * g(rng) * 10.f) * std::exp(-static_cast<float>(k) / 120.f);
        const size_t delay = kRate * 60 / 1000;
        for (size_t i = delay; i < far.size(); ++i)
        {
            float acc = 0;
            // Convolves far with the room response, shifted by 2880 samples. The second condition
            // keeps the unsigned index i - delay - k from wrapping below zero: at i = 2882 only
            // taps 0, 1 and 2 are summed.
            for (size_t k = 0; k < room.size() && k + delay <= i; ++k)
                acc += room[k] * far[i - delay - k];
            echo[i] = acc;
        }
    }
    std::vector<float> far, echo;
};

// Runs `near` and `far` through the engine block by block; returns the output.
std::vector<float> RunMono(AudioProcessorEngineWebRTC& engine, const std::vector<float>& far,
                           const std::vector<float>& near)
{
    // `far` must be at least as long as `near`, since both are indexed by b. A tail shorter than
    // 480 samples is not processed and stays zero in the result.
    std::vector<float> out(near.size());
    for (size_t b = 0; b + kFrames <= near.size(); b += kFrames)
    {
        const float* capture[1] = {&near[b]};
        const float* render[1] = {&far[b]};
        float* output[1] = {&out[b]};
        engine.Process(capture, 1, render, 1, output, 1);
    }
    return out;
}

TEST(AudioProcessingErrorText, NamesTheModuleCodes)
{
    const std::pair<int, const wchar_t*> rows[] = {{0, L""},
                                                   {-1, L"Unspecified error"},
                                                   {-7, L"Bad sample rate"},
                                                   {-11, L"Stream parameter not set"},
                                                   {-13, L"Bad stream parameter warning"},
                                                   {-14, L""},
                                                   {1, L""}};
    for (const auto& [code, text] : rows)
        EXPECT_EQ(AudioProcessingErrorText(code), text) << code;
}

TEST(AudioProcessorEngineWebRTC, PassThroughAdaptsChannels)
{
    AudioProcessorEngineWebRTC engine(MonoSettings());
    Planes mono(1), stereo(2);
    for (size_t i = 0; i < kFrames; ++i)
    {
        mono.data[0][i] = static_cast<float>(i);
        stereo.data[0][i] = 1.f;
        stereo.data[1][i] = 3.f;
    }
    // A plane that still holds the marker -9 was not written. Stereo to mono takes the average,
    // here (1 + 3) / 2 = 2.
    Planes out1(1, -9.f), out2(2, -9.f), out3(3, -9.f);

    engine.PassThrough(out1.ptrs, mono.cptrs);
    EXPECT_EQ(out1.data[0], mono.data[0]);
    engine.PassThrough(out2.ptrs, mono.cptrs);
    EXPECT_EQ(out2.data[0], mono.data[0]);
    EXPECT_EQ(out2.data[1], mono.data[0]);
    engine.PassThrough(out1.ptrs, stereo.cptrs);
    EXPECT_EQ(out1.data[0], std::vector<float>(kFrames, 2.f));
    engine.PassThrough(out3.ptrs, stereo.cptrs); // no rule: untouched
    EXPECT_EQ(out3.data[2], std::vector<float>(kFrames, -9.f));
    engine.PassThrough(out1.ptrs, {}); // nothing to read
    EXPECT_EQ(out1.data[0], std::vector<float>(kFrames, 2.f));
}

TEST(AudioProcessorEngineWebRTC, SilenceBypassStartsAfterTheSilenceTime)
{
    AudioProcessorSettings s = MonoSettings();
    s.SilenceMs = 30; // three blocks
    AudioProcessorEngineWebRTC engine(s);
    Planes zero(1, 0.f), dc(1, 0.5f), loud(1, 1.5f), render(1), out(1);
    // The silence time has to be used up first: three blocks of 10 ms are still processed, and the
    // fourth silent one is the first to be bypassed.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(engine.CheckBypass(zero.cptrs, render.cptrs, out.ptrs)) << i;
    EXPECT_TRUE(engine.CheckBypass(dc.cptrs, render.cptrs, out.ptrs)); // constant below 1 is silence too
    EXPECT_EQ(out.data[0], dc.data[0]);
    Planes speech(1, 0.f);
    speech.data[0][5] = 0.01f;
    EXPECT_FALSE(engine.CheckBypass(speech.cptrs, render.cptrs, out.ptrs)); // restarts the count
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(engine.CheckBypass(zero.cptrs, render.cptrs, out.ptrs)) << i;
    // Three silent blocks are counted at this point, so a fourth would return true. The false
    // therefore proves that `loud` is not taken for silence, rather than that the count is short.
    EXPECT_FALSE(engine.CheckBypass(loud.cptrs, render.cptrs, out.ptrs)); // a constant 1.5 is signal

    s.EnableSilenceBypass = false;
    AudioProcessorEngineWebRTC noBypass(s);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(noBypass.CheckBypass(zero.cptrs, render.cptrs, out.ptrs));

    AudioProcessorSettings idle = MonoSettings();
    // With the echo canceller off and the other switches at their defaults no silence is needed:
    // the very first block is bypassed and copied, though it holds speech.
    idle.EnableEchoCanceller = false;
    AudioProcessorEngineWebRTC nothingToDo(idle);
    EXPECT_TRUE(nothingToDo.CheckBypass(speech.cptrs, render.cptrs, out.ptrs));
    EXPECT_EQ(out.data[0], speech.data[0]);
}

TEST(AudioProcessorEngineWebRTC, CancelsADelayedEcho)
{
    const EchoScene scene(8);
    AudioProcessorEngineWebRTC engine(MonoSettings());
    const auto out = RunMono(engine, scene.far, scene.echo);
    // The first five seconds are left for adaptation. The capture is echo alone, so whatever the
    // output still holds is residue; 15 dB means less than about 1/31.6 of the echo power.
    const size_t from = 5 * kRate, to = scene.echo.size();
    const double erleDb = 10 * std::log10(Power(scene.echo, from, to) / Power(out, from, to));
    EXPECT_GT(erleDb, 15.0);
}

TEST(AudioProcessorEngineWebRTC, KeepsNearEndWithoutFarEnd)
{
    std::vector<float> far(4 * kRate, 0.f), near(4 * kRate);
    for (size_t i = 0; i < near.size(); ++i)
        near[i] = 0.2f * std::sin(2 * 3.14159265f * 440.f * static_cast<float>(i) / kRate);
    AudioProcessorEngineWebRTC engine(MonoSettings());
    const auto out = RunMono(engine, far, near);
    const double gainDb = 10 * std::log10(Power(out, 2 * kRate, near.size()) / Power(near, 2 * kRate, near.size()));
    EXPECT_NEAR(gainDb, 0.0, 1.0);
}

TEST(AudioProcessorEngineWebRTC, FailedConfigureKeepsTheWorkingLayout)
{
    AudioProcessorEngineWebRTC engine(MonoSettings());
    AudioProcessorSettings bad = MonoSettings();
    // The rate of 0 makes the call fail. Channel count and delay differ from the working values as
    // well, so settings that were applied halfway would show below.
    bad.CaptureFormat = Planar(0, 2);
    bad.DelayMs = 7;
    const ErrInfo err = engine.Configure(bad);
    ASSERT_FALSE(err.IsOk());
    EXPECT_FALSE(err.GetText().empty());
    EXPECT_EQ(engine.GetSettings().DelayMs, 100u);
    EXPECT_EQ(engine.GetSettings().CaptureFormat.GetNumChans(), 1u);

    // A mono caller after the failure: the engine still works on one plane
    // and cancels as before.
    const EchoScene scene(6);
    const auto out = RunMono(engine, scene.far, scene.echo);
    const size_t from = 4 * kRate, to = scene.echo.size();
    EXPECT_GT(10 * std::log10(Power(scene.echo, from, to) / Power(out, from, to)), 10.0);
}

TEST(AudioProcessorEngineWebRTC, ReconfiguresToStereoCapture)
{
    AudioProcessorEngineWebRTC engine(MonoSettings());
    AudioProcessorSettings stereo = MonoSettings();
    stereo.CaptureFormat = Planar(kRate, 2);
    stereo.OutputFormat = Planar(kRate, 2);
    ASSERT_TRUE(engine.Configure(stereo).IsOk());
    Planes capture(2, 0.f), render(1, 0.f), out(2, -1.f);
    for (size_t i = 0; i < kFrames; ++i)
        capture.data[0][i] = capture.data[1][i] = 0.1f * std::sin(static_cast<float>(i) * 0.05f);
    engine.Process(capture.cptrs, render.cptrs, out.ptrs);
    // Output written on both planes, nothing left of the marker value.
    for (const auto& plane : out.data)
        for (float v : plane)
            ASSERT_NE(v, -1.f);
    // A caller that hands fewer planes than configured gets the pass-through.
    Planes monoCapture(1, 0.25f), monoOut(1, -1.f);
    engine.Process(monoCapture.cptrs, render.cptrs, monoOut.ptrs);
    EXPECT_EQ(monoOut.data[0], monoCapture.data[0]);
}

TEST(AudioProcessorEngineWebRTC, RebuildsAfterTheResetInterval)
{
    // The engine reads the time through a lambda that refers to `now`, so `now` has to outlive the
    // engine and is declared first.
    auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    AudioProcessorSettings s = MonoSettings();
    s.ResetIntervalSeconds = 2;
    AudioProcessorEngineWebRTC engine(s, [&now] { return now; });
    Planes capture(1), render(1), out(1);
    capture.data[0][1] = 0.1f;
    engine.Process(capture.cptrs, render.cptrs, out.ptrs);
    now += std::chrono::seconds(2); // not past the interval yet
    engine.Process(capture.cptrs, render.cptrs, out.ptrs);
    EXPECT_EQ(engine.GetRebuildCount(), 0u);
    // Three seconds after the start exceeds the interval of two, so one rebuild follows. The next
    // call at the same time must not rebuild again, and the clock then stands still during the
    // echo run, which keeps that run free of further rebuilds.
    now += std::chrono::seconds(1);
    engine.Process(capture.cptrs, render.cptrs, out.ptrs);
    EXPECT_EQ(engine.GetRebuildCount(), 1u);
    engine.Process(capture.cptrs, render.cptrs, out.ptrs);
    EXPECT_EQ(engine.GetRebuildCount(), 1u);

    // The rebuilt module still cancels.
    const EchoScene scene(6);
    const auto processed = RunMono(engine, scene.far, scene.echo);
    const size_t from = 4 * kRate, to = scene.echo.size();
    EXPECT_GT(10 * std::log10(Power(scene.echo, from, to) / Power(processed, from, to)), 10.0);
}
} // namespace
} // namespace Media::AudioProcessing
