// The RTP audio path end to end in simulated time: a sine (with a slow
// envelope, so that the delay can be measured) is sent by an RTP sender
// into an audio pipe, crosses a seeded impairment relay (jitter, loss,
// neighbour swaps, duplicates, one sequence jump) into the receiver's pipe,
// and is pulled out of the receiver's stretch buffer on a playback clock
// that may run faster or slower than the capture clock. Nothing waits for
// real time: both clocks are steps of a loop.
//
// In the UDP case the relay sends what is due to the receiver's socket on
// 127.0.0.1 and waits (bounded) until the receiver's socket thread has
// counted every datagram in before the playback clock moves on; the
// receiver then sees the same packets in the same order as over the pipe,
// however loaded the machine is.

#include "receiver/RtpStretchReceiver.h"
#include "senders/CreateRtpAudioSender.h"
#include "senders/RtpAudioSenderBase.h"
#include "senders/RtpSenderInfo.h"
#include "stretch_buf/SoxrStretchBuffer.h"

#include "LoopbackPort.h"
#include "MetricsSnapshot.h"
#include "WaitFor.h"
#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "metrics/Registry.h"
#include "net/INetManager.h"
#include "net/IPacketPipeReceiver.h"
#include "net/NetManagerFactory.h"
#include "net/Packet.h"
#include "net/PacketPipe.h"
#include "net/PacketPipeManager.h"
#include "rtp/RtpHeader.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace Network;

constexpr std::uint32_t kRate = 48000;
constexpr std::size_t kBlock = 480;
constexpr double kTone = 997.0;
constexpr int kTargetMs = 80;
constexpr double kPi = 3.14159265358979323846;

// The tone's envelope changes fast enough (5.3 Hz) to tell delays apart
// and never repeats within the delays that occur.
double Envelope(double t)
{
    return 0.35 * (1.0 + 0.4 * std::sin(2 * kPi * 0.7 * t) + 0.4 * std::sin(2 * kPi * 5.3 * t));
}

double Signal(double t)
{
    return Envelope(t) * std::sin(2 * kPi * kTone * t);
}

// Holds each packet until its delivery time, then pushes it into the
// receiver's pipe.
class ImpairmentRelay : public IPacketPipeReceiver
{
public:
    ImpairmentRelay(unsigned seed, double jitterS, std::uint64_t jumpAt)
        : m_random(seed), m_jitter(jitterS), m_jumpAt(jumpAt)
    {
    }
    virtual ~ImpairmentRelay() = default;

    double now = 0.0;

    void OnPipePacket(std::unique_ptr<Packet>& packet) override
    {
        ++m_count;
        if (m_count >= m_jumpAt)
        {
            RtpHeader header(packet->GetData());
            header.SetSequenceNumber(static_cast<std::uint16_t>(header.GetSequenceNumber() + 1000));
        }
        if (Uniform() < 0.02)
        {
            packet.reset(); // lost
            return;
        }
        const double due = now + Uniform() * m_jitter;
        if (Uniform() < 0.01)
            m_held.push_back({due + Uniform() * 0.005, m_order++, std::make_unique<Packet>(*packet)});
        m_held.push_back({due, m_order++, std::move(packet)});
        if (m_held.size() >= 2 && Uniform() < 0.01)
            std::swap(m_held[m_held.size() - 1].due, m_held[m_held.size() - 2].due);
    }

    // Hands every packet due by `until` to `deliver`, in order of delivery
    // time; returns how many.
    std::size_t Deliver(double until, const std::function<void(std::unique_ptr<Packet>&)>& deliver)
    {
        std::stable_sort(m_held.begin(), m_held.end(),
                         [](const Held& a, const Held& b) { return a.due < b.due || (a.due == b.due && a.order < b.order); });
        std::size_t count = 0;
        while (!m_held.empty() && m_held.front().due <= until)
        {
            std::unique_ptr<Packet> packet = std::move(m_held.front().packet);
            m_held.pop_front();
            deliver(packet);
            ++count;
        }
        return count;
    }

private:
    struct Held
    {
        double due;
        std::uint64_t order;
        std::unique_ptr<Packet> packet;
    };
    double Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random); }

    std::mt19937 m_random;
    double m_jitter;
    std::uint64_t m_jumpAt;
    std::uint64_t m_count = 0;
    std::uint64_t m_order = 0;
    std::deque<Held> m_held;
};

