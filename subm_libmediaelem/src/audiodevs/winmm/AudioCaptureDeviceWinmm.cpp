#include "audiodevs/winmm/AudioCaptureDeviceWinmm.h"

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBuffer.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "formats/PcmSampleInfo.h"

namespace media
{
AudioCaptureDeviceWinmm::AudioCaptureDeviceWinmm() : WaveDeviceBase(WaveDirection::Capture) {}

AudioCaptureDeviceWinmm::~AudioCaptureDeviceWinmm()
{
    Deinit();
}

ErrInfo AudioCaptureDeviceWinmm::Init(const AudioDeviceInitSettings& settings)
{
    ErrInfo err(ERR_HERE);
    InitBase(settings, L"Init(). waveInOpen Error: ", err);
    return err;
}

void AudioCaptureDeviceWinmm::Deinit()
{
    if (IsStarted())
        Stop();
    DeinitBase();
}

ErrInfo AudioCaptureDeviceWinmm::Start()
{
    ErrInfo err(ERR_HERE);
    if (m_state != AudioDeviceState::Initialized)
        return std::move(err.SetError(std::wstring(L"Cannot start: not initialized")));
    if (!m_bufferCallback && !m_dataCallback)
        return std::move(err.SetError(std::wstring(L"Cannot start: sink callback not set")));
    const CodecType codec = m_settings.Format.GetCodecType();
    if (!IsInterleavedPcmCodecType(codec))
        return std::move(err.SetError(std::wstring(L"Cannot start: wrong audio format")));
    m_frameSize = GetPcmSampleInfo(codec).BytesPerSample * m_settings.Format.GetNumChans();
    m_buffer = m_bufferCallback ? AudioBufferHandle::AllocateEmptyWithFormatCopy(m_settings.Format)
                                : AudioBufferHandle();
    m_bytesCaptured = 0;
    {
        std::unique_lock<std::mutex> lock = ControlLock();
        int code = 0;
        IWaveStream* stream = StreamForStart(code);
        if (stream != nullptr)
        {
            code = stream->Prepare();
            if (code == 0)
                code = stream->Start();
        }
        if (code != 0)
        {
            // Nothing runs: the device stays Initialized and may be started
            // again.
            m_buffer = AudioBufferHandle();
            return std::move(err.SetError(L"Start(). waveInStart Error: " + ErrorText(code)));
        }
        m_fill = m_consumed = 0;
        m_state = AudioDeviceState::Started;
    }
    Signal();
    return err;
}

void AudioCaptureDeviceWinmm::Stop()
{
    if (!IsStarted())
        return;
    {
        std::unique_lock<std::mutex> lock = ControlLock();
        m_state = AudioDeviceState::Initialized;
        if (m_stream->Reset() != 0)
        {
            DropStream();
            return;
        }
        m_buffer = AudioBufferHandle();
    }
    Signal();
    m_errorState.SetState(ErrInfo(ERR_HERE));
}

uint64_t AudioCaptureDeviceWinmm::GetSamplePosition() const
{
    const uint32_t frameSize = m_frameSize;
    return frameSize == 0 ? 0 : m_bytesCaptured / frameSize;
}

bool AudioCaptureDeviceWinmm::Service()
{
    if (m_state == AudioDeviceState::Recovery)
    {
        int code = m_stream->Prepare();
        if (code == 0)
            code = m_stream->Start();
        Outcome(code == 0 ? L"" : L"snd_pcm_prepare/snd_pcm_start", code);
        return false;
    }
    const uint32_t frameBytes = m_waveFormat.BlockAlign;
    // The whole ring is read at once when the stream has it, then handed
    // out period by period; a bounded number of periods per round, so that
    // a stream that never runs dry still lets the owner in.
    if (m_ring.size() != size_t{m_blockBytes} * m_periods)
    {
        m_ring.assign(size_t{m_blockBytes} * m_periods, 0);
        m_fill = 0;
        m_consumed = 0;
    }
    uint32_t delivered = 0;
    while (delivered < RoundPeriods() && !ControlWaiting())
    {
        const auto ringBytes = static_cast<uint32_t>(m_ring.size());
        const int64_t n = m_stream->Read(m_ring.data() + m_fill, (ringBytes - m_fill) / frameBytes);
        if (n < 0)
        {
            Outcome(L"snd_pcm_readi", static_cast<int>(n));
            return false;
        }
        if (n == 0)
            return false;
        m_fill += static_cast<uint32_t>(n) * frameBytes;
        while (m_fill - m_consumed >= m_blockBytes)
        {
            // Only this thread writes the count; readers take it as a whole.
            m_bytesCaptured.store(m_bytesCaptured.load(std::memory_order_relaxed) + m_blockBytes,
                                  std::memory_order_relaxed);
            ++delivered;
            Deliver(m_ring.data() + m_consumed);
            m_consumed += m_blockBytes;
            if (m_state.load(std::memory_order_relaxed) != AudioDeviceState::Started)
                return false;
        }
        if (m_consumed == m_fill)
            m_fill = m_consumed = 0;
    }
    return true;
}

void AudioCaptureDeviceWinmm::Deliver(uint8_t* period)
{
    if (m_bufferCallback && m_buffer)
    {
        m_buffer->GetMemory()->AttachExternal(period, m_blockBytes, m_blockBytes);
        m_bufferCallback(m_buffer);
    }
    else if (m_dataCallback)
        m_dataCallback(period, m_blockBytes);
}

void AudioCaptureDeviceWinmm::Outcome(const wchar_t* call, int code)
{
    const bool wasOk = m_errorState.IsOk();
    ErrInfo err(ERR_HERE);
    if (code != 0)
    {
        err.SetError(std::wstring(call) + L" Error: " + ErrorText(code));
        err = m_errorState.SetState(std::move(err));
        if (wasOk && m_stateCallback)
            m_stateCallback(AudioDeviceState::Started, err);
        m_stream->Reset();
        m_fill = m_consumed = 0;
        m_state = AudioDeviceState::Recovery;
        return;
    }
    err = m_errorState.SetState(std::move(err));
    if (!wasOk && m_stateCallback)
        m_stateCallback(AudioDeviceState::Started, err);
    m_state = AudioDeviceState::Started;
}
} // namespace media
