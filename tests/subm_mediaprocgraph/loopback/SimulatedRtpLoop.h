#pragma once
// The RTP audio path end to end in simulated time, shared by the loopback
// tests and the jitter benchmark: a sine (with a slow envelope, so that the
// delay can be measured) is sent by an RTP sender into an audio pipe,
// crosses a seeded network shaper (jitter, loss, neighbour swaps,
// duplicates, one sequence jump) into the receiver's pipe, and is pulled out
// of the receiver's stretch buffer on a playback clock that may run faster
// or slower than the capture clock. Nothing waits for real time: both clocks
// are steps of a loop.
//
// In the UDP case the shaper sends what is due to the receiver's socket on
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

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace mediatest
{
constexpr std::uint32_t kLoopRate = 48000;
constexpr std::size_t kLoopBlock = 480;
constexpr double kLoopTone = 997.0;
constexpr double kLoopPi = 3.14159265358979323846;

// The tone's envelope changes fast enough (5.3 Hz) to tell delays apart
// and never repeats within the delays that occur.
inline double LoopEnvelope(double t)
{
    return 0.35 * (1.0 + 0.4 * std::sin(2 * kLoopPi * 0.7 * t) + 0.4 * std::sin(2 * kLoopPi * 5.3 * t));
}

inline double LoopSignal(double t)
{
    return LoopEnvelope(t) * std::sin(2 * kLoopPi * kLoopTone * t);
}

// What the shaper does to the packets; every packet draws its chances in
// the same order whatever the values, so one seed gives one network.
struct Impairments
{
    double jitterS = 0.010;    // each packet is delayed uniformly by 0 to this
    double loss = 0.02;        // chance that a packet is lost
    double duplicate = 0.01;   // chance that a copy follows within 5 ms
    double swap = 0.01;        // chance that a packet swaps delivery times with the one before
    std::uint64_t jumpAt = std::numeric_limits<std::uint64_t>::max(); // from this packet on, numbers jump by 1000
};

// Holds each packet until its delivery time, then hands it on.
class NetworkShaper : public Network::IPacketPipeReceiver
{
public:
    NetworkShaper(unsigned seed, const Impairments& impairments) : m_random(seed), m_impairments(impairments) {}
    virtual ~NetworkShaper() = default;

    double now = 0.0;

    void OnPipePacket(std::unique_ptr<Network::Packet>& packet) override
    {
        ++m_count;
        if (m_count >= m_impairments.jumpAt)
        {
            Network::RtpHeader header(packet->GetData());
            header.SetSequenceNumber(static_cast<std::uint16_t>(header.GetSequenceNumber() + 1000));
        }
        if (Uniform() < m_impairments.loss)
        {
            packet.reset(); // lost
            return;
        }
        const double due = now + Uniform() * m_impairments.jitterS;
        if (Uniform() < m_impairments.duplicate)
            m_held.push_back({due + Uniform() * 0.005, m_order++, std::make_unique<Network::Packet>(*packet)});
        m_held.push_back({due, m_order++, std::move(packet)});
        if (m_held.size() >= 2 && Uniform() < m_impairments.swap)
            std::swap(m_held[m_held.size() - 1].due, m_held[m_held.size() - 2].due);
    }

    // Hands every packet due by `until` to `deliver`, in order of delivery
    // time; returns how many.
    std::size_t Deliver(double until, const std::function<void(std::unique_ptr<Network::Packet>&)>& deliver)
    {
        std::stable_sort(m_held.begin(), m_held.end(), [](const Held& a, const Held& b) {
            return a.due < b.due || (a.due == b.due && a.order < b.order);
        });
        std::size_t count = 0;
        while (!m_held.empty() && m_held.front().due <= until)
        {
            std::unique_ptr<Network::Packet> packet = std::move(m_held.front().packet);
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
        std::unique_ptr<Network::Packet> packet;
    };
    double Uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random); }

    std::mt19937 m_random;
    Impairments m_impairments;
    std::uint64_t m_count = 0;
    std::uint64_t m_order = 0;
    std::deque<Held> m_held;
};

enum class LoopCodec
{
    Opus,
    Pcm,
    CompressedPcm,
};

struct LoopCase
{
    const char* name;
    LoopCodec codec;
    std::uint32_t channels;
    std::int32_t kind; // 1 soxr, 2 bypass, 3 channels
    bool pullMode;
    std::int32_t syncScheme; // 2 PtpOff, 6 PtpOn
    double ppm;              // playback clock faster by this much
    double seconds;
    double settledFrom;
    bool udp = false; // relay to receiver over UDP on 127.0.0.1 instead of the pipe
    std::int32_t targetMs = 80;
    std::int32_t delayMaxMs = 200; // the buffer's room (RecvDelayMax)
    // The shaper's settings; a jump a third of the way to settling unless
    // `jump` is off.
    Impairments network{};
    bool jump = true;
};

