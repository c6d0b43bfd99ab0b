#pragma once
// What the routing capture and playback devices share: a routing device
// opens one route of a routing driver by its name, attaches to the driver's
// router of its own direction and is then called by the driver's period
// thread once per period. It has no thread, clock or sound hardware of its
// own.
//
// The template holds the state, the route and the settings; the two device
// classes add their client callbacks and the period call the router makes
// (PullSamples or PushSamples).
//
// The router calls the device under its data lock; the device reads its
// state and callbacks there without a lock of its own. Stop and Deinit mark
// the device stopped first and then tell the router, whose data lock waits
// for a period in progress: once they return, no callback runs any more.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "audiodevs/AudioDeviceInitSettings.h"
#include "audiodevs/IAudioCaptureDevice.h"
#include "audiodevs/IAudioPlaybackDevice.h"
#include "audiodevs/IAudioSystem.h"
#include "audiodevs/RoutingDeviceInfo.h"
#include "audiodevs/routers/AudioCaptureRouter.h"
#include "audiodevs/routers/AudioPlaybackRouter.h"
#include "audiodevs/routers/AudioRoutingDriver.h"
#include "buffers/AudioBuffer.h"
#include "buffers/AudioBufferHandle.h"
#include "core/ErrInfo.h"
#include "formats/AudioFormat.h"

