#include "audiodevs/winmm/AudioPlaybackDeviceWinmm.h"

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBuffer.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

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
    // Room for a buffer's worth of periods, so that one write can move all
    // the periods the stream has room for.
    if (err.IsOk())
        m_block.assign(uint64_t{m_periods} * m_blockBytes, 0);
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
        // The device may have drained by itself meanwhile.
        const bool running = IsStarted();
        m_state = AudioDeviceState::Initialized;
        const bool playedOut = running && PlayOut(lock);
        m_pendingBytes = 0;
        m_pendingDone = 0;
        if (!playedOut && m_stream->Reset() != 0)
        {
            DropStream();
            return;
        }
        m_buffer = AudioBufferHandle();
    }
    Signal();
}

bool AudioPlaybackDeviceWinmm::PlayOut(std::unique_lock<std::mutex>& lock)
{
    if (!m_stream || m_waveFormat.SamplesPerSec == 0)
        return false;
    // A stream whose clock stands still (a device gone, a driver stuck)
    // would never finish: it gets twice the time of what it holds, and a
    // margin, before what is left is dropped.
    const uint64_t pendingFrames = (m_pendingBytes - m_pendingDone) / m_waveFormat.BlockAlign;
    const uint64_t heldFrames = static_cast<uint64_t>(std::max<int64_t>(m_stream->Delay(), 0)) + pendingFrames;
    const auto limit = std::chrono::milliseconds(2 * heldFrames * 1000 / m_waveFormat.SamplesPerSec) + kPlayOutMargin;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;)
    {
        // Periods taken from the source but not yet (wholly) written go first.
        if (m_pendingDone < m_pendingBytes)
            (void)WritePending(); // no room yet, or a failure that dropped them
        if (m_pendingDone >= m_pendingBytes)
        {
            const int drained = m_stream->Drain();
            if (drained < 0)
                return false;
            if (drained == 1)
            {
                m_framesPlayed = m_blocksWritten * m_periodSize;
                return true;
            }
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // A draining stream may signal nothing more: look again soon. The
        // device thread may be waiting on the stream itself, so this waits
        // on the device's own wake-up (nobody signals it during Stop),
        // letting the thread see that the device no longer runs.
        m_wake.wait_for(lock, std::chrono::milliseconds(std::min<int64_t>(left.count(), kPlayOutPollMs)));
    }
}

int AudioPlaybackDeviceWinmm::StreamWaitMs() const
{
    // While draining the stream may signal nothing more: look again soon.
    return m_state == AudioDeviceState::Draining ? kPlayOutPollMs : 100;
}

bool AudioPlaybackDeviceWinmm::Service()
{
    // A bounded number of periods per round (see the capture device).
    bool moreRoom = true;
    for (uint32_t filled = 0; filled <= RoundPeriods() && !ControlWaiting();)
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
        // The source is asked once per period as before; the periods then
        // leave in one write, which costs the stream's locking and checks
        // once instead of once per period.
        const uint32_t batch = std::min(BatchPeriods(), RoundPeriods() + 1 - filled);
        m_pendingBytes = 0;
        m_pendingDone = 0;
        for (uint32_t i = 0; i < batch; ++i, ++filled)
        {
            const uint32_t got = ReadSource(m_block.data() + m_pendingBytes);
            m_pendingBytes += got;
            if (got < m_blockBytes)
            {
                m_state = AudioDeviceState::Draining;
                ++filled;
                break;
            }
        }
    }
    UpdatePlayed();
    return moreRoom;
}

uint32_t AudioPlaybackDeviceWinmm::BatchPeriods() const
{
    // Never more than the stream can take now: periods asked for ahead of
    // the room would wait here and add to the latency.
    const int64_t room = m_stream->Avail();
    if (room < static_cast<int64_t>(m_periodSize) * 2)
        return 1;
    return static_cast<uint32_t>(std::min<int64_t>(room / m_periodSize, m_periods));
}

uint32_t AudioPlaybackDeviceWinmm::ReadSource(uint8_t* block)
{
    uint64_t got = 0;
    if (m_bufferCallback && m_buffer)
    {
        m_buffer->GetMemory()->AttachExternal(block, m_blockBytes, m_blockBytes);
        m_bufferCallback(m_buffer);
        got = m_buffer->GetSizeBytes();
    }
    else if (m_dataCallback)
        got = m_dataCallback(block, m_blockBytes);
    got = std::min<uint64_t>(got, m_blockBytes);
    return static_cast<uint32_t>(got - got % m_waveFormat.BlockAlign);
}

bool AudioPlaybackDeviceWinmm::WritePending()
{
    const uint32_t frameBytes = m_waveFormat.BlockAlign;
    while (m_pendingDone < m_pendingBytes)
    {
        const auto frames = static_cast<uint32_t>((m_pendingBytes - m_pendingDone) / frameBytes);
        const int64_t n = m_stream->Write(m_block.data() + m_pendingDone, frames);
        if (n == 0)
            return false;
        if (n < 0)
        {
            // An underrun (or a suspend) only needs the stream made ready
            // again; any other failure drops the periods.
            if ((n == -EPIPE || n == -ESTRPIPE) && m_stream->Prepare() == 0)
                continue;
            m_pendingBytes = 0;
            m_pendingDone = 0;
            return false;
        }
        const uint64_t before = m_pendingDone;
        m_pendingDone += static_cast<uint64_t>(n) * frameBytes;
        CountWritten(before);
    }
    return true;
}

void AudioPlaybackDeviceWinmm::CountWritten(uint64_t before)
{
    // Whole periods as their last byte leaves; a short last period counts
    // as one once it is written completely.
    m_blocksWritten += m_pendingDone / m_blockBytes - before / m_blockBytes;
    if (m_pendingDone == m_pendingBytes && m_pendingBytes % m_blockBytes != 0)
        ++m_blocksWritten;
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
