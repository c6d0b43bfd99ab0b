/*
 * Declares a processor that owns its buffers and its engine and needs no thread of its own, so the
 * time an engine takes for a block is spent inside the PushAudio call that completes it.
 */
#pragma once
// Runs the engine on the calling (capture) thread.
#include <memory>

#include "processing/AudioProcessorBufferSet.h"
#include "processing/AudioProcessorImpl.h"
#include "processing/IAudioProcessorEngine.h"

namespace Media::AudioProcessing
{
class AudioProcessorSync : public AudioProcessorImpl
{
public:
    explicit AudioProcessorSync(const AudioProcessorSettings& settings);
    ~AudioProcessorSync() override;
    [[nodiscard]] ErrInfo Configure(const AudioProcessorSettings& settings) override;
    // Nothing to stop, as no work outlives a call.
    void Stop() override {}
    void ProcessBlock() override;
    uint32_t PushAudio(const float* const* capture, size_t captureCount, const float* const* render,
                       size_t renderCount, float* const* output, size_t outputCount, uint32_t ms) override;
    uint32_t PushAudio(media::AudioBuffer& capture, media::AudioBuffer& render, media::AudioBuffer& output,
                       uint32_t ms) override;
    std::shared_ptr<DurationStatistic> GetProcessingStatistic() override;

private:
    // Set by Configure, which the constructor runs, and replaced when the formats change.
    std::unique_ptr<AudioProcessorBufferSet> m_set;
    // Null when the engine kind is unknown.
    std::unique_ptr<IAudioProcessorEngine> m_engine;
};
} // namespace Media::AudioProcessing
