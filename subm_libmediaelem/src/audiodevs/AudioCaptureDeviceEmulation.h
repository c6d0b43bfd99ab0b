#pragma once
// The emulated capture device (driver type Emulation): plays a sine tone
// without any sound hardware. A clock of its own ticks rate / period times a
// second; each tick generates one period for the buffer or data callback.
//
// The clock is reachable (GetClock) so that an owner can drive it instead of
// real time: a speed factor (SetSpeed), or ticks driven by the owner
// (SetSyncType(1) before Start, then DoSync, optionally over a time source
// of its own through Init).

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audiodevs/AudioDeviceInitSettingsEmulation.h"
#include "audiodevs/IAudioCaptureDevice.h"
#include "dsp/SineGenerator.h"
#include "net/ISyncTarget.h"

namespace Network
{
class ISyncManager;
}

namespace media
{
class IAudioSystemInternal;

class AudioCaptureDeviceEmulation final : public IAudioCaptureDevice, public Network::ISyncTarget
{
public:
    // `system` supplies the default tone; not owned.
    explicit AudioCaptureDeviceEmulation(IAudioSystemInternal* system);
    ~AudioCaptureDeviceEmulation() override;

    AudioCaptureDeviceEmulation(const AudioCaptureDeviceEmulation&) = delete;
    AudioCaptureDeviceEmulation& operator=(const AudioCaptureDeviceEmulation&) = delete;

    ErrInfo Init(const AudioDeviceInitSettings& settings) override;
    void Deinit() override;
    ErrInfo Start() override;
    // Stops the clock, then clears both callbacks: set them again before
    // the next Start.
    void Stop() override;
    bool IsStarted() const override;
    AudioDeviceState GetState() const override { return m_state; }
    uint32_t GetPeriodSizeSamples() const override { return m_periodSize; }
    uint32_t GetSampleRate() const override { return m_settings.Format.GetSampleFreq(); }

    void SetBufferCallback(AudioCaptureBufferCallback callback) override { m_bufferCallback = std::move(callback); }
    void SetDataCallback(AudioCaptureDataCallback callback) override { m_dataCallback = std::move(callback); }
    void SetStateCallback(AudioDeviceStateCallback) override {}
    uint64_t GetSamplePosition() const override { return m_framesGenerated; }

    // One tick of the clock: one period.
    void OnSync(Network::ISyncSource* source, int64_t position, uint32_t rate) override;

    std::shared_ptr<Network::ISyncManager> GetClock() const { return m_clock; }

private:
    std::atomic<AudioDeviceState> m_state{AudioDeviceState::Created};
    IAudioSystemInternal* const m_system;
    AudioCaptureDataCallback m_dataCallback;
    AudioCaptureBufferCallback m_bufferCallback;
    AUDIO_SIN_GEN m_generator;
    std::atomic<uint64_t> m_framesGenerated{0};
    AudioDeviceInitSettingsEmulation m_settings;
    std::mutex m_lock;
    uint32_t m_periodSize = 0;
    uint32_t m_periodBytes = 0;
    uint32_t m_sampleBits = 0;
    const std::shared_ptr<Network::ISyncManager> m_clock;
    std::vector<uint8_t> m_block;
};
} // namespace media
