// The RTP audio chain in real time over UDP on 127.0.0.1: a capture thread
// sends 10 ms PCM blocks on its clock through an RTP sender, the stretch
// receiver puts them into a soxr stretch buffer (pull mode, target 40 ms),
// and a playback thread pulls 10 ms blocks on a clock that runs at the same
// rate or 200 ppm faster or slower. Clicks every half second in the sent
// signal are found again in what is played; their delay, less the buffer's
// target and one packet, is the latency the chain adds. Reported over the
// last third of the run (counters, in milliseconds), with its drift over
// that span ("slope_ms_per_min") and the pulls that found the buffer not
// running after the first third ("not_running"). A stall of either thread
// (a loaded machine) underflows the buffer, which restarts and then holds
// the backlog that the stalled side sends at once: the delay steps up and
// the rate control brings it back only slowly; the median shows the steady
// part.
//
// Runs for eleven minutes: run alone on a quiet machine, e.g.
//   subm_mediaprocgraph_bench --benchmark_filter=LoopbackLatency
// The runs 200 ppm off last five minutes each: after the start the rate
// control can still be bringing the delay back from an overshoot two minutes
// in, which reads as drift over a shorter run's last third. Under load the
// figures mean little even at real-time priority: the loopback's packets are
// processed in the kernel's soft-interrupt threads at normal priority.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "metrics/Registry.h"
#include "net/INetManager.h"
#include "net/NetManagerFactory.h"
#include "receiver/RtpStretchReceiver.h"
#include "senders/CreateRtpAudioSender.h"
#include "senders/RtpAudioSenderBase.h"
#include "senders/RtpSenderInfo.h"
#include "stretch_buf/SoxrStretchBuffer.h"

namespace
{
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kRate = 48000;
constexpr std::size_t kBlock = 480;
constexpr std::int32_t kTargetMs = 40;
constexpr std::size_t kClickEvery = kRate / 2;
constexpr float kClick = 0.9f;
constexpr float kThreshold = 0.3f;

int FreeUdpPort()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    (void)::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    (void)::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
}

struct Detection
{
    double seconds; // play time of the click, from the start
    double delayMs;
};

// Finds the clicks in the played samples: the largest sample of each run
// above the threshold, matched to the nearest sent click before it.
class ClickFinder
{
public:
    ClickFinder(double playRate) : m_playRate(playRate) {}

    void Add(const float* samples, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i, ++m_index)
        {
            const float v = std::fabs(samples[i]);
            if (m_inRun)
            {
                if (v > m_peak)
                    m_peak = v, m_peakIndex = m_index;
                if (m_index - m_runStart > 96)
                    Close();
            }
            else if (v > kThreshold)
            {
                m_inRun = true;
                m_runStart = m_peakIndex = m_index;
                m_peak = v;
            }
        }
    }

    std::vector<Detection> detections;

private:
    void Close()
    {
        m_inRun = false;
        const double playTime = static_cast<double>(m_peakIndex) / m_playRate;
        // The sent click played last: the one at or before the play time.
        const double sentTime =
            std::floor(playTime * kRate / kClickEvery) * static_cast<double>(kClickEvery) / kRate;
        detections.push_back({playTime, (playTime - sentTime) * 1000.0});
    }

    double m_playRate;
    std::uint64_t m_index = 0;
    bool m_inRun = false;
    std::uint64_t m_runStart = 0;
    std::uint64_t m_peakIndex = 0;
    float m_peak = 0;
};

