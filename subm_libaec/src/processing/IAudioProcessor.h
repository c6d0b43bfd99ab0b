#pragma once
// Cuts continuous capture and render audio into 10 ms blocks, has each block
// processed by an engine and hands back the processed capture one block
// later.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/ErrInfo.h"
#include "processing/AudioProcessorSettings.h"

class DurationStatistic;

namespace media
{
class AudioBuffer;
}

namespace Media::AudioProcessing
{
class IAudioProcessor
{
public:
    virtual ~IAudioProcessor() = default;
    [[nodiscard]] virtual ErrInfo Configure(const AudioProcessorSettings& settings) = 0;
    virtual void Stop() = 0;
    virtual void ProcessBlock() = 0;
    // Takes up to the rest of the current block of `ms` milliseconds of
    // capture and render and fills the same span of `output`; returns the
    // milliseconds taken. The caller repeats with the remainder.
    virtual uint32_t PushAudio(const float* const* capture, size_t captureCount, const float* const* render,
                               size_t renderCount, float* const* output, size_t outputCount, uint32_t ms) = 0;
    // The same for audio buffers of any PCM sample type and layout, read and
    // written from each buffer's position, which advances by the span taken
    // (the caller's capture, render and output advance alike).
    virtual uint32_t PushAudio(media::AudioBuffer& capture, media::AudioBuffer& render, media::AudioBuffer& output,
                               uint32_t ms) = 0;
    virtual AudioProcessorSettings GetSettings() const = 0;
    // The engine's processing-time statistic; none without an engine.
    virtual std::shared_ptr<DurationStatistic> GetProcessingStatistic() = 0;
};
} // namespace Media::AudioProcessing
