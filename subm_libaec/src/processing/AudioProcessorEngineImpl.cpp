#include "processing/AudioProcessorEngineImpl.h"

#include <algorithm>
#include <cstring>

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/PerfCounter.h"
#include "stats/DurationStatistic.h"

namespace Media::AudioProcessing
{
namespace
{
// A channel is digital silence when the whole block is one constant value of
// magnitude below one.
bool IsSilent(const float* channel, size_t frames)
{
    if (frames == 0 || static_cast<long long>(channel[0]) != 0)
        return false;
    for (size_t i = 1; i < frames; ++i)
        if (std::memcmp(&channel[i], &channel[0], sizeof(float)) != 0)
            return false;
    return true;
}
} // namespace

AudioProcessorEngineImpl::AudioProcessorEngineImpl(const AudioProcessorSettings& settings,
                                                   const std::wstring& engineName)
    : m_settings(settings), m_log(GetProcessDebugLog()), m_prefix(engineName + L": "),
      m_logging(m_log && m_log->IsLogEnabled(L"AudioProcessor")), m_silenceLimit(settings.SilenceMs / kBlockMs),
      m_statistic(std::make_shared<DurationStatistic>(L"STATISTICS: " + engineName + L".Dur (mks)"))
{
    const uint64_t frequency = GetPerfFrequency();
    m_statistic->Reset(1, frequency ? 1000000.0 / static_cast<double>(frequency) : 1.0);
}

AudioProcessorEngineImpl::~AudioProcessorEngineImpl() = default;

ErrInfo AudioProcessorEngineImpl::Configure(const AudioProcessorSettings& /*settings*/)
{
    ErrInfo result(ERR_HERE);
    result.SetError(L"Audio processor engine is not implemented");
    return result;
}

void AudioProcessorEngineImpl::Process(const float* const* /*capture*/, size_t /*captureCount*/,
                                       const float* const* /*render*/, size_t /*renderCount*/,
                                       float* const* /*output*/, size_t /*outputCount*/)
{
}

AudioProcessorSettings AudioProcessorEngineImpl::GetSettings() const
{
    std::lock_guard lock(m_mutex);
    return m_settings;
}

size_t AudioProcessorEngineImpl::BlockFrames() const
{
    return static_cast<size_t>(m_settings.CaptureFormat.GetSampleFreq()) * kBlockMs / 1000;
}

void AudioProcessorEngineImpl::CopyProcessingSettings(const AudioProcessorSettings& settings)
{
    // Name up to SilenceMs; the worker, mode and engine kind belong to the
    // processor, and the silence limit stays as constructed.
    m_settings.Name = settings.Name;
    m_settings.OutputFormat = settings.OutputFormat;
    m_settings.BlockCount = settings.BlockCount;
    m_settings.BlockMs = settings.BlockMs;
    m_settings.ResetIntervalSeconds = settings.ResetIntervalSeconds;
    m_settings.EnableSilenceBypass = settings.EnableSilenceBypass;
    m_settings.AssignProcessing(settings);
}

void AudioProcessorEngineImpl::PassThrough(float* const* output, size_t outputCount, const float* const* input,
                                           size_t inputCount)
{
    const size_t frames = BlockFrames();
    if (outputCount == 0 || inputCount == 0 || frames == 0 || output[0] == input[0])
        return;
    if (outputCount == inputCount)
    {
        for (size_t c = 0; c < outputCount; ++c)
            std::copy_n(input[c], frames, output[c]);
    }
    else if (outputCount == 2 && inputCount == 1)
    {
        std::copy_n(input[0], frames, output[0]);
        std::copy_n(input[0], frames, output[1]);
    }
    else if (outputCount == 1 && inputCount == 2)
    {
        for (size_t i = 0; i < frames; ++i)
            output[0][i] = (input[0][i] + input[1][i]) * 0.5f;
    }
}

bool AudioProcessorEngineImpl::CheckBypass(const float* const* capture, size_t captureCount,
                                           const float* const* /*render*/, size_t /*renderCount*/,
                                           float* const* output, size_t outputCount)
{
    if (!m_settings.EnableStatistics && !m_settings.EnableEchoCanceller && !m_settings.EnableNoiseSuppression &&
        !m_settings.EnableGainControl && !m_settings.EnableTransientSuppression)
    {
        PassThrough(output, outputCount, capture, captureCount);
        return true;
    }
    if (!m_settings.EnableSilenceBypass)
        return false;
    const size_t frames = BlockFrames();
    bool silent = false;
    for (size_t c = 0; c < captureCount && !silent; ++c)
        silent = IsSilent(capture[c], frames);
    if (!silent)
    {
        m_silentBlocks = 0;
        return false;
    }
    ++m_silentBlocks;
    if (m_silentBlocks > m_silenceLimit)
    {
        PassThrough(output, outputCount, capture, captureCount);
        return true;
    }
    return false;
}

void AudioProcessorEngineImpl::BeginMeasure()
{
    if (m_logging)
        m_statistic->Begin(static_cast<int64_t>(GetPerfCounter()));
}

void AudioProcessorEngineImpl::EndMeasure()
{
    if (!m_logging)
        return;
    m_statistic->End(static_cast<int64_t>(GetPerfCounter()));
    if (m_trigger.IsDue())
        m_statistic->Log();
}

void AudioProcessorEngineImpl::LogLine(const std::wstring& text, int level) const
{
    if (m_logging && m_log)
        m_log->Log(std::wstring_view(m_prefix + text), level);
}
} // namespace Media::AudioProcessing
