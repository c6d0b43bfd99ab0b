/*
 * Keeps the receiver's counters and timers and turns drops and stream errors into a line of text.
 * The constructor first obtains the two metric families, then CreateMetrics adds the single
 * metrics to them. The On... methods are called along the packet's path: arrival starts a timer
 * that handling ends, and decoding has a start and end of its own. Metric pointers are null until
 * their Add has returned, so each use tests its pointer first. m_mutex is taken by ResetStats and
 * WriteStats, not by the On... methods.
 */
#include "rtp/RtpAudioReceiverMetrics.h"

#include "metrics/Counter.h"
#include "metrics/DurationStat.h"
#include "metrics/MetricDescriptors.h"
#include "metrics/Registry.h"

namespace Network
{
namespace
{
constexpr const wchar_t* kExceptionPrefix = L"RtpAudioReceiver";

// The input is used as an index into arrays of kInputs entries, so negative values have to be
// refused as well.
bool ValidInput(int input)
{
    return input >= 0 && input < RtpAudioReceiverMetrics::kInputs;
}
} // namespace

RtpAudioReceiverMetrics::RtpAudioReceiverMetrics(metrics::Registry& registry, const metrics::Labels& constantLabels)
    : IRtpAudioStatsData(metrics::CompReceiver.second, L"RtpAudioReceiver", registry, constantLabels)
{
    Guarded(kExceptionPrefix, [&] {
        m_benchmarks = &m_registry.Add<metrics::DurationStat<long long>>("Benchmarks", "Receiver runtime timing metrics",
                                                                        m_constantLabels);
        m_counters =
            &m_registry.Add<metrics::Counter<long long>>("Counters", "Receiver runtime counters", m_constantLabels);
    });
    // Must follow the block above, because CreateMetrics returns at once while either family is
    // null.
    RtpAudioReceiverMetrics::CreateMetrics();
}

RtpAudioReceiverMetrics::~RtpAudioReceiverMetrics() = default;

void RtpAudioReceiverMetrics::CreateMetrics()
{
    if (m_benchmarks == nullptr || m_counters == nullptr)
        return;
    Guarded(kExceptionPrefix, [&] {
        for (int n = 0; n < kInputs; ++n)
        {
            // The label is picked by input number, so NetLabels needs at least kInputs entries in
            // the same order as the inputs.
            const metrics::Label& net = metrics::NetLabels[static_cast<std::size_t>(n)];
            m_processingTotalTime[n] = &m_benchmarks->Add({net, metrics::ParamProcessingTotalTime});
            m_processingIdleTime[n] = &m_benchmarks->Add({net, metrics::ParamProcessingIdleTime});
            m_packetsCount[n] = &m_counters->Add({net, metrics::ParamPacketsCount});
            m_totalDataProcessed[n] =
                &m_counters->Add({net, metrics::ParamTotalDataProcessed, metrics::PeriodLifecycle});
        }
        m_decodingTime = &m_benchmarks->Add({metrics::ParamDecodingTime});
        m_totalAudioProcessedMks = &m_counters->Add({metrics::PeriodLifecycle, metrics::ParamTotalAudioProcessedMks});
        m_totalStreamErrors = &m_counters->Add({metrics::ParamTotalStreamErrors});
        m_droppedPackets = &m_counters->Add({metrics::ParamDroppedPackets});
    });
}

// Also clears drops and errors that WriteStats has not reported yet; they will not appear in a
// later text.
void RtpAudioReceiverMetrics::ResetStats()
{
    std::lock_guard lock(m_mutex);
    for (int n = 0; n < kInputs; ++n)
    {
        if (m_processingTotalTime[n])
            m_processingTotalTime[n]->Reset();
        if (m_processingIdleTime[n])
            m_processingIdleTime[n]->Reset();
        if (m_packetsCount[n])
            m_packetsCount[n]->Reset();
        if (m_totalDataProcessed[n])
            m_totalDataProcessed[n]->Reset();
    }
    if (m_decodingTime)
        m_decodingTime->Reset();
    if (m_totalAudioProcessedMks)
        m_totalAudioProcessedMks->Reset();
    if (m_totalStreamErrors)
        m_totalStreamErrors->Reset();
    if (m_droppedPackets)
        m_droppedPackets->Reset();
}

bool RtpAudioReceiverMetrics::WriteStats(std::wostream& stream)
{
    long long drops = 0;
    long long errors = 0;
    {
        // Exchange reads and clears in one step, so an increment between a separate read and reset
        // cannot be lost. The lock ends with this block and is not held while the stream is
        // written.
        std::lock_guard lock(m_mutex);
        if (m_droppedPackets)
            drops = m_droppedPackets->Exchange(0);
        if (m_totalStreamErrors)
            errors = m_totalStreamErrors->Exchange(0);
    }
    if (drops == 0 && errors == 0)
        return false;
    // With 3 drops and no errors the text ends in "rtp_drops=3, rtp_stream_errors=0"; a second
    // call with nothing new writes nothing.
    stream << L"\r\n" << m_displayName << L": rtp_drops=" << drops << L", rtp_stream_errors=" << errors;
    return true;
}

void RtpAudioReceiverMetrics::OnPacketArrived(int input, std::int64_t bytes)
{
    if (!ValidInput(input))
        return;
    if (m_packetsCount[input])
        m_packetsCount[input]->Increment(1);
    if (bytes > 0 && m_totalDataProcessed[input])
        m_totalDataProcessed[input]->Increment(bytes);
    // One time value serves both timers, so a gap ends exactly where the next one starts.
    const long long t = Now();
    if (m_processingIdleTime[input])
    {
        // Measure closes the gap opened by the previous arrival, so it has to come before Start.
        // The gap runs from arrival to arrival and includes the handling time: arrivals at 1000
        // and 1020 give 20.
        m_processingIdleTime[input]->Measure(t);
        m_processingIdleTime[input]->Start(t);
    }
    if (m_processingTotalTime[input])
        m_processingTotalTime[input]->Start(t);
}

// Ends the timer that OnPacketArrived started, so it needs the same input number.
void RtpAudioReceiverMetrics::OnPacketHandled(int input)
{
    if (ValidInput(input) && m_processingTotalTime[input])
        m_processingTotalTime[input]->Measure(Now());
}

// One timer serves both inputs, so each start should be followed by its end before the next start.
void RtpAudioReceiverMetrics::OnDecodingStart()
{
    if (m_decodingTime)
        m_decodingTime->Start(Now());
}

void RtpAudioReceiverMetrics::OnDecodingEnd(std::int64_t audioMicroseconds)
{
    if (m_decodingTime)
        m_decodingTime->Measure(Now());
    // A decode that yields no audio is still timed, but adds nothing to the total.
    if (audioMicroseconds > 0 && m_totalAudioProcessedMks)
        m_totalAudioProcessedMks->Increment(audioMicroseconds);
}

void RtpAudioReceiverMetrics::OnPacketMissing()
{
    if (m_droppedPackets)
        m_droppedPackets->Increment(1);
}

// The audio total starts again from 0 and so covers the time since the last stream reset. The
// error count goes up instead, and stays until WriteStats or ResetStats clears it.
void RtpAudioReceiverMetrics::OnStreamReset()
{
    if (m_totalAudioProcessedMks)
        m_totalAudioProcessedMks->Reset();
    if (m_totalStreamErrors)
        m_totalStreamErrors->Increment(1);
}
} // namespace Network
