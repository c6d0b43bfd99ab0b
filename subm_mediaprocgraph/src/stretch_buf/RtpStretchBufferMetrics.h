#pragma once
// What every stretch buffer reports: failed pulls and pushes and missing
// packets (per statistics period and since the last reset), the buffer's
// size in ms at every push and pull, push and pull durations, the times of
// the last errors, and one description ("<kind>.<OnPull|OnPush>[<target>:
// <size>]"). Families "period_rtp_errors", "total_rtp_errors",
// "buffer_size", "buffer_timing", "rtp_stretch_last_err_time" and "info".
//
// OnPull and OnPush run on the buffer's consumer and producer threads; they
// ask the buffer for its size before taking this object's mutex, so the
// buffer's mutex is never taken inside this one. Counters and gauges are
// atomic and the statistics lock themselves; the mutex makes WriteStats'
// read-and-clear one step against the updates and ResetStats.

#include <atomic>
#include <cstdint>

#include "rtp/IRtpAudioStatsData.h"
#include "stretch_buf/RtpStretchBufferSettings.h"

namespace metrics
{
template <class T>
class Counter;
template <class T>
class Gauge;
template <class T>
class Info;
template <class T>
class ValueStat;
template <class T>
class DurationStat;
template <class T>
class CustomFamily;
} // namespace metrics

namespace media
{
class ISyncStretchBuffer;
}

namespace Network
{
class RtpStretchBufferMetrics : public IRtpAudioStatsData
{
public:
    // `buffer` is watched, not owned (asked for its size only; may be null).
    RtpStretchBufferMetrics(metrics::Registry& registry, const metrics::Labels& labels, std::string componentId,
                            const RtpStretchBufferSettings& settings, media::ISyncStretchBuffer* buffer);
    ~RtpStretchBufferMetrics() override;

    void ResetStats() override;
    void CreateMetrics() override;
    // The statistics text; nothing while no size was recorded since the
    // last one. Always false.
    bool WriteStats(std::wostream& stream) override;

    // `start` in microseconds of the performance counter.
    virtual void OnPull(long long start, bool ok);
    // Failed pushes are counted only with statisticsEnabled: a producer
    // refused during start-up is the normal case.
    virtual void OnPush(long long start, bool ok);
    void OnMissingPacket();

    // The description metric's text.
    std::wstring GetInfoText() const;

protected:
    RtpStretchBufferMetrics(metrics::Registry& registry, const metrics::Labels& labels, std::string componentId,
                            const RtpStretchBufferSettings& settings, media::ISyncStretchBuffer* buffer,
                            std::int32_t kind);
    void SetInfoText(std::int32_t kind);
    // The buffer's size in ms now; negative when it cannot be told.
    double BufferSizeMs() const;
    // Writes the base text; false when there was none.
    bool WriteBaseStats(std::wostream& stream);

    RtpStretchBufferSettings m_settings;
    bool m_logEnabled = false;
    bool m_statisticsEnabled = false;
    bool m_ratioTraceEnabled = false;
    media::ISyncStretchBuffer* m_buffer = nullptr;

    metrics::CustomFamily<metrics::Counter<long long>>* m_periodErrors = nullptr;
    metrics::CustomFamily<metrics::Counter<long long>>* m_totalErrors = nullptr;
    metrics::CustomFamily<metrics::ValueStat<double>>* m_sizeFamily = nullptr;
    metrics::CustomFamily<metrics::DurationStat<long long>>* m_timingFamily = nullptr;
    metrics::CustomFamily<metrics::Gauge<long long>>* m_lastErrFamily = nullptr;
    metrics::CustomFamily<metrics::Info<std::string>>* m_infoFamily = nullptr;

    metrics::Counter<long long>* m_periodPullErrors = nullptr;
    metrics::Counter<long long>* m_periodPushErrors = nullptr;
    metrics::Counter<long long>* m_periodDrops = nullptr;
    metrics::Counter<long long>* m_totalPullErrors = nullptr;
    metrics::Counter<long long>* m_totalPushErrors = nullptr;
    metrics::Counter<long long>* m_totalDrops = nullptr;
    metrics::ValueStat<double>* m_size = nullptr;
    metrics::DurationStat<long long>* m_pushTime = nullptr;
    metrics::DurationStat<long long>* m_pullTime = nullptr;
    metrics::Gauge<long long>* m_lastPullErrTime = nullptr;
    metrics::Gauge<long long>* m_lastPushErrTime = nullptr;
    metrics::Gauge<long long>* m_lastDropTime = nullptr;
    metrics::Info<std::string>* m_info = nullptr;

    // The gauges' values for the statistics text (a gauge cannot be read).
    std::atomic<long long> m_lastPullErr{0};
    std::atomic<long long> m_lastPushErr{0};
    std::atomic<long long> m_lastDrop{0};
};
} // namespace Network
