#pragma once
// The administrator's own intercom audio terminal: the computer's
// microphone, echo-cancelled against what the loudspeaker plays, goes to the
// server as RTP; the server's RTP is played on the loudspeaker.
//
// Threads: the control operations run on the brain's event thread
// (MutePlayback and SetPlaybackGains on the GUI thread); the capture and
// playback paths on the devices' threads; the asynchronous echo canceller on
// the client's background worker. The control operations stop a device
// before they re-initialise or replace it. The far-end ring and the gains
// have mutexes shared with the paths; the paths decide on echo cancellation
// by `aecActive` alone and read the mute flag atomically, so nothing a
// control operation assigns is read unguarded by an audio thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "audiodevs/AudioDeviceRef.h"
#include "audiodevs/AudioSystemGuard.h"
#include "buffers/AudioBufferHandle.h"
#include "core/ErrInfo.h"
#include "processing/AudioProcessorSettings.h"
#include "stats/DurationStatistic.h"
#include "stats/PeriodicTrigger.h"
#include "stretch_buf/SampleRingBuffer.h"
#include "transceiver/RtpIoInfo.h"

class IDebugLog;

namespace metrics
{
class Registry;
}

namespace os
{
class BackgroundWorker;
}

namespace media
{
class AudioDeviceInitSettings;
class AudioFormat;
class IAudioCaptureDevice;
class IAudioPlaybackDevice;
} // namespace media

namespace Network
{
class INetManager;
class PacketPipeManager;
class RtpStretchTransceiver;
} // namespace Network

namespace Media::AudioProcessing
{
class IAudioProcessor;
}

namespace Media
{
class RtpAudioClient
{
public:
    explicit RtpAudioClient(metrics::Registry& registry);
    ~RtpAudioClient();
    RtpAudioClient(const RtpAudioClient&) = delete;
    RtpAudioClient& operator=(const RtpAudioClient&) = delete;

    // Queue sizes in milliseconds (0: not specified) and the echo-canceller
    // engine kind, settings (absent: no echo cancellation) and mode.
    void SetAudioParams(uint32_t captureQueueMs, uint32_t playbackQueueMs, uint32_t engineType,
                        const std::optional<AudioProcessing::AudioProcessorSettings>& settings, uint32_t mode);
    [[nodiscard]] ErrInfo SetCaptureDevice(const media::AudioDeviceRef& ref);
    [[nodiscard]] ErrInfo SetPlaybackDevice(const media::AudioDeviceRef& ref);
    void SetPacketPipeManager(std::shared_ptr<Network::PacketPipeManager> pipeManager);

    // The server's client RTP parameters: rebuilds the transceiver and,
    // when they changed, reopens both devices.
    [[nodiscard]] ErrInfo ResetRtp(const Network::RtpIoInfo& params);
    [[nodiscard]] ErrInfo ReconfigureRtp();
    [[nodiscard]] ErrInfo InitCapture();
    [[nodiscard]] ErrInfo InitPlayback();
    [[nodiscard]] ErrInfo CheckStartCapture();
    [[nodiscard]] ErrInfo CheckStartPlayback();
    void StopAudio();
    void Stop(bool verbose);
    void MutePlayback(bool mute);
    // One gain per playback channel, linear or in decibels.
    void SetPlaybackGains(const std::vector<float>& gains, bool linear);
    void InitEchoCanceller();
    // The clock of the once-a-minute statistics records, in whole minutes
    // since 1970 (the system clock unless a test drives it). Set while no
    // device runs: the paths read it without a lock.
    void SetMinuteClock(std::function<int64_t()> clock);

    // State for the owner's views and for tests.
    bool IsAecActive() const { return m_aecActive.load(); }
    bool IsPlaybackMuted() const { return m_playbackMuted.load(); }
    std::vector<float> GetPlaybackGains() const;
    const std::shared_ptr<Network::RtpStretchTransceiver>& GetTransceiver() const { return m_rtpIo; }
    AudioProcessing::IAudioProcessor* GetAudioProcessor() const { return m_audioProcessor.get(); }
    // Samples the far-end ring holds and can hold.
    uint64_t GetFarEndCount() const;
    uint64_t GetFarEndCapacity() const;

