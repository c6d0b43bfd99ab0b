// The RTP audio client's playback callback while the capture path runs the
// echo canceller in Sync mode (the administrator's setting): the capture
// path holds the far-end mutex through each canceller block, so a playback
// callback that arrives meanwhile waits. Reported side by side with the
// same callback while capture is idle. Capture runs back to back on its
// own thread (the worst case: a block every ~100 us instead of every
// 10 ms). The module rebuild of the periodic reset is measured by the
// engine benchmark (bench/subm_libaec, BM_EngineBlockWithRebuild).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "audiodevs/AudioDeviceRef.h"
#include "audiodevs/AudioSystemGuard.h"
#include "formats/AudioFormat.h"
#include "metrics/Registry.h"
#include "net/PacketPipeManager.h"
#include "processing/AudioProcessorSettings.h"
#include "rtp/RtpAudioClient.h"

namespace
{
constexpr uint32_t kRate = 48000;
constexpr uint32_t kPeriod = kRate / 100;

struct Client
{
    explicit Client(uint32_t mode)
    {
        Media::AudioProcessing::AudioProcessorSettings aec;
        aec.EnableStatistics = false;
        aec.EnableEchoCanceller = true;
        client.SetAudioParams(50, 50, 2, aec, mode);
        client.SetPacketPipeManager(pipes);
        (void)client.SetPlaybackDevice({L"Null", media::AudioDeviceType::Playback, media::AudioDriverType::Emulation})
            .SetHandled();
        (void)client.SetCaptureDevice({L"Sinus", media::AudioDeviceType::Capture, media::AudioDriverType::Emulation})
            .SetHandled();
        Network::RtpIoInfo params;
        params.AudioFormat = media::AudioFormat(media::CodecType::PCM16Fixed, kRate, 1);
        params.FrameLengthMs = 10;
        // Through a pipe nobody reads: no traffic, the send path as it runs.
        params.UseTcp = true;
        params.sendTransport.PipeId = L"up";
        params.recvTransport.PipeId = L"down";
        (void)client.ResetRtp(params).SetHandled();
        // The benchmark plays the devices' part from here on.
        client.StopAudio();
        std::mt19937 random(7);
        std::normal_distribution<float> normal(0.0f, 0.1f);
        for (float& v : captured)
            v = normal(random);
    }

    media::AudioSystemGuardRef guard;
    metrics::Registry registry;
    std::shared_ptr<Network::PacketPipeManager> pipes = std::make_shared<Network::PacketPipeManager>();
    Media::RtpAudioClient client{registry};
    std::vector<float> captured = std::vector<float>(kPeriod);
    std::vector<float> capturing = std::vector<float>(kPeriod);
    std::vector<float> played = std::vector<float>(kPeriod);
};

// range(0): 1 = the capture path runs the canceller meanwhile, 0 = idle.
void BM_PlaybackCallback(benchmark::State& state)
{
    Client c(1);
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> blocks{0};
    std::thread capture;
    if (state.range(0) != 0)
        capture = std::thread([&] {
            while (!stop)
            {
                std::copy(c.captured.begin(), c.captured.end(), c.capturing.begin());
                c.client.OnCaptureData(reinterpret_cast<uint8_t*>(c.capturing.data()), sizeof(float) * kPeriod);
                ++blocks;
            }
        });
    double longest = 0, total = 0;
    uint64_t calls = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            c.client.OnPlaybackData(reinterpret_cast<uint8_t*>(c.played.data()), sizeof(float) * kPeriod));
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        longest = std::max(longest, us);
        total += us;
        ++calls;
    }
    stop = true;
    if (capture.joinable())
        capture.join();
    state.counters["longest_us"] = longest;
    state.counters["mean_us"] = calls ? total / static_cast<double>(calls) : 0;
    state.counters["capture_blocks"] = static_cast<double>(blocks.load());
}
BENCHMARK(BM_PlaybackCallback)->Arg(0)->Arg(1)->Iterations(20000)->UseRealTime();

// One capture block through the Sync canceller (far end present), for the
// cost that the playback callback may wait for.
void BM_CaptureBlockSync(benchmark::State& state)
{
    Client c(1);
    for (auto _ : state)
    {
        (void)c.client.OnPlaybackData(reinterpret_cast<uint8_t*>(c.played.data()), sizeof(float) * kPeriod);
        std::copy(c.captured.begin(), c.captured.end(), c.capturing.begin());
        c.client.OnCaptureData(reinterpret_cast<uint8_t*>(c.capturing.data()), sizeof(float) * kPeriod);
    }
}
BENCHMARK(BM_CaptureBlockSync)->Unit(benchmark::kMicrosecond);
} // namespace

