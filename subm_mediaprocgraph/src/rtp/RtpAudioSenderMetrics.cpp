/*
 * Registers one counter family and one timing family for an RTP sender and turns the sender's
 * start and end calls into measurements. The cycle and send calls split time into busy and idle
 * stretches: a start closes the idle interval and opens a total one, and an end does the reverse.
 * Metric pointers that registration did not set stay null, so recording, resetting and reporting
 * all test them first. WriteStats copies the timings under the mutex and prints the copies
 * afterwards.
 */
#include "rtp/RtpAudioSenderMetrics.h"

#include "metrics/Counter.h"
#include "metrics/DurationStat.h"
#include "metrics/DurationStatData.h"
#include "metrics/MetricDescriptors.h"
#include "metrics/Registry.h"

namespace Network
{
namespace
{
constexpr const wchar_t* kExceptionPrefix = L"RtpAudioSender";

// GetData(true) also resets the stat, so a report covers only what was measured since the last
// report or reset. A null stat yields default data, which keeps the report's layout the same.
metrics::DurationStatData<long long> Snapshot(metrics::DurationStat<long long>* stat)
{
    return stat ? stat->GetData(true) : metrics::DurationStatData<long long>();
}
} // namespace

RtpAudioSenderMetrics::RtpAudioSenderMetrics(metrics::Registry& registry, const metrics::Labels& constantLabels)
    : IRtpAudioStatsData("sender", L"RtpAudioSender", registry, constantLabels)
{
    // If the second Add throws, m_counters is already set while m_timing is still null, which is
    // why CreateMetrics tests both.
    Guarded(kExceptionPrefix, [&] {
        m_counters =
            &m_registry.Add<metrics::Counter<long long>>("sender_counters", "Rtp sender counters", m_constantLabels);
        m_timing = &m_registry.Add<metrics::DurationStat<long long>>("sender_timing", "Rtp sender timing statistics",
                                                                    m_constantLabels);
    });
    // Virtual dispatch does not reach a derived override during construction; the qualified name
    // makes that visible.
    RtpAudioSenderMetrics::CreateMetrics();
}

RtpAudioSenderMetrics::~RtpAudioSenderMetrics() = default;

void RtpAudioSenderMetrics::CreateMetrics()
{
    if (m_counters == nullptr || m_timing == nullptr)
        return;
    Guarded(kExceptionPrefix, [&] {
        // The pointers are filled in order, so an exception part way leaves the earlier ones
        // usable and the later ones unchanged.
        m_packetsCount = &m_counters->Add({metrics::ParamPacketsCount});
        m_encodingTime = &m_timing->Add({metrics::ParamEncodingTimeStatistics});
        m_processingTotalTime = &m_timing->Add({metrics::ParamProcessingTotalTime});
        m_processingIdleTime = &m_timing->Add({metrics::ParamProcessingIdleTime});
        m_sendPacketsTime = &m_timing->Add({metrics::ParamSendPacketsTimeStatistics});
        m_totalDataProcessed = &m_counters->Add({metrics::PeriodLifecycle, metrics::ParamTotalDataProcessed});
        m_totalAudioProcessedMks = &m_counters->Add({metrics::PeriodLifecycle, metrics::ParamTotalAudioProcessedMks});
    });
}

void RtpAudioSenderMetrics::ResetStats()
{
    if (m_totalDataProcessed)
        m_totalDataProcessed->Reset();
    if (m_packetsCount)
        m_packetsCount->Reset();
    if (m_totalAudioProcessedMks)
        m_totalAudioProcessedMks->Reset();
    if (m_encodingTime)
        m_encodingTime->Reset();
    if (m_processingTotalTime)
        m_processingTotalTime->Reset();
    if (m_processingIdleTime)
        m_processingIdleTime->Reset();
}

bool RtpAudioSenderMetrics::WriteStats(std::wostream& stream)
{
    metrics::DurationStatData<long long> total, idle, encoding;
    {
        // The lock covers just the three snapshots. Formatting works on local copies, so a slow
        // stream does not hold the mutex.
        std::lock_guard lock(m_mutex);
        total = Snapshot(m_processingTotalTime);
        idle = Snapshot(m_processingIdleTime);
        encoding = Snapshot(m_encodingTime);
    }
    const std::wstring c = ContinuationBreak();
    const std::wstring p = L"STATISTICS: " + m_displayName + L".State: ";
    stream << c << p << L"[AudioSender]:";
    stream << c << p << L"CycleTime (mks):";
    total.WriteText(stream);
    stream << c << p << L"IdleTime (mks):";
    idle.WriteText(stream);
    stream << c << p << L"EncodeTime (mks):";
    encoding.WriteText(stream);
    return false;
}

void RtpAudioSenderMetrics::OnCycleStart()
{
    // One clock reading serves both stats, so idle time ends exactly where busy time begins. With
    // a start at 1000, an end at 1400 and the next start at 2000, total gets 400 and idle 600.
    const long long t = Now();
    if (m_processingIdleTime)
        m_processingIdleTime->Measure(t);
    if (m_processingTotalTime)
        m_processingTotalTime->Start(t);
}

void RtpAudioSenderMetrics::OnCycleEnd(std::int64_t audioMicroseconds)
{
    const long long t = Now();
    if (m_processingTotalTime)
        m_processingTotalTime->Measure(t);
    // Zero or negative durations are skipped, so this total never goes down here.
    if (audioMicroseconds > 0 && m_totalAudioProcessedMks)
        m_totalAudioProcessedMks->Increment(audioMicroseconds);
    if (m_processingIdleTime)
        m_processingIdleTime->Start(t);
}

void RtpAudioSenderMetrics::OnSendStart()
{
    // Sending counts as busy time: it ends the idle interval opened by OnCycleEnd and gives the
    // total timing a start and measure pair of its own, separate from the cycle's.
    const long long t = Now();
    if (m_sendPacketsTime)
        m_sendPacketsTime->Start(t);
    if (m_processingIdleTime)
        m_processingIdleTime->Measure(t);
    if (m_processingTotalTime)
        m_processingTotalTime->Start(t);
}

void RtpAudioSenderMetrics::OnSendEnd(std::int64_t bytes)
{
    const long long t = Now();
    if (m_sendPacketsTime)
        m_sendPacketsTime->Measure(t);
    // The packet count rises by one per call, whatever the value of bytes; the data total grows
    // only by positive sizes.
    if (m_packetsCount)
        m_packetsCount->Increment(1);
    if (bytes > 0 && m_totalDataProcessed)
        m_totalDataProcessed->Increment(bytes);
    if (m_processingTotalTime)
        m_processingTotalTime->Measure(t);
    if (m_processingIdleTime)
        m_processingIdleTime->Start(t);
}

void RtpAudioSenderMetrics::OnEncodingStart()
{
    // Encoding is timed on its own and leaves the total and idle intervals running, so encoding
    // inside a cycle is part of the cycle time too.
    if (m_encodingTime)
        m_encodingTime->Start(Now());
}

void RtpAudioSenderMetrics::OnEncodingEnd()
{
    if (m_encodingTime)
        m_encodingTime->Measure(Now());
}
} // namespace Network
