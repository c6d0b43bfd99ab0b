/*
 * Lets the client fill the router's scratch buffer for one period and reports how many frames are
 * valid, which is how many the router then mixes.
 */
#include "audiodevs/routers/AudioPlaybackRoutingDevice.h"

#include <algorithm>

namespace media
{
AudioPlaybackRoutingDevice::AudioPlaybackRoutingDevice(IAudioSystemInternal* system) : AudioRoutingDevice(system) {}

AudioPlaybackRoutingDevice::~AudioPlaybackRoutingDevice()
{
    CloseRoute();
}

uint32_t AudioPlaybackRoutingDevice::PullSamples(float* buffer, uint32_t frames)
{
    if (!IsStarted())
        return 0;
    // Divides the data callback's byte count: with 2 channels a frame is 8 bytes, so 1028 bytes
    // count as 128 frames.
    const uint64_t frameBytes = uint64_t{GetRoutingDeviceInfo().NumChannels} * sizeof(float);
    const uint64_t bytes = frames * frameBytes;
    uint64_t delivered = 0;
    if (m_bufferCallback)
    {
        AudioBuffer* client = WrapClientBuffer(buffer, frames, bytes);
        if (client != nullptr)
        {
            m_bufferCallback(ClientBuffer());
            // The buffer was sized to the whole period beforehand, so a short delivery shows only
            // if the client shrinks it.
            delivered = client->GetNumSamples();
        }
    }
    else if (m_dataCallback && frameBytes != 0)
        delivered = m_dataCallback(reinterpret_cast<uint8_t*>(buffer), bytes) / frameBytes;
    // A source cannot deliver more than it was asked for; counting more
    // would move the position past what was played.
    delivered = std::min<uint64_t>(delivered, frames);
    Advance(delivered);
    return static_cast<uint32_t>(delivered);
}
} // namespace media
