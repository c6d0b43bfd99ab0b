#pragma once
// The capture device of driver type Platform: records from a device of the
// wave-audio layer and hands each period to the owner's buffer or data
// callback on its own thread. A read error puts it into Recovery: the
// stream is reset and, at most every 500 ms, prepared and started again;
// the state callback hears of each change between failing and working once.

#include <atomic>
#include <cstdint>
#include <vector>

#include "audiodevs/IAudioCaptureDevice.h"
#include "audiodevs/winmm/WaveDeviceBase.h"
#include "buffers/AudioBufferHandle.h"
#include "stats/ErrorState.h"

namespace media
{
class AudioCaptureDeviceWinmm final : public IAudioCaptureDevice, private WaveDeviceBase
{
public:
    AudioCaptureDeviceWinmm();
    ~AudioCaptureDeviceWinmm() override;

    ErrInfo Init(const AudioDeviceInitSettings& settings) override;
    void Deinit() override;
    ErrInfo Start() override;
    void Stop() override;
    bool IsStarted() const override { return IsRunningState(m_state); }
    AudioDeviceState GetState() const override { return m_state; }
    uint32_t GetPeriodSizeSamples() const override { return m_periodSize; }
    uint32_t GetSampleRate() const override { return m_waveFormat.SamplesPerSec; }

    void SetBufferCallback(AudioCaptureBufferCallback callback) override { m_bufferCallback = std::move(callback); }
    void SetDataCallback(AudioCaptureDataCallback callback) override { m_dataCallback = std::move(callback); }
    void SetStateCallback(AudioDeviceStateCallback callback) override { m_stateCallback = std::move(callback); }
    // Frames delivered since Start; 0 before the first Start.
    uint64_t GetSamplePosition() const override;

private:
    bool Service() override;
    void Deliver(uint8_t* period);
    // Passes the outcome of a stream call through the error state; a
    // failure resets the stream and enters Recovery, a success after
    // failures returns to Started.
    void Outcome(const wchar_t* call, int code);

    AudioCaptureBufferCallback m_bufferCallback;
    AudioCaptureDataCallback m_dataCallback;
    AudioDeviceStateCallback m_stateCallback;
    std::atomic<uint64_t> m_bytesCaptured{0};
    std::atomic<uint32_t> m_frameSize{0};
    // The ring of periods read from the stream: bytes read, bytes handed
    // out.
    std::vector<uint8_t> m_ring;
    uint32_t m_fill = 0;
    uint32_t m_consumed = 0;
    ErrorState m_errorState{L"AudioCaptureDeviceWinmm::AudioDataProc"};
    AudioBufferHandle m_buffer;
};
} // namespace media
