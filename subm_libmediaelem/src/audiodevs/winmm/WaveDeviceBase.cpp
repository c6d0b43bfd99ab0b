#include "audiodevs/winmm/WaveDeviceBase.h"

#include "audiodevs/AudioDeviceRef.h"
#include "audiodevs/winmm/WinmmDevices.h"
#include "core/OsUtils.h"
#include "formats/AudioFormat.h"

#include <limits>

namespace media
{
WaveDeviceBase::WaveDeviceBase(WaveDirection direction) : m_direction(direction) {}

WaveDeviceBase::~WaveDeviceBase() = default;

void WaveDeviceBase::InitBase(const AudioDeviceInitSettings& settings, const wchar_t* openText, ErrInfo& err)
{
    if (m_state != AudioDeviceState::Created)
    {
        err.SetError(std::wstring(L"Cannot init: state is not Created"));
        return;
    }
    if (!IsPcmAudioFormat(settings.Format))
    {
        err.SetError(std::wstring(L"Cannot init: wrong audio format"));
        return;
    }
    // A period of 0 frames gives no ring to divide the buffer into.
    const uint32_t periods = WaveRingPeriods(settings.BufferSizeSamples, settings.PeriodReqSizeSamples);
    if (periods == 0)
    {
        err.SetError(std::wstring(L"Cannot init: period size is 0"));
        return;
    }
    const WaveFormat wave = ToWaveFormat(settings.Format);
    const uint64_t blockBytes = uint64_t{wave.BitsPerSample} * wave.Channels * settings.PeriodReqSizeSamples / 8;
    if (blockBytes == 0 || blockBytes > std::numeric_limits<uint32_t>::max())
    {
        err.SetError(std::wstring(L"Cannot init: period size out of range"));
        return;
    }
    const AudioDeviceType type =
        m_direction == WaveDirection::Capture ? AudioDeviceType::Capture : AudioDeviceType::Playback;
    const int32_t deviceId = GetWinmmDeviceId(AudioDeviceRef{settings.Name, type, AudioDriverType::Platform});
    std::shared_ptr<IWaveAudio> layer = GetWaveAudio();
    std::unique_ptr<IWaveStream> stream;
    const int code = layer->Open(m_direction, deviceId, wave, settings.PeriodReqSizeSamples, periods, stream);
    if (code != 0)
    {
        err.SetError(openText + (m_direction == WaveDirection::Capture ? GetWinmmInErrorText(deviceId, code)
                                                                       : GetWinmmOutErrorText(deviceId, code)));
        return;
    }
    m_layer = std::move(layer);
    m_stream = std::move(stream);
    m_deviceId = deviceId;
    m_waveFormat = wave;
    m_periods = periods;
    m_periodSize = settings.PeriodReqSizeSamples;
    m_blockBytes = static_cast<uint32_t>(blockBytes);
    m_block.assign(m_blockBytes, 0);
    m_settings = settings;
    m_signalled = false;
    m_state = AudioDeviceState::Initialized;
    m_thread = std::thread([this] { AudioDataProc(); });
}

void WaveDeviceBase::DeinitBase()
{
    if (m_state != AudioDeviceState::Initialized)
        return;
    {
        std::unique_lock<std::mutex> lock = ControlLock();
        m_state = AudioDeviceState::Created;
    }
    Signal();
    if (m_thread.joinable())
        m_thread.join();
    m_stream.reset();
    m_layer.reset();
    m_block.clear();
    m_block.shrink_to_fit();
}

IWaveStream* WaveDeviceBase::StreamForStart(int& code)
{
    code = 0;
    if (!m_stream)
    {
        std::unique_ptr<IWaveStream> stream;
        code = m_layer->Open(m_direction, m_deviceId, m_waveFormat, m_periodSize, m_periods, stream);
        if (code != 0)
            return nullptr;
        m_stream = std::move(stream);
    }
    return m_stream.get();
}

std::unique_lock<std::mutex> WaveDeviceBase::ControlLock()
{
    ++m_controlWaiting;
    std::unique_lock<std::mutex> lock(m_lock);
    --m_controlWaiting;
    m_controlWaiting.notify_all();
    return lock;
}

void WaveDeviceBase::Signal()
{
    std::shared_ptr<IWaveStream> stream;
    {
        std::unique_lock<std::mutex> lock = ControlLock();
        m_signalled = true;
        stream = m_stream;
    }
    m_wake.notify_all();
    if (stream)
        stream->Wake();
}

std::wstring WaveDeviceBase::ErrorText(int code) const
{
    return m_direction == WaveDirection::Capture ? GetWinmmInErrorText(m_deviceId, code)
                                                 : GetWinmmOutErrorText(m_deviceId, code);
}

void WaveDeviceBase::AudioDataProc()
{
    if (m_settings.RealtimePriority)
    {
        // Without the privilege the thread runs at normal priority.
        if (const int code = os::SetCurrentThreadPriority(2); code != 0)
        {
            ErrInfo err(ERR_HERE);
            err.SetSysError(code, L"Can not set realtime priority");
        }
    }
    std::unique_lock<std::mutex> lock(m_lock);
    bool moreReady = false;
    for (;;)
    {
        const AudioDeviceState state = m_state;
        if (state == AudioDeviceState::Initialized)
            m_wake.wait(lock, [this] { return m_signalled; });
        else if (state == AudioDeviceState::Recovery)
            m_wake.wait_for(lock, kRecoveryRetry, [this] { return m_signalled; });
        else if (state != AudioDeviceState::Created)
        {
            // The stream is held while the lock is released: a failed reset
            // in Stop may close the device's reference meanwhile.
            const std::shared_ptr<IWaveStream> stream = m_stream;
            if (stream && !m_signalled)
            {
                lock.unlock();
                if (!moreReady)
                    stream->Wait(StreamWaitMs());
                for (int waiting = m_controlWaiting.load(); waiting != 0; waiting = m_controlWaiting.load())
                    m_controlWaiting.wait(waiting);
                lock.lock();
            }
        }
        m_signalled = false;
        if (m_state == AudioDeviceState::Created)
            break;
        moreReady = false;
        if (!IsRunningState(m_state) || !m_stream)
            continue;
        moreReady = Service();
    }
}
} // namespace media
