// Growing media buffers by appending.
//
// Append/<path>/N appends N frames of 4 bytes (16-bit stereo) one at a time
// to an empty buffer, as decoders and mixers grow their output:
//   Vector       std::vector<uint8_t>::insert at the end, the reference;
//   PutData      AlignedMemoryBuffer::PutDataToBuffer at the block's size;
//   Region       AudioBuffer::GetWritableRegion of one frame behind the
//                samples held, then a copy into it.
// Growth that is geometric keeps every path linear in N: the frames per
// second ("items_per_second") stay flat from 5,000 to 50,000 frames, and
// the media paths should take at most twice the vector's time. Growing to
// the exact size instead copies the whole block every few frames, and the
// frames per second fall as N grows.

#include <benchmark/benchmark.h>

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

void PerFrame(benchmark::State& state, int64_t frames)
{
    state.SetItemsProcessed(state.iterations() * frames);
}

void Append_Vector(benchmark::State& state)
{
    const int64_t frames = state.range(0);
    const uint8_t frame[kFrameBytes] = {1, 2, 3, 4};
    for (auto _ : state)
    {
        std::vector<uint8_t> bytes;
        for (int64_t i = 0; i < frames; ++i)
            bytes.insert(bytes.end(), frame, frame + kFrameBytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    PerFrame(state, frames);
}

void Append_PutData(benchmark::State& state)
{
    const int64_t frames = state.range(0);
    const uint8_t frame[kFrameBytes] = {1, 2, 3, 4};
    for (auto _ : state)
    {
        media::AlignedMemoryBuffer block;
        for (int64_t i = 0; i < frames; ++i)
            if (!block.PutDataToBuffer(block.GetSize(), frame, kFrameBytes))
                state.SkipWithError("append failed");
        benchmark::DoNotOptimize(block.GetData());
    }
    PerFrame(state, frames);
}

void Append_Region(benchmark::State& state)
{
    // The media library's tables stay built for the run, as in a program.
    const media::impl::LibraryInitTerm library;
    const int64_t frames = state.range(0);
    const uint8_t frame[kFrameBytes] = {1, 2, 3, 4};
    const auto format = std::make_shared<media::AudioFormat>(media::CodecType::PCM16Fixed, 48000, 2);
    for (auto _ : state)
    {
        media::AudioBuffer buffer;
        if (!buffer.SetFormat(format))
            state.SkipWithError("format refused");
        for (int64_t i = 0; i < frames; ++i)
        {
            uint64_t length = 0;
            uint8_t* region = buffer.GetWritableRegion(static_cast<uint64_t>(i), 1, length);
            if (region == nullptr)
            {
                state.SkipWithError("append failed");
                break;
            }
            std::memcpy(region, frame, kFrameBytes);
        }
        benchmark::DoNotOptimize(buffer.GetData());
    }
    PerFrame(state, frames);
}
} // namespace

BENCHMARK(Append_Vector)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Append_PutData)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Append_Region)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);
