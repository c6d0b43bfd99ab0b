#pragma once
// What the ASIO capture and playback devices share: their state, the guard
// reference on the driver object, the format, and the steps of Init, Start,
// Stop and Deinit against the driver object. The device classes add their
// callbacks and their period function.

#include <atomic>
#include <cstdint>

#include "audiodevs/asio/AudioDeviceAsio.h"
#include "buffers/AudioBufferHandle.h"
#include "core/ErrInfo.h"
#include "formats/AudioDeviceNames.h"
#include "formats/AudioFormat.h"

namespace media
{
class AudioDeviceInitSettings;

class AsioDeviceCore
{
public:
    explicit AsioDeviceCore(bool capture) : m_capture(capture) {}

    // `err` is the device's Init result.
    void Init(const AudioDeviceInitSettings& settings, ErrInfo& err);
    void Deinit();
    // `hasCallback`: a buffer or data callback is set; `withBuffer`: a
    // buffer callback is set; `period` is registered with the driver
    // object.
    void Start(bool hasCallback, bool withBuffer, ErrInfo& err);
    void Stop();
    bool IsStarted() const
    {
        const AudioDeviceState state = m_state;
        return state == AudioDeviceState::Started || state == AudioDeviceState::Draining;
    }

    // The period functions of the two directions, set by the device.
    AsioCaptureSink captureSink;
    AsioPlaybackSource playbackSource;

    AudioDeviceAsioGuardRef guard;
    std::atomic<AudioDeviceState> m_state{AudioDeviceState::Created};
    AudioFormat m_format;
    uint32_t m_frameSize = 0;
    AudioBufferHandle m_buffer;
    std::atomic<uint64_t> m_frames{0};
    int32_t m_key = -1;

private:
    const bool m_capture;
};
} // namespace media
