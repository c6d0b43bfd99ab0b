// Reading media files.
//
// WaveToFloat/MediaFile reads a 16-bit stereo WAVE file (60 s at 48 kHz,
// held in memory) through the media file set up to 32-bit float, in the
// default blocks of 4,096 samples; WaveToFloat/Direct reads the same bytes
// in the same blocks from the same kind of file and converts them with the
// sample-conversion kernel. The media file should cost at most 1.2 times
// the direct reading. The media paths hold the media library for their whole
// run, as a program using it does (each unit that uses the library holds
// it): otherwise every file opened builds the library's tables and buffer
// pools again when the previous file's last buffer let them go.
//
// WaveToFloat/SideBySide runs both paths block by block in turn and gives
// the medians of their per-block times and the ratio, a figure that holds
// on a loaded machine (for comparing builds; see there).
//
// OpenMp3/EstimateOrIndex opens a 60-minute constant-bit-rate MP3 file
// (44.1 kHz, 128 kbit/s) through the MPEG audio file; the counters give the
// bytes read and the file's size: the open should read about 100 frames at
// each end, not the file.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "buffers/AudioBuffer.h"
#include "codecs/Mpeg1Encoder.h"
#include "codecs/Mpeg1EncoderSettings.h"
#include "dsp/SampleConvert.h"
#include "files/IMediaFile.h"
#include "files/MpegV1AudioFile.h"
#include "files/RiffWaveAudioFile.h"
#include "formats/LibraryInitTerm.h"
#include "formats/AudioFormat.h"
#include "fs/FileTypes.h"
#include "fs/IFile.h"
#include "MemoryReadFile.h"

namespace
{
using Bytes = std::vector<uint8_t>;

constexpr uint32_t kWaveRate = 48000;
constexpr uint32_t kWaveSeconds = 60;
constexpr uint64_t kBlock = 4096;

void PutLe32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

const Bytes& WaveFile()
{
    static const Bytes file = [] {
        const uint32_t dataBytes = kWaveRate * kWaveSeconds * 4;
        Bytes b(44 + dataBytes);
        std::memcpy(b.data(), "RIFF", 4);
        PutLe32(b, 4, 36 + dataBytes);
        std::memcpy(b.data() + 8, "WAVEfmt ", 8);
        PutLe32(b, 16, 16);
        PutLe32(b, 20, 1 | 2u << 16);
        PutLe32(b, 24, kWaveRate);
        PutLe32(b, 28, kWaveRate * 4);
        PutLe32(b, 32, 4 | 16u << 16);
        std::memcpy(b.data() + 36, "data", 4);
        PutLe32(b, 40, dataBytes);
        for (uint32_t i = 0; i < kWaveRate * kWaveSeconds * 2; ++i)
        {
            const auto s = static_cast<int16_t>(10000 * std::sin(0.01 * i));
            b[44 + 2 * i] = static_cast<uint8_t>(s);
            b[45 + 2 * i] = static_cast<uint8_t>(static_cast<uint16_t>(s) >> 8);
        }
        return b;
    }();
    return file;
}

// The test file opened through the media file, set up to 32-bit float;
// null when it does not open.
std::shared_ptr<media::IMediaFile> OpenWaveAsFloat(const Bytes& bytes, uint64_t& read)
{
    std::unique_ptr<fs::IFile> file = std::make_unique<testsupport::MemoryReadFile>(bytes, &read);
    auto media = media::CreateRiffWaveAudioFile(file, L"bench.wav", bytes.size(), nullptr);
    if (!media || !media->SetupAudioStreaming(
                      0, std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, kWaveRate, 2), L"a"))
        return nullptr;
    return media;
}

// Blocks read from the file's bytes and converted with the kernel directly,
// into one raw and one output block reused throughout.
struct DirectBlocks
{
    static constexpr uint64_t kFrames = uint64_t{kWaveRate} * kWaveSeconds;
    std::vector<uint8_t> raw = std::vector<uint8_t>(kBlock * 4);
    std::vector<float> out = std::vector<float>(kBlock * 2);

    // The block of frames from `at`; false when the file cannot be read.
    bool Read(testsupport::MemoryReadFile& file, uint64_t at)
    {
        const uint64_t n = std::min(kBlock, kFrames - at);
        uint32_t got = 0;
        if (!file.Seek(static_cast<int64_t>(44 + at * 4), fs::kSeekBegin) ||
            !file.Read(raw.data(), static_cast<uint32_t>(n * 4), got))
            return false;
        dsp::ConvertToFloat(out.data(), raw.data(), n, 2, 16, false);
        return true;
    }
};

