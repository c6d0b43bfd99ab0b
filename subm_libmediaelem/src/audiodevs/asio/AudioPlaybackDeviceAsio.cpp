/*
 * Connects one device's playback callbacks to the ASIO core. The constructor hands the core a
 * source, Start tells it whether a callback is set and which kind, and OnPlayback then fills each
 * block that is asked for.
 */
#include "audiodevs/asio/AudioPlaybackDeviceAsio.h"

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBuffer.h"

namespace media
{
AudioPlaybackDeviceAsio::AudioPlaybackDeviceAsio()
{
    m_core.playbackSource = [this](uint8_t* data, uint64_t size) { return OnPlayback(data, size); };
}

AudioPlaybackDeviceAsio::~AudioPlaybackDeviceAsio()
{
    m_core.Deinit();
}

ErrInfo AudioPlaybackDeviceAsio::Init(const AudioDeviceInitSettings& settings)
{
    ErrInfo err(ERR_HERE);
    m_core.Init(settings, err);
    return err;
}

ErrInfo AudioPlaybackDeviceAsio::Start()
{
    ErrInfo err(ERR_HERE);
    m_core.Start(m_bufferCallback || m_dataCallback, static_cast<bool>(m_bufferCallback), err);
    return err;
}

uint64_t AudioPlaybackDeviceAsio::OnPlayback(uint8_t* data, uint64_t size)
{
    if (m_core.m_state != AudioDeviceState::Started)
        return 0;
    uint64_t result = 0;
    if (m_bufferCallback && m_core.m_buffer)
    {
        AudioBufferHandle buffer = m_core.m_buffer;
        // Wraps the caller's memory, so the callback writes straight into the block; the size it
        // leaves on the buffer is the result.
        buffer->GetMemory()->AttachExternal(data, size, size);
        m_bufferCallback(buffer);
        result = buffer->GetSizeBytes();
    }
    else if (m_dataCallback)
        result = m_dataCallback(data, size);
    // With 8-byte frames, 1920 bytes delivered of 3840 advance the position by 240 and begin
    // draining.
    if (m_core.m_frameSize != 0)
        m_core.m_frames += result / m_core.m_frameSize;
    // Only a running device drains: a Stop meanwhile has the last word.
    AudioDeviceState started = AudioDeviceState::Started;
    if (result < size)
        m_core.m_state.compare_exchange_strong(started, AudioDeviceState::Draining);
    return result;
}
} // namespace media
