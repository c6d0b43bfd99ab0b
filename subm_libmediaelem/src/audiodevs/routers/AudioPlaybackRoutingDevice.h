#pragma once
// The playback device of driver type Router: opens a playback route of a
// routing driver by its name and, whenever the driver's period thread mixes
// a period, asks its client for one period of the route's channels
// (interleaved 32-bit float). It neither drains nor reports state changes.

#include <cstdint>

#include "audiodevs/routers/AudioRoutingDevice.h"

namespace media
{
class AudioPlaybackRoutingDevice final : public AudioRoutingDevice<AudioPlaybackRouter, AudioPlaybackRoutingDevice>
{
public:
    explicit AudioPlaybackRoutingDevice(IAudioSystemInternal* system);
    ~AudioPlaybackRoutingDevice() override;

    void SetBufferCallback(AudioPlaybackBufferCallback callback) override { m_bufferCallback = std::move(callback); }
    void SetDataCallback(AudioPlaybackDataCallback callback) override { m_dataCallback = std::move(callback); }
    void SetDrainedCallback(AudioDrainedCallback) override {}

    // From the router, on the driver's period thread: asks the source for up
    // to `frames` frames of the route's interleaved channels in `buffer`
    // (buffer callback first) and returns the frames delivered; 0 when not
    // started or without a source.
    uint32_t PullSamples(float* buffer, uint32_t frames);

private:
    AudioPlaybackDataCallback m_dataCallback;
    AudioPlaybackBufferCallback m_bufferCallback;
};
} // namespace media
