#pragma once
// The emulated playback device (driver type Emulation): a sink. A clock of
// its own ticks rate / period times a second; each tick asks the buffer or
// data callback for one period and throws it away. The clock is reachable
// as for the emulated capture device.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audiodevs/AudioDeviceInitSettings.h"
#include "audiodevs/IAudioPlaybackDevice.h"
#include "buffers/AudioBufferHandle.h"
#include "net/ISyncTarget.h"

namespace Network
{
class ISyncManager;
}

namespace media
{
class AudioPlaybackDeviceEmulation final : public IAudioPlaybackDevice, public Network::ISyncTarget
{
public:
    AudioPlaybackDeviceEmulation();
    ~AudioPlaybackDeviceEmulation() override;

    AudioPlaybackDeviceEmulation(const AudioPlaybackDeviceEmulation&) = delete;
    AudioPlaybackDeviceEmulation& operator=(const AudioPlaybackDeviceEmulation&) = delete;

    ErrInfo Init(const AudioDeviceInitSettings& settings) override;
    void Deinit() override;
    ErrInfo Start() override;
    // Stops the clock, then clears both callbacks.
    void Stop() override;
    bool IsStarted() const override;
    AudioDeviceState GetState() const override { return m_state; }
    uint32_t GetPeriodSizeSamples() const override { return m_periodSize; }
    uint32_t GetSampleRate() const override { return m_settings.Format.GetSampleFreq(); }

    void SetBufferCallback(AudioPlaybackBufferCallback callback) override { m_bufferCallback = std::move(callback); }
    void SetDataCallback(AudioPlaybackDataCallback callback) override { m_dataCallback = std::move(callback); }
    void SetDrainedCallback(AudioDrainedCallback) override {}
    void SetStateCallback(AudioDeviceStateCallback) override {}
    // Frames pulled from the source since Start.
    uint64_t GetSamplePosition() const override { return m_framesPulled; }

    void OnSync(Network::ISyncSource* source, int64_t position, uint32_t rate) override;

    std::shared_ptr<Network::ISyncManager> GetClock() const { return m_clock; }

private:
    std::atomic<AudioDeviceState> m_state{AudioDeviceState::Created};
    AudioPlaybackDataCallback m_dataCallback;
    AudioPlaybackBufferCallback m_bufferCallback;
    AudioBufferHandle m_buffer;
    std::atomic<uint64_t> m_framesPulled{0};
    AudioDeviceInitSettings m_settings;
    std::vector<uint8_t> m_scratch;
    std::mutex m_lock;
    uint32_t m_periodSize = 0;
    uint32_t m_periodBytes = 0;
    const std::shared_ptr<Network::ISyncManager> m_clock;
};
} // namespace media
