#pragma once
// The playback device of driver type ASIO: a view on the process-wide ASIO
// driver object. Start registers a playback source that asks the buffer or
// data callback for each period; a source that delivers less than a period
// puts the device into Draining, which only Stop or Deinit end.

#include "audiodevs/IAudioPlaybackDevice.h"
#include "audiodevs/asio/AsioDeviceCore.h"

namespace media
{
class AudioPlaybackDeviceAsio final : public IAudioPlaybackDevice
{
public:
    AudioPlaybackDeviceAsio();
    ~AudioPlaybackDeviceAsio() override;
    AudioPlaybackDeviceAsio(const AudioPlaybackDeviceAsio&) = delete;
    AudioPlaybackDeviceAsio& operator=(const AudioPlaybackDeviceAsio&) = delete;

    ErrInfo Init(const AudioDeviceInitSettings& settings) override;
    void Deinit() override { m_core.Deinit(); }
    ErrInfo Start() override;
    void Stop() override { m_core.Stop(); }
    bool IsStarted() const override { return m_core.IsStarted(); }
    AudioDeviceState GetState() const override { return m_core.m_state; }
    uint32_t GetPeriodSizeSamples() const override { return GetAudioDeviceAsio()->GetBufferSize(); }
    uint32_t GetSampleRate() const override
    {
        return static_cast<uint32_t>(GetAudioDeviceAsio()->GetSampleRate());
    }

    void SetBufferCallback(AudioPlaybackBufferCallback callback) override { m_bufferCallback = std::move(callback); }
    void SetDataCallback(AudioPlaybackDataCallback callback) override { m_dataCallback = std::move(callback); }
    void SetDrainedCallback(AudioDrainedCallback) override {}
    void SetStateCallback(AudioDeviceStateCallback) override {}
    uint64_t GetSamplePosition() const override { return m_core.m_frames; }

private:
    uint64_t OnPlayback(uint8_t* data, uint64_t size);

    AsioDeviceCore m_core{false};
    AudioPlaybackBufferCallback m_bufferCallback;
    AudioPlaybackDataCallback m_dataCallback;
};
} // namespace media
