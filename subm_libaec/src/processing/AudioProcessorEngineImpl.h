#pragma once
// Common part of the engines: settings copy, pass-through, silence bypass and
// the processing-time statistic. Processes nothing by itself.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "processing/IAudioProcessorEngine.h"
#include "stats/PeriodicTrigger.h"

class IDebugLog;

namespace Media::AudioProcessing
{
class AudioProcessorEngineImpl : public IAudioProcessorEngine
{
public:
    AudioProcessorEngineImpl(const AudioProcessorSettings& settings, const std::wstring& engineName);
    ~AudioProcessorEngineImpl() override;

    [[nodiscard]] ErrInfo Configure(const AudioProcessorSettings& settings) override;
    using IAudioProcessorEngine::CheckBypass;
    using IAudioProcessorEngine::PassThrough;
    using IAudioProcessorEngine::Process;
    void PassThrough(float* const* output, size_t outputCount, const float* const* input,
                     size_t inputCount) override;
    void Process(const float* const* capture, size_t captureCount, const float* const* render, size_t renderCount,
                 float* const* output, size_t outputCount) override;
    std::shared_ptr<DurationStatistic> GetProcessingStatistic() override { return m_statistic; }
    bool CheckBypass(const float* const* capture, size_t captureCount, const float* const* render,
                     size_t renderCount, float* const* output, size_t outputCount) override;
    AudioProcessorSettings GetSettings() const override;

    static constexpr uint32_t kBlockMs = 10;

protected:
    // Frames of one block at the capture rate.
    size_t BlockFrames() const;
    void CopyProcessingSettings(const AudioProcessorSettings& settings);
    // Begins the time measurement when logging is on.
    void BeginMeasure();
    // Ends it and writes the statistic's line once a minute.
    void EndMeasure();
    void LogLine(const std::wstring& text, int level) const;

    AudioProcessorSettings m_settings;
    std::shared_ptr<IDebugLog> m_log;
    std::wstring m_prefix;
    bool m_logging = false;
    PeriodicTrigger m_trigger{1};
    uint32_t m_silentBlocks = 0;
    uint32_t m_silenceLimit = 0;
    std::shared_ptr<DurationStatistic> m_statistic;
    mutable std::mutex m_mutex;
};
} // namespace Media::AudioProcessing
