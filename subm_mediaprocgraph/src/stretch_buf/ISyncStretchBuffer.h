#pragma once
// The jitter and drift buffer between the RTP receive path (pushing decoded
// audio at the sender's clock) and the playback path (pulling at the sound
// card's clock). Counts are frames (samples per channel) passed by pointer;
// an operation may lower `*count` to what it handled. Results are success
// flags: the audio paths report through counters and log lines.
//
// One producer thread and one consumer thread may use a buffer at the same
// time; any thread may ask for its size, signal a sync error or print its
// statistics.

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "buffers/SampleCounter.h"

namespace media
{
class AudioBuffer;

// How a writer's area is laid out: one channel's plane (named by the channel
// index) or all channels interleaved.
enum class AudioChannelPlacement : int
{
    Planar = 0,
    Interleaved = 1,
};

// Fills `data` with `count` frames; `offset` is the frames already written
// by earlier calls of the same push.
using StretchBufferWriter = std::function<void(float* data, const SampleCounter& count, const SampleCounter& offset,
                                               AudioChannelPlacement placement, std::optional<std::size_t> channel)>;

class ISyncStretchBuffer
{
public:
    virtual ~ISyncStretchBuffer() = default;

    virtual bool Push(const AudioBuffer& buffer) = 0;
    // The buffer lends a 32-bit float area that the writer fills.
    virtual bool PushWith(const StretchBufferWriter& writer, std::size_t* count) = 0;
    // Planar 32-bit float input: `*count` frames of channel 0, then of
    // channel 1, ...
    virtual bool PushSamples(const float* planar, std::size_t* count) = 0;
    virtual bool PullSamples(float* planar, std::size_t* count) = 0;
    // Fills the caller's PCM buffer (any sample type) with as many frames as
    // it holds.
    virtual bool Pull(AudioBuffer& buffer) = 0;
    // Frames buffered; stored in `*out`, which is returned.
    virtual std::size_t* GetSize(std::size_t* out) = 0;
    virtual void SetCallback(std::function<void()> callback) = 0;
    virtual void SetMessageCallback(std::function<void(const std::wstring&)> callback) = 0;
    virtual double GetRatio() = 0;
    virtual void SetRatio(const double& ratio) = 0;
    virtual void OnSyncError() = 0;
    virtual void PrintStatistics(std::wostream& stream) = 0;
};
} // namespace media
