#pragma once
// The capture device of driver type Vantlink: one half of the shared link of
// its unit (AudioDeviceVantlink). Each block of the unit's recording
// channels arrives on the link's thread with the link's mutex held; the
// device picks its channels, converts them into the owner's format and hands
// them to the buffer or data callback.

#include "audiodevs/IAudioCaptureDevice.h"
#include "audiodevs/vantlink/VantlinkStreamFormat.h"
#include "buffers/AudioBufferHandle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace media
{
class AudioDeviceVantlink;
class IAudioSystemInternal;

class AudioCaptureDeviceVantlink final : public IAudioCaptureDevice
{
public:
    explicit AudioCaptureDeviceVantlink(IAudioSystemInternal* system);
    // Deinitialises: the link must not keep a pointer to a destroyed half.
    ~AudioCaptureDeviceVantlink() override;

    AudioCaptureDeviceVantlink(const AudioCaptureDeviceVantlink&) = delete;
    AudioCaptureDeviceVantlink& operator=(const AudioCaptureDeviceVantlink&) = delete;

    ErrInfo Init(const AudioDeviceInitSettings& settings) override;
    void Deinit() override;
    ErrInfo Start() override;
    void Stop() override;
    bool IsStarted() const override;
    AudioDeviceState GetState() const override;
    uint32_t GetPeriodSizeSamples() const override;
    uint32_t GetSampleRate() const override;
    void SetBufferCallback(AudioCaptureBufferCallback callback) override { m_bufferCallback = std::move(callback); }
    void SetDataCallback(AudioCaptureDataCallback callback) override { m_dataCallback = std::move(callback); }
    void SetStateCallback(AudioDeviceStateCallback) override {}
    uint64_t GetSamplePosition() const override;

    // With the link's mutex held.
    AudioDeviceState StateLocked() const { return m_state; }
    void OnBlock(const std::vector<float*>& channels, std::uint32_t frames);
    const VantlinkStreamFormat& GetStreamFormat() const { return m_format; }

private:
    IAudioSystemInternal* const m_system;
    std::shared_ptr<AudioDeviceVantlink> m_link;
    std::wstring m_name;
    AudioCaptureBufferCallback m_bufferCallback;
    AudioCaptureDataCallback m_dataCallback;
    VantlinkStreamFormat m_format;
    AudioDeviceState m_state = AudioDeviceState::Created;
    std::uint64_t m_position = 0;
    AudioBufferHandle m_block;
    std::vector<const void*> m_selected;
};
} // namespace media
