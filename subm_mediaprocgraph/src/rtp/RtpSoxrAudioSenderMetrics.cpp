/*
 * Records the resampling ratio of a soxr sender as a value statistic and prints it on request. The
 * constructor registers the family and then creates the metric in it; OnRatioApplied feeds the
 * metric, and WriteStats takes and resets it.
 */
#include "rtp/RtpSoxrAudioSenderMetrics.h"

#include "metrics/MetricDescriptors.h"
#include "metrics/Registry.h"
#include "metrics/ValueStat.h"
#include "metrics/ValueStatData.h"

namespace Network
{
namespace
{
constexpr const wchar_t* kExceptionPrefix = L"RtpSoxrAudioSenderMetrics";
} // namespace

RtpSoxrAudioSenderMetrics::RtpSoxrAudioSenderMetrics(metrics::Registry& registry,
                                                     const metrics::Labels& constantLabels)
    : IRtpAudioStatsData(metrics::CompSoxr.second, L"RtpSoxrAudioSender", registry, constantLabels)
{
    Guarded(kExceptionPrefix, [&] {
        m_family = &m_registry.Add<metrics::ValueStat<double>>("soxr", "Soxr sender statistics", m_constantLabels);
    });
    // Must follow the registration, because CreateMetrics does nothing while m_family is null.
    RtpSoxrAudioSenderMetrics::CreateMetrics();
}

RtpSoxrAudioSenderMetrics::~RtpSoxrAudioSenderMetrics() = default;

void RtpSoxrAudioSenderMetrics::CreateMetrics()
{
    if (m_family == nullptr)
        return;
    Guarded(kExceptionPrefix, [&] { m_ratioPpm = &m_family->Add({metrics::ParamTxStreamRateRatioPpm}); });
}

void RtpSoxrAudioSenderMetrics::ResetStats()
{
    // The metric pointer stays null if creation did not succeed, so each use tests it first.
    if (m_ratioPpm)
        m_ratioPpm->Reset();
}

bool RtpSoxrAudioSenderMetrics::WriteStats(std::wostream& stream)
{
    // Stays default-constructed without a metric, and both lines are still written.
    metrics::ValueStatData<double> ratio;
    {
        // The lock covers only taking the data; the text is formatted after it is released.
        std::lock_guard lock(m_mutex);
        if (m_ratioPpm)
            ratio = m_ratioPpm->GetData(true);
    }
    const std::wstring c = ContinuationBreak();
    stream << c << L"STATISTICS: " << m_displayName << L".State: [SoxrStretchSender]: ";
    stream << c << L"STATISTICS: " << L"IoRateRatio: ";
    ratio.WriteText(stream);
    return false;
}

void RtpSoxrAudioSenderMetrics::OnRatioApplied(double ratio)
{
    // A ratio of 1.00002 is recorded as 1000020, not as the deviation of 20.
    if (m_ratioPpm)
        m_ratioPpm->Add(ratio * 1'000'000.0);
}
} // namespace Network
