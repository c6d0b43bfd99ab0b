#pragma once
// The adaptive jitter buffer of a received stream: resampled audio is held
// in a ring whose fill is kept near a target (RecvDelay) by steering the io
// ratio of a variable-rate resampler. The ratio follows the measured rate of
// producer against consumer (optional) times a slow correction that works
// the median fill deviation off over about 60 s; deviations within 1 ms are
// left alone. Two variants decide where the resampler runs: on the pull side
// (pushes only collect input) or on the push side (pulls only read).
//
// States: filling (pulls answer silence until the ring reaches the target),
// running (pulls served, ratio steered), error (after a sync error, an
// overflow of the collected input or a push-side underflow; the next state
// update reinitialises). Every reinitialisation trims the ring to the
// target, restores the initial ratio and returns to start-up, where pushes
// are dropped until the consumer has pulled once.
//
// One producer and one consumer thread; one mutex guards the state, the
// ring, the collected input, the statistics and the rate meter. The
// resampler runs outside the mutex on its own side's thread only.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ErrInfo.h"
#include "dsp/IAudioResamplerDirect.h"
#include "dsp/IoRatioMeter.h"
#include "metrics/Labels.h"
#include "stretch_buf/FillLevelStatistics.h"
#include "stretch_buf/ISyncStretchBuffer.h"
#include "stretch_buf/MedianFilter.h"
#include "stretch_buf/RtpStretchBufferSettings.h"
#include "stretch_buf/SampleRingBuffer.h"

class IDebugLog;

namespace metrics
{
class Registry;
}

namespace Network
{
class RtpSoxrStretchBufferMetrics;
}

namespace media
{
class SoxrStretchBuffer : public ISyncStretchBuffer
{
public:
    enum State : int
    {
        kFilling = 0,
        kRunning = 1,
        kError = 2,
    };

    ~SoxrStretchBuffer() override;
    SoxrStretchBuffer(const SoxrStretchBuffer&) = delete;
    SoxrStretchBuffer& operator=(const SoxrStretchBuffer&) = delete;

    // Checks and corrects the settings (each correction is logged), sizes
    // the ring and work buffers, creates the resampler and the metrics.
    // Once only.
    [[nodiscard]] ErrInfo Init(const Network::RtpStretchBufferSettings& settings);
    // Back to start-up: initial ratio, ring trimmed to the target, counters
    // and statistics cleared. Call with the mutex held.
    ErrInfo Reinit();

    bool Push(const AudioBuffer& buffer) override;
    bool PushWith(const StretchBufferWriter& writer, std::size_t* count) override;
    bool PushSamples(const float* planar, std::size_t* count) override;
    bool PullSamples(float* planar, std::size_t* count) override;
    bool Pull(AudioBuffer& buffer) override;
    std::size_t* GetSize(std::size_t* out) override;
    void SetCallback(std::function<void()> callback) override;
    void SetMessageCallback(std::function<void(const std::wstring&)> callback) override;
    double GetRatio() override;
    // Stores the ratio only; the resampler is not told.
    void SetRatio(const double& ratio) override;
    void OnSyncError() override;
    // Nothing when Init did not create the metrics.
    void PrintStatistics(std::wostream& stream) override;

    // For tests and diagnostics.
    bool IsInitialized() const;
    int GetState() const;
    std::uint64_t GetTargetFrames() const;
    // The settings as stored (the audio format checked).
    Network::RtpStretchBufferSettings GetSettings() const;
    std::shared_ptr<Network::RtpSoxrStretchBufferMetrics> GetMetrics() const;
    std::uint64_t GetRingCapacitySamples() const;

protected:
    SoxrStretchBuffer(metrics::Registry& registry, metrics::Labels labels, std::wstring name);

    virtual bool DoPushWith(const StretchBufferWriter& writer, std::size_t* count) = 0;
    virtual bool DoPush(const float* interleaved, std::size_t* count) = 0;
    virtual bool DoPull(float* interleaved, std::size_t* count) = 0;

    // The rate control step after a read (pull side) or a push. Mutex held.
    void HandleRatio(std::uint64_t frames);
    // Error -> reinitialise; filling -> running once the target is reached.
    // Mutex held.
    void UpdateState();
    void Log(const std::wstring& text, int level) const;
    void LogIf(const std::wstring& text, int level) const;
    // The start-up rules: a push is counted while nothing was pushed or once
    // something was pulled; a pull while something was pushed or nothing was
    // pulled.
    void CountPush(std::uint64_t frames);
    void CountPull(std::uint64_t frames);
    bool CountersRunning() const;
    // Both sides past twice the rate: the rate meter may measure.
    bool MeterRunning() const;
    std::uint64_t RingFreeSamples() const;
    void SetResamplerRatio(double ratio, std::uint64_t rampFrames);
    // The ratio held inside [1 - maxIoRatioChange %, 1 + maxIoRatioChange %].
    double ClampRatio(double ratio) const;

    std::wstring m_name;
    std::shared_ptr<IDebugLog> m_log;
    std::wstring m_prefix;
    bool m_logEnabled = false;
    bool m_statisticsEnabled = false;
    bool m_ratioTraceEnabled = false;

    mutable std::mutex m_mutex;
    std::atomic<bool> m_initialized{false};
    metrics::Registry& m_registry;
    metrics::Labels m_labels;
    std::shared_ptr<Network::RtpSoxrStretchBufferMetrics> m_metrics;
    Network::RtpStretchBufferSettings m_settings;
    std::unique_ptr<dsp::IAudioResamplerDirect> m_resampler;
    SampleRingBuffer m_ring;
    std::unique_ptr<dsp::IoRatioMeter> m_meter;
    MedianFilter m_meterFilter;
    FillLevelStatistics m_fill;
    double m_initialRatio = 1.0;
    std::atomic<double> m_currentRatio{1.0};
    double m_minRatio = 0.95;
    double m_maxRatio = 1.05;
    std::uint64_t m_slewSamples = 32;
    int m_state = kFilling;
    std::uint32_t m_rate = 0;
    std::uint32_t m_channels = 0;
    std::uint64_t m_ringCapacity = 0; // samples
    std::uint64_t m_targetFrames = 0;
    std::uint64_t m_lastRatioPeriod = 0;
    std::atomic<std::uint64_t> m_pushCounter{0};
    std::atomic<std::uint64_t> m_pullCounter{0};
    // Conversion areas of the producer and the consumer side (interleaved
    // float), each used by its own thread only.
    std::vector<float> m_pushWork;
    std::vector<float> m_pullWork;
    std::function<void()> m_callback;
    std::function<void(const std::wstring&)> m_messageCallback;
};
} // namespace media