void WaveToFloat_MediaFile(benchmark::State& state)
{
    const media::impl::LibraryInitTerm library;
    const Bytes& bytes = WaveFile();
    uint64_t read = 0;
    double checksum = 0;
    for (auto _ : state)
    {
        const std::shared_ptr<media::IMediaFile> media = OpenWaveAsFloat(bytes, read);
        if (!media)
        {
            state.SkipWithError("the WAVE file did not open");
            return;
        }
        for (media::MediaBuffer b = media->GetNextBuffer(); !b.IsEmpty(); b = media->GetNextBuffer())
            checksum += reinterpret_cast<const float*>(b.audio->GetData())[0];
    }
    benchmark::DoNotOptimize(checksum);
    state.counters["xRealTime"] =
        benchmark::Counter(static_cast<double>(kWaveSeconds) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void WaveToFloat_Direct(benchmark::State& state)
{
    const Bytes& bytes = WaveFile();
    uint64_t read = 0;
    double checksum = 0;
    DirectBlocks direct;
    for (auto _ : state)
    {
        testsupport::MemoryReadFile file(bytes, &read);
        for (uint64_t at = 0; at < DirectBlocks::kFrames && direct.Read(file, at); at += kBlock)
            checksum += direct.out[0];
    }
    benchmark::DoNotOptimize(checksum);
    state.counters["xRealTime"] =
        benchmark::Counter(static_cast<double>(kWaveSeconds) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

// The two paths block by block in turn, each block timed on its own: on a
// loaded machine the separate runs above see different shares of the
// processor, while here both see the same. The counters are the medians of
// the per-block times (a block that lost the processor does not move a
// median) and their ratio. Taking turns, each path finds the caches filled
// by the other, so the ratio reads higher than that of the separate runs:
// it compares two builds of the media file, not the target.
void WaveToFloat_SideBySide(benchmark::State& state)
{
    const media::impl::LibraryInitTerm library;
    using Clock = std::chrono::steady_clock;
    const Bytes& bytes = WaveFile();
    uint64_t read = 0;
    double checksum = 0;
    DirectBlocks direct;
    std::vector<double> mediaNs;
    std::vector<double> directNs;
    for (auto _ : state)
    {
        const std::shared_ptr<media::IMediaFile> media = OpenWaveAsFloat(bytes, read);
        if (!media)
        {
            state.SkipWithError("the WAVE file did not open");
            return;
        }
        testsupport::MemoryReadFile file(bytes, &read);
        media::MediaBuffer b;
        for (uint64_t at = 0; at < DirectBlocks::kFrames; at += kBlock)
        {
            const Clock::time_point t0 = Clock::now();
            b = media->GetNextBuffer();
            const Clock::time_point t1 = Clock::now();
            const bool directRead = direct.Read(file, at);
            const Clock::time_point t2 = Clock::now();
            if (!directRead || b.IsEmpty())
                break;
            checksum += reinterpret_cast<const float*>(b.audio->GetData())[0] + direct.out[0];
            mediaNs.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
            directNs.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
        }
    }
    benchmark::DoNotOptimize(checksum);
    const auto median = [](std::vector<double>& v)
    {
        if (v.empty())
            return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double m = median(mediaNs);
    const double d = median(directNs);
    state.counters["mediaNsPerBlock"] = m;
    state.counters["directNsPerBlock"] = d;
    state.counters["ratio"] = d > 0 ? m / d : 0.0;
}

// 60 minutes of 128 kbit/s MP3: one minute encoded, repeated.
const Bytes& Mp3Hour()
{
    static const Bytes file = [] {
        MPEG::EncoderSettings s;
        s.SetDefaults(3);
        s.sampleRateIn = 44100;
        s.channels = 2;
        s.bitrate = 128;
        s.flags = MPEG::kEncCbr;
        Bytes minute;
        if (!s.Validate())
            return minute;
        auto encoder = MPEG::Encoder::Create(s);
        if (!encoder)
            return minute;
        const uint32_t frames = 44100 * 60;
        std::vector<int16_t> pcm(frames * 2);
        for (uint32_t i = 0; i < frames; ++i)
            pcm[2 * i] = pcm[2 * i + 1] = static_cast<int16_t>(8000 * std::sin(0.02 * i));
        minute.resize(encoder->GetMaxOutputBytes(frames) + 65536);
        uint32_t written = 0;
        uint32_t flushed = 0;
        (void)encoder->EncodeInterleavedInt16(pcm.data(), frames, minute.data(), static_cast<uint32_t>(minute.size()),
                                              written);
        (void)encoder->Flush(minute.data() + written, static_cast<uint32_t>(minute.size() - written), flushed);
        minute.resize(written + flushed);
        Bytes hour;
        hour.reserve(minute.size() * 60);
        for (int i = 0; i < 60; ++i)
            hour.insert(hour.end(), minute.begin(), minute.end());
        return hour;
    }();
    return file;
}

void OpenMp3_EstimateOrIndex(benchmark::State& state)
{
    const Bytes& bytes = Mp3Hour();
    uint64_t read = 0;
    double seconds = 0;
    for (auto _ : state)
    {
        read = 0;
        std::unique_ptr<fs::IFile> file = std::make_unique<testsupport::MemoryReadFile>(bytes, &read);
        auto media = media::CreateMpegV1AudioFile(file, L"hour.mp3", bytes.size(), nullptr);
        if (!media)
        {
            state.SkipWithError("the MP3 file did not open");
            return;
        }
        seconds = media->GetDuration();
    }
    state.counters["bytesRead"] = static_cast<double>(read);
    state.counters["fileBytes"] = static_cast<double>(bytes.size());
    state.counters["durationSeconds"] = seconds;
}
} // namespace

BENCHMARK(WaveToFloat_MediaFile)->Unit(benchmark::kMillisecond);
BENCHMARK(WaveToFloat_Direct)->Unit(benchmark::kMillisecond);
BENCHMARK(WaveToFloat_SideBySide)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenMp3_EstimateOrIndex)->Unit(benchmark::kMicrosecond);
