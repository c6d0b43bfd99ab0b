/*
 * Collects pushed audio in a buffer set until a 10 ms block is full, then runs the engine on it
 * within the same call. Both PushAudio overloads share m_positionMs, the fill level of the current
 * block, and end in ProcessBlock. Nothing here locks, so Configure and PushAudio must not run at
 * the same time.
 */
#include "processing/AudioProcessorSync.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "processing/AudioProcessorFactory.h"

namespace Media::AudioProcessing
{
// The engine is chosen once, here; a later Configure with another EngineKind does not replace it.
// Configure also creates m_set, which PushAudio uses without a null check.
AudioProcessorSync::AudioProcessorSync(const AudioProcessorSettings& settings)
    : AudioProcessorImpl(settings), m_engine(CreateAudioProcessorEngine(settings.EngineKind, settings))
{
    const ErrInfo result = Configure(settings);
    if (!result.IsOk())
        if (auto log = GetProcessDebugLog())
            log->Log(std::wstring_view(result.ToString()), 0);
}

AudioProcessorSync::~AudioProcessorSync() = default;

ErrInfo AudioProcessorSync::Configure(const AudioProcessorSettings& settings)
{
    ErrInfo result(ERR_HERE);
    if (!m_engine)
    {
        if (!m_set)
            m_set = std::make_unique<AudioProcessorBufferSet>(settings.BlockCount, m_blockMs, settings.CaptureFormat,
                                                              settings.OutputFormat, settings.RenderFormat);
        return result;
    }
    m_settings.AssignProcessing(settings);
    // With unchanged formats the set is kept, and with it the audio already collected for the
    // current block.
    if (!m_set || !m_set->SameFormats(settings.CaptureFormat, settings.OutputFormat, settings.RenderFormat))
        m_set = std::make_unique<AudioProcessorBufferSet>(settings.BlockCount, m_blockMs, settings.CaptureFormat,
                                                          settings.OutputFormat, settings.RenderFormat);
    // An engine error goes to the log and is not part of the returned result.
    const ErrInfo engineResult = m_engine->Configure(settings);
    if (!engineResult.IsOk())
        if (auto log = GetProcessDebugLog())
            log->Log(std::wstring_view(engineResult.ToString()), 0);
    return result;
}

uint32_t AudioProcessorSync::PushAudio(const float* const* capture, size_t captureCount, const float* const* render,
                                       size_t renderCount, float* const* output, size_t outputCount, uint32_t ms)
{
    // Never crosses a block boundary: at position 6 a push of 10 ms takes 4, completes the block
    // and returns 4, and the caller pushes the other 6 into the next block.
    const uint32_t taken = Take(ms);
    m_set->Push(capture, captureCount, render, renderCount, output, outputCount, m_positionMs, taken);
    m_positionMs += taken;
    if (m_positionMs >= m_blockMs)
    {
        m_positionMs = 0;
        ProcessBlock();
    }
    return taken;
}

uint32_t AudioProcessorSync::PushAudio(media::AudioBuffer& capture, media::AudioBuffer& render,
                                       media::AudioBuffer& output, uint32_t ms)
{
    const uint32_t taken = Take(ms);
    m_set->Push(capture, render, output, m_positionMs, taken);
    m_positionMs += taken;
    if (m_positionMs >= m_blockMs)
    {
        m_positionMs = 0;
        ProcessBlock();
    }
    return taken;
}

// The plane vectors carry their channel counts to the engine, which the WebRTC engine checks
// against its stream layouts.
void AudioProcessorSync::ProcessBlock()
{
    m_set->ResetPositions();
    if (m_engine)
        m_engine->Process(m_set->CapturePlanes(), m_set->RenderPlanes(), m_set->OutputPlanes());
    else
        m_set->PassThrough();
}

std::shared_ptr<DurationStatistic> AudioProcessorSync::GetProcessingStatistic()
{
    return m_engine ? m_engine->GetProcessingStatistic() : nullptr;
}
} // namespace Media::AudioProcessing
