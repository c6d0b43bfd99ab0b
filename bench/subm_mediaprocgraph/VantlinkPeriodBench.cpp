// One 4 ms period of an audio-interface unit with four stereo streams each
// way (192 frames at 48 kHz, type 100, 24-bit fixed layout): the received
// datagrams through the RTP manager's sequence sync, the float conversion,
// the owner's work (a copy of inputs to outputs), the conversion back and
// the numbering of the send packets — next to the fixed-layout conversions
// called directly on the same packets (the floor). Neither side touches a
// socket: the send channels have no destination.
//
// And the time a discovery call takes with one simulated unit on loopback
// (the two-second collection window plus the set-up).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "audiounits/IVantlinkDevice.h"
#include "net/ISyncTarget.h"
#include "net/NetManagerFactory.h"
#include "net/Packet.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpPcmPayload.h"
#include "rtpmanager/RtpAudioManager.h"
#include "rtpmanager/RtpManager.h"

#include "../../tests/subm_common/audiounits/SimulatedUnit.h"

namespace
{
// Times one period of traffic along two routes fed from the same prebuilt packets, and separately
// times a discovery call. On the first route the loop hands the manager one packet per stream, and
// the target registered with it reads, copies and sends the audio when it is ticked. On the second
// the loop does the conversions and the header numbering itself, so the gap between the two
// results is what the manager costs.
constexpr std::uint32_t kVantlinkPeriodFrames = 192;
constexpr std::uint32_t kStreams = 4;
constexpr std::uint8_t kType = 100;

// Builds one packet per stream. The fixed seed gives both period benchmarks identical payload
// bytes, and the packets serve as templates that the loops only copy from.
std::vector<std::unique_ptr<Network::Packet>> ReceivedPackets()
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> dist(-0.9f, 0.9f);
    std::vector<std::unique_ptr<Network::Packet>> packets;
    std::vector<float> samples(kVantlinkPeriodFrames);
    for (std::uint32_t s = 0; s < kStreams; ++s)
    {
        auto packet = Network::CreateRtpPcmPacket(kType, kVantlinkPeriodFrames);
        for (std::uint32_t c = 0; c < 2; ++c)
        {
            // Refilled for each channel, so left and right carry different samples.
            for (float& v : samples)
                v = dist(rng);
            Network::WriteRtpPcmSamples(*packet, samples.data(), c, 1, 0, kVantlinkPeriodFrames);
        }
        packets.push_back(std::move(packet));
    }
    return packets;
}

// Duplicates a template and stamps the new sequence number and timestamp into the duplicate's
// header, leaving the template unchanged. Both period benchmarks pay for this allocation and copy
// inside the timed loop, so it cancels out when they are compared.
std::unique_ptr<Network::Packet> Copy(const Network::Packet& packet, std::uint16_t seq, std::uint32_t ts)
{
    auto copy = std::make_unique<Network::Packet>(packet.GetSize());
    copy->Append(packet.GetData(), packet.GetSize());
    Network::RtpHeader header(copy->GetData());
    header.SetSequenceNumber(seq);
    header.SetTimestamp(ts);
    return copy;
}

// What a device object does on each tick.
class Period : public Network::ISyncTarget
{
public:
    explicit Period(Network::RtpAudioManager& manager)
        : m_manager(manager), m_in(2 * kStreams * kVantlinkPeriodFrames), m_out(2 * kStreams * kVantlinkPeriodFrames)
    {
        // Each channel owns a consecutive run of 192 floats: channel 5, the right side of stream
        // 2, starts at 960. The pointers aim into the two vectors, which must therefore never be
        // resized, and a copied object would still point at the buffers of its source.
        for (std::uint32_t i = 0; i < 2 * kStreams; ++i)
        {
            m_inputs.push_back(m_in.data() + i * kVantlinkPeriodFrames);
            m_outputs.push_back(m_out.data() + i * kVantlinkPeriodFrames);
        }
    }
    void OnSync(Network::ISyncSource*, std::int64_t position, std::uint32_t) override
    {
        // Ticks with a negative position move no audio and are not counted.
        if (position < 0)
            return;
        m_manager.RecvAudio(m_inputs, kVantlinkPeriodFrames);
        std::copy(m_in.begin(), m_in.end(), m_out.begin());
        m_manager.SendAudio(m_outputs, kVantlinkPeriodFrames);
        ++m_ticks;
    }
    std::uint64_t Ticks() const { return m_ticks; }

private:
    Network::RtpAudioManager& m_manager;
    std::vector<float> m_in;
    std::vector<float> m_out;
    std::vector<float*> m_inputs;
    std::vector<float*> m_outputs;
    std::uint64_t m_ticks = 0;
};

