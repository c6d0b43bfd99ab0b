#pragma once
// Counters and timings of an RTP sender: packets and bytes sent, audio
// processed, and the time of a processing cycle, of the gaps between cycles,
// of encoding or packing one packet and of sending a cycle's packets.
// Families "sender_counters" and "sender_timing" in the brain's registry.
// The senders derive from this class.

#include <cstdint>

#include "rtp/IRtpAudioStatsData.h"

namespace metrics
{
template <class T>
class Counter;
template <class T>
class DurationStat;
template <class T>
class CustomFamily;
} // namespace metrics

namespace Network
{
class RtpAudioSenderMetrics : public IRtpAudioStatsData
{
public:
    RtpAudioSenderMetrics(metrics::Registry& registry, const metrics::Labels& constantLabels);
    ~RtpAudioSenderMetrics() override;

    // Without the mutex; the send timing is left as it is.
    void ResetStats() override;
    void CreateMetrics() override;
    // Takes and resets the cycle, idle and encoding timings and writes them
    // as four "STATISTICS: <name>.State: " lines; always false.
    bool WriteStats(std::wostream& stream) override;

    virtual void OnCycleStart();
    virtual void OnCycleEnd(std::int64_t audioMicroseconds);
    virtual void OnSendStart();
    virtual void OnSendEnd(std::int64_t bytes);
    void OnEncodingStart();
    void OnEncodingEnd();

private:
    metrics::CustomFamily<metrics::Counter<long long>>* m_counters = nullptr;
    metrics::CustomFamily<metrics::DurationStat<long long>>* m_timing = nullptr;

    metrics::Counter<long long>* m_packetsCount = nullptr;
    metrics::DurationStat<long long>* m_encodingTime = nullptr;
    metrics::DurationStat<long long>* m_processingTotalTime = nullptr;
    metrics::DurationStat<long long>* m_processingIdleTime = nullptr;
    metrics::DurationStat<long long>* m_sendPacketsTime = nullptr;
    metrics::Counter<long long>* m_totalDataProcessed = nullptr;
    metrics::Counter<long long>* m_totalAudioProcessedMks = nullptr;
};
} // namespace Network
