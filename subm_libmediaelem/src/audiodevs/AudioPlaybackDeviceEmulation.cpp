/*
 * Pulls audio from its owner one period per clock tick and keeps none of it. Init sizes m_scratch
 * to one period, and both callback kinds write into that memory: the data callback directly, the
 * buffer callback through m_buffer, which Start creates and Stop drops. Init, a callback, then
 * Start is the required order, and a restart needs a callback set anew because Stop clears both.
 */
#include "audiodevs/AudioPlaybackDeviceEmulation.h"

#include "audiodevs/EmulationClock.h"
#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBuffer.h"
#include "formats/AudioFormat.h"
#include "net/ISyncManager.h"

namespace media
{
AudioPlaybackDeviceEmulation::AudioPlaybackDeviceEmulation() : m_clock(CreateEmulationClock()) {}

AudioPlaybackDeviceEmulation::~AudioPlaybackDeviceEmulation()
{
    Deinit();
}

ErrInfo AudioPlaybackDeviceEmulation::Init(const AudioDeviceInitSettings& settings)
{
    ErrInfo err(ERR_HERE);
    if (m_state != AudioDeviceState::Created)
        return std::move(err.SetError(std::wstring(L"Cannot init: state is not Created")));
    uint32_t periodBytes = 0;
    CheckEmulationSettings(settings, periodBytes, err);
    if (!err.IsOk())
        return err;
    m_periodSize = settings.PeriodReqSizeSamples;
    m_periodBytes = periodBytes;
    m_scratch.assign(periodBytes, 0);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_state = AudioDeviceState::Initialized;
        m_settings = settings;
    }
    ErrInfo attached = AttachToClock(*m_clock, this, settings.Format.GetSampleFreq(), m_periodSize);
    if (attached.IsOk())
        if (const auto hook = GetEmulationTestHook(); hook && hook->onInit)
            hook->onInit(m_clock, false, settings.Format.GetSampleFreq(), m_periodSize);
    return attached;
}

void AudioPlaybackDeviceEmulation::Deinit()
{
    if (IsStarted())
        Stop();
    std::lock_guard<std::mutex> lock(m_lock);
    // Also true after Init failed to attach to the clock, as the state was set before that, so the
    // target is removed in that case too.
    if (m_state == AudioDeviceState::Initialized)
    {
        m_clock->DelTarget(this).SetHandled();
        m_state = AudioDeviceState::Created;
    }
}

ErrInfo AudioPlaybackDeviceEmulation::Start()
{
    ErrInfo err(ERR_HERE);
    if (m_state != AudioDeviceState::Initialized)
        return std::move(err.SetError(std::wstring(L"Cannot start: not initialized")));
    if (!m_dataCallback && !m_bufferCallback)
        return std::move(err.SetError(std::wstring(L"Cannot start: source callback not set")));
    m_framesPulled = 0;
    // Allocated without sample memory, which OnSync attaches. It has to exist before the clock
    // starts, as the first tick may come before Start returns.
    if (m_bufferCallback)
        m_buffer = AudioBufferHandle::AllocateEmptyWithFormatCopy(m_settings.Format);
    ErrInfo clock = m_clock->Start();
    if (!clock.IsOk())
    {
        Stop();
        return clock;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_state = AudioDeviceState::Started;
    return err;
}

void AudioPlaybackDeviceEmulation::Stop()
{
    if (!m_clock->IsStarted())
        return;
    // The clock goes first: OnSync uses the callbacks and m_buffer without m_lock, so none of them
    // may be cleared while ticks still run.
    m_clock->Stop().SetHandled();
    std::lock_guard<std::mutex> lock(m_lock);
    m_state = AudioDeviceState::Initialized;
    m_dataCallback = nullptr;
    m_bufferCallback = nullptr;
    m_buffer = AudioBufferHandle();
}

bool AudioPlaybackDeviceEmulation::IsStarted() const
{
    return m_clock->IsStarted();
}

void AudioPlaybackDeviceEmulation::OnSync(Network::ISyncSource*, int64_t, uint32_t)
{
    if (m_state == AudioDeviceState::Created || !m_clock->IsStarted())
        return;
    // Without a buffer, the data callback is used if one is set.
    if (m_bufferCallback && m_buffer)
    {
        // The source may shrink the buffer; every tick offers a whole period.
        m_buffer->GetMemory()->AttachExternal(m_scratch.data(), m_periodBytes, m_periodBytes);
        m_buffer->SetPosition(static_cast<int64_t>(m_framesPulled.load()));
        m_bufferCallback(m_buffer);
        // The size is read after the callback, so the hook gets what the source delivered, not the
        // period offered.
        if (const auto hook = GetEmulationTestHook(); hook && hook->onPlayback)
            hook->onPlayback(m_buffer->GetData(), m_buffer->GetSizeBytes(), m_settings.Format);
    }
    else if (m_dataCallback)
    {
        const uint64_t filled = m_dataCallback(m_scratch.data(), m_periodBytes);
        if (const auto hook = GetEmulationTestHook(); hook && hook->onPlayback)
            hook->onPlayback(m_scratch.data(), filled, m_settings.Format);
    }
    // Counts a whole period even when the source gave less: at a period of 480, a tick that filled
    // 100 frames still adds 480.
    m_framesPulled += m_periodSize;
}
} // namespace media