enum class Codec
{
    Opus,
    Pcm,
    CompressedPcm,
};

struct Case
{
    const char* name;
    Codec codec;
    std::uint32_t channels;
    std::int32_t kind; // 1 soxr, 2 bypass, 3 channels
    bool pullMode;
    std::int32_t syncScheme; // 2 PtpOff, 6 PtpOn
    double ppm;              // playback clock faster by this much
    double seconds;
    double settledFrom;
    bool udp = false; // relay to receiver over UDP on 127.0.0.1 instead of the pipe
};

// The relay's way out over UDP: a socket of the test's own, sending to the
// receiver's port on 127.0.0.1.
class UdpOut
{
public:
    explicit UdpOut(int port) : m_fd(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        m_to.sin_family = AF_INET;
        m_to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_to.sin_port = htons(static_cast<std::uint16_t>(port));
    }
    ~UdpOut() { ::close(m_fd); }
    UdpOut(const UdpOut&) = delete;
    UdpOut& operator=(const UdpOut&) = delete;

    bool Send(const Packet& packet)
    {
        return ::sendto(m_fd, packet.GetData(), packet.GetSize(), 0, reinterpret_cast<const sockaddr*>(&m_to),
                        sizeof m_to) == static_cast<ssize_t>(packet.GetSize());
    }

private:
    int m_fd;
    sockaddr_in m_to{};
};

media::AudioFormat FormatOf(const Case& c)
{
    switch (c.codec)
    {
    case Codec::Opus:
        return media::AudioFormat(media::CodecType::OPUS, kRate, c.channels,
                                  std::make_shared<media::OpusAudioCodecParameters>());
    case Codec::CompressedPcm:
    {
        auto params = std::make_shared<media::CompressedPcmAudioCodecParameters>();
        params->FrameLengthMs = 10;
        params->PcmCodecType = media::CodecType::PCM16Fixed;
        return media::AudioFormat(media::CodecType::CompressedPCM, kRate, c.channels, params);
    }
    case Codec::Pcm:
        break;
    }
    return media::AudioFormat(media::CodecType::PCM16Fixed, kRate, c.channels);
}

struct Outcome
{
    int notRunningPulls = 0;  // soxr: pulls after settling with the buffer not running
    int failedPulls = 0;      // bypass: pulls that found too little
    double meanFillMs = 0.0;  // over the last minute (or the settled part)
    std::vector<float> tail;  // channel 0 of the settled output, at most 30 s
    std::vector<double> tailTimes;
};

