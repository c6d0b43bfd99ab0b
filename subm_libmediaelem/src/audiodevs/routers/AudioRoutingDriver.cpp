#include "audiodevs/routers/AudioRoutingDriver.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "audiodevs/AudioDeviceInitSettings.h"
#include "audiodevs/IAudioCaptureDevice.h"
#include "audiodevs/IAudioPlaybackDevice.h"
#include "audiodevs/IAudioSystem.h"
#include "audiodevs/routers/AudioCaptureRoutingDevice.h"
#include "audiodevs/routers/AudioPlaybackRoutingDevice.h"
#include "audiodevs/routers/TaggedChannels.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "net/SyncManager.h"

namespace media
{
namespace
{
// The tagged transport runs the device at four times the rate with a
// quarter of the channels, and keeps 24 periods of it buffered.
constexpr uint32_t kTagFactor = 4;
constexpr uint32_t kTaggedBufferPeriods = 24;

AudioDeviceState Aggregate(AudioDeviceState playback, AudioDeviceState capture)
{
    if (playback == AudioDeviceState::Started || capture == AudioDeviceState::Started)
        return AudioDeviceState::Started;
    if (playback == AudioDeviceState::Initialized || capture == AudioDeviceState::Initialized)
        return AudioDeviceState::Initialized;
    return AudioDeviceState::Created;
}
} // namespace

AudioRoutingDriver::AudioRoutingDriver(const AudioRoutingDriverSettings& settings, IAudioSystemInternal* system)
    : m_settings(settings), m_system(system), m_playbackRouter(settings.Name, settings.NumChannels, settings.SampleRate,
                                                               settings.PeriodSizeSamples, settings.PlaybackRoutes),
      m_captureRouter(settings.Name, settings.NumChannels, settings.SampleRate, settings.PeriodSizeSamples,
                      settings.CaptureRoutes)
{
    m_playbackRouter.SetStateCallback([this](AudioDeviceState) { return OnRouterStateChanged(); });
    m_captureRouter.SetStateCallback([this](AudioDeviceState) { return OnRouterStateChanged(); });
}

AudioRoutingDriver::~AudioRoutingDriver()
{
    std::lock_guard<std::mutex> lock(m_stateLock);
    DeinitDriver();
}

std::shared_ptr<Network::ISyncManager> AudioRoutingDriver::GetLoopbackClock() const
{
    std::lock_guard<std::mutex> lock(m_stateLock);
    return m_clock;
}

ErrInfo AudioRoutingDriver::OnRouterStateChanged()
{
    ErrInfo err(ERR_HERE);
    std::lock_guard<std::mutex> lock(m_stateLock);
    const AudioDeviceState playback = m_playbackRouter.GetState();
    const AudioDeviceState capture = m_captureRouter.GetState();
    const AudioDeviceState target = Aggregate(playback, capture);
    const AudioDeviceState current = m_state;
    if (target == current)
        return err;
    if (current == AudioDeviceState::Created)
    {
        ErrInfo init = InitDriver();
        if (!init.IsOk() || target != AudioDeviceState::Started)
            return init;
        return StartDriver();
    }
    if (current == AudioDeviceState::Initialized)
    {
        if (target == AudioDeviceState::Started)
            return StartDriver();
        DeinitDriver();
        return err;
    }
    // Started.
    if (target == AudioDeviceState::Initialized)
        StopDriver();
    else
        DeinitDriver();
    return err;
}

ErrInfo AudioRoutingDriver::InitDriver()
{
    ErrInfo err(ERR_HERE);
    if (m_state != AudioDeviceState::Created)
        return err.SetErrText(L"Cannot init: state is not Created").SetHandled();
    if (m_settings.NumChannels == 0)
        return err.SetErrText(L"Invalid number of channels").SetHandled();
    if (m_settings.SampleRate == 0)
        return err.SetErrText(L"Invalid sample rate").SetHandled();
    if (m_settings.PeriodSizeSamples == 0)
        return err.SetErrText(L"Invalid period size samples").SetHandled();
    if (m_settings.BufferSizeSamples == 0)
        return err.SetErrText(L"Invalid buffer size samples").SetHandled();

    if (m_settings.DeviceType == AudioDeviceType::Undefined)
    {
        auto clock = std::make_shared<Network::SyncManager>(L"AudioLoopbackDriver.Sync", true);
        clock->AddTarget(this);
        ErrInfo freq = clock->SetSyncFreq(m_settings.SampleRate, m_settings.PeriodSizeSamples);
        if (!freq.IsOk())
            return freq;
        m_clock = std::move(clock);
    }
    else
    {
        ErrInfo device = CreateSoundDevice();
        if (!device.IsOk())
            return device;
    }
    m_mix.assign(static_cast<size_t>(m_settings.PeriodSizeSamples) * m_settings.NumChannels, 0.0f);
    m_state = AudioDeviceState::Initialized;
    return err;
}

ErrInfo AudioRoutingDriver::CreateSoundDevice()
{
    ErrInfo err(ERR_HERE);
    const bool tagged = m_settings.TaggedChannels;
    // The tag names a channel only for a power-of-two count of at least 4;
    // any other count would scatter the channels over wrong places.
    if (tagged && !IsTaggedChannelCount(m_settings.NumChannels))
        return err.SetErrText(L"Invalid number of channels for tagged transport").SetHandled();
    const uint64_t tagPeriod = uint64_t{kTagFactor} * m_settings.PeriodSizeSamples;
    const uint64_t tagRate = uint64_t{kTagFactor} * m_settings.SampleRate;
    const uint64_t tagBuffer = uint64_t{kTaggedBufferPeriods} * m_settings.PeriodSizeSamples;
    if (tagged && (tagPeriod > UINT32_MAX || tagRate > UINT32_MAX || tagBuffer > UINT32_MAX))
        return err.SetErrText(L"Invalid period size samples").SetHandled();

    const AudioDeviceRef identity = m_system->GetDefaultDevice(m_settings.DeviceType);
    std::unique_ptr<AudioDeviceInitSettings> settings = m_system->CreateInitSettings(identity.DriverType);
    if (!settings)
        return err.SetErrText(L"Invalid driver type").SetHandled();

    const bool playback = m_settings.DeviceType == AudioDeviceType::Playback;
    std::unique_ptr<IAudioPlaybackDevice> playbackDevice;
    std::unique_ptr<IAudioCaptureDevice> captureDevice;
    IAudioDevice* device = nullptr;
    if (playback)
        device = (playbackDevice = m_system->CreatePlaybackDevice(identity.DriverType)).get();
    else
        device = (captureDevice = m_system->CreateCaptureDevice(identity.DriverType)).get();
    if (device == nullptr)
        return err.SetErrText(L"CreateAudioDevice failed").SetHandled();

    settings->Name = m_settings.DeviceName;
    if (tagged)
    {
        settings->Format.Set(CodecType::PCM32Fixed, static_cast<uint32_t>(tagRate), m_settings.NumChannels / kTagFactor,
                             nullptr);
        settings->PeriodReqSizeSamples = static_cast<uint32_t>(tagPeriod);
        settings->BufferSizeSamples = static_cast<uint32_t>(tagBuffer);
    }
    else
    {
        settings->Format.Set(CodecType::PCM32Float, m_settings.SampleRate, m_settings.NumChannels, nullptr);
        settings->PeriodReqSizeSamples = m_settings.PeriodSizeSamples;
        settings->BufferSizeSamples = m_settings.BufferSizeSamples;
    }
    settings->Reserved = true;

    ErrInfo init = device->Init(*settings);
    if (!init.IsOk())
        return init;
    if (device->GetPeriodSizeSamples() != settings->PeriodReqSizeSamples)
    {
        device->Deinit();
        return err.SetErrText(L"Invalid PeriodReqSizeSamples").SetHandled();
    }
    if (playbackDevice)
        playbackDevice->SetDataCallback([this](uint8_t* data, uint64_t size) { return OnPlaybackPeriod(data, size); });
    else
        captureDevice->SetDataCallback([this](uint8_t* data, uint64_t size) { OnCapturePeriod(data, size); });
    m_playbackDevice = std::move(playbackDevice);
    m_captureDevice = std::move(captureDevice);
    m_device = device;
    return err;
}

ErrInfo AudioRoutingDriver::StartDriver()
{
    ErrInfo err(ERR_HERE);
    if (m_state != AudioDeviceState::Initialized)
        return err.SetErrText(L"Cannot start: not initialized").SetHandled();
    ErrInfo started = m_clock ? m_clock->Start() : m_device->Start();
    if (!started.IsOk())
        return started;
    m_state = AudioDeviceState::Started;
    return err;
}

void AudioRoutingDriver::StopDriver()
{
    if (m_state != AudioDeviceState::Started)
        return;
    if (m_clock)
        m_clock->Stop().SetHandled();
    else
        m_device->Stop();
    m_state = AudioDeviceState::Initialized;
}

void AudioRoutingDriver::DeinitDriver()
{
    StopDriver();
    if (m_state != AudioDeviceState::Initialized)
        return;
    if (m_clock)
    {
        m_clock->DelTarget(this).SetHandled();
        m_clock.reset();
    }
    else
    {
        m_device->Deinit();
        m_device = nullptr;
        m_playbackDevice.reset();
        m_captureDevice.reset();
    }
    m_state = AudioDeviceState::Created;
}

void AudioRoutingDriver::OnSync(Network::ISyncSource*, int64_t, uint32_t)
{
    if (m_state != AudioDeviceState::Started)
        return;
    const uint32_t frames = m_settings.PeriodSizeSamples;
    std::fill_n(m_mix.data(), static_cast<size_t>(frames) * m_settings.NumChannels, 0.0f);
    m_playbackRouter.Mix(m_mix.data(), frames);
    m_captureRouter.Distribute(m_mix.data(), frames);
}

uint64_t AudioRoutingDriver::OnPlaybackPeriod(uint8_t* data, uint64_t size)
{
    const uint64_t samples = size / sizeof(float);
    const uint64_t frames = samples / m_settings.NumChannels;
    // A period that does not fit 32 bits of frames is no period of ours:
    // the routers ignore it and it plays silence.
    const auto periodFrames = static_cast<uint32_t>(std::min<uint64_t>(frames, UINT32_MAX));
    if (!m_settings.TaggedChannels)
    {
        std::memset(data, 0, size);
        auto* frame = reinterpret_cast<float*>(data);
        m_playbackRouter.Mix(frame, periodFrames);
        m_captureRouter.Distribute(frame, periodFrames);
        return size;
    }
    if (m_mix.size() < samples)
        m_mix.resize(samples);
    std::fill_n(m_mix.data(), samples, 0.0f);
    const bool delivered = m_playbackRouter.Mix(m_mix.data(), periodFrames);
    m_captureRouter.Distribute(m_mix.data(), periodFrames);
    if (delivered)
        EncodeTaggedChannels(reinterpret_cast<int32_t*>(data), m_mix.data(), samples, m_settings.NumChannels);
    else
        std::memset(data, 0, size);
    return size;
}

void AudioRoutingDriver::OnCapturePeriod(uint8_t* data, uint64_t size)
{
    const uint64_t samples = size / sizeof(float);
    const uint64_t frames = samples / m_settings.NumChannels;
    const auto periodFrames = static_cast<uint32_t>(std::min<uint64_t>(frames, UINT32_MAX));
    if (!m_settings.TaggedChannels)
    {
        m_captureRouter.Distribute(reinterpret_cast<const float*>(data), periodFrames);
        return;
    }
    if (m_mix.size() < samples)
        m_mix.resize(samples);
    DecodeTaggedChannels(m_mix.data(), reinterpret_cast<const int32_t*>(data), frames, m_settings.NumChannels);
    m_captureRouter.Distribute(m_mix.data(), periodFrames);
}
} // namespace media
