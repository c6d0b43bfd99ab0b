// Cost of the compressed-PCM codec per 10 ms frame of 48 kHz audio (480
// frames): encoding with the per-sample noise gates and the packet writer,
// and decoding the resulting packets, for full, masked and silent packets.
// The codec has no outside library to compare with; the figures are the
// budget the RTP sender and receiver pay per frame and channel count.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "buffers/AudioBufferHandle.h"
#include "codecs/AudioDecoderSyncCompressedPcm.h"
#include "codecs/AudioEncoderSyncCompressedPcm.h"
#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"

namespace
{
// Tied to FrameLengthMs in StreamFormat: 48000 Hz * 10 ms / 1000 = 480. Changing one without the
// other would make an iteration stop being exactly one codec frame.
constexpr int64_t kFrames = 480;

// The values travel as the second benchmark argument and are cast back from state.range(1), so
// they also appear in the printed benchmark names.
enum Content
{
    kAllLoud = 0,
    kHalfSilent = 1,
    kAllSilent = 2,
};

// Encoder and decoder are both initialised from this one description, which keeps their sample
// type, frame length and packet limit in agreement.
media::AudioFormat StreamFormat(uint32_t channels, media::CodecType pcmType)
{
    auto pars = std::make_shared<media::CompressedPcmAudioCodecParameters>();
    pars->PcmCodecType = pcmType;
    pars->FrameLengthMs = 10;
    pars->MaxEncodedLength = 1472;
    return media::AudioFormat(media::CodecType::CompressedPCM, 48000, channels, pars);
}

// Builds interleaved float input, where sample i belongs to channel i % channels. With two
// channels and kHalfSilent, samples 0, 2, 4 are noise and 1, 3, 5 stay zero. With one channel the
// only channel is number 0, so kHalfSilent gives the same input as kAllLoud. The fixed seed
// repeats the same noise on every run.
media::AudioBufferHandle Input(uint32_t channels, Content content)
{
    auto format = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, 48000, channels);
    media::AudioBufferHandle buffer = media::AudioBufferHandle::Allocate(format, kFrames);
    std::vector<float> samples(static_cast<std::size_t>(kFrames) * channels, 0.0f);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> dist(-0.8f, 0.8f);
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const uint32_t c = static_cast<uint32_t>(i % channels);
        const bool loud = content == kAllLoud || (content == kHalfSilent && c % 2 == 0);
        if (loud)
            samples[i] = dist(rng);
    }
    std::memcpy(buffer->GetData(), samples.data(), samples.size() * sizeof(float));
    return buffer;
}

media::CodecType TypeArg(int64_t arg)
{
    return arg == 0 ? media::CodecType::PCM16Fixed : media::CodecType::PCM32Float;
}

// Args: channels, content, packet type (0 PCM16Fixed, 1 PCM32Float).
void BM_CompressedPcmEncode10ms(benchmark::State& state)
{
    const auto channels = static_cast<uint32_t>(state.range(0));
    const auto content = static_cast<Content>(state.range(1));
    media::AudioEncoderSyncCompressedPcm encoder;
    if (!encoder.Init(StreamFormat(channels, TypeArg(state.range(2)))))
    {
        state.SkipWithError("Init failed");
        return;
    }
    uint64_t bytes = 0;
    // The sink sums sizes only, so a frame that leaves as several packets counts with its total.
    encoder.packetSink = [&](const uint8_t*, uint64_t size, int64_t) { bytes += size; };
    const media::AudioBufferHandle input = Input(channels, content);
    auto block = std::make_shared<media::AlignedMemoryBuffer>();
    for (auto _ : state)
    {
        media::SampleCounter position = 0;
        benchmark::DoNotOptimize(encoder.Encode(block, *input, position));
    }
    // kAvgIterations divides the sum by the number of iterations; as each iteration encodes one 10
    // ms frame, the counter reads as bytes per such frame.
    state.counters["bytes/frame"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

// The packets are encoded once before the loop, so only decoding is timed.
void BM_CompressedPcmDecode10ms(benchmark::State& state)
{
    const auto channels = static_cast<uint32_t>(state.range(0));
    const auto content = static_cast<Content>(state.range(1));
    const media::AudioFormat format = StreamFormat(channels, TypeArg(state.range(2)));
    media::AudioEncoderSyncCompressedPcm encoder;
    media::AudioDecoderSyncCompressedPcm decoder;
    if (!encoder.Init(format) || !decoder.Init(format))
    {
        state.SkipWithError("Init failed");
        return;
    }
    std::vector<std::shared_ptr<media::AlignedMemoryBuffer>> packets;
    // Each packet goes into a block of its own, in the order the encoder emits them, and the loop
    // below decodes them in that same order.
    encoder.packetSink = [&](const uint8_t* data, uint64_t size, int64_t)
    {
        auto packet = std::make_shared<media::AlignedMemoryBuffer>();
        packet->PutDataToBuffer(0, data, size);
        packets.push_back(std::move(packet));
    };
    const media::AudioBufferHandle input = Input(channels, content);
    auto block = std::make_shared<media::AlignedMemoryBuffer>();
    media::SampleCounter start = 0;
    encoder.Encode(block, *input, start);
    media::AudioBufferHandle output = media::AudioBufferHandle::Allocate(
        std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, 48000, channels), kFrames);
    for (auto _ : state)
    {
        // Starting again at 0 keeps every iteration within the 480 frames allocated for the
        // output. Adding each return value places the next packet behind the samples just decoded.
        media::SampleCounter position = 0;
        for (const auto& packet : packets)
            position += decoder.Decode(packet, *output, position);
        benchmark::DoNotOptimize(position);
    }
}

// Registers 3 * 3 * 2 = 18 argument sets for each benchmark. The order in Args must match both the
// state.range indexes and the names given below.
void CodecArgs(benchmark::internal::Benchmark* b)
{
    for (const int64_t channels : {1, 2, 8})
        for (const int64_t content : {kAllLoud, kHalfSilent, kAllSilent})
            for (const int64_t type : {0, 1})
                b->Args({channels, content, type});
    b->ArgNames({"channels", "content", "float"});
}
} // namespace

BENCHMARK(BM_CompressedPcmEncode10ms)->Apply(CodecArgs);
BENCHMARK(BM_CompressedPcmDecode10ms)->Apply(CodecArgs);
