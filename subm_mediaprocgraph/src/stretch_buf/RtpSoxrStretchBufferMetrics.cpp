/*
 * Adds the io ratio, the resampling time and the conversion time of a soxr buffer to the common
 * stretch-buffer metrics. Construction makes the base metrics first, then the extra ones, each
 * only when its setting is on and its family exists, so every later use tests the pointer first.
 * The buffer reports through the Add calls, while ResetStats and WriteStats run the base step and
 * then handle the soxr part under a second mutex. The two mutexes are taken one after the other,
 * not nested.
 */
#include "stretch_buf/RtpSoxrStretchBufferMetrics.h"

#include "dsp/ResamplerType.h"
#include "metrics/CustomFamily.h"
#include "metrics/DurationStat.h"
#include "metrics/MediaGraphNames.h"
#include "metrics/MetricDescriptors.h"
#include "metrics/ValueStat.h"

namespace Network
{
namespace
{
constexpr const wchar_t* kExceptionPrefix = L"RtpMixer";
}

RtpSoxrStretchBufferMetrics::RtpSoxrStretchBufferMetrics(metrics::Registry& registry, const metrics::Labels& labels,
                                                         const RtpStretchBufferSettings& settings,
                                                         media::ISyncStretchBuffer* buffer)
    : RtpStretchBufferMetrics(registry, labels, "soxr_stretch", settings, buffer, metrics::kStretchBufferKindSoxr)
{
    // The qualified call runs this class's version, which repeats the base step the base
    // constructor has already done. The base families must exist by now, since the soxr metrics
    // are added to them.
    RtpSoxrStretchBufferMetrics::CreateMetrics();
}

RtpSoxrStretchBufferMetrics::~RtpSoxrStretchBufferMetrics() = default;

void RtpSoxrStretchBufferMetrics::CreateMetrics()
{
    RtpStretchBufferMetrics::CreateMetrics();
    Guarded(kExceptionPrefix, [&] {
        // The ratio lives in the buffer-size family and is told apart by its label alone. With the
        // ratio trace off the pointer stays null and AddIoRatio does nothing.
        if (m_ratioTraceEnabled && m_sizeFamily)
            m_ioRatio = &m_sizeFamily->Add({metrics::ParamIoRatio});
        if (m_statisticsEnabled && m_timingFamily)
        {
            m_resamplingTime = &m_timingFamily->Add({metrics::ParamResamplingTime});
            m_conversionTime = &m_timingFamily->Add({metrics::ParamConversionTime});
        }
    });
}

void RtpSoxrStretchBufferMetrics::ResetStats()
{
    RtpStretchBufferMetrics::ResetStats();
    std::lock_guard lock(m_soxrMutex);
    if (m_ioRatio)
        m_ioRatio->Reset();
    if (m_resamplingTime)
        m_resamplingTime->Reset();
    if (m_conversionTime)
        m_conversionTime->Reset();
}

// The result of the base text is ignored, so the soxr lines appear even when WriteBaseStats had no
// recorded size and wrote nothing.
bool RtpSoxrStretchBufferMetrics::WriteStats(std::wostream& stream)
{
    (void)WriteBaseStats(stream);
    metrics::ValueStatData<double> ioRatio, size;
    metrics::DurationStatData<long long> pushTime, pullTime, conversionTime, resamplingTime;
    {
        // The figures are copied under the lock and formatted after it is released, so a slow
        // stream does not hold up ResetStats. A metric that was not made leaves its
        // default-constructed data to be printed.
        std::lock_guard lock(m_soxrMutex);
        if (m_ioRatio)
            ioRatio = m_ioRatio->GetData(true);
        if (m_size)
            size = m_size->GetData(true);
        if (m_pushTime)
            pushTime = m_pushTime->GetData(true);
        if (m_pullTime)
            pullTime = m_pullTime->GetData(true);
        if (m_statisticsEnabled)
        {
            if (m_conversionTime)
                conversionTime = m_conversionTime->GetData(true);
            if (m_resamplingTime)
                resamplingTime = m_resamplingTime->GetData(true);
        }
    }
    const std::wstring line = ContinuationBreak() + L"STATISTICS: SoxrStretchBuffer: ";
    stream << line << L"Type: " << dsp::ResamplerTypeToString(static_cast<dsp::ResamplerType>(m_settings.ResamplerType));
    if (m_ratioTraceEnabled)
    {
        stream << line << L"IoRatio: ";
        ioRatio.WriteText(stream);
    }
    stream << line << L"BufferSize: ";
    size.WriteText(stream);
    if (m_statisticsEnabled)
    {
        stream << line << L"ConversionTime (mks)";
        conversionTime.WriteText(stream);
        stream << line << L"PushTime (mks): ";
        pushTime.WriteText(stream);
        stream << line << L"PullTime (mks): ";
        pullTime.WriteText(stream);
        stream << line << L"SoxrResamplerTime (mks)";
        resamplingTime.WriteText(stream);
    }
    return false;
}

void RtpSoxrStretchBufferMetrics::AddConversionTime(long long start)
{
    // The clock is read only when the value will be recorded, so with statistics off the call
    // costs one test.
    if (m_statisticsEnabled && m_conversionTime)
        m_conversionTime->MeasureInterval(start, Now());
}

void RtpSoxrStretchBufferMetrics::AddResamplingTime(long long start)
{
    if (m_ratioTraceEnabled && m_resamplingTime)
        m_resamplingTime->MeasureInterval(start, Now());
}

void RtpSoxrStretchBufferMetrics::AddIoRatio(double ratio)
{
    if (m_ioRatio)
        m_ioRatio->Add(ratio);
}

void RtpSoxrStretchBufferMetrics::AddBufferDeviation(double ms)
{
    if (m_size)
        m_size->Add(ms);
}
} // namespace Network
