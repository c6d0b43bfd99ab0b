// The jitter the RTP receiver tolerates against its target delay, in
// simulated time (the loopback tests' loop and network shaper): 10 ms PCM
// packets, each delayed uniformly by 0 to J ms (so they overtake one
// another), nothing lost, the buffer's room three times the target; J rises
// by kStepMs until a run of kSeconds shows a late drop, a missing packet, a
// stream reset or a buffer that stopped playing after the loop case's
// settling time.
// "tolerated_ms" is the last J that passed.
//
// Beside it, the reference: the reorder queue with the fixed window of two
// packets (what the receiver used before its window followed the target),
// fed the same shaped packets: "fixed_window_tolerated_ms" is the last J
// without a late drop or a reset there.
//
//   subm_mediaprocgraph_bench --benchmark_filter=JitterTolerance

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "SimulatedRtpLoop.h"
#include "net/Packet.h"
#include "receiver/RtpInQueue.h"
#include "rtp/RtpHeader.h"

namespace
{
using Network::RtpInQueueEvent;

constexpr double kStepMs = 5.0;
constexpr double kSeconds = 30.0;

bool ReceiverTolerates(std::int32_t targetMs, double jitterMs)
{
    mediatest::LoopCase c{"jitter", mediatest::LoopCodec::Pcm, 1, 1, true, 2, 0, kSeconds, 10};
    c.targetMs = targetMs;
    c.delayMaxMs = std::max(200, 3 * targetMs); // room for the target and the jitter above it
    c.network = mediatest::Impairments{jitterMs / 1000.0, 0.0, 0.0, 0.0};
    c.jump = false;
    const mediatest::LoopOutcome o = mediatest::RunLoop(c);
    return o.failure.empty() && o.Events(RtpInQueueEvent::LateDropped) == 0 &&
           o.Events(RtpInQueueEvent::Missing) == 0 && o.Events(RtpInQueueEvent::ForwardReset) == 0 &&
           o.Events(RtpInQueueEvent::BackwardReset) == 0 && o.notRunningPulls == 0;
}

// The reorder queue alone with a window of two, over the same shaped
// packets the loop sends (one per 10 ms).
bool FixedWindowTolerates(double jitterMs)
{
    mediatest::Impairments network{jitterMs / 1000.0, 0.0, 0.0, 0.0};
    mediatest::NetworkShaper shaper(static_cast<unsigned>(kSeconds * 7), network);
    Network::RtpInQueue queue(L"Reference");
    queue.Configure(2, 200);
    queue.SetOutput([](std::unique_ptr<Network::Packet>) {});
    int bad = 0;
    queue.AddListener([&bad](RtpInQueueEvent event) {
        bad += event == RtpInQueueEvent::LateDropped || event == RtpInQueueEvent::ForwardReset ||
               event == RtpInQueueEvent::BackwardReset || event == RtpInQueueEvent::Missing;
    });
    const auto packets = static_cast<std::uint16_t>(kSeconds * 100);
    for (std::uint16_t n = 0; n < packets; ++n)
    {
        auto packet = Network::Packet::Create(Network::kRtpHeaderSize);
        packet->Resize(Network::kRtpHeaderSize);
        Network::RtpHeader header(packet->GetData());
        header.Init(2);
        header.SetSequenceNumber(n);
        shaper.now = n / 100.0;
        shaper.OnPipePacket(packet);
        (void)shaper.Deliver(shaper.now, [&queue](std::unique_ptr<Network::Packet>& p) { queue.Push(std::move(p)); });
    }
    (void)shaper.Deliver(kSeconds + 10.0, [&queue](std::unique_ptr<Network::Packet>& p) { queue.Push(std::move(p)); });
    return bad == 0;
}

// Arg: the target delay in ms.
void BM_JitterTolerance(benchmark::State& state)
{
    const auto targetMs = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state)
    {
        double tolerated = -kStepMs;
        for (double jitter = 0.0; jitter <= targetMs + 40.0 && ReceiverTolerates(targetMs, jitter); jitter += kStepMs)
            tolerated = jitter;
        double reference = -kStepMs;
        for (double jitter = 0.0; jitter <= targetMs + 40.0 && FixedWindowTolerates(jitter); jitter += kStepMs)
            reference = jitter;
        state.counters["tolerated_ms"] = tolerated;
        state.counters["fixed_window_tolerated_ms"] = reference;
        state.counters["target_ms"] = targetMs;
    }
}

BENCHMARK(BM_JitterTolerance)->Arg(40)->Arg(80)->Arg(120)->Arg(160)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace
