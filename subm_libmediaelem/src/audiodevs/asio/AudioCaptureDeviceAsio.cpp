/*
 * Passes each captured period from the driver object to one callback and counts its frames, on the
 * driver's thread and under the driver object's mutex.
 */
#include "audiodevs/asio/AudioCaptureDeviceAsio.h"

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBuffer.h"

namespace media
{
AudioCaptureDeviceAsio::AudioCaptureDeviceAsio()
{
    m_core.captureSink = [this](uint8_t* data, uint64_t size) { OnCapture(data, size); };
}

AudioCaptureDeviceAsio::~AudioCaptureDeviceAsio()
{
    // The callbacks are destroyed before m_core, so the sink that uses them must be removed here.
    m_core.Deinit();
}

ErrInfo AudioCaptureDeviceAsio::Init(const AudioDeviceInitSettings& settings)
{
    ErrInfo err(ERR_HERE);
    m_core.Init(settings, err);
    return err;
}

ErrInfo AudioCaptureDeviceAsio::Start()
{
    ErrInfo err(ERR_HERE);
    m_core.Start(m_bufferCallback || m_dataCallback, static_cast<bool>(m_bufferCallback), err);
    return err;
}

void AudioCaptureDeviceAsio::OnCapture(uint8_t* data, uint64_t size)
{
    if (m_core.m_state != AudioDeviceState::Started)
        return;
    if (m_bufferCallback && m_core.m_buffer)
    {
        AudioBufferHandle buffer = m_core.m_buffer;
        // `data` is the driver object's work block, which later periods overwrite; owners copy
        // what they keep.
        buffer->GetMemory()->AttachExternal(data, size, size);
        m_bufferCallback(buffer);
        m_core.m_frames += buffer->GetNumSamples();
        return;
    }
    if (m_dataCallback)
        m_dataCallback(data, size);
    if (m_core.m_frameSize != 0)
        m_core.m_frames += size / m_core.m_frameSize;
}
} // namespace media
