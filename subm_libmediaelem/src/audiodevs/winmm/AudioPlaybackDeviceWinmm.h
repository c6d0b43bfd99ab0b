#pragma once
// The playback device of driver type Platform: asks the owner's source for
// each period on its own thread and writes it to a device of the wave-audio
// layer. A source that delivers less than a period has run out: the device
// writes what it got, plays out what is queued (Draining), returns to
// Initialized by itself and calls the drained callback once. Stop, too,
// plays out the periods already taken from the source before the stream
// stops, so the end of a sound is not cut; it does not call the drained
// callback. An underrun is mended by preparing the stream again, without a
// state change.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

#include "audiodevs/IAudioPlaybackDevice.h"
#include "audiodevs/winmm/WaveDeviceBase.h"
#include "buffers/AudioBufferHandle.h"

namespace media
{
class AudioPlaybackDeviceWinmm final : public IAudioPlaybackDevice, private WaveDeviceBase
{
public:
    AudioPlaybackDeviceWinmm();
    ~AudioPlaybackDeviceWinmm() override;

    ErrInfo Init(const AudioDeviceInitSettings& settings) override;
    void Deinit() override;
    ErrInfo Start() override;
    void Stop() override;
    bool IsStarted() const override { return IsRunningState(m_state); }
    AudioDeviceState GetState() const override { return m_state; }
    uint32_t GetPeriodSizeSamples() const override { return m_periodSize; }
    uint32_t GetSampleRate() const override { return m_waveFormat.SamplesPerSec; }

    void SetBufferCallback(AudioPlaybackBufferCallback callback) override { m_bufferCallback = std::move(callback); }
    void SetDataCallback(AudioPlaybackDataCallback callback) override { m_dataCallback = std::move(callback); }
    void SetDrainedCallback(AudioDrainedCallback callback) override { m_drainedCallback = std::move(callback); }
    void SetStateCallback(AudioDeviceStateCallback) override {}
    // Frames played since Start, one full period per block that has left
    // the device's queue (also for a short last block).
    uint64_t GetSamplePosition() const override { return m_framesPlayed; }

private:
    bool Service() override;
    // Under `lock`, the state no longer running: writes the periods taken
    // from the source and waits until the stream has played everything
    // (releasing the lock while it waits). False when the stream fails, or
    // has not finished after twice the time of what it held and
    // kPlayOutMargin; what is left is then dropped.
    bool PlayOut(std::unique_lock<std::mutex>& lock);
    int StreamWaitMs() const override;
    // Periods to ask the source for before the next write: as many as the
    // stream has room for, at least one and at most a buffer's worth.
    uint32_t BatchPeriods() const;
    // Bytes the source delivered into the period at `block`, whole frames
    // only.
    uint32_t ReadSource(uint8_t* block);
    // Writes what is left of the pending periods; false when the stream took
    // no more for now.
    bool WritePending();
    // Counts the periods that the bytes written up to `done` completed.
    void CountWritten(uint64_t before);
    void UpdatePlayed();

    static constexpr std::chrono::milliseconds kPlayOutMargin{200};
    static constexpr int kPlayOutPollMs = 5;

    AudioPlaybackBufferCallback m_bufferCallback;
    AudioPlaybackDataCallback m_dataCallback;
    AudioDrainedCallback m_drainedCallback;
    std::atomic<uint64_t> m_framesPlayed{0};
    AudioBufferHandle m_buffer;
    // The periods being written, one after the other in the block area: their
    // length and the bytes the stream took.
    uint64_t m_pendingBytes = 0;
    uint64_t m_pendingDone = 0;
    uint64_t m_blocksWritten = 0;
};
} // namespace media
