#pragma once
// A routing driver lets several clients share one sound device, or exchange
// audio with no sound device at all, through named routes. It owns a
// playback router, whose routes are virtual playback devices, and a capture
// router, whose routes are virtual capture devices; the routing devices open
// those routes.
//
// Once per period the driver mixes what the started playback routes deliver
// into one interleaved frame of NumChannels 32-bit float channels and hands
// that frame (or the captured one) to the started capture routes. What paces
// the periods follows the settings' DeviceType:
//   - Undefined: loopback, a clock of the driver's own ticking
//     SampleRate / PeriodSizeSamples times a second; what the playback routes
//     deliver is what the capture routes receive;
//   - Playback: a playback device of the platform driver; each period it
//     asks for is the mix, which the capture routes receive too;
//   - anything else: a capture device of the platform driver, whose periods
//     go to the capture routes; playback routes are never asked.
//
// The sound device or clock exists only while a routing device on either
// router is initialised, and runs only while one is started: the routers
// report their aggregate state and the driver follows it.
//
// Locks: the state lock serialises the state changes the two routers ask
// for; it is taken under a router's control lock, with no data lock held.
// The period path (the clock's thread or the device's thread) takes each
// router's data lock inside Mix and Distribute and is the only user of the
// mix buffer.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audiodevs/AudioRoutingDriverSettings.h"
#include "audiodevs/routers/AudioCaptureRouter.h"
#include "audiodevs/routers/AudioPlaybackRouter.h"
#include "core/ErrInfo.h"
#include "net/ISyncTarget.h"

namespace Network
{
class ISyncManager;
}

namespace media
{
class IAudioCaptureDevice;
class IAudioDevice;
class IAudioPlaybackDevice;
class IAudioSystemInternal;

class AudioRoutingDriver final : public Network::ISyncTarget
{
public:
    // `system` creates the sound device; it owns the driver and outlives it.
    AudioRoutingDriver(const AudioRoutingDriverSettings& settings, IAudioSystemInternal* system);
    // Stops and releases the sound device or the clock first, so that no
    // period runs into a driver being taken apart.
    ~AudioRoutingDriver() override;

    AudioRoutingDriver(const AudioRoutingDriver&) = delete;
    AudioRoutingDriver& operator=(const AudioRoutingDriver&) = delete;

    const AudioRoutingDriverSettings& GetSettings() const { return m_settings; }
    AudioPlaybackRouter& GetPlaybackRouter() { return m_playbackRouter; }
    AudioCaptureRouter& GetCaptureRouter() { return m_captureRouter; }
    // Created, Initialized or Started.
    AudioDeviceState GetState() const { return m_state; }

    // The loopback clock while the driver is initialised in loopback mode,
    // else null. An owner may drive it (drive mode and time source) before
    // the first routing device starts.
    std::shared_ptr<Network::ISyncManager> GetLoopbackClock() const;

    // One tick of the loopback clock: one period from the playback routes
    // to the capture routes.
    void OnSync(Network::ISyncSource* source, int64_t position, uint32_t rate) override;

private:
    // Brings the driver to the routers' aggregate state.
    ErrInfo OnRouterStateChanged();
    // The four transitions; called under the state lock.
    ErrInfo InitDriver();
    ErrInfo StartDriver();
    void StopDriver();
    void DeinitDriver();
    ErrInfo CreateSoundDevice();

    // The sound device's periods.
    uint64_t OnPlaybackPeriod(uint8_t* data, uint64_t size);
    void OnCapturePeriod(uint8_t* data, uint64_t size);

    const AudioRoutingDriverSettings m_settings;
    IAudioSystemInternal* const m_system;
    AudioPlaybackRouter m_playbackRouter;
    AudioCaptureRouter m_captureRouter;
    std::atomic<AudioDeviceState> m_state{AudioDeviceState::Created};
    std::shared_ptr<Network::ISyncManager> m_clock;
    std::unique_ptr<IAudioPlaybackDevice> m_playbackDevice;
    std::unique_ptr<IAudioCaptureDevice> m_captureDevice;
    // Whichever of the two exists.
    IAudioDevice* m_device = nullptr;
    std::vector<float> m_mix;
    mutable std::mutex m_stateLock;
};
} // namespace media
