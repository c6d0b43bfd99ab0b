#pragma once
// Counters and timings of the RTP receiver, per input network (0 or 1) where
// the receiver has two: packets and bytes arrived, the time to handle a
// packet and the gaps between arrivals; decoding time, audio pushed to the
// stretch buffer, stream resets and missing packets. Families "Benchmarks"
// (duration statistics) and "Counters" in the brain's registry.

#include <array>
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
class RtpAudioReceiverMetrics : public IRtpAudioStatsData
{
public:
    static constexpr int kInputs = 2;

    RtpAudioReceiverMetrics(metrics::Registry& registry, const metrics::Labels& constantLabels);
    ~RtpAudioReceiverMetrics() override;

    void ResetStats() override;
    void CreateMetrics() override;
    // Takes the drops and stream errors since the last text and sets both to
    // 0; writes "\r\n<name>: rtp_drops=<d>, rtp_stream_errors=<e>" and gives
    // true, or nothing and false when both were 0.
    bool WriteStats(std::wostream& stream) override;

    // The audio path's updates. An input outside 0 and 1 is ignored.
    void OnPacketArrived(int input, std::int64_t bytes);
    void OnPacketHandled(int input);
    void OnDecodingStart();
    void OnDecodingEnd(std::int64_t audioMicroseconds);
    void OnPacketMissing();
    void OnStreamReset();

private:
    metrics::CustomFamily<metrics::DurationStat<long long>>* m_benchmarks = nullptr;
    metrics::CustomFamily<metrics::Counter<long long>>* m_counters = nullptr;

    std::array<metrics::DurationStat<long long>*, kInputs> m_processingTotalTime{};
    std::array<metrics::DurationStat<long long>*, kInputs> m_processingIdleTime{};
    std::array<metrics::Counter<long long>*, kInputs> m_packetsCount{};
    std::array<metrics::Counter<long long>*, kInputs> m_totalDataProcessed{};
    metrics::DurationStat<long long>* m_decodingTime = nullptr;
    metrics::Counter<long long>* m_totalAudioProcessedMks = nullptr;
    metrics::Counter<long long>* m_totalStreamErrors = nullptr;
    metrics::Counter<long long>* m_droppedPackets = nullptr;
};
} // namespace Network