// Args: playback clock offset in ppm (positive: faster), run time in s.
void BM_LoopbackLatency(benchmark::State& state)
{
    const double ppm = static_cast<double>(state.range(0));
    const double seconds = static_cast<double>(state.range(1));
    for (auto _ : state)
    {
        metrics::Registry registry;
        std::unique_ptr<Network::INetManager> manager(Network::CreateNetManager(L"LatencyBench", true, 1, false));
        const media::AudioFormat format(media::CodecType::PCM16Fixed, kRate, 1);
        const int port = FreeUdpPort();

        auto receiver = std::make_shared<Network::RtpStretchReceiver>(registry, metrics::Labels{}, L"Rx",
                                                                      manager.get());
        Network::RtpStretchReceiverParams params;
        params.AudioFormat = format;
        params.FrameLengthMs = 10;
        params.RecvDelay = kTargetMs;
        params.RecvDelayMax = 200;
        params.stretchBufferKind = 1;
        params.pullMode = true;
        params.SyncScheme = 2;
        params.ResamplerType = 7;
        params.name = L"Rx";
        params.queueSize = 2;
        params.Address1 = Network::SockAddr(L"127.0.0.1", port);
        if (!receiver->Init(params).IsOk())
        {
            state.SkipWithError("receiver did not start");
            return;
        }
        auto sender = Network::CreateRtpAudioSender(registry, {}, format, L"Tx", manager.get());
        Network::RtpSenderInfo info;
        info.AudioFormat = format;
        info.FrameLengthMs = 10;
        info.Address1 = Network::SockAddr(L"127.0.0.1", port);
        if (!sender->Init(info).IsOk())
        {
            state.SkipWithError("sender did not start");
            return;
        }

        const Clock::time_point start = Clock::now() + std::chrono::milliseconds(50);
        const double playRate = kRate * (1.0 + ppm * 1e-6);
        std::atomic<bool> stop{false};

        std::thread capture([&] {
            auto blockFormat = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, kRate, 1);
            media::AudioBufferHandle block = media::AudioBufferHandle::Allocate(blockFormat, kBlock);
            std::vector<float> samples(kBlock);
            for (std::uint64_t b = 0; !stop; ++b)
            {
                for (std::size_t i = 0; i < kBlock; ++i)
                    samples[i] = (b * kBlock + i) % kClickEvery == 0 ? kClick : 0.0f;
                // A block leaves when its last sample has been captured.
                std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(double(b + 1) * kBlock / kRate)));
                block->AssignFromFloat(samples.data(), kBlock, 1, false);
                sender->SendBuffer(*block);
            }
        });

        ClickFinder finder(playRate);
        int notRunning = 0;
        {
            auto blockFormat = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, kRate, 1);
            media::AudioBufferHandle block = media::AudioBufferHandle::Allocate(blockFormat, kBlock);
            std::vector<float> samples(kBlock);
            const auto pulls = static_cast<std::uint64_t>(seconds * playRate / kBlock);
            for (std::uint64_t p = 0; p < pulls; ++p)
            {
                // A block is pulled when the device starts to play it.
                std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double>(double(p) * kBlock / playRate)));
                receiver->PullAudio(*block);
                block->ReadToFloat(samples.data(), 1, false);
                finder.Add(samples.data(), kBlock);
                if (static_cast<double>(p) * kBlock / playRate > seconds / 3)
                {
                    auto* soxr = dynamic_cast<media::SoxrStretchBuffer*>(receiver->GetStretchBuffer().get());
                    notRunning += soxr && soxr->GetState() != media::SoxrStretchBuffer::kRunning ? 1 : 0;
                }
            }
        }
        stop = true;
        capture.join();
        sender->Deinit();
        receiver->Deinit();

        std::vector<Detection> tail;
        for (const Detection& d : finder.detections)
            if (d.seconds >= seconds * 2 / 3)
                tail.push_back(d);
        if (tail.size() < 4)
        {
            state.SkipWithError("too few clicks came through");
            return;
        }
        double sum = 0, lo = 1e9, hi = -1e9, st = 0, sd = 0, stt = 0, std2 = 0;
        for (const Detection& d : tail)
        {
            sum += d.delayMs;
            lo = std::min(lo, d.delayMs);
            hi = std::max(hi, d.delayMs);
            st += d.seconds;
            sd += d.delayMs;
            stt += d.seconds * d.seconds;
            std2 += d.seconds * d.delayMs;
        }
        const double n = static_cast<double>(tail.size());
        const double slope = (n * std2 - st * sd) / (n * stt - st * st); // ms per s
        const double overhead = kTargetMs + 1000.0 * kBlock / kRate;
        std::vector<double> delays;
        for (const Detection& d : tail)
            delays.push_back(d.delayMs);
        std::nth_element(delays.begin(), delays.begin() + static_cast<std::ptrdiff_t>(delays.size() / 2), delays.end());
        state.counters["added_ms_median"] = delays[delays.size() / 2] - overhead;
        state.counters["delay_ms"] = sum / n;
        state.counters["added_ms_mean"] = sum / n - overhead;
        state.counters["added_ms_min"] = lo - overhead;
        state.counters["added_ms_max"] = hi - overhead;
        state.counters["slope_ms_per_min"] = slope * 60.0;
        state.counters["clicks"] = n;
        state.counters["not_running"] = notRunning;
    }
}

BENCHMARK(BM_LoopbackLatency)
    ->Args({0, 60})
    ->Args({200, 300})
    ->Args({-200, 300})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
} // namespace
