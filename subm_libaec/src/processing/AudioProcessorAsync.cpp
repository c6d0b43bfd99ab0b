#include "processing/AudioProcessorAsync.h"

#include "events/BackgroundWorker.h"
#include "processing/AudioProcessorFactory.h"

namespace Media::AudioProcessing
{
AudioProcessorAsync::AudioProcessorAsync(const AudioProcessorSettings& settings)
    : AudioProcessorAsync(settings, CreateAudioProcessorEngine(settings.EngineKind, settings))
{
}

AudioProcessorAsync::AudioProcessorAsync(const AudioProcessorSettings& settings,
                                         std::unique_ptr<IAudioProcessorEngine> engine)
    : AudioProcessorImpl(settings),
      m_fill(std::make_unique<AudioProcessorBufferSet>(settings.BlockCount, settings.BlockMs, settings.CaptureFormat,
                                                       settings.OutputFormat, settings.RenderFormat)),
      m_processing(std::make_unique<AudioProcessorBufferSet>(settings.BlockCount, settings.BlockMs,
                                                             settings.CaptureFormat, settings.OutputFormat,
                                                             settings.RenderFormat)),
      m_engine(std::move(engine))
{
}

AudioProcessorAsync::~AudioProcessorAsync()
{
    Stop();
}

void AudioProcessorAsync::Stop()
{
    if (m_settings.Worker)
        m_settings.Worker->Wait(this);
    // A job the worker dropped (stopped worker) never clears the flag.
    std::lock_guard lock(m_mutex);
    m_idle = true;
    m_condition.notify_all();
}

void AudioProcessorAsync::WaitIdleLocked(std::unique_lock<std::mutex>& lock)
{
    m_condition.wait(lock, [this] { return m_idle.load(); });
}

ErrInfo AudioProcessorAsync::Configure(const AudioProcessorSettings& settings)
{
    ErrInfo result(ERR_HERE);
    std::lock_guard sets(m_setsMutex);
    std::unique_lock lock(m_mutex);
    WaitIdleLocked(lock);
    m_idle = true;
    if (!m_fill->SameFormats(settings.CaptureFormat, settings.OutputFormat, settings.RenderFormat))
    {
        m_fill = std::make_unique<AudioProcessorBufferSet>(m_settings.BlockCount, m_settings.BlockMs,
                                                           settings.CaptureFormat, settings.OutputFormat,
                                                           settings.RenderFormat);
        m_processing = std::make_unique<AudioProcessorBufferSet>(m_settings.BlockCount, m_settings.BlockMs,
                                                                 settings.CaptureFormat, settings.OutputFormat,
                                                                 settings.RenderFormat);
        m_positionMs = 0;
    }
    if (m_engine)
        return m_engine->Configure(settings);
    return result;
}

uint32_t AudioProcessorAsync::PushAudio(const float* const* capture, size_t captureCount, const float* const* render,
                                        size_t renderCount, float* const* output, size_t outputCount, uint32_t ms)
{
    std::lock_guard sets(m_setsMutex);
    const uint32_t taken = Take(ms);
    m_fill->Push(capture, captureCount, render, renderCount, output, outputCount, m_positionMs, taken);
    m_positionMs += taken;
    if (m_positionMs >= m_blockMs)
    {
        m_positionMs = 0;
        ProcessBlockLocked();
    }
    return taken;
}

uint32_t AudioProcessorAsync::PushAudio(media::AudioBuffer& capture, media::AudioBuffer& render,
                                        media::AudioBuffer& output, uint32_t ms)
{
    std::lock_guard sets(m_setsMutex);
    const uint32_t taken = Take(ms);
    m_fill->Push(capture, render, output, m_positionMs, taken);
    m_positionMs += taken;
    if (m_positionMs >= m_blockMs)
    {
        m_positionMs = 0;
        ProcessBlockLocked();
    }
    return taken;
}

void AudioProcessorAsync::ProcessBlock()
{
    std::lock_guard sets(m_setsMutex);
    ProcessBlockLocked();
}

void AudioProcessorAsync::ProcessBlockLocked()
{
    m_fill->ResetPositions();
    const std::shared_ptr<os::BackgroundWorker>& worker = m_settings.Worker;
    // A worker that is not running would drop the job and leave the idle
    // flag cleared for good.
    if (!worker || !worker->IsStarted() || !m_engine)
    {
        // Passed through in place: swapping first would hand the capture
        // path the other set's output and delay the audio by two blocks.
        m_fill->PassThrough();
        return;
    }
    if (!m_settings.SkipWhenBusy || m_idle)
    {
        std::unique_lock lock(m_mutex);
        WaitIdleLocked(lock);
        m_processing->ResetPositions();
        std::swap(m_fill, m_processing);
        m_idle = false;
        AudioProcessorBufferSet* set = m_processing.get();
        worker->AddJob(this, [this, set] {
            std::lock_guard jobLock(m_mutex);
            m_engine->Process(set->CapturePlanes(), set->RenderPlanes(), set->OutputPlanes());
            m_idle = true;
            m_condition.notify_all();
        });
        return;
    }
    // The previous block still runs: this one goes out as it came in.
    m_fill->PassThrough();
    worker->AddErrorCount(L"BufferProcessingTimeout");
}

std::shared_ptr<DurationStatistic> AudioProcessorAsync::GetProcessingStatistic()
{
    return m_engine ? m_engine->GetProcessingStatistic() : nullptr;
}
} // namespace Media::AudioProcessing