    // The device callbacks (public so that a benchmark can drive the paths
    // without devices): captured bytes in the capture device's format, and
    // the playback device's bytes to fill; the playback one returns the
    // bytes filled.
    void OnCaptureData(uint8_t* data, uint64_t size);
    uint64_t OnPlaybackData(uint8_t* data, uint64_t size);

private:
    void OpenCapture(ErrInfo& err);
    void OpenPlayback(ErrInfo& err);
    // Format, period and buffer size of a device's settings from the RTP
    // parameters; false with `err` set when the packet length is unknown.
    bool PrepareDevice(media::AudioDeviceInitSettings& settings, uint32_t selected, bool asio, uint32_t queueMs,
                       const wchar_t* operation, ErrInfo& err) const;
    // Float first, then 16-bit, at the RTP rate and channel count.
    static std::vector<media::AudioFormat> RequestedFormats(const media::AudioFormat& rtp);
    void CapturePath(uint8_t* data, uint64_t size);
    uint64_t PlaybackPath(uint8_t* data, uint64_t size);
    void CancelEcho();
    void SetCaptureCallbacks();
    void SetPlaybackCallbacks();
    void FeedCaptureRunning(bool running);
    void FeedPlaybackRunning(bool running);
    void Log(const std::wstring& text, int level) const;

    std::shared_ptr<IDebugLog> m_log;
    std::shared_ptr<Network::PacketPipeManager> m_pipeManager;
    // Outlives the transceiver, which keeps a plain pointer to it.
    std::unique_ptr<Network::INetManager> m_netManager;
    metrics::Registry& m_registry;
    std::shared_ptr<Network::RtpStretchTransceiver> m_rtpIo;
    std::optional<Network::RtpIoInfo> m_rtpParams;
    uint32_t m_captureQueueMs = 0;
    uint32_t m_playbackQueueMs = 0;
    media::AudioSystemGuardRef m_audioSystemGuard;
    std::unique_ptr<media::AudioDeviceInitSettings> m_captureSettings;
    std::unique_ptr<media::AudioDeviceInitSettings> m_playbackSettings;
    media::AudioDeviceRef m_captureRef;
    media::AudioDeviceRef m_playbackRef;
    std::unique_ptr<media::IAudioCaptureDevice> m_captureDevice;
    std::unique_ptr<media::IAudioPlaybackDevice> m_playbackDevice;
    std::shared_ptr<media::AudioFormat> m_captureFormat;
    std::shared_ptr<media::AudioFormat> m_playbackFormat;
    // The formats the devices accepted, for the buffers over their memory.
    std::shared_ptr<media::AudioFormat> m_captureDeviceFormat;
    std::shared_ptr<media::AudioFormat> m_playbackDeviceFormat;
    bool m_captureDeviceOk = false;
    bool m_playbackDeviceOk = false;
    // Jobs of the asynchronous processor run here; it outlives the processor.
    std::shared_ptr<os::BackgroundWorker> m_worker;
    AudioProcessing::AudioProcessorSettings m_aecSettings;
    std::atomic<bool> m_aecActive{false};
    std::unique_ptr<AudioProcessing::IAudioProcessor> m_audioProcessor;
    mutable std::mutex m_farEndMutex;
    media::SampleRingBuffer m_farEnd;
    media::AudioBufferHandle m_farEndView;
    // Read by the playback thread while the GUI thread sets it.
    std::atomic<bool> m_playbackMuted{false};
    bool m_captureConvert = false;
    bool m_playbackConvert = false;
    media::AudioBufferHandle m_captureRaw, m_playbackRaw, m_captureBuffer, m_playbackBuffer;
    std::atomic<bool> m_captureRunning{false};
    std::atomic<bool> m_playbackRunning{false};
    mutable std::mutex m_gainsMutex;
    std::vector<float> m_playbackGains;
    // Touched by one path's thread each.
    DurationStatistic m_playbackDo{L"STATISTICS: RtpAudioClient: Playback DO"};
    DurationStatistic m_playbackWait{L"STATISTICS: RtpAudioClient: Playback WAIT"};
    DurationStatistic m_captureDo{L"STATISTICS: RtpAudioClient: Capture DO"};
    DurationStatistic m_captureWait{L"STATISTICS: RtpAudioClient: Capture WAIT"};
    PeriodicTrigger m_playbackTrigger;
    PeriodicTrigger m_captureTrigger;
    int64_t m_playbackEnd = 0;
    int64_t m_captureEnd = 0;
    std::function<int64_t()> m_minuteClock;
};
} // namespace Media
