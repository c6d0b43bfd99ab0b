// The G.726 encoder and decoder wrappers against spandsp called directly on
// the same frames with the same settings: what the wrappers add (format and
// room checks, the packet sink, the output buffer's bookkeeping) should stay
// within 10 % of spandsp's own work.
//
// One iteration codes one second: 50 frames of 160 samples, 16-bit linear,
// code words packed from the most significant bit; the argument is the bits
// per code word (2 to 5, 16 to 40 kbit/s).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <spandsp/telephony.h>

#include <spandsp/bit_operations.h>
#include <spandsp/g726.h>
// telephony.h turns lrint/lrintf into truncating macros for C++.
#undef lrint
#undef lrintf

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBufferHandle.h"
#include "codecs/AudioDecoderSyncG726.h"
#include "codecs/AudioEncoderSyncG726.h"
#include "formats/AudioFormat.h"
#include "formats/G726CodecParameters.h"

namespace
{
// 160 samples at 8000 Hz last 20 ms, and 50 such frames make the one second coded per iteration.
constexpr int kG726Frame = 160;
constexpr int kG726Frames = 50;

// The two amplitudes add up to at most 12000, so the cast to 16 bits cannot overflow. The signal
// depends on nothing but the index, which gives all four benchmarks the same source.
std::vector<int16_t> Signal()
{
    std::vector<int16_t> s(kG726Frame * kG726Frames);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int16_t>(9000.0 * std::sin(0.35 * static_cast<double>(i)) +
                                    3000.0 * std::sin(1.9 * static_cast<double>(i)));
    return s;
}

// Bitrate takes the bits per code word here, while spandsp's g726_init takes bits per second:
// argument 4 is passed as 4 here and as 32000 there. Packing and encoding must match the constants
// in the direct calls, or the two sides would do different work.
media::AudioFormat Format(uint32_t bitsPerCode)
{
    auto p = std::make_shared<media::G726AudioCodecParameters>();
    p->Bitrate = bitsPerCode;
    p->Packing = media::kG726PackingLeft;
    p->Encoding = media::kG726EncodingLinear;
    p->FrameSizeSamples = kG726Frame;
    return media::AudioFormat(media::CodecType::G726, 8000, 1, p);
}

int BitsPerSecond(const benchmark::State& state)
{
    return static_cast<int>(state.range(0)) * 8000;
}

// The packets of one second, as spandsp makes them.
std::vector<std::vector<uint8_t>> Packets(int bitsPerSecond)
{
    // One encoder state runs through all frames in order. G.726 is adaptive, so each packet
    // depends on those before it and the packets must be decoded in the same sequence.
    const std::vector<int16_t> signal = Signal();
    g726_state_t* s = g726_init(nullptr, bitsPerSecond, G726_ENCODING_LINEAR, G726_PACKING_LEFT);
    std::vector<std::vector<uint8_t>> packets;
    for (int f = 0; f < kG726Frames; ++f)
    {
        // One byte per sample is ample room: 160 code words of 5 bits fill 100 bytes, of 2 bits
        // 40. The resize then trims the packet to the byte count the encoder returns.
        std::vector<uint8_t> packet(kG726Frame);
        packet.resize(
            static_cast<std::size_t>(g726_encode(s, packet.data(), signal.data() + f * kG726Frame, kG726Frame)));
        packets.push_back(std::move(packet));
    }
    g726_free(s);
    return packets;
}

void BM_G726EncodeDirect(benchmark::State& state)
{
    const std::vector<int16_t> signal = Signal();
    // Created once outside the loop, so its adaptation carries on from one iteration to the next,
    // and set-up is not timed. The wrapper's encoder is likewise initialised once.
    g726_state_t* s = g726_init(nullptr, BitsPerSecond(state), G726_ENCODING_LINEAR, G726_PACKING_LEFT);
    std::vector<uint8_t> out(kG726Frame);
    uint64_t bytes = 0;
    for (auto _ : state)
    {
        for (int f = 0; f < kG726Frames; ++f)
        {
            bytes += static_cast<uint64_t>(g726_encode(s, out.data(), signal.data() + f * kG726Frame, kG726Frame));
            benchmark::DoNotOptimize(out.data());
        }
    }
    g726_free(s);
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * kG726Frames * kG726Frame);
}

