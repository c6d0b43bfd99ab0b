// The MP3-to-16-kHz-mono chain (decoder element, down-mixer, resampler,
// copy-convert to PCM16) against its work done directly: the MPEG decoder,
// the down-mix kernel and libsoxr called on the same data with the same
// block size and settings. The chain should cost at most 1.15 times the
// direct calls. "xRealTime" is seconds of audio per second of work.

#include <benchmark/benchmark.h>

#include <soxr.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "buffers/AudioBufferHandle.h"
#include "buffers/IMediaSource.h"
#include "buffers/MediaBuffer.h"
#include "codecs/Mpeg1Decoder.h"
#include "codecs/Mpeg1Encoder.h"
#include "dsp/Downmix.h"
#include "formats/AudioFormat.h"
#include "formats/MediaStreamDesc.h"
#include "processors/ConversionChainBuilder.h"

namespace
{
// Decodes ten seconds of MP3 to 16 kHz mono, once by pulling buffers from a built conversion chain
// and once by a hand-written loop over the same steps. The MP3 data is encoded once and shared by
// both runs. Each iteration sets up its decoder and resampler anew and runs to the end of the
// stream, so setup and draining are part of the measured time on both sides. The "samples" counter
// shows whether both produced a similar amount of output, without which the times could not be
// compared.
constexpr uint32_t kProcessorChainRate = 44100;
constexpr uint32_t kOutRate = 16000;
constexpr uint32_t kSeconds = 10;
// In frames, equal to four MP3 frames of 1,152. The stereo buffer of the direct run holds twice as
// many values.
constexpr size_t kBlock = 4608;

// Ten seconds of a two-tone stereo signal as MP3 frames, one chunk per
// encoder call.
const std::vector<std::vector<uint8_t>>& Mp3Chunks()
{
    // A function-local static is built on the first call and kept until the program ends, so
    // encoding happens once and the returned reference stays valid.
    static const std::vector<std::vector<uint8_t>> chunks = [] {
        MPEG::EncoderSettings settings;
        settings.SetDefaults(3);
        settings.sampleRateIn = kProcessorChainRate;
        settings.channels = 2;
        settings.mode = MPEG::kModeStereo;
        settings.bitrate = 192;
        std::unique_ptr<MPEG::Encoder> encoder = MPEG::Encoder::Create(settings);
        std::vector<std::vector<uint8_t>> out;
        std::vector<double> samples(1152 * 2);
        std::vector<uint8_t> bytes(encoder->GetMaxOutputBytes(1152) + 8192);
        // 441,000 frames do not divide evenly by 1,152, so the loop runs 383 times and encodes
        // 441,216 frames, about 5 ms more than ten seconds.
        for (uint32_t frame = 0; frame < kProcessorChainRate * kSeconds; frame += 1152)
        {
            for (uint32_t i = 0; i < 1152; ++i)
            {
                // Time comes from the absolute frame number, so the tones run on without a jump at
                // block borders.
                const double t = static_cast<double>(frame + i) / kProcessorChainRate;
                samples[2 * i] = 0.4 * std::sin(2 * M_PI * 440 * t);
                samples[2 * i + 1] = 0.3 * std::sin(2 * M_PI * 1000 * t);
            }
            uint32_t written = 0;
            encoder->EncodeInterleavedDouble(samples.data(), 1152, bytes.data(),
                                             static_cast<uint32_t>(bytes.size()), written);
            // Only the bytes written are kept. A call that yields nothing still adds an empty
            // chunk.
            out.emplace_back(bytes.begin(), bytes.begin() + written);
        }
        uint32_t written = 0;
        // Collects what the encoder still holds back; without it the end of the signal would be
        // missing from the stream.
        encoder->Flush(bytes.data(), static_cast<uint32_t>(bytes.size()), written);
        out.emplace_back(bytes.begin(), bytes.begin() + written);
        return out;
    }();
    return chunks;
}

// The head of the chain: hands out the added buffers in order, then empty ones. It ignores
// requests for another codec or buffer length, answering Undefined or 0. Reading uses it up, so it
// serves a single run.
class CodedSource : public media::IMediaSource
{
public:
    void Add(media::MediaBuffer buffer) { m_buffers.push_back(std::move(buffer)); }
    media::MediaBuffer GetNextBuffer() override
    {
        if (m_buffers.empty())
            return {};
        // The buffer has to be moved out first, because pop_front destroys the front element.
        media::MediaBuffer next = std::move(m_buffers.front());
        m_buffers.pop_front();
        return next;
    }
    media::CodecType SetOutputAudioCodecType(media::CodecType, std::shared_ptr<media::MediaStreamDesc>) override
    {
        return media::CodecType::Undefined;
    }
    media::CodecType SetOutputVideoCodecType(media::CodecType, std::shared_ptr<media::MediaStreamDesc>) override
    {
        return media::CodecType::Undefined;
    }
    media::SampleCounter SetBufferLength(media::SampleCounter, std::shared_ptr<media::MediaStreamDesc>) override
    {
        return 0;
    }

private:
    std::deque<media::MediaBuffer> m_buffers;
};

// The rate flag divides the value by the elapsed time. For example, 20 iterations in 0.5 s give 10
// * 20 / 0.5 = 400 times real time.
void SetRealTime(benchmark::State& state)
{
    state.counters["xRealTime"] =
        benchmark::Counter(static_cast<double>(kSeconds) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_Mp3To16kMonoChain(benchmark::State& state)
{
    auto format = std::make_shared<media::AudioFormat>(media::CodecType::MP3, kProcessorChainRate, 2);
    auto target = std::make_shared<media::AudioFormat>(media::CodecType::PCM16Fixed, kOutRate, 1);
    std::vector<media::AudioBufferHandle> coded;
    // The coded data is copied into audio buffers once, outside the timed loop; an iteration only
    // queues them in a new source.
    for (const auto& chunk : Mp3Chunks())
    {
        auto buffer = media::AudioBufferHandle::AllocateBytes(format, chunk.size());
        std::copy(chunk.begin(), chunk.end(), buffer->GetData());
        coded.push_back(buffer);
    }
    std::shared_ptr<media::MediaStreamDesc> stream;
    media::MakeStreamDesc(stream, L"bench");
    uint64_t samples = 0;
    for (auto _ : state)
    {
        auto source = std::make_shared<CodedSource>();
        for (const auto& c : coded)
            source->Add(media::MediaBuffer(c, {}, stream));
        auto [chain, ok] = media::BuildAudioConversionChain(format, target, stream, source);
        if (!ok)
        {
            state.SkipWithError("no chain");
            return;
        }
        // Reset per iteration, so the counter reports one run, not a sum. Ten seconds at 16 kHz
        // should come to roughly 160,000.
        samples = 0;
        // Each call pulls the next block through the whole chain; a buffer without audio marks the
        // end.
        for (media::MediaBuffer b = chain->GetNextBuffer(); b.audio; b = chain->GetNextBuffer())
            samples += b.audio->GetNumSamples();
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
    SetRealTime(state);
}

void BM_Mp3To16kMonoDirect(benchmark::State& state)
{
    const auto& chunks = Mp3Chunks();
    std::vector<double> stereo(kBlock * 2);
    std::vector<double> mono(kBlock);
    // The results stay in double here; conversion to PCM16 is part of the chain's time only.
    std::vector<double> out(kBlock);
    uint64_t samples = 0;
    for (auto _ : state)
    {
        std::unique_ptr<MPEG::Decoder> decoder = MPEG::Decoder::Create();
        soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT64_I, SOXR_FLOAT64_I);
        soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
        soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
        soxr_error_t error = nullptr;
        // One channel is enough, because the down-mix comes before the resampler.
        soxr_t soxr = soxr_create(kProcessorChainRate, kOutRate, 1, &error, &io, &quality, &runtime);
        samples = 0;
        size_t next = 0;
        for (;;)
        {
            size_t written = 0;
            // Called without input, the decoder works off what it was fed earlier. A new chunk is
            // fed only when that gives nothing or a status up to kResultDamaged, and the loop ends
            // when this happens with no chunk left.
            const uint32_t status = decoder->DecodeToDouble(nullptr, 0, stereo.data(), stereo.size(), written);
            if (written == 0 || status <= MPEG::kResultDamaged)
            {
                if (next == chunks.size())
                    break;
                decoder->Feed(chunks[next].data(), chunks[next].size());
                ++next;
                continue;
            }
            // The decoder counts single values over both channels, so half of them are frames, at
            // most kBlock, which is what mono can hold.
            const size_t frames = written / 2;
            dsp::DownmixToMono(mono.data(), 64, true, stereo.data(), 64, true, frames, 2);
            size_t outDone = 0;
            // A full block of 4,608 frames becomes about 1,672 at 16 kHz, so out has ample room.
            // The count of consumed input is not requested.
            soxr_process(soxr, mono.data(), frames, nullptr, out.data(), out.size(), &outDone);
            samples += outDone;
        }
        size_t outDone = 0;
        do
        {
            // A null input tells libsoxr that the stream has ended. It then releases its delayed
            // samples, over several calls if needed, until a call returns none.
            soxr_process(soxr, nullptr, 0, nullptr, out.data(), out.size(), &outDone);
            samples += outDone;
        } while (outDone != 0);
        soxr_delete(soxr);
        benchmark::DoNotOptimize(samples);
    }
    state.counters["samples"] = static_cast<double>(samples);
    SetRealTime(state);
}
} // namespace

BENCHMARK(BM_Mp3To16kMonoDirect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mp3To16kMonoChain)->Unit(benchmark::kMillisecond);
