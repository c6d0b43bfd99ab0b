// The Platform capture and playback devices against ALSA called directly,
// both on the null device of one configuration with the same format and
// period: the device's thread, its waits on the stream and the callback
// should add little to the plain snd_pcm_readi / snd_pcm_writei loop.
//
// Each iteration moves 20000 periods of 256 frames, 16-bit stereo at 48 kHz.
// The null device never blocks, so both sides run as fast as ALSA lets
// them; the devices' figures are wall time (their work runs on their own
// thread).

#include <benchmark/benchmark.h>

#include <alsa/asoundlib.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audiodevs/winmm/AlsaWaveAudio.h"
#include "audiodevs/winmm/AudioCaptureDeviceWinmm.h"
#include "audiodevs/winmm/AudioPlaybackDeviceWinmm.h"
#include "audiodevs/winmm/WaveAudio.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"

namespace
{
constexpr uint32_t kPeriod = 256;
constexpr uint32_t kPeriods = 4;
constexpr uint32_t kChannels = 2;
constexpr int kPeriodsPerIteration = 20000;
const char* const kConfig = "pcm.nul { type null }\n";

snd_pcm_t* OpenDirect(snd_pcm_stream_t stream, snd_config_t* config)
{
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open_lconf(&pcm, "nul", stream, 0, config) < 0)
        return nullptr;
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, kChannels, 48000, 0,
                           kPeriods * kPeriod * 1000000ull / 48000) < 0)
    {
        snd_pcm_close(pcm);
        return nullptr;
    }
    return pcm;
}

snd_config_t* LoadConfig()
{
    snd_config_t* config = nullptr;
    snd_input_t* input = nullptr;
    snd_config_top(&config);
    snd_input_buffer_open(&input, kConfig, -1);
    snd_config_load(config, input);
    snd_input_close(input);
    return config;
}

void BM_DirectReadi(benchmark::State& state)
{
    snd_config_t* config = LoadConfig();
    snd_pcm_t* pcm = OpenDirect(SND_PCM_STREAM_CAPTURE, config);
    if (pcm == nullptr)
    {
        state.SkipWithError("cannot open the null device");
        return;
    }
    std::vector<int16_t> block(kPeriod * kChannels);
    // The same consumer as the device's: one call per period.
    int64_t periods = 0;
    const std::function<void(uint8_t*, uint64_t)> consumer = [&](uint8_t* data, uint64_t) {
        benchmark::DoNotOptimize(data);
        ++periods;
    };
    snd_pcm_start(pcm);
    for (auto _ : state)
        for (int i = 0; i < kPeriodsPerIteration; ++i)
            if (snd_pcm_readi(pcm, block.data(), kPeriod) == kPeriod)
                consumer(reinterpret_cast<uint8_t*>(block.data()), sizeof(int16_t) * block.size());
    snd_pcm_close(pcm);
    snd_config_delete(config);
    state.SetItemsProcessed(state.iterations() * kPeriodsPerIteration);
}

void BM_DirectWritei(benchmark::State& state)
{
    snd_config_t* config = LoadConfig();
    snd_pcm_t* pcm = OpenDirect(SND_PCM_STREAM_PLAYBACK, config);
    if (pcm == nullptr)
    {
        state.SkipWithError("cannot open the null device");
        return;
    }
    std::vector<int16_t> block(kPeriod * kChannels, 1);
    int64_t periods = 0;
    const std::function<uint64_t(uint8_t*, uint64_t)> source = [&](uint8_t* data, uint64_t size) {
        benchmark::DoNotOptimize(data);
        ++periods;
        return size;
    };
    for (auto _ : state)
        for (int i = 0; i < kPeriodsPerIteration; ++i)
        {
            source(reinterpret_cast<uint8_t*>(block.data()), sizeof(int16_t) * block.size());
            benchmark::DoNotOptimize(snd_pcm_writei(pcm, block.data(), kPeriod));
        }
    snd_pcm_close(pcm);
    snd_config_delete(config);
    state.SetItemsProcessed(state.iterations() * kPeriodsPerIteration);
}

media::AudioDeviceInitSettings Settings()
{
    media::AudioDeviceInitSettings settings;
    settings.Name = L"nul";
    settings.Format = media::AudioFormat(media::CodecType::PCM16Fixed, 48000, kChannels);
    settings.BufferSizeSamples = kPeriods * kPeriod;
    settings.PeriodReqSizeSamples = kPeriod;
    settings.RealtimePriority = false;
    return settings;
}

// Counts periods and wakes the benchmark thread when an iteration's worth
// has passed; the benchmark thread sleeps meanwhile, so it takes no time
// from the device's thread.
struct PeriodCounter
{
    void Add()
    {
        if (count.fetch_add(1, std::memory_order_relaxed) + 1 == target.load(std::memory_order_relaxed))
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
            condition.notify_one();
        }
    }
    void WaitFor(int64_t periods)
    {
        std::unique_lock<std::mutex> lock(mutex);
        done = false;
        target.store(-1);
        count.store(0);
        target.store(periods);
        condition.wait(lock, [this] { return done; });
    }
    alignas(64) std::atomic<int64_t> count{0};
    alignas(64) std::atomic<int64_t> target{-1};
    std::mutex mutex;
    std::condition_variable condition;
    bool done = false;
};

struct ScopedLayer
{
    ScopedLayer()
    {
        std::wstring error;
        previous = media::SetWaveAudio(media::CreateAlsaWaveAudio(kConfig, error));
    }
    ~ScopedLayer() { media::SetWaveAudio(previous); }
    std::shared_ptr<media::IWaveAudio> previous;
};

void BM_CaptureDevice(benchmark::State& state)
{
    ScopedLayer layer;
    PeriodCounter counter;
    media::AudioCaptureDeviceWinmm device;
    device.SetDataCallback([&](uint8_t* data, uint64_t) {
        benchmark::DoNotOptimize(data);
        counter.Add();
    });
    if (!device.Init(Settings()).IsOk() || !device.Start().IsOk())
    {
        state.SkipWithError("cannot run the device");
        return;
    }
    for (auto _ : state)
        counter.WaitFor(kPeriodsPerIteration);
    device.Deinit();
    state.SetItemsProcessed(state.iterations() * kPeriodsPerIteration);
}

void BM_PlaybackDevice(benchmark::State& state)
{
    ScopedLayer layer;
    PeriodCounter counter;
    media::AudioPlaybackDeviceWinmm device;
    device.SetDataCallback([&](uint8_t* data, uint64_t size) {
        benchmark::DoNotOptimize(data);
        counter.Add();
        return size;
    });
    if (!device.Init(Settings()).IsOk() || !device.Start().IsOk())
    {
        state.SkipWithError("cannot run the device");
        return;
    }
    for (auto _ : state)
        counter.WaitFor(kPeriodsPerIteration);
    device.Deinit();
    state.SetItemsProcessed(state.iterations() * kPeriodsPerIteration);
}
} // namespace

BENCHMARK(BM_DirectReadi)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CaptureDevice)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DirectWritei)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_PlaybackDevice)->Unit(benchmark::kMicrosecond)->UseRealTime();
