// The Platform capture and playback devices against ALSA called directly,
// both on the null device of one configuration with the same format and
// period: the device's thread, its waits on the stream and the callback
// should add little to the plain snd_pcm_readi / snd_pcm_writei loop.
//
// Each iteration moves 20000 periods of 256 frames, 16-bit stereo at 48 kHz.
// The null device never blocks, so both sides run as fast as ALSA lets
// them. The time of an iteration is the CPU time the whole process spent
// on it: the devices work on their own thread while the benchmark's thread
// sleeps, and on a shared machine wall time mostly measures the other
// processes.

#include <benchmark/benchmark.h>

#include <time.h>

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

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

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
    {
        const double start = ProcessCpuSeconds();
        for (int i = 0; i < kPeriodsPerIteration; ++i)
            if (snd_pcm_readi(pcm, block.data(), kPeriod) == kPeriod)
                consumer(reinterpret_cast<uint8_t*>(block.data()), sizeof(int16_t) * block.size());
        state.SetIterationTime(ProcessCpuSeconds() - start);
    }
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
    {
        const double start = ProcessCpuSeconds();
        for (int i = 0; i < kPeriodsPerIteration; ++i)
        {
            source(reinterpret_cast<uint8_t*>(block.data()), sizeof(int16_t) * block.size());
            benchmark::DoNotOptimize(snd_pcm_writei(pcm, block.data(), kPeriod));
        }
        state.SetIterationTime(ProcessCpuSeconds() - start);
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
// from the device's thread. Only the device's thread counts, so a count
// costs what the direct loops' counting costs: a plain increment and a
// compare, no locked read-modify-write.
struct PeriodCounter
{
    static constexpr int64_t kNoGoal = INT64_MAX;

    // On the device's thread only.
    void Add()
    {
        const int64_t seen = count.load(std::memory_order_relaxed) + 1;
        count.store(seen, std::memory_order_relaxed);
        if (seen >= goal.load(std::memory_order_relaxed))
        {
            std::lock_guard<std::mutex> lock(mutex);
            goal.store(kNoGoal, std::memory_order_relaxed);
            done = true;
            condition.notify_one();
        }
    }
    void WaitFor(int64_t periods)
    {
        std::unique_lock<std::mutex> lock(mutex);
        done = false;
        goal.store(count.load(std::memory_order_relaxed) + periods, std::memory_order_relaxed);
        condition.wait(lock, [this] { return done; });
    }
    alignas(64) std::atomic<int64_t> count{0};
    alignas(64) std::atomic<int64_t> goal{kNoGoal};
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
    {
        const double start = ProcessCpuSeconds();
        counter.WaitFor(kPeriodsPerIteration);
        state.SetIterationTime(ProcessCpuSeconds() - start);
    }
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
    {
        const double start = ProcessCpuSeconds();
        counter.WaitFor(kPeriodsPerIteration);
        state.SetIterationTime(ProcessCpuSeconds() - start);
    }
    device.Deinit();
    state.SetItemsProcessed(state.iterations() * kPeriodsPerIteration);
}
} // namespace

BENCHMARK(BM_DirectReadi)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_CaptureDevice)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_DirectWritei)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_PlaybackDevice)->Unit(benchmark::kMicrosecond)->UseManualTime();
