#include "audiodevs/winmm/AudioPlaybackDeviceWinmm.h"

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBuffer.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"

#include <algorithm>
#include <cerrno>

namespace media
{
AudioPlaybackDeviceWinmm::AudioPlaybackDeviceWinmm() : WaveDeviceBase(WaveDirection::Playback) {}

AudioPlaybackDeviceWinmm::~AudioPlaybackDeviceWinmm()
{
    Deinit();
}

ErrInfo AudioPlaybackDeviceWinmm::Init(const AudioDeviceInitSettings& settings)
{
    ErrInfo err(ERR_HERE);
    InitBase(settings, L"Init(). waveOutOpen Error: ", err);
    return err;
}

void AudioPlaybackDeviceWinmm::Deinit()
{
    if (IsStarted())
        Stop();
    DeinitBase();
}

ErrInfo AudioPlaybackDeviceWinmm::Start()
{
    ErrInfo err(ERR_HERE);
    if (m_state != AudioDeviceState::Initialized)
        return std::move(err.SetError(std::wstring(L"Cannot start: not initialized")));
    if (!m_bufferCallback && !m_dataCallback)
        return std::move(err.SetError(std::wstring(L"Cannot start: source callback not set")));
    if (!IsInterleavedPcmCodecType(m_settings.Format.GetCodecType()))
        return std::move(err.SetError(std::wstring(L"Cannot start: wrong audio format")));
    m_buffer = m_bufferCallback ? AudioBufferHandle::AllocateEmptyWithFormatCopy(m_settings.Format)
                                : AudioBufferHandle();
    m_framesPlayed = 0;
    {
        std::unique_lock<std::mutex> lock = ControlLock();
        int code = 0;
        IWaveStream* stream = StreamForStart(code);
        if (stream != nullptr)
            code = stream->Prepare();
        if (code != 0)
        {
            m_buffer = AudioBufferHandle();
            return std::move(err.SetError(L"Start(). waveOutPrepare Error: " + ErrorText(code)));
        }
        m_pendingBytes = 0;
        m_pendingDone = 0;
        m_blocksWritten = 0;
        m_state = AudioDeviceState::Started;
    }
    Signal();
    return err;
}

void AudioPlaybackDeviceWinmm::Stop()
{
    if (!IsStarted())
        return;
    {
        std::unique_lock<std::mutex> lock = ControlLock();
        m_state = AudioDeviceState::Initialized;
        m_pendingBytes = 0;
        m_pendingDone = 0;
        if (m_stream->Reset() != 0)
        {
            DropStream();
            return;
        }
        m_buffer = AudioBufferHandle();
    }
    Signal();
}

int AudioPlaybackDeviceWinmm::StreamWaitMs() const
{
    // While draining the stream may signal nothing more: look again soon.
    return m_state == AudioDeviceState::Draining ? 5 : 100;
}

bool AudioPlaybackDeviceWinmm::Service()
{
    // A bounded number of periods per round (see the capture device).
    bool moreRoom = true;
    for (uint32_t filled = 0; filled <= RoundPeriods() && !ControlWaiting(); ++filled)
    {
        if (m_pendingDone < m_pendingBytes && !WritePending())
        {
            moreRoom = false;
            break;
        }
        if (m_state == AudioDeviceState::Draining)
        {
            UpdatePlayed();
            const int drained = m_stream->Drain();
            if (drained == 0)
                return false;
            m_framesPlayed = m_blocksWritten * m_periodSize;
            m_state = AudioDeviceState::Initialized;
            m_buffer = AudioBufferHandle();
            if (m_drainedCallback)
                m_drainedCallback();
            return false;
        }
        const uint32_t got = ReadSource();
        if (got < m_blockBytes)
            m_state = AudioDeviceState::Draining;
        m_pendingBytes = got;
        m_pendingDone = 0;
    }
    UpdatePlayed();
    return moreRoom;
}

uint32_t AudioPlaybackDeviceWinmm::ReadSource()
{
    uint64_t got = 0;
    if (m_bufferCallback && m_buffer)
    {
        m_buffer->GetMemory()->AttachExternal(m_block.data(), m_blockBytes, m_blockBytes);
        m_bufferCallback(m_buffer);
        got = m_buffer->GetSizeBytes();
    }
    else if (m_dataCallback)
        got = m_dataCallback(m_block.data(), m_blockBytes);
    got = std::min<uint64_t>(got, m_blockBytes);
    return static_cast<uint32_t>(got - got % m_waveFormat.BlockAlign);
}

bool AudioPlaybackDeviceWinmm::WritePending()
{
    const uint32_t frameBytes = m_waveFormat.BlockAlign;
    while (m_pendingDone < m_pendingBytes)
    {
        const int64_t n =
            m_stream->Write(m_block.data() + m_pendingDone, (m_pendingBytes - m_pendingDone) / frameBytes);
        if (n == 0)
            return false;
        if (n < 0)
        {
            // An underrun (or a suspend) only needs the stream made ready
            // again; any other failure drops the block.
            if ((n == -EPIPE || n == -ESTRPIPE) && m_stream->Prepare() == 0)
                continue;
            m_pendingBytes = 0;
            m_pendingDone = 0;
            return false;
        }
        m_pendingDone += static_cast<uint32_t>(n) * frameBytes;
    }
    ++m_blocksWritten;
    return true;
}

void AudioPlaybackDeviceWinmm::UpdatePlayed()
{
    if (m_periodSize == 0)
        return;
    const uint64_t queued = (static_cast<uint64_t>(m_stream->Delay()) + m_periodSize - 1) / m_periodSize;
    const uint64_t played = (m_blocksWritten - std::min(queued, m_blocksWritten)) * m_periodSize;
    if (played > m_framesPlayed)
        m_framesPlayed = played;
}
} // namespace media