Outcome RunLoop(const Case& c)
{
    Outcome outcome;
    metrics::Registry registry;
    PacketPipeManager pipes;
    const media::AudioFormat format = FormatOf(c);
    std::unique_ptr<INetManager> net;
    std::unique_ptr<UdpOut> udpOut;
    if (c.udp)
        net.reset(CreateNetManager(L"LoopbackTest", true, 1, false));

    auto receiver = std::make_shared<RtpStretchReceiver>(registry, metrics::Labels{}, L"Rx", net.get());
    RtpStretchReceiverParams params;
    params.AudioFormat = format;
    params.FrameLengthMs = 10;
    params.RecvDelay = kTargetMs;
    params.RecvDelayMax = 200;
    params.stretchBufferKind = c.kind;
    params.pullMode = c.pullMode;
    params.SyncScheme = c.syncScheme;
    params.ResamplerType = 7;
    params.name = L"Rx";
    params.queueSize = 2; // as the transceiver sets it
    if (c.udp)
    {
        const int port = mediatest::FreeUdpPort();
        params.Address1 = SockAddr(L"127.0.0.1", port);
        udpOut = std::make_unique<UdpOut>(port);
    }
    else
        params.SetTcp(&pipes, L"B");
    EXPECT_TRUE(receiver->Init(params).IsOk());

    auto sender = CreateRtpAudioSender(registry, {}, format, L"Tx", nullptr);
    RtpSenderInfo info;
    info.AudioFormat = format;
    info.FrameLengthMs = 10;
    info.SetTcp(&pipes, L"A");
    EXPECT_TRUE(sender->Init(info).IsOk());

    const std::uint64_t jumpAt = static_cast<std::uint64_t>(c.settledFrom / 3 * 100);
    // A lost packet holds the queue until the window overflows (three
    // packets, 30 ms with a window of 2; two losses close together up to
    // 50 ms); that, the jitter and the offset that drift leaves (12 ms)
    // stay within the target.
    // The jitter stays at one packet interval: beyond it packets overtake
    // one another, and the window of 2 cannot carry that. A loss followed
    // within a few packets by another loss or an overtake puts a packet more
    // than twice the window ahead, a stream reset that refills the buffer
    // (20 ms: about one a minute here); a frame sent in two packets
    // (compressed PCM, stereo) is overtaken by the next frame's packets, and
    // 13 % of them are dropped as late. A wider window holds the queue
    // longer on each loss instead (6: 70 ms, past the target with 20 ms of
    // jitter).
    ImpairmentRelay relay(static_cast<unsigned>(c.seconds * 7 + c.ppm), 0.010, jumpAt);
    int relayKey = 0;
    std::shared_ptr<PacketPipe> pipeA = pipes.JoinPipe(L"A", &relayKey);
    pipeA->AddReceiver(&relayKey, &relay);
    std::shared_ptr<PacketPipe> pipeB = pipes.JoinPipe(L"B", &relayKey);

    auto captureFormat = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, kRate, c.channels);
    auto playFormat = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, kRate, c.channels);
    media::AudioBufferHandle captured = media::AudioBufferHandle::Allocate(captureFormat, kBlock);
    media::AudioBufferHandle played = media::AudioBufferHandle::Allocate(playFormat, kBlock);
    std::vector<float> samples(kBlock * c.channels);
    std::vector<float> out(kBlock * c.channels);

    const double captureStep = static_cast<double>(kBlock) / kRate;
    const double playStep = captureStep / (1.0 + c.ppm * 1e-6);
    double captureTime = 0.0;
    double playTime = 0.0;
    std::uint64_t capturedFrames = 0;
    std::int64_t sentOverUdp = 0;
    const auto deliver = [&](std::unique_ptr<Packet>& packet) {
        if (!udpOut)
            pipeB->Push(packet);
        else if (udpOut->Send(*packet))
            ++sentOverUdp;
    };
    double fillSum = 0.0;
    int fillCount = 0;
    const double tailFrom = std::max(c.settledFrom, c.seconds - 30.0);
    const double fillFrom = std::max(c.settledFrom, c.seconds - 60.0);
    while (playTime < c.seconds)
    {
        if (captureTime <= playTime)
        {
            for (std::size_t i = 0; i < kBlock; ++i)
            {
                const float v = static_cast<float>(Signal(static_cast<double>(capturedFrames + i) / kRate));
                for (std::uint32_t ch = 0; ch < c.channels; ++ch)
                    samples[i * c.channels + ch] = v;
            }
            captured->AssignFromFloat(samples.data(), kBlock, c.channels, false);
            capturedFrames += kBlock;
            relay.now = captureTime;
            sender->SendBuffer(*captured);
            captureTime += captureStep;
            continue;
        }
        if (relay.Deliver(playTime, deliver) != 0 && udpOut)
        {
            // Every datagram handled by the receiver's socket thread: the
            // handling time is measured once the packet is in the queue.
            const bool arrived = testsupport::WaitFor([&] {
                return mediatest::DurationSteps(registry, "Benchmarks",
                                                {{L"net", L"0"}, {L"param_id", L"processing_total_time"}}) ==
                       sentOverUdp;
            });
            if (!arrived)
            {
                ADD_FAILURE() << "datagrams did not arrive: " << sentOverUdp << " sent";
                break;
            }
        }
        std::size_t before = 0;
        receiver->GetStretchBuffer()->GetSize(&before);
        receiver->PullAudio(*played);
        // The fill the control law steers: what is left after the read.
        std::size_t after = 0;
        receiver->GetStretchBuffer()->GetSize(&after);
        played->ReadToFloat(out.data(), c.channels, false);
        if (playTime >= c.settledFrom)
        {
            if (auto* soxr = dynamic_cast<media::SoxrStretchBuffer*>(receiver->GetStretchBuffer().get()))
                outcome.notRunningPulls += soxr->GetState() == media::SoxrStretchBuffer::kRunning ? 0 : 1;
            else if (before < kBlock)
                ++outcome.failedPulls;
            if (playTime >= fillFrom)
            {
                fillSum += static_cast<double>(after) * 1000.0 / kRate;
                ++fillCount;
            }
            if (playTime >= tailFrom)
            {
                for (std::size_t i = 0; i < kBlock; ++i)
                {
                    outcome.tail.push_back(out[i * c.channels]);
                    outcome.tailTimes.push_back(playTime + static_cast<double>(i) / kRate / (1.0 + c.ppm * 1e-6));
                }
            }
        }
        playTime += playStep;
    }
    outcome.meanFillMs = fillCount ? fillSum / fillCount : 0.0;
    pipeB->Leave(&relayKey);
    pipeA->Leave(&relayKey);
    return outcome;
}

