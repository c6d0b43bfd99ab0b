/*
 * Tests the processors that sit between a capture path and an engine and collect pushed audio into
 * 10 ms blocks. PushAudio may take less than it is offered, so the helpers call it again with the
 * remainder until a piece is used up. The output comes one block after the capture, both when the
 * engine runs inside the push (Sync) and when it runs on a background worker (Async). The
 * asynchronous tests also cover a worker that never starts and a Configure call on one thread
 * while another one pushes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "buffers/AudioBuffer.h"
#include "buffers/AudioBufferHandle.h"
#include "events/BackgroundWorker.h"
#include "processing/AudioProcessingEnums.h"
#include "processing/AudioProcessorFactory.h"
#include "stats/DurationStatistic.h"

namespace Media::AudioProcessing
{
namespace
{
constexpr uint32_t kProcessorRate = 48000;
// 48 samples per channel and millisecond. Pushes count in milliseconds while buffers are indexed
// in samples, so a block of 10 ms is 480 samples.
constexpr size_t kPerMs = kProcessorRate / 1000;

AudioProcessorSettings Settings(AudioProcessingMode mode, AudioProcessorEngineKind kind, uint32_t channels = 1)
{
    AudioProcessorSettings s;
    s.Name = L"Proc";
    s.CaptureFormat = media::AudioFormat(media::CodecType::PCM32FloatP, kProcessorRate, channels);
    s.RenderFormat = media::AudioFormat(media::CodecType::PCM32FloatP, kProcessorRate, 1);
    s.OutputFormat = media::AudioFormat(media::CodecType::PCM32FloatP, kProcessorRate, 1);
    s.Mode = static_cast<uint32_t>(mode);
    s.EngineKind = static_cast<uint32_t>(kind);
    s.EnableStatistics = false;
    return s;
}

// Pushes `ms` of a mono ramp (value = sample index) in pieces of `pieceMs`;
// returns the output and records how much each call took.
std::vector<float> PushRamp(IAudioProcessor& p, uint32_t ms, uint32_t pieceMs, std::vector<uint32_t>* taken = nullptr)
{
    std::vector<float> in(ms * kPerMs), far(ms * kPerMs, 0.f), out(ms * kPerMs, -1.f);
    // The values run from 0.001 to 1.0 and repeat after 1000 samples. They are never 0 or -1, so a
    // sample cannot be confused with the silent first block or with the marker in `out`.
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<float>(i % 1000) / 1000.f + 0.001f;
    uint32_t done = 0;
    while (done < ms)
    {
        uint32_t piece = std::min(pieceMs, ms - done);
        while (piece > 0)
        {
            const float* c[1] = {&in[done * kPerMs]};
            const float* r[1] = {&far[done * kPerMs]};
            float* o[1] = {&out[done * kPerMs]};
            // Returns the milliseconds taken, which can be less than `piece`. With pieces of 7 ms
            // the first call takes 7, the second is offered 7 and takes the 3 that complete the
            // block, and the third takes the other 4.
            const uint32_t t = p.PushAudio(c, 1, r, 1, o, 1, piece);
            if (taken)
                taken->push_back(t);
            // Without this exit a processor that takes nothing would keep the loop running
            // forever. The rest of the output then keeps the marker -1.
            if (t == 0)
                return out;
            done += t;
            piece -= t;
        }
    }
    return out;
}

TEST(AudioProcessorSync, APushTakesAtMostTheRestOfTheBlock)
{
    auto p = CreateAudioProcessor(Settings(AudioProcessingMode::Sync, AudioProcessorEngineKind::None));
    std::vector<uint32_t> taken;
    (void)PushRamp(*p, 25, 25, &taken);
    // The 25 ms fill two blocks and leave the third at 5 ms. The processor keeps that position
    // between calls, which is why the next 10 ms are split into 5 and 5.
    EXPECT_EQ(taken, (std::vector<uint32_t>{10, 10, 5}));
    taken.clear();
    (void)PushRamp(*p, 10, 10, &taken); // the block is at 5 ms
    EXPECT_EQ(taken, (std::vector<uint32_t>{5, 5}));
}

TEST(AudioProcessors, WithoutEngineTheOutputIsTheCaptureOneBlockLater)
{
    for (auto mode : {AudioProcessingMode::Sync, AudioProcessingMode::Async})
        for (auto kind : {AudioProcessorEngineKind::None, AudioProcessorEngineKind::Bypass})
        {
            auto p = CreateAudioProcessor(Settings(mode, kind));
            // The statistic depends on the engine kind here: it is null for None and Bypass, but
            // present for WebRTC3 in a later test, although Settings turns EnableStatistics off
            // for both.
            EXPECT_EQ(p->GetProcessingStatistic(), nullptr);
            const auto out = PushRamp(*p, 100, 7);
            std::vector<float> in(100 * kPerMs);
            for (size_t i = 0; i < in.size(); ++i)
                in[i] = static_cast<float>(i % 1000) / 1000.f + 0.001f;
            const size_t lag = 10 * kPerMs;
            for (size_t i = 0; i < lag; ++i)
                ASSERT_EQ(out[i], 0.f) << i;
            // Exact equality is intended, as the samples are only copied on this path. Pieces of 7
            // ms do not line up with the blocks, so an error at a block border would shift or
            // damage the samples.
            for (size_t i = lag; i < out.size(); ++i)
                ASSERT_EQ(out[i], in[i - lag]) << static_cast<int>(mode) << " " << i;
        }
}

TEST(AudioProcessorSync, MonoOutputOfStereoCaptureIsTheMixWithoutEngine)
{
    auto p = CreateAudioProcessor(Settings(AudioProcessingMode::Sync, AudioProcessorEngineKind::None, 2));
    std::vector<float> a(20 * kPerMs, 0.2f), b(20 * kPerMs, 0.6f), far(20 * kPerMs, 0.f), out(20 * kPerMs, -1.f);
    for (uint32_t ms = 0; ms < 20; ms += 10)
    {
        const float* c[2] = {&a[ms * kPerMs], &b[ms * kPerMs]};
        const float* r[1] = {&far[ms * kPerMs]};
        float* o[1] = {&out[ms * kPerMs]};
        ASSERT_EQ(p->PushAudio(c, 2, r, 1, o, 1, 10), 10u);
    }
    // Sample 483 lies in the second block, the first one that carries captured audio. The mix is
    // the average (0.2 + 0.6) / 2 = 0.4.
    EXPECT_FLOAT_EQ(out[10 * kPerMs + 3], 0.4f);
}

TEST(AudioProcessorSync, WebRtcEngineProcessesEveryBlock)
{
    AudioProcessorSettings s = Settings(AudioProcessingMode::Sync, AudioProcessorEngineKind::WebRTC3);
    auto p = CreateAudioProcessor(s);
    ASSERT_NE(p->GetProcessingStatistic(), nullptr);
    const auto out = PushRamp(*p, 200, 10);
    // Processed output (not the marker) from the second block on.
    for (size_t i = 10 * kPerMs; i < out.size(); ++i)
        ASSERT_NE(out[i], -1.f) << i;
    s.DelayMs = 50;
    EXPECT_TRUE(p->Configure(s).IsOk());
    EXPECT_EQ(p->GetSettings().DelayMs, 50u);
}

// Finds the delay between two signals as the shift with the largest correlation sum. The sum
// starts one second in, which skips the start-up phase, so both signals must be longer than that
// and `in` at least as long as `out`. On equal sums the smaller shift wins, and 0 is also the
// result when no sum is positive.
size_t BestLag(const std::vector<float>& in, const std::vector<float>& out, size_t maxLag)
{
    size_t bestLag = 0;
    double best = 0;
    for (size_t lag = 0; lag <= maxLag; ++lag)
    {
        double sum = 0;
        for (size_t i = kProcessorRate; i + lag < out.size(); ++i)
            sum += static_cast<double>(in[i]) * out[i + lag];
        if (sum > best)
        {
            best = sum;
            bestLag = lag;
        }
    }
    return bestLag;
}

// The processor adds exactly one block to whatever the module itself delays
// (its band-splitting filters and framing).
TEST(AudioProcessorSync, WebRtcPathAddsExactlyOneBlockToTheModule)
{
    const AudioProcessorSettings settings = Settings(AudioProcessingMode::Sync, AudioProcessorEngineKind::WebRTC3);
    const uint32_t ms = 2000;
    std::vector<float> in(ms * kPerMs), far(ms * kPerMs, 0.f), viaProcessor(ms * kPerMs, 0.f),
        viaEngine(ms * kPerMs, 0.f);
    // Noise from a fixed integer sequence, the same on each run; the unsigned overflow is well
    // defined. The upper 24 bits scale to [0, 1) and then to [-0.1, 0.1). A periodic signal would
    // correlate at several shifts and make BestLag ambiguous.
    uint32_t state = 12345;
    for (auto& v : in)
    {
        state = state * 1664525u + 1013904223u;
        v = (static_cast<float>(state >> 8) / 16777216.f - 0.5f) * 0.2f;
    }
    auto processor = CreateAudioProcessor(settings);
    auto engine = CreateAudioProcessorEngine(settings.EngineKind, settings);
    for (uint32_t at = 0; at < ms; at += 10)
    {
        const float* c[1] = {&in[at * kPerMs]};
        const float* r[1] = {&far[at * kPerMs]};
        float* o[1] = {&viaProcessor[at * kPerMs]};
        ASSERT_EQ(processor->PushAudio(c, 1, r, 1, o, 1, 10), 10u);
        float* e[1] = {&viaEngine[at * kPerMs]};
        engine->Process(c, 1, r, 1, e, 1);
    }
    const size_t moduleLag = BestLag(in, viaEngine, 3 * 10 * kPerMs);
    // The engine alone is searched up to three blocks and the processor up to four, so the extra
    // 480 samples still fit into the range when the module's own delay is at its limit.
    EXPECT_EQ(BestLag(in, viaProcessor, 4 * 10 * kPerMs), moduleLag + 10 * kPerMs);
    RecordProperty("module_delay_samples", static_cast<int>(moduleLag));
}

TEST(AudioProcessorAsync, RunsTheEngineOnTheWorkerAndStops)
{
    auto worker = std::make_shared<os::BackgroundWorker>(L"Test.AsyncAudioProcessor");
    worker->Start(1);
    AudioProcessorSettings s = Settings(AudioProcessingMode::Async, AudioProcessorEngineKind::WebRTC3);
    s.Worker = worker;
    s.SkipWhenBusy = false; // every block waits for its predecessor: all are processed
    auto p = CreateAudioProcessor(s);
    ASSERT_TRUE(p->Configure(s).IsOk());
    // The first block comes out silent but is written as well, so all 300 * 48 = 14400 samples
    // must have lost the marker. The processor is stopped before its worker, while jobs can still
    // finish.
    const auto out = PushRamp(*p, 300, 10);
    p->Stop();
    size_t written = 0;
    for (float v : out)
        written += v != -1.f;
    EXPECT_EQ(written, out.size());
    worker->Stop();
}

TEST(AudioProcessorAsync, AStoppedWorkerDoesNotHoldTheCapturePath)
{
    auto worker = std::make_shared<os::BackgroundWorker>(L"Test.NotStarted");
    AudioProcessorSettings s = Settings(AudioProcessingMode::Async, AudioProcessorEngineKind::WebRTC3);
    s.Worker = worker;
    s.SkipWhenBusy = false;
    auto p = CreateAudioProcessor(s);
    const auto out = PushRamp(*p, 50, 10); // would wait for a job that never runs
    // The first captured sample is 0.001 and appears at index 480. That the push returns at all is
    // the main point, since SkipWhenBusy = false makes a block wait for the one before it.
    EXPECT_FLOAT_EQ(out[10 * kPerMs], 0.001f); // passed through one block later
}

TEST(AudioProcessorAsync, ConfigureWhileCaptureRunsChangesFormatsSafely)
{
    auto worker = std::make_shared<os::BackgroundWorker>(L"Test.AsyncReconfigure");
    worker->Start(1);
    AudioProcessorSettings mono = Settings(AudioProcessingMode::Async, AudioProcessorEngineKind::WebRTC3);
    mono.Worker = worker;
    AudioProcessorSettings stereo = mono;
    stereo.CaptureFormat.SetNumChans(2);
    auto p = CreateAudioProcessor(mono);

    std::atomic<bool> stop{false};
    std::atomic<uint32_t> pushes{0};
    // The thread uses p, stop and pushes by reference, so it is joined before the processor is
    // stopped and before any of them goes out of scope.
    std::thread capture([&] {
        // Two planes in, one out: valid for either capture layout.
        std::vector<float> a(10 * kPerMs, 0.1f), b(10 * kPerMs, 0.1f), far(10 * kPerMs, 0.f), out(10 * kPerMs);
        const float* c[2] = {a.data(), b.data()};
        const float* r[1] = {far.data()};
        float* o[1] = {out.data()};
        while (!stop)
        {
            (void)p->PushAudio(c, 2, r, 1, o, 1, 10);
            ++pushes;
        }
    });
    for (int i = 0; i < 20; ++i)
    {
        const uint32_t before = pushes.load();
        // The processor starts in mono and the first round sets stereo, so each of the 20 calls
        // really changes the capture layout. Waiting for three pushes per round gives the 60
        // expected at the end.
        EXPECT_TRUE(p->Configure(i % 2 ? mono : stereo).IsOk());
        // Let the capture path run through the new sets before the next change.
        while (pushes.load() < before + 3)
            std::this_thread::yield();
    }
    stop = true;
    capture.join();
    p->Stop();
    worker->Stop();
    EXPECT_GE(pushes.load(), 60u);
}
} // namespace
} // namespace Media::AudioProcessing

namespace Media::AudioProcessing
{
namespace
{
// Interleaved stereo buffers through the audio-buffer overload, in place
// (capture and output one buffer, as the RTP client uses it), in pieces of
// 7 ms: each call reads and writes at the buffers' positions, the output
// is the capture one block later, per channel.
TEST(AudioProcessors, AudioBufferPushesWorkInPlaceOnInterleavedBuffers)
{
    for (auto mode : {AudioProcessingMode::Sync, AudioProcessingMode::Async})
    {
        AudioProcessorSettings s = Settings(mode, AudioProcessorEngineKind::None, 2);
        s.RenderFormat = media::AudioFormat(media::CodecType::PCM32Float, kProcessorRate, 2);
        s.OutputFormat = media::AudioFormat(media::CodecType::PCM32Float, kProcessorRate, 2);
        auto p = CreateAudioProcessor(s);
        auto format = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, kProcessorRate, 2);
        const size_t frames = 100 * kPerMs;
        std::vector<float> in(frames * 2);
        for (size_t i = 0; i < frames; ++i)
        {
            in[2 * i] = static_cast<float>(i % 1000) / 1000.f + 0.001f;
            // The right channel is the negated left one, so swapped channels change the sign and
            // mixed ones cancel to zero.
            in[2 * i + 1] = -in[2 * i];
        }
        media::AudioBufferHandle block = media::AudioBufferHandle::Allocate(format, frames);
        block->AssignFromFloat(in.data(), frames, 2, false);
        media::AudioBufferHandle far = media::AudioBufferHandle::Allocate(format, frames);
        far->ZeroRange(0, static_cast<int64_t>(frames));
        block->SetPosition(0);
        far->SetPosition(0);
        uint32_t done = 0;
        std::vector<uint32_t> taken;
        while (done < 100)
        {
            uint32_t piece = std::min(7u, 100 - done);
            while (piece > 0)
            {
                // The same buffer is passed as capture and as output, yet its position must
                // advance once per call, by t milliseconds, and not twice.
                const uint32_t t = p->PushAudio(*block, *far, *block, piece);
                ASSERT_GT(t, 0u);
                taken.push_back(t);
                done += t;
                piece -= t;
            }
            EXPECT_EQ(block->GetPosition().Get(), static_cast<int64_t>(done * kPerMs));
            EXPECT_EQ(far->GetPosition().Get(), static_cast<int64_t>(done * kPerMs));
        }
        EXPECT_EQ(taken[0], 7u);
        EXPECT_EQ(taken[1], 3u); // the rest of the first block
        std::vector<float> out(frames * 2);
        block->ReadToFloat(out.data(), 2, false);
        // The lag counts frames, and the data is interleaved stereo, so one block is 480 * 2 = 960
        // floats.
        const size_t lag = 10 * kPerMs;
        for (size_t i = 0; i < lag * 2; ++i)
            ASSERT_EQ(out[i], 0.f) << i;
        for (size_t i = lag * 2; i < out.size(); ++i)
            ASSERT_EQ(out[i], in[i - lag * 2]) << static_cast<int>(mode) << " " << i;
    }
}
} // namespace
} // namespace Media::AudioProcessing