// The shaper's way out over UDP: a socket of the test's own, sending to the
// receiver's port on 127.0.0.1.
class LoopUdpOut
{
public:
    explicit LoopUdpOut(int port) : m_fd(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        m_to.sin_family = AF_INET;
        m_to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_to.sin_port = htons(static_cast<std::uint16_t>(port));
    }
    ~LoopUdpOut() { ::close(m_fd); }
    LoopUdpOut(const LoopUdpOut&) = delete;
    LoopUdpOut& operator=(const LoopUdpOut&) = delete;

    bool Send(const Network::Packet& packet)
    {
        return ::sendto(m_fd, packet.GetData(), packet.GetSize(), 0, reinterpret_cast<const sockaddr*>(&m_to),
                        sizeof m_to) == static_cast<ssize_t>(packet.GetSize());
    }

private:
    int m_fd;
    sockaddr_in m_to{};
};

inline media::AudioFormat LoopFormatOf(const LoopCase& c)
{
    switch (c.codec)
    {
    case LoopCodec::Opus:
        return media::AudioFormat(media::CodecType::OPUS, kLoopRate, c.channels,
                                  std::make_shared<media::OpusAudioCodecParameters>());
    case LoopCodec::CompressedPcm:
    {
        auto params = std::make_shared<media::CompressedPcmAudioCodecParameters>();
        params->FrameLengthMs = 10;
        params->PcmCodecType = media::CodecType::PCM16Fixed;
        return media::AudioFormat(media::CodecType::CompressedPCM, kLoopRate, c.channels, params);
    }
    case LoopCodec::Pcm:
        break;
    }
    return media::AudioFormat(media::CodecType::PCM16Fixed, kLoopRate, c.channels);
}

struct LoopOutcome
{
    std::string failure;      // set up or delivery went wrong: the run says nothing
    int notRunningPulls = 0;  // soxr: pulls after settling with the buffer not running
    int failedPulls = 0;      // bypass: pulls that found too little
    double meanFillMs = 0.0;  // over the last minute (or the settled part)
    std::vector<float> tail;  // channel 0 of the settled output, at most 30 s
    std::vector<double> tailTimes;
    // The reorder queue's events over the whole run, by kind
    // (Network::RtpInQueueEvent).
    std::vector<int> queueEvents = std::vector<int>(7, 0);
    std::uint32_t window = 0;
    std::int64_t sentPackets = 0;

    int Events(Network::RtpInQueueEvent event) const { return queueEvents[static_cast<std::size_t>(event)]; }
};

