#pragma once
// The rate ratio a soxr stretch sender applies to its resampler, in parts per
// million, one value per resampling step. Family "soxr" (value statistics)
// in the brain's registry.

#include "rtp/IRtpAudioStatsData.h"

namespace metrics
{
template <class T>
class ValueStat;
template <class T>
class CustomFamily;
} // namespace metrics

namespace Network
{
class RtpSoxrAudioSenderMetrics : public IRtpAudioStatsData
{
public:
    RtpSoxrAudioSenderMetrics(metrics::Registry& registry, const metrics::Labels& constantLabels);
    ~RtpSoxrAudioSenderMetrics() override;

    void ResetStats() override;
    void CreateMetrics() override;
    // Takes and resets the ratio statistic and writes it as two
    // "STATISTICS: " lines; always false.
    bool WriteStats(std::wostream& stream) override;

    // The ratio r applied to the resampler: adds r x 1,000,000.
    void OnRatioApplied(double ratio);

private:
    metrics::CustomFamily<metrics::ValueStat<double>>* m_family = nullptr;
    metrics::ValueStat<double>* m_ratioPpm = nullptr;
};
} // namespace Network