// The delay at which the output best matches the sent signal, and the
// correlation there: first the envelope (RMS of 1 ms blocks over the last
// 5 s) against the sent envelope in 1 ms steps, then the waveform over the
// last 250 ms in quarter-sample steps around that.
std::pair<double, double> BestDelay(const Outcome& o)
{
    const std::size_t block = kRate / 1000;
    const std::size_t blocks = std::min<std::size_t>(5000, o.tail.size() / block);
    const std::size_t first = o.tail.size() - blocks * block;
    std::vector<double> envelope(blocks);
    for (std::size_t b = 0; b < blocks; ++b)
    {
        double energy = 0;
        for (std::size_t i = 0; i < block; ++i)
            energy += double{o.tail[first + b * block + i]} * o.tail[first + b * block + i];
        envelope[b] = std::sqrt(2.0 * energy / block);
    }
    double coarse = 0.0, coarseC = -2.0;
    for (double d = 0.0; d <= 0.4; d += 0.001)
    {
        double sxy = 0, sxx = 0, syy = 0, mx = 0, my = 0;
        for (std::size_t b = 0; b < blocks; ++b)
        {
            mx += Envelope(o.tailTimes[first + b * block] - d);
            my += envelope[b];
        }
        mx /= blocks;
        my /= blocks;
        for (std::size_t b = 0; b < blocks; ++b)
        {
            const double x = Envelope(o.tailTimes[first + b * block] - d) - mx;
            const double y = envelope[b] - my;
            sxy += x * y;
            sxx += x * x;
            syy += y * y;
        }
        const double r = sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0.0;
        if (r > coarseC)
            coarseC = r, coarse = d;
    }
    const std::size_t length = kRate / 4;
    const std::size_t start = o.tail.size() - length;
    auto correlation = [&](double delay) {
        double sxy = 0, sxx = 0, syy = 0;
        for (std::size_t i = start; i < start + length; ++i)
        {
            const double x = Signal(o.tailTimes[i] - delay);
            const double y = o.tail[i];
            sxy += x * y;
            sxx += x * x;
            syy += y * y;
        }
        return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0.0;
    };
    double best = coarse, bestC = -2.0;
    for (double d = coarse - 0.001; d <= coarse + 0.001; d += 1.0 / kRate / 4)
    {
        const double r = correlation(d);
        if (r > bestC)
            bestC = r, best = d;
    }
    return {best, bestC};
}

class RtpLoopbackTest : public ::testing::TestWithParam<Case>
{
};

