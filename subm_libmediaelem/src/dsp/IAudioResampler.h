#pragma once
// A sample-rate converter that keeps its converted frames in an output store
// of its own: the owner feeds input blocks with Process and takes the
// result with ReadOutput, or with PeekOutput followed by ConsumeOutput.
//
// An object belongs to one owner and is used by one thread at a time.

#include <cstdint>

namespace dsp
{
class IAudioResampler
{
public:
    virtual ~IAudioResampler() = default;

    // Releases the converter; formats back to 32-bit integer, rates and
    // channel counts 0, output store emptied.
    virtual void Deinit() = 0;
    // Sample format of the input: 32- or 64-bit float, 16- or 32-bit
    // integer, interleaved or planar. Any other format gives false and the
    // side falls back to interleaved 32-bit integers. The rate is always
    // taken, the channel count unless it is 0. Takes effect at the next Init.
    virtual bool SetInputFormat(std::uint32_t rate, std::uint32_t channels, std::uint32_t bits, bool isFloat,
                                bool planar) = 0;
    // The same for the output side.
    virtual bool SetOutputFormat(std::uint32_t rate, std::uint32_t channels, std::uint32_t bits, bool isFloat,
                                 bool planar) = 0;
    // Creates the converter for the formats set; feeds `primingFrames` of
    // silence first. In variable-rate mode `maxRatio` is the largest ratio
    // the output estimate allows for.
    virtual bool Init(std::uint64_t primingFrames, bool variableRate, double maxRatio) = 0;
    // The converter's delay in output frames when it was created.
    virtual std::int64_t GetDelay() const = 0;
    // Converts `frames` input frames and appends the result to the store.
    virtual bool Process(const void* input, std::uint64_t frames) = 0;
    // Converts `frames` frames of silence.
    virtual void PushSilence(std::uint64_t frames) = 0;
    // Drains the converter into the store's free room.
    virtual bool Flush() = 0;
    // Frames held in the store.
    virtual std::uint64_t GetNumOutputFrames() const = 0;
    // Copies and removes the first `frames` frames; false when fewer are held.
    virtual bool ReadOutput(void* destination, std::uint64_t frames) = 0;
    // The first held frame when at least `frames` are held, else null. Valid
    // until the next call that changes the store.
    virtual const void* PeekOutput(std::uint64_t frames) const = 0;
    // Removes the first `frames` frames; when fewer are held the store is
    // emptied and the result is false.
    virtual bool ConsumeOutput(std::uint64_t frames) = 0;
    // Restarts the stream: the converter's state and the store are dropped;
    // the formats and the ratio stay.
    virtual void Clear() = 0;
    // Sets the ratio; applied at once in variable-rate mode. Always true.
    virtual bool SetRatio(double ratio, std::uint64_t slewFrames) = 0;
};
} // namespace dsp