void BM_UnitPeriodThroughRtpManager(benchmark::State& state)
{
    std::unique_ptr<Network::INetManager> netManager(Network::CreateNetManager(L"Bench", false, 1, false));
    Network::RtpAudioManager manager(L"Bench", *netManager);
    Network::RtpManagerInfo info;
    info.SampleFreq = 48000;
    info.PacketSmplSize = kVantlinkPeriodFrames;
    info.RecvChans.resize(kStreams);
    info.SendChans.resize(kStreams);
    for (auto& channel : info.SendChans)
        channel.PayloadType = kType;
    if (!manager.Init(info).SetHandled().IsOk())
        state.SkipWithError("Init failed");
    Period period(manager);
    // The manager gets a plain pointer to a local object, so the target has to be removed again
    // before this function returns.
    manager.AddTarget(&period);
    const auto packets = ReceivedPackets();
    std::vector<Network::RtpRecvChan*> channels;
    for (std::uint32_t s = 0; s < kStreams; ++s)
        channels.push_back(manager.GetManager().GetRecvChan(s).get());

    // All four streams share one sequence number and timestamp per period. The number wraps from
    // 65535 to 0 as RTP expects, while the timestamp advances by 192, the frames in a packet.
    std::uint16_t seq = 0;
    std::uint32_t ts = 0;
    for (auto _ : state)
    {
        for (std::uint32_t s = 0; s < kStreams; ++s)
            manager.GetManager().OnRtpPacket(channels[s], Copy(*packets[s], seq, ts));
        ++seq;
        ts += kVantlinkPeriodFrames;
    }
    // A total for the run, not a rate: set against the iteration count, it shows how many periods
    // really reached the conversion work.
    state.counters["ticks"] = static_cast<double>(period.Ticks());
    ErrInfo err = manager.DelTarget(&period);
    err.SetHandled();
}
BENCHMARK(BM_UnitPeriodThroughRtpManager);

void BM_UnitPeriodConversionsDirect(benchmark::State& state)
{
    const auto packets = ReceivedPackets();
    std::vector<float> in(2 * kStreams * kVantlinkPeriodFrames);
    std::vector<float> out(2 * kStreams * kVantlinkPeriodFrames);
    std::uint16_t seq = 0;
    std::uint32_t ts = 0;
    for (auto _ : state)
    {
        for (std::uint32_t s = 0; s < kStreams; ++s)
        {
            auto received = Copy(*packets[s], seq, ts);
            // Same layout as the target's buffers: stream 3, right channel, is index 7 and starts
            // at float 1344.
            for (std::uint32_t c = 0; c < 2; ++c)
                Network::ReadRtpPcmSamples(*received, in.data() + (2 * s + c) * kVantlinkPeriodFrames, c, 1, 0,
                                           kVantlinkPeriodFrames);
        }
        std::copy(in.begin(), in.end(), out.begin());
        for (std::uint32_t s = 0; s < kStreams; ++s)
        {
            // A fresh packet is allocated for every stream in each period, so that cost is part of
            // the floor.
            auto sent = Network::CreateRtpPcmPacket(kType, kVantlinkPeriodFrames);
            for (std::uint32_t c = 0; c < 2; ++c)
                Network::WriteRtpPcmSamples(*sent, out.data() + (2 * s + c) * kVantlinkPeriodFrames, c, 1, 0,
                                            kVantlinkPeriodFrames);
            Network::RtpHeader header(sent->GetData());
            header.SetSequenceNumber(seq);
            header.SetTimestamp(ts);
            benchmark::DoNotOptimize(sent->GetData());
        }
        ++seq;
        ts += kVantlinkPeriodFrames;
    }
}
BENCHMARK(BM_UnitPeriodConversionsDirect);

void BM_DiscoveryCall(benchmark::State& state)
{
    std::unique_ptr<Network::INetManager> netManager(Network::CreateNetManager(L"Bench", true, 1, false));
    unittest::UnitConfig config;
    config.unitId = L"bench";
    unittest::SimulatedUnit unit(*netManager, Network::SockAddr(L"127.0.0.95", 15001), config);
    const Vantlink::AdapterLister lister = [](std::vector<Network::Ipv4Adapter>& list) {
        // With this mask the adapter's block covers last octets 92 to 95, which makes the
        // simulated unit's 95 the block's broadcast address.
        list.push_back({"lo-bench", "127.0.0.94", "255.255.255.252"});
        return true;
    };
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        std::vector<Vantlink::DeviceInfoEx> found;
        ErrInfo err = Vantlink::FindActiveDevices(found, lister);
        const auto end = std::chrono::steady_clock::now();
        // The list is new in each iteration, so exactly one entry is expected every time; a
        // duplicate answer counts as a failure just like none.
        if (!err.SetHandled().IsOk() || found.size() != 1)
            state.SkipWithError("the unit was not found");
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
// Manual time keeps the result check out of the figure. The count is fixed at three because each
// call waits out the collection window.
BENCHMARK(BM_DiscoveryCall)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace
