/*
 * Produces a sine tone in period-sized blocks, paced by a clock that each device creates for
 * itself. Init checks the settings, settles the tone, prepares the generator and attaches the
 * device to the clock. Start needs that and at least one callback; from then on the clock enters
 * OnSync, which fills one block and hands it to the owner. OnSync reads the callbacks without
 * taking m_lock, so Stop has to halt the clock before it clears them.
 */
#include "audiodevs/AudioCaptureDeviceEmulation.h"

#include "audiodevs/AudioSystemSettings.h"
#include "audiodevs/EmulationClock.h"
#include "audiodevs/IAudioSystem.h"
#include "buffers/AudioBuffer.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "formats/PcmSampleInfo.h"
#include "net/ISyncManager.h"

namespace media
{
namespace
{
constexpr uint32_t kAllChannels = 0xFFFFFFFFu;
}

AudioCaptureDeviceEmulation::AudioCaptureDeviceEmulation(IAudioSystemInternal* system)
    : m_system(system), m_clock(CreateEmulationClock())
{
}

AudioCaptureDeviceEmulation::~AudioCaptureDeviceEmulation()
{
    Deinit();
}

ErrInfo AudioCaptureDeviceEmulation::Init(const AudioDeviceInitSettings& settings)
{
    ErrInfo err(ERR_HERE);
    if (m_state != AudioDeviceState::Created)
        return std::move(err.SetError(std::wstring(L"Cannot init: state is not Created")));
    uint32_t periodBytes = 0;
    CheckEmulationSettings(settings, periodBytes, err);
    if (!err.IsOk())
        return err;
    AudioDeviceInitSettingsEmulation stored;
    // Emulation settings bring their own tone. For others the cast below picks the base class
    // assignment, which copies only the common fields, and the tone comes from the audio system,
    // or from SinGenInfo's defaults when there is none.
    if (const AudioDeviceInitSettingsEmulation* emulation = settings.AsEmulation())
        stored = *emulation;
    else
    {
        static_cast<AudioDeviceInitSettings&>(stored) = settings;
        stored.SinGenInfo = m_system != nullptr ? m_system->GetSettings().SinGen : SinGenInfo();
    }
    if (stored.SinGenInfo.Frequency == 0)
        return std::move(err.SetError(std::wstring(L"SinGenInfo.Frequency=0")));
    m_settings = stored;
    m_generator.Init(m_settings.Format.GetSampleFreq(), m_settings.SinGenInfo.Frequency);
    m_generator.SetLevelDb(m_settings.SinGenInfo.LevelDb);
    m_periodSize = m_settings.PeriodReqSizeSamples;
    m_sampleBits = GetPcmSampleInfo(m_settings.Format.GetCodecType()).Bits;
    m_periodBytes = periodBytes;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_state = AudioDeviceState::Initialized;
    }
    ErrInfo attached = AttachToClock(*m_clock, this, m_settings.Format.GetSampleFreq(), m_periodSize);
    if (attached.IsOk())
        if (const auto hook = GetEmulationTestHook(); hook && hook->onInit)
            hook->onInit(m_clock, true, m_settings.Format.GetSampleFreq(), m_periodSize);
    return attached;
}

void AudioCaptureDeviceEmulation::Deinit()
{
    if (IsStarted())
        Stop();
    // The clock is shared through GetClock and can outlive this device, so the raw pointer handed
    // to it in Init has to be taken back.
    m_clock->DelTarget(this).SetHandled();
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_state == AudioDeviceState::Initialized)
        m_state = AudioDeviceState::Created;
}

ErrInfo AudioCaptureDeviceEmulation::Start()
{
    ErrInfo err(ERR_HERE);
    if (m_state != AudioDeviceState::Initialized)
        return std::move(err.SetError(std::wstring(L"Cannot start: not initialized")));
    if (!m_dataCallback && !m_bufferCallback)
        return std::move(err.SetError(std::wstring(L"Cannot start: data callback not set")));
    // Reset before the clock runs: a tick may come before Start returns, and a later reset would
    // lose its frames.
    m_framesGenerated = 0;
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

void AudioCaptureDeviceEmulation::Stop()
{
    if (!m_clock->IsStarted())
        return;
    // Stopping the clock ends its thread, so no tick sees the callbacks
    // cleared below.
    m_clock->Stop().SetHandled();
    std::lock_guard<std::mutex> lock(m_lock);
    m_state = AudioDeviceState::Initialized;
    m_dataCallback = nullptr;
    m_bufferCallback = nullptr;
}

bool AudioCaptureDeviceEmulation::IsStarted() const
{
    return m_clock->IsStarted();
}

void AudioCaptureDeviceEmulation::OnSync(Network::ISyncSource*, int64_t, uint32_t)
{
    // Only Created is barred, since early ticks can find the state still Initialized while Start
    // finishes.
    if (m_state == AudioDeviceState::Created || !m_clock->IsStarted())
        return;
    const bool isFloat = IsFloatPcmAudioFormat(m_settings.Format);
    const uint32_t channels = m_settings.Format.GetNumChans();
    const auto hook = GetEmulationTestHook();
    // The buffer callback wins when both are set. If no buffer can be allocated, this tick
    // delivers nothing.
    if (m_bufferCallback)
    {
        AudioBufferHandle buffer = AudioBufferHandle::AllocateWithFormatCopy(m_settings.Format, m_periodSize);
        if (buffer)
        {
            // Position of the block's first frame: with a period of 480 the ticks give 0, 480,
            // 960.
            buffer->SetPosition(static_cast<int64_t>(m_framesGenerated.load()));
            m_generator.Generate(buffer->GetData(), m_periodSize, channels, m_sampleBits, isFloat, kAllChannels);
            if (hook && hook->onCapture)
                hook->onCapture(buffer->GetData(), buffer->GetSizeBytes(), m_settings.Format);
            m_bufferCallback(buffer);
        }
    }
    else if (m_dataCallback)
    {
        // Reused by each tick, so the owner must copy what it wants to keep beyond the callback.
        m_block.resize(m_periodBytes);
        m_generator.Generate(m_block.data(), m_periodSize, channels, m_sampleBits, isFloat, kAllChannels);
        if (hook && hook->onCapture)
            hook->onCapture(m_block.data(), m_periodBytes, m_settings.Format);
        m_dataCallback(m_block.data(), m_periodBytes);
    }
    // Advances even when nothing was delivered, so the position follows the ticks.
    m_framesGenerated += m_periodSize;
}
} // namespace media
