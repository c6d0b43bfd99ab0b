#pragma once
// The capture device of driver type ASIO: a view on the process-wide ASIO
// driver object. Init names the driver and the ASIO input channels, Start
// registers a capture sink that hands each period (interleaved 32-bit float
// of the shared format) to the buffer or data callback on the driver's
// thread.

#include "audiodevs/IAudioCaptureDevice.h"
#include "audiodevs/asio/AsioDeviceCore.h"

namespace media
{
class AudioCaptureDeviceAsio final : public IAudioCaptureDevice
{
public:
    AudioCaptureDeviceAsio();
    ~AudioCaptureDeviceAsio() override;
    AudioCaptureDeviceAsio(const AudioCaptureDeviceAsio&) = delete;
    AudioCaptureDeviceAsio& operator=(const AudioCaptureDeviceAsio&) = delete;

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

    void SetBufferCallback(AudioCaptureBufferCallback callback) override { m_bufferCallback = std::move(callback); }
    void SetDataCallback(AudioCaptureDataCallback callback) override { m_dataCallback = std::move(callback); }
    void SetStateCallback(AudioDeviceStateCallback) override {}
    uint64_t GetSamplePosition() const override { return m_core.m_frames; }

private:
    void OnCapture(uint8_t* data, uint64_t size);

    AsioDeviceCore m_core{true};
    AudioCaptureBufferCallback m_bufferCallback;
    AudioCaptureDataCallback m_dataCallback;
};
} // namespace media