namespace media
{
namespace detail
{
// The device interface of a router's direction.
template <class Router>
using RoutingDeviceInterface =
    std::conditional_t<std::is_same_v<Router, AudioCaptureRouter>, IAudioCaptureDevice, IAudioPlaybackDevice>;
} // namespace detail

template <class Router, class Device> class AudioRoutingDevice : public detail::RoutingDeviceInterface<Router>
{
public:
    // `system` finds the driver of a route; not owned.
    explicit AudioRoutingDevice(IAudioSystemInternal* system) : m_system(system) {}
    // The device classes deinitialise in their own destructors, while their
    // callbacks still exist.
    virtual ~AudioRoutingDevice() = default;

    AudioRoutingDevice(const AudioRoutingDevice&) = delete;
    AudioRoutingDevice& operator=(const AudioRoutingDevice&) = delete;

    // The init format must be PCM32Float with the route's channel count at
    // the driver's rate.
    ErrInfo Init(const AudioDeviceInitSettings& settings) override { return OpenRoute(settings); }
    void Deinit() override { CloseRoute(); }
    // Starts also without a callback: a capture device then counts the
    // periods nobody took, a playback device delivers nothing.
    ErrInfo Start() override { return StartRoute(); }
    void Stop() override { StopRoute(); }
    bool IsStarted() const override { return m_state == AudioDeviceState::Started; }
    AudioDeviceState GetState() const override { return m_state; }
    // The router's, 0 while there is none.
    uint32_t GetPeriodSizeSamples() const override
    {
        const Router* router = m_router;
        return router != nullptr ? router->GetPeriodSizeSamples() : 0;
    }
    uint32_t GetSampleRate() const override
    {
        const Router* router = m_router;
        return router != nullptr ? router->GetSampleRate() : 0;
    }
    // A routing device reports no state changes.
    void SetStateCallback(AudioDeviceStateCallback) override {}
    // Frames handed over (capture) or delivered (playback) since Start.
    uint64_t GetSamplePosition() const override { return m_position; }

    // The route as the router gave it; the router copies it on registration.
    const RoutingDeviceInfo& GetRoutingDeviceInfo() const { return m_route; }

protected:
    ErrInfo OpenRoute(const AudioDeviceInitSettings& settings)
    {
        ErrInfo err(ERR_HERE);
        if (m_state != AudioDeviceState::Created)
            return err.SetErrText(L"Cannot init: state is not Created").SetHandled();
        m_router = nullptr;
        const std::shared_ptr<AudioRoutingDriver> driver =
            m_system != nullptr ? m_system->FindRoutingDriver(settings.Name) : nullptr;
        if (!driver)
            return err.SetErrText(L"Cannot init: Can not get audio router").SetHandled();
        if constexpr (std::is_same_v<Router, AudioCaptureRouter>)
            m_router = &driver->GetCaptureRouter();
        else
            m_router = &driver->GetPlaybackRouter();

        ErrInfo result = CheckAndRegister(settings);
        if (!result.IsOk())
        {
            Reset();
            return result;
        }
        // A client buffer made for an earlier format would show the client
        // the wrong channel count; it is made again on first use.
        if (m_clientBuffer && !(m_clientBuffer->GetFormat() && *m_clientBuffer->GetFormat() == m_settings.Format))
            m_clientBuffer = AudioBufferHandle();
        m_state = AudioDeviceState::Initialized;
        return err;
    }

    ErrInfo StartRoute()
    {
        ErrInfo err(ERR_HERE);
        if (m_state != AudioDeviceState::Initialized)
            return err.SetErrText(L"Cannot start: state is not Initialized").SetHandled();
        m_position = 0;
        ErrInfo started = m_router.load()->StartDevice(Self());
        if (!started.IsOk())
            return started;
        m_state = AudioDeviceState::Started;
        return err;
    }

    void StopRoute()
    {
        if (m_state != AudioDeviceState::Started)
            return;
        m_state = AudioDeviceState::Initialized;
        if (Router* router = m_router)
            router->StopDevice(Self());
    }

    void CloseRoute()
    {
        StopRoute();
        if (m_state != AudioDeviceState::Initialized)
            return;
        m_state = AudioDeviceState::Created;
        if (Router* router = m_router)
            router->DeinitDevice(Self());
        Reset();
    }

    // The client buffer, made on first use with a copy of the init format,
    // wrapping `frames` frames of the router's memory (no copy) and placed
    // at the device's position; null when it cannot be made.
    AudioBuffer* WrapClientBuffer(float* buffer, uint32_t frames, uint64_t bytes)
    {
        if (!m_clientBuffer)
        {
            m_clientBuffer = AudioBufferHandle::AllocateEmptyWithFormatCopy(m_settings.Format);
            if (!m_clientBuffer)
                return nullptr;
        }
        m_clientBuffer->GetMemory()->AttachExternal(reinterpret_cast<uint8_t*>(buffer), bytes, bytes);
        (void)m_clientBuffer->Resize(frames, false); // cannot fail: the size is the memory's own
        m_clientBuffer->SetPosition(SampleCounter(static_cast<int64_t>(m_position.load())));
        return m_clientBuffer.Get();
    }

    const AudioDeviceInitSettings& Settings() const { return m_settings; }
    // Only the period thread moves the position.
    void Advance(uint64_t frames) { m_position.store(m_position.load() + frames); }
    const AudioBufferHandle& ClientBuffer() const { return m_clientBuffer; }

private:
    Device* Self() { return static_cast<Device*>(this); }

    // The route, the format checks in their order, then the registration.
    ErrInfo CheckAndRegister(const AudioDeviceInitSettings& settings)
    {
        ErrInfo err(ERR_HERE);
        m_settings = settings;
        Router* router = m_router;
        ErrInfo found = router->GetRoutingDeviceInfo(settings.Name, m_route);
        if (!found.IsOk())
            return found;
        const AudioFormat& format = m_settings.Format;
        if (!IsInterleavedPcmAudioFormat(format))
            return err.SetErrText(L"Incorrect format").SetHandled();
        if (format.GetNumChans() != m_route.NumChannels)
            return err.SetErrText(L"Incorrect number of channels").SetHandled();
        if (format.GetCodecType() != CodecType::PCM32Float)
            return err.SetErrText(L"Incorrect AudioCodecType").SetHandled();
        if (format.GetSampleFreq() != router->GetSampleRate())
            return err.SetErrText(L"Incorrect sample rate").SetHandled();
        return router->InitDevice(Self());
    }

    // Back to no router, an empty route and default settings; callbacks,
    // client buffer and position stay.
    void Reset()
    {
        m_router = nullptr;
        m_route = RoutingDeviceInfo();
        m_settings = AudioDeviceInitSettings();
    }

    IAudioSystemInternal* const m_system;
    std::atomic<Router*> m_router{nullptr};
    RoutingDeviceInfo m_route;
    AudioDeviceInitSettings m_settings;
    // Frames since Start, at the init format's rate.
    std::atomic<uint64_t> m_position{0};
    std::atomic<AudioDeviceState> m_state{AudioDeviceState::Created};
    AudioBufferHandle m_clientBuffer;
};
} // namespace media