TEST_P(RtpLoopbackTest, SineArrivesWholeAndTheBufferHoldsItsTarget)
{
    const Case& c = GetParam();
    const Outcome o = RunLoop(c);
    ASSERT_GT(o.tail.size(), static_cast<std::size_t>(kRate));

    // Level: the output's RMS against the signal's over the same span.
    double outEnergy = 0, inEnergy = 0;
    for (std::size_t i = 0; i < o.tail.size(); ++i)
    {
        outEnergy += double{o.tail[i]} * o.tail[i];
        const double x = Signal(o.tailTimes[i]);
        inEnergy += x * x;
    }
    const double levelDb = 10 * std::log10(outEnergy / inEnergy);
    EXPECT_NEAR(levelDb, 0.0, 0.5) << c.name;

    // Frequency: the strongest line between 900 and 1100 Hz over the last
    // second, in steps of 1 Hz.
    const std::size_t span = kRate;
    const std::size_t from = o.tail.size() - span;
    double peak = 0.0, peakPower = -1.0;
    for (double f = 900.0; f <= 1100.0; f += 1.0)
    {
        double re = 0, im = 0;
        for (std::size_t i = 0; i < span; ++i)
        {
            const double phase = 2 * kPi * f * static_cast<double>(i) / kRate;
            re += o.tail[from + i] * std::cos(phase);
            im += o.tail[from + i] * std::sin(phase);
        }
        if (re * re + im * im > peakPower)
            peakPower = re * re + im * im, peak = f;
    }
    EXPECT_NEAR(peak, kTone, 1.0) << c.name;

    // Correlation with what was sent, at the measured delay, in short
    // windows (the delay moves slowly while the clocks drift).
    const auto [delay, corr] = BestDelay(o);
    EXPECT_GT(corr, 0.9) << c.name << " delay " << delay;
    RecordProperty("delay_ms", std::to_string(delay * 1000.0));
    RecordProperty("correlation", std::to_string(corr));
    RecordProperty("level_db", std::to_string(levelDb));
    RecordProperty("fill_ms", std::to_string(o.meanFillMs));
    EXPECT_GT(delay, 0.0) << c.name;

    if (c.kind == 1)
    {
        EXPECT_EQ(o.notRunningPulls, 0) << c.name;
        // The control law leaves about drift x 60 s (12 ms at 200 ppm). It
        // works off a deviation over about a minute, so only the long runs
        // have settled (a restart drops the push that meets it).
        if (c.seconds >= 600)
        {
            EXPECT_NEAR(o.meanFillMs, kTargetMs, std::abs(c.ppm) * 1e-6 * 60'000.0 + 4.0) << c.name;
        }
    }
    else if (c.kind == 2 && c.ppm == 0.0)
    {
        EXPECT_EQ(o.failedPulls, 0) << c.name;
    }
    else if (c.kind == 2)
    {
        // The drift empties the ring every target / drift seconds; each time
        // one pull finds too little and the next push primes it again.
        const double expected = (c.seconds - c.settledFrom) * std::abs(c.ppm) * 1e-6 / (kTargetMs / 1000.0);
        EXPECT_LE(o.failedPulls, expected + 2) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RtpLoopbackTest,
    ::testing::Values(
        Case{"OpusSoxrPullPtpOffPlaybackFaster", Codec::Opus, 1, 1, true, 2, 200, 600, 90},
        Case{"OpusSoxrPullPtpOnPlaybackSlower", Codec::Opus, 1, 1, true, 6, -200, 600, 90},
        Case{"OpusSoxrPushPtpOnPlaybackFaster", Codec::Opus, 1, 1, false, 6, 200, 600, 90},
        Case{"OpusSoxrPushPtpOffPlaybackSlower", Codec::Opus, 1, 1, false, 2, -200, 600, 90},
        Case{"PcmSoxrPull", Codec::Pcm, 2, 1, true, 6, 0, 60, 30},
        Case{"CompressedPcmSoxrPush", Codec::CompressedPcm, 2, 1, false, 6, 0, 60, 30},
        Case{"PcmChannels", Codec::Pcm, 2, 3, true, 1, 0, 60, 30},
        Case{"PcmBypass", Codec::Pcm, 1, 2, true, 0, 0, 60, 30},
        Case{"PcmBypassPlaybackFaster", Codec::Pcm, 1, 2, true, 0, 200, 600, 30},
        Case{"OpusSoxrPullPtpOffOverUdp", Codec::Opus, 1, 1, true, 2, 0, 60, 30, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
} // namespace
