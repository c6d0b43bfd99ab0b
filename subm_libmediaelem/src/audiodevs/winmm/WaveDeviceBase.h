#pragma once
// What the Platform capture and playback devices share: opening a stream of
// the wave-audio layer for the init settings, the device thread with its
// lock and wake-up, and closing. The device classes add Start, Stop and the
// service of one wake-up of the thread.
//
// The device thread holds the lock except while it waits, so everything the
// service does (reads, writes, callbacks) runs under the lock; Start, Stop
// and Deinit take the lock to change the state. While the stream runs the
// thread waits on the stream itself, released by data, room or Wake.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "audiodevs/AudioDeviceInitSettings.h"
#include "audiodevs/winmm/WaveAudio.h"
#include "core/ErrInfo.h"
#include "formats/AudioDeviceNames.h"

namespace media
{
class WaveDeviceBase
{
protected:
    explicit WaveDeviceBase(WaveDirection direction);
    // The device class runs DeinitBase in its own destructor: the thread
    // calls its virtual service.
    virtual ~WaveDeviceBase();

    WaveDeviceBase(const WaveDeviceBase&) = delete;
    WaveDeviceBase& operator=(const WaveDeviceBase&) = delete;

    // Opens the device for the settings and starts the thread; `err` is the
    // device's Init result. `openText` starts the text of an open failure.
    void InitBase(const AudioDeviceInitSettings& settings, const wchar_t* openText, ErrInfo& err);
    // Ends the thread and closes the stream; the device has stopped first.
    void DeinitBase();
    // Under the lock: a stream to run (reopened when an earlier reset failed
    // closed it). Null when the device cannot be opened again; `code` then
    // holds the layer's result.
    IWaveStream* StreamForStart(int& code);
    // Under the lock: closes the stream after a failed reset, so nothing is
    // left open that no one will close.
    void DropStream() { m_stream.reset(); }
    // Wakes the thread from any wait.
    void Signal();
    // The lock for a control operation. A stream that always has data (or
    // room) would keep the thread busy under the lock; it gives way while a
    // control operation waits for the lock.
    std::unique_lock<std::mutex> ControlLock();
    // True while a control operation waits for the lock: the service ends
    // its round early.
    bool ControlWaiting() const { return m_controlWaiting.load() != 0; }
    std::wstring ErrorText(int code) const;

    bool IsRunningState(AudioDeviceState state) const
    {
        return state == AudioDeviceState::Started || state == AudioDeviceState::Recovery ||
               state == AudioDeviceState::Draining;
    }

    // One round of the thread while the device runs, under the lock. True
    // when the stream may well have more data or room at once (the round
    // ended at its limit, not for want of either): the thread then goes on
    // without waiting on the stream.
    virtual bool Service() = 0;
    // Periods served in one round of the thread at most.
    uint32_t RoundPeriods() const { return m_periods < 16 ? 16 : m_periods; }
    // Longest wait on the stream while the device runs.
    virtual int StreamWaitMs() const { return 100; }

    static constexpr std::chrono::milliseconds kRecoveryRetry{500};

    const WaveDirection m_direction;
    std::atomic<AudioDeviceState> m_state{AudioDeviceState::Created};
    int32_t m_deviceId = -1;
    WaveFormat m_waveFormat;
    std::shared_ptr<IWaveAudio> m_layer;
    std::shared_ptr<IWaveStream> m_stream;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_signalled = false;
    std::atomic<int> m_controlWaiting{0};
    std::thread m_thread;
    uint32_t m_periodSize = 0;
    uint32_t m_periods = 0;
    uint32_t m_blockBytes = 0;
    // One period of samples, the block the callbacks see.
    std::vector<uint8_t> m_block;
    AudioDeviceInitSettings m_settings;

private:
    void AudioDataProc();
};
} // namespace media
