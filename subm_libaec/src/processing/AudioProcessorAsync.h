#pragma once
// Runs the engine on a background worker, one job per block, so the capture
// thread never waits for the canceller. Output is one block behind; a block
// that finds the previous one still running is passed through unprocessed
// when SkipWhenBusy is set.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "processing/AudioProcessorBufferSet.h"
#include "processing/AudioProcessorImpl.h"
#include "processing/IAudioProcessorEngine.h"

namespace Media::AudioProcessing
{
class AudioProcessorAsync : public AudioProcessorImpl
{
public:
    explicit AudioProcessorAsync(const AudioProcessorSettings& settings);
    // With an engine of the caller's (none: pass-through).
    AudioProcessorAsync(const AudioProcessorSettings& settings, std::unique_ptr<IAudioProcessorEngine> engine);
    ~AudioProcessorAsync() override;
    // Waits for the running block, rebuilds the buffer sets when a format
    // changed and configures the engine; the capture path waits meanwhile.
    [[nodiscard]] ErrInfo Configure(const AudioProcessorSettings& settings) override;
    void Stop() override;
    void ProcessBlock() override;
    uint32_t PushAudio(const float* const* capture, size_t captureCount, const float* const* render,
                       size_t renderCount, float* const* output, size_t outputCount, uint32_t ms) override;
    uint32_t PushAudio(media::AudioBuffer& capture, media::AudioBuffer& render, media::AudioBuffer& output,
                       uint32_t ms) override;
    std::shared_ptr<DurationStatistic> GetProcessingStatistic() override;

private:
    void WaitIdleLocked(std::unique_lock<std::mutex>& lock);
    void ProcessBlockLocked();

    // Held by the capture path while it touches the fill set and by
    // Configure while it replaces the sets; always taken before m_mutex.
    std::mutex m_setsMutex;
    std::atomic<bool> m_idle{true};
    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::unique_ptr<AudioProcessorBufferSet> m_fill;
    std::unique_ptr<AudioProcessorBufferSet> m_processing;
    std::unique_ptr<IAudioProcessorEngine> m_engine;
};
} // namespace Media::AudioProcessing