void BM_G726EncodeWrapper(benchmark::State& state)
{
    const std::vector<int16_t> signal = Signal();
    const media::AudioFormat pcm16(media::CodecType::PCM16Fixed, 8000, 1);
    std::vector<media::AudioBufferHandle> frames;
    // The input buffers are filled before the loop, leaving only the Encode calls in the timing.
    for (int f = 0; f < kG726Frames; ++f)
    {
        frames.push_back(media::AudioBufferHandle::AllocateWithFormatCopy(pcm16, kG726Frame));
        frames.back()->AssignFromArray(signal.data() + f * kG726Frame, 16, false, kG726Frame, 1, false);
    }
    media::AudioEncoderSyncG726 encoder;
    if (!encoder.Init(Format(static_cast<uint32_t>(state.range(0)))))
    {
        state.SkipWithError("Init failed");
        return;
    }
    uint64_t bytes = 0;
    encoder.packetSink = [&bytes](const uint8_t*, uint64_t size, int64_t) { bytes += size; };
    auto block = std::make_shared<media::AlignedMemoryBuffer>();
    // Reserving room for the largest encoded size here keeps that allocation out of the timed
    // loop.
    block->Reserve(encoder.GetMaxEncodedSize() + 1, false);
    for (auto _ : state)
    {
        for (int f = 0; f < kG726Frames; ++f)
        {
            // Each frame has a buffer of its own, so encoding starts at sample 0 every time; the
            // decoder below uses one long output instead.
            media::SampleCounter position = 0;
            benchmark::DoNotOptimize(encoder.Encode(block, *frames[static_cast<std::size_t>(f)], position));
        }
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * kG726Frames * kG726Frame);
}

void BM_G726DecodeDirect(benchmark::State& state)
{
    const std::vector<std::vector<uint8_t>> packets = Packets(BitsPerSecond(state));
    g726_state_t* s = g726_init(nullptr, BitsPerSecond(state), G726_ENCODING_LINEAR, G726_PACKING_LEFT);
    // Holds the whole second, 8000 samples, with frame f decoded to offset f * 160, the same
    // placement the wrapper benchmark uses.
    std::vector<int16_t> out(kG726Frame * kG726Frames);
    for (auto _ : state)
    {
        for (int f = 0; f < kG726Frames; ++f)
        {
            const std::vector<uint8_t>& p = packets[static_cast<std::size_t>(f)];
            benchmark::DoNotOptimize(g726_decode(s, out.data() + f * kG726Frame, p.data(), static_cast<int>(p.size())));
        }
        benchmark::ClobberMemory();
    }
    g726_free(s);
    state.SetItemsProcessed(state.iterations() * kG726Frames * kG726Frame);
}

void BM_G726DecodeWrapper(benchmark::State& state)
{
    // These packets come from spandsp as well, not from the wrapper's encoder, so both decoders
    // read identical bytes.
    const std::vector<std::vector<uint8_t>> packets = Packets(BitsPerSecond(state));
    std::vector<std::shared_ptr<media::AlignedMemoryBuffer>> blocks;
    for (const std::vector<uint8_t>& p : packets)
    {
        blocks.push_back(std::make_shared<media::AlignedMemoryBuffer>());
        blocks.back()->PutDataToBuffer(0, p.data(), p.size());
    }
    media::AudioDecoderSyncG726 decoder;
    if (!decoder.Init(Format(static_cast<uint32_t>(state.range(0)))))
    {
        state.SkipWithError("Init failed");
        return;
    }
    media::AudioBufferHandle output = media::AudioBufferHandle::AllocateWithFormatCopy(
        media::AudioFormat(media::CodecType::PCM16Fixed, 8000, 1), kG726Frame * kG726Frames);
    for (auto _ : state)
    {
        for (int f = 0; f < kG726Frames; ++f)
        {
            // The position selects the frame's place in the shared output: frame 49 starts at 7840
            // and ends at 8000, exactly the allocated length.
            media::SampleCounter position = f * kG726Frame;
            benchmark::DoNotOptimize(decoder.Decode(blocks[static_cast<std::size_t>(f)], *output, position));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kG726Frames * kG726Frame);
}
} // namespace

// DenseRange includes both ends, so each benchmark runs with 2, 3, 4 and 5 bits per code word.
BENCHMARK(BM_G726EncodeDirect)->DenseRange(2, 5);
BENCHMARK(BM_G726EncodeWrapper)->DenseRange(2, 5);
BENCHMARK(BM_G726DecodeDirect)->DenseRange(2, 5);
BENCHMARK(BM_G726DecodeWrapper)->DenseRange(2, 5);
