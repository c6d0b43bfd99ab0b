#pragma once
// The playback device of driver type Vantlink: one half of the shared link
// of its unit (AudioDeviceVantlink). For each block, on the link's thread
// with the link's mutex held, the device asks its owner for one block in the
// owner's format, converts it to planar float and points the unit's
// playback channels of its channel mask at the planes. A short block is
// padded with silence and leaves the device Draining until it is stopped.

#include "audiodevs/IAudioPlaybackDevice.h"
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

class AudioPlaybackDeviceVantlink final : public IAudioPlaybackDevice
{
public:
    explicit AudioPlaybackDeviceVantlink(IAudioSystemInternal* system);
    // Deinitialises: the link must not keep a pointer to a destroyed half.
    ~AudioPlaybackDeviceVantlink() override;

    AudioPlaybackDeviceVantlink(const AudioPlaybackDeviceVantlink&) = delete;
    AudioPlaybackDeviceVantlink& operator=(const AudioPlaybackDeviceVantlink&) = delete;

    ErrInfo Init(const AudioDeviceInitSettings& settings) override;
    void Deinit() override;
    ErrInfo Start() override;
    void Stop() override;
    bool IsStarted() const override;
    AudioDeviceState GetState() const override;
    uint32_t GetPeriodSizeSamples() const override;
    uint32_t GetSampleRate() const override;
    void SetBufferCallback(AudioPlaybackBufferCallback callback) override { m_bufferCallback = std::move(callback); }
    void SetDataCallback(AudioPlaybackDataCallback callback) override { m_dataCallback = std::move(callback); }
    void SetDrainedCallback(AudioDrainedCallback) override {}
    void SetStateCallback(AudioDeviceStateCallback) override {}
    uint64_t GetSamplePosition() const override;

    // With the link's mutex held.
    AudioDeviceState StateLocked() const { return m_state; }
    void OnBlock(std::vector<float*>& channels, std::uint32_t frames);
    const VantlinkStreamFormat& GetStreamFormat() const { return m_format; }

private:
    IAudioSystemInternal* const m_system;
    std::shared_ptr<AudioDeviceVantlink> m_link;
    std::wstring m_name;
    AudioPlaybackBufferCallback m_bufferCallback;
    AudioPlaybackDataCallback m_dataCallback;
    VantlinkStreamFormat m_format;
    AudioDeviceState m_state = AudioDeviceState::Created;
    std::uint64_t m_position = 0;
    AudioBufferHandle m_deviceBuffer; // planar 32-bit float
    AudioBufferHandle m_clientBuffer; // the owner's format, when that is not planar float
};
} // namespace media
