// Growing media buffers by appending.
//
// Append_SideBySide/N appends N frames of 4 bytes (16-bit stereo) one at a
// time to an empty buffer, in three ways taken in turn within each
// iteration, each timed on its own:
//   vector    std::vector<uint8_t>::insert at the end, the reference;
//   putData   AlignedMemoryBuffer::PutDataToBuffer at the block's size;
//   region    AudioBuffer::GetWritableRegion of one frame behind the samples
//             held, then a copy into it (how decoders grow their output).
// The counters are the medians of the per-run times in microseconds, the
// media paths' ratios to the vector, and nanoseconds per frame. Taking turns,
// the three meet the same load and the same state of the allocator (past
// glibc's mmap threshold, 128 KiB or about 32,000 frames here, a growth may
// map fresh pages, which costs every path alike).
//
// Growth that is geometric keeps every path linear in N (the nanoseconds per
// frame do not grow with N) and the media paths within twice the vector's
// time once the growth dominates; at 5,000 frames the region path's figure
// is the cost of its call and checks per frame. Growing to the exact size
// instead copies the whole block every few frames: time grows with N^2.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBuffer.h"
#include "formats/AudioFormat.h"
#include "formats/LibraryInitTerm.h"

namespace
{
constexpr uint32_t kFrameBytes = 4;
constexpr uint8_t kFrame[kFrameBytes] = {1, 2, 3, 4};

bool AppendVector(int64_t frames)
{
    std::vector<uint8_t> bytes;
    for (int64_t i = 0; i < frames; ++i)
        bytes.insert(bytes.end(), kFrame, kFrame + kFrameBytes);
    benchmark::DoNotOptimize(bytes.data());
    return bytes.size() == static_cast<uint64_t>(frames) * kFrameBytes;
}

bool AppendPutData(int64_t frames)
{
    media::AlignedMemoryBuffer block;
    for (int64_t i = 0; i < frames; ++i)
        if (!block.PutDataToBuffer(block.GetSize(), kFrame, kFrameBytes))
            return false;
    benchmark::DoNotOptimize(block.GetData());
    return true;
}

bool AppendRegion(int64_t frames, const std::shared_ptr<media::AudioFormat>& format)
{
    media::AudioBuffer buffer;
    if (!buffer.SetFormat(format))
        return false;
    for (int64_t i = 0; i < frames; ++i)
    {
        uint64_t length = 0;
        uint8_t* region = buffer.GetWritableRegion(static_cast<uint64_t>(i), 1, length);
        if (region == nullptr)
            return false;
        std::memcpy(region, kFrame, kFrameBytes);
    }
    benchmark::DoNotOptimize(buffer.GetData());
    return true;
}

double Median(std::vector<double>& v)
{
    if (v.empty())
        return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void Append_SideBySide(benchmark::State& state)
{
    // The media library's tables stay built for the run, as in a program.
    const media::impl::LibraryInitTerm library;
    using Clock = std::chrono::steady_clock;
    const int64_t frames = state.range(0);
    const auto format = std::make_shared<media::AudioFormat>(media::CodecType::PCM16Fixed, 48000, 2);
    std::vector<double> vectorUs;
    std::vector<double> putDataUs;
    std::vector<double> regionUs;
    for (auto _ : state)
    {
        const Clock::time_point t0 = Clock::now();
        const bool vectorOk = AppendVector(frames);
        const Clock::time_point t1 = Clock::now();
        const bool putDataOk = AppendPutData(frames);
        const Clock::time_point t2 = Clock::now();
        const bool regionOk = AppendRegion(frames, format);
        const Clock::time_point t3 = Clock::now();
        if (!vectorOk || !putDataOk || !regionOk)
        {
            state.SkipWithError("an append failed");
            return;
        }
        vectorUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        putDataUs.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
        regionUs.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
    }
    const double v = Median(vectorUs);
    const double p = Median(putDataUs);
    const double r = Median(regionUs);
    state.counters["vectorUs"] = v;
    state.counters["putDataUs"] = p;
    state.counters["regionUs"] = r;
    state.counters["putDataRatio"] = v > 0 ? p / v : 0.0;
    state.counters["regionRatio"] = v > 0 ? r / v : 0.0;
    state.counters["putDataNsPerFrame"] = p * 1000.0 / static_cast<double>(frames);
    state.counters["regionNsPerFrame"] = r * 1000.0 / static_cast<double>(frames);
}
} // namespace

BENCHMARK(Append_SideBySide)->Arg(5000)->Arg(50000)->Arg(500000)->Unit(benchmark::kMicrosecond);
