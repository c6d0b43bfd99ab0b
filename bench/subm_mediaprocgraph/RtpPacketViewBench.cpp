// Cost of taking a received 10 ms RTP packet (480 frames of stereo at 48 kHz)
// to float through the packet view and the PCM depacketizer, and of
// packetizing float samples back into such a packet, next to the media
// library's sample-conversion kernels called directly on the same payload
// bytes (the floor: the view adds only its set-up, and for protocol
// versions 0 and 1 the 24-bit byte-order pass).
//
// Payloads: type 80 with 16-bit samples, and the 24-bit stereo fixed layout
// (type 100, samples most significant byte first) as protocol version 1
// streams carry it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "dsp/SampleConvert.h"
#include "formats/AudioFormat.h"
#include "net/Packet.h"
#include "rtp/RtpAudioDepacketizerPcm.h"
#include "rtp/RtpAudioPacketizerPcm.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpTransportContext.h"

namespace
{
constexpr std::uint64_t kFrames = 480;
constexpr std::uint32_t kChannels = 2;

struct Case
{
    media::CodecType type;
    int bits;
    std::int32_t version;
    std::uint8_t payloadType;
};

Case CaseOf(std::int64_t arg)
{
    return arg == 24 ? Case{media::CodecType::PCM24Fixed, 24, 1, 100} : Case{media::CodecType::PCM16Fixed, 16, 5, 80};
}

Network::RtpTransportContext Context(const Case& c)
{
    Network::RtpTransportContext context;
    context.AudioFormat = media::AudioFormat(c.type, 48000, kChannels);
    context.PayloadProtocolVersion = c.version;
    context.FrameLengthMs = 10;
    return context;
}

std::vector<float> Signal()
{
    std::vector<float> samples(kFrames * kChannels);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> dist(-0.9f, 0.9f);
    for (float& s : samples)
        s = dist(rng);
    return samples;
}

std::unique_ptr<Network::Packet> Packet(const Case& c)
{
    const std::size_t payload = kFrames * kChannels * static_cast<std::size_t>(c.bits / 8);
    auto packet = std::make_unique<Network::Packet>(Network::kRtpHeaderSize + payload);
    packet->Resize(Network::kRtpHeaderSize + payload);
    Network::RtpHeader header(packet->GetData());
    header.Init(Network::kRtpVersion);
    header.SetPayloadType(c.payloadType);
    const std::vector<float> signal = Signal();
    dsp::ConvertFromFloat(packet->GetData() + Network::kRtpHeaderSize, c.bits, false, signal.data(), kFrames,
                          kChannels);
    return packet;
}

void BM_Depacketize_View(benchmark::State& state)
{
    const Case c = CaseOf(state.range(0));
    const Network::RtpTransportContext context = Context(c);
    std::unique_ptr<Network::Packet> packet = Packet(c);
    std::vector<float> out(kFrames * kChannels);
    for (auto _ : state)
    {
        Network::RtpAudioDepacketizerPcm depacketizer(packet.get(), context);
        benchmark::DoNotOptimize(depacketizer.ReadFloat(out.data(), false, kFrames, 0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFrames));
}

void BM_Depacketize_Kernel(benchmark::State& state)
{
    const Case c = CaseOf(state.range(0));
    std::unique_ptr<Network::Packet> packet = Packet(c);
    std::vector<float> out(kFrames * kChannels);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(dsp::ConvertToFloat(out.data(), packet->GetData() + Network::kRtpHeaderSize,
                                                     kFrames, kChannels, c.bits, false));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFrames));
}

void BM_Packetize_View(benchmark::State& state)
{
    const Case c = CaseOf(state.range(0));
    const Network::RtpTransportContext context = Context(c);
    std::unique_ptr<Network::Packet> packet = Packet(c);
    const std::vector<float> signal = Signal();
    for (auto _ : state)
    {
        Network::RtpAudioPacketizerPcm packetizer(packet.get(), context);
        benchmark::DoNotOptimize(packetizer.AppendFloat(signal.data(), kChannels, kFrames, false));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFrames));
}

void BM_Packetize_Kernel(benchmark::State& state)
{
    const Case c = CaseOf(state.range(0));
    std::unique_ptr<Network::Packet> packet = Packet(c);
    const std::vector<float> signal = Signal();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(dsp::ConvertFromFloat(packet->GetData() + Network::kRtpHeaderSize, c.bits, false,
                                                       signal.data(), kFrames, kChannels));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kFrames));
}
} // namespace

// Argument: sample width (16: type 80; 24: the fixed 24-bit layout at
// protocol version 1).
BENCHMARK(BM_Depacketize_View)->Arg(16)->Arg(24);
BENCHMARK(BM_Depacketize_Kernel)->Arg(16)->Arg(24);
BENCHMARK(BM_Packetize_View)->Arg(16)->Arg(24);
BENCHMARK(BM_Packetize_Kernel)->Arg(16)->Arg(24);

BENCHMARK_MAIN();
