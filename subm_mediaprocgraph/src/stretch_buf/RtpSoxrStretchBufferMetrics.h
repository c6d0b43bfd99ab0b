#pragma once
// The soxr stretch buffer's metrics: the common stretch-buffer metrics under
// the component id "soxr_stretch", plus the io ratio (with the ratio trace
// on) and the resampling and sample-conversion times (with statistics on).
//
// The Add... calls come from the buffer's push and pull paths, some under
// the buffer's mutex; they take no lock of this object (the statistics lock
// themselves), so no lock order arises with OnPull and OnPush.

#include <mutex>

#include "stretch_buf/RtpStretchBufferMetrics.h"

namespace Network
{
class RtpSoxrStretchBufferMetrics : public RtpStretchBufferMetrics
{
public:
    RtpSoxrStretchBufferMetrics(metrics::Registry& registry, const metrics::Labels& labels,
                                const RtpStretchBufferSettings& settings, media::ISyncStretchBuffer* buffer);
    ~RtpSoxrStretchBufferMetrics() override;

    void ResetStats() override;
    void CreateMetrics() override;
    // The common text, then the soxr lines. Always false.
    bool WriteStats(std::wostream& stream) override;

    // `start` in microseconds of the performance counter.
    void AddConversionTime(long long start);
    void AddResamplingTime(long long start);
    void AddIoRatio(double ratio);
    void AddBufferDeviation(double ms);

private:
    std::mutex m_soxrMutex;
    metrics::ValueStat<double>* m_ioRatio = nullptr;
    metrics::DurationStat<long long>* m_resamplingTime = nullptr;
    metrics::DurationStat<long long>* m_conversionTime = nullptr;
};
} // namespace Network