inline LoopOutcome RunLoop(const LoopCase& c)
{
    using namespace Network;
    LoopOutcome outcome;
    metrics::Registry registry;
    PacketPipeManager pipes;
    const media::AudioFormat format = LoopFormatOf(c);
    std::unique_ptr<INetManager> net;
    std::unique_ptr<LoopUdpOut> udpOut;
    if (c.udp)
        net.reset(CreateNetManager(L"LoopbackTest", true, 1, false));

    auto receiver = std::make_shared<RtpStretchReceiver>(registry, metrics::Labels{}, L"Rx", net.get());
    RtpStretchReceiverParams params;
    params.AudioFormat = format;
    params.FrameLengthMs = 10;
    params.RecvDelay = c.targetMs;
    params.RecvDelayMax = c.delayMaxMs;
    params.stretchBufferKind = c.kind;
    params.pullMode = c.pullMode;
    params.SyncScheme = c.syncScheme;
    params.ResamplerType = 7;
    params.name = L"Rx";
    params.queueSize = 2; // as the transceiver sets it
    if (c.udp)
    {
        const int port = FreeUdpPort();
        params.Address1 = SockAddr(L"127.0.0.1", port);
        udpOut = std::make_unique<LoopUdpOut>(port);
    }
    else
        params.SetTcp(&pipes, L"B");
    receiver->onQueueEvent = [&outcome](RtpInQueueEvent event) {
        ++outcome.queueEvents[static_cast<std::size_t>(event)];
    };
    if (!receiver->Init(params).IsOk())
    {
        outcome.failure = "the receiver did not start";
        return outcome;
    }
    outcome.window = receiver->GetReorderWindow();

    auto sender = CreateRtpAudioSender(registry, {}, format, L"Tx", nullptr);
    RtpSenderInfo info;
    info.AudioFormat = format;
    info.FrameLengthMs = 10;
    info.SetTcp(&pipes, L"A");
    if (!sender || !sender->Init(info).IsOk())
    {
        outcome.failure = "the sender did not start";
        return outcome;
    }

    Impairments network = c.network;
    if (c.jump)
        network.jumpAt = static_cast<std::uint64_t>(c.settledFrom / 3 * 100);
    NetworkShaper relay(static_cast<unsigned>(c.seconds * 7 + c.ppm), network);
    int relayKey = 0;
    std::shared_ptr<PacketPipe> pipeA = pipes.JoinPipe(L"A", &relayKey);
    pipeA->AddReceiver(&relayKey, &relay);
    std::shared_ptr<PacketPipe> pipeB = pipes.JoinPipe(L"B", &relayKey);

    auto captureFormat = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, kLoopRate, c.channels);
    auto playFormat = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, kLoopRate, c.channels);
    media::AudioBufferHandle captured = media::AudioBufferHandle::Allocate(captureFormat, kLoopBlock);
    media::AudioBufferHandle played = media::AudioBufferHandle::Allocate(playFormat, kLoopBlock);
    std::vector<float> samples(kLoopBlock * c.channels);
    std::vector<float> out(kLoopBlock * c.channels);

    const double captureStep = static_cast<double>(kLoopBlock) / kLoopRate;
    const double playStep = captureStep / (1.0 + c.ppm * 1e-6);
    double captureTime = 0.0;
    double playTime = 0.0;
    std::uint64_t capturedFrames = 0;
    std::int64_t sentOverUdp = 0;
    const auto deliver = [&](std::unique_ptr<Packet>& packet) {
        ++outcome.sentPackets;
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
            for (std::size_t i = 0; i < kLoopBlock; ++i)
            {
                const float v = static_cast<float>(LoopSignal(static_cast<double>(capturedFrames + i) / kLoopRate));
                for (std::uint32_t ch = 0; ch < c.channels; ++ch)
                    samples[i * c.channels + ch] = v;
            }
            captured->AssignFromFloat(samples.data(), kLoopBlock, c.channels, false);
            capturedFrames += kLoopBlock;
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
                const std::optional<JSON::Value> handled = SnapshotValue(
                    registry, "Benchmarks", {{L"net", L"0"}, {L"param_id", L"processing_total_time"}});
                return handled && handled->GetType() == JSON::Value::kObject &&
                       handled->GetItem(L"Steps").GetInt64() == sentOverUdp;
            });
            if (!arrived)
            {
                outcome.failure = "datagrams did not arrive: " + std::to_string(sentOverUdp) + " sent";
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
            else if (before < kLoopBlock)
                ++outcome.failedPulls;
            if (playTime >= fillFrom)
            {
                fillSum += static_cast<double>(after) * 1000.0 / kLoopRate;
                ++fillCount;
            }
            if (playTime >= tailFrom)
            {
                for (std::size_t i = 0; i < kLoopBlock; ++i)
                {
                    outcome.tail.push_back(out[i * c.channels]);
                    outcome.tailTimes.push_back(playTime + static_cast<double>(i) / kLoopRate / (1.0 + c.ppm * 1e-6));
                }
            }
        }
        playTime += playStep;
    }
    outcome.meanFillMs = fillCount ? fillSum / fillCount : 0.0;
    receiver->onQueueEvent = nullptr;
    pipeB->Leave(&relayKey);
    pipeA->Leave(&relayKey);
    return outcome;
}

// The delay at which the output best matches the sent signal, and the
// correlation there: first the envelope (RMS of 1 ms blocks over the last
// 5 s) against the sent envelope in 1 ms steps, then the waveform over the
// last 250 ms in quarter-sample steps around that.
inline std::pair<double, double> BestDelay(const LoopOutcome& o)
{
    const std::size_t block = kLoopRate / 1000;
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
            mx += LoopEnvelope(o.tailTimes[first + b * block] - d);
            my += envelope[b];
        }
        mx /= blocks;
        my /= blocks;
        for (std::size_t b = 0; b < blocks; ++b)
        {
            const double x = LoopEnvelope(o.tailTimes[first + b * block] - d) - mx;
            const double y = envelope[b] - my;
            sxy += x * y;
            sxx += x * x;
            syy += y * y;
        }
        const double r = sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0.0;
        if (r > coarseC)
            coarseC = r, coarse = d;
    }
    const std::size_t length = kLoopRate / 4;
    const std::size_t start = o.tail.size() - length;
    auto correlation = [&](double delay) {
        double sxy = 0, sxx = 0, syy = 0;
        for (std::size_t i = start; i < start + length; ++i)
        {
            const double x = LoopSignal(o.tailTimes[i] - delay);
            const double y = o.tail[i];
            sxy += x * y;
            sxx += x * x;
            syy += y * y;
        }
        return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0.0;
    };
    double best = coarse, bestC = -2.0;
    for (double d = coarse - 0.001; d <= coarse + 0.001; d += 1.0 / kLoopRate / 4)
    {
        const double r = correlation(d);
        if (r > bestC)
            bestC = r, best = d;
    }
    return {best, bestC};
}
} // namespace mediatest
