/*
 * Collects what a stretch buffer reports about its pulls, pushes and missing packets, and turns it
 * into registry metrics and a statistics text. The constructor makes the metric families, then the
 * description, then the single metrics inside the families; that order matters because each step
 * skips whatever the one before could not make. At run time OnPull, OnPush and OnMissingPacket
 * update the metrics under one mutex, and WriteBaseStats takes a snapshot under the same mutex and
 * prints it afterwards. Error counts are kept twice, once per period, cleared by each report, and
 * once as a total that only a reset clears.
 */
#include "stretch_buf/RtpStretchBufferMetrics.h"

#include <cstddef>
#include <utility>

#include "core/FormatWString.h"
#include "core/LocalTimeStamp.h"
#include "core/StringConvert.h"
#include "core/TimeUtils.h"
#include "metrics/Counter.h"
#include "metrics/CustomFamily.h"
#include "metrics/DurationStat.h"
#include "metrics/Gauge.h"
#include "metrics/Info.h"
#include "metrics/MediaGraphNames.h"
#include "metrics/MetricDescriptors.h"
#include "metrics/Registry.h"
#include "metrics/ValueStat.h"
#include "stretch_buf/ISyncStretchBuffer.h"

namespace Network
{
namespace
{
constexpr const wchar_t* kExceptionPrefix = L"RtpStretchBuffer";

// Tolerates a null counter, so callers need not know whether the registry accepted the metric.
void Bump(metrics::Counter<long long>* counter)
{
    if (counter)
        counter->Increment(1);
}

// With clear set, the value is read and zeroed in one exchange, so an increment arriving at the
// same moment falls into either this period or the next and is not lost. A missing counter reads
// as 0.
long long Take(metrics::Counter<long long>* counter, bool clear)
{
    if (!counter)
        return 0;
    return clear ? counter->Exchange(0) : counter->GetValue();
}

// Stores the time in the mirror even when the gauge is missing, so the statistics text still shows
// it. Relaxed order is enough because no other data is published through the mirror.
void SetTime(metrics::Gauge<long long>* gauge, std::atomic<long long>& mirror, long long value)
{
    mirror.store(value, std::memory_order_relaxed);
    if (gauge)
        gauge->Set(value);
}
} // namespace

RtpStretchBufferMetrics::RtpStretchBufferMetrics(metrics::Registry& registry, const metrics::Labels& labels,
                                                 std::string componentId, const RtpStretchBufferSettings& settings,
                                                 media::ISyncStretchBuffer* buffer)
    : RtpStretchBufferMetrics(registry, labels, std::move(componentId), settings, buffer, settings.stretchBufferKind)
{
}

// The kind is a separate argument so that a derived class can name its own kind in the
// description, whatever the settings say. The buffer pointer is only stored here, not called, so a
// buffer still under construction may pass itself. It must stay valid for as long as OnPull or
// OnPush can be called.
RtpStretchBufferMetrics::RtpStretchBufferMetrics(metrics::Registry& registry, const metrics::Labels& labels,
                                                 std::string componentId, const RtpStretchBufferSettings& settings,
                                                 media::ISyncStretchBuffer* buffer, std::int32_t kind)
    : IRtpAudioStatsData(std::move(componentId), L"RtpStretchBuffer", registry, labels),
      m_settings(settings),
      m_logEnabled(settings.logEnabled),
      m_statisticsEnabled(settings.statisticsEnabled),
      m_ratioTraceEnabled(settings.ratioTraceEnabled),
      m_buffer(buffer)
{
    // A refusal of the registry leaves the object without the metrics it
    // could not make; the buffer it watches keeps working.
    Guarded(kExceptionPrefix, [&] {
        // If one Add throws, those after it in this block are skipped and their pointers stay
        // null, while the families already made remain in use.
        m_periodErrors =
            &m_registry.Add<metrics::Counter<long long>>("period_rtp_errors", "Observation period errors", labels);
        m_totalErrors =
            &m_registry.Add<metrics::Counter<long long>>("total_rtp_errors", "Total app life cycle errors", labels);
        m_sizeFamily = &m_registry.Add<metrics::ValueStat<double>>("buffer_size", "Stretch buffer size statistics (ms)",
                                                                   labels);
        m_timingFamily = &m_registry.Add<metrics::DurationStat<long long>>(
            "buffer_timing", "Stretch buffer timing statistics", labels);
        m_lastErrFamily = &m_registry.Add<metrics::Gauge<long long>>("rtp_stretch_last_err_time",
                                                                     "Last stretch buffer error timepoints", labels);
        // Unlike the other families this one gets no common labels; the component label is put on
        // the single metric instead.
        m_infoFamily = &m_registry.Add<metrics::Info<std::string>>("info", "Stretch buffer information", {});
        m_info = &m_infoFamily->Add({{m_componentLabelName, m_componentLabelValue}, metrics::ParamDescription});
    });
    SetInfoText(kind);
    RtpStretchBufferMetrics::CreateMetrics();
}

RtpStretchBufferMetrics::~RtpStretchBufferMetrics() = default;

std::wstring RtpStretchBufferMetrics::GetInfoText() const
{
    return m_info ? Utf8ToWide(m_info->Get()) : std::wstring();
}

// With pullMode on, RecvDelay 40 and RecvDelayMax 200, the text is the kind's name followed by
// ".OnPull[40:200]".
void RtpStretchBufferMetrics::SetInfoText(std::int32_t kind)
{
    if (!m_info)
        return;
    const std::wstring text =
        FormatWString(L"%ls.%ls[%d:%d]", metrics::StretchBufferKindToName(kind).c_str(),
                      m_settings.pullMode ? L"OnPull" : L"OnPush", m_settings.RecvDelay, m_settings.RecvDelayMax);
    Guarded(kExceptionPrefix, [&] { m_info->Set(WideToUtf8(text)); });
}

// Runs more than once for a derived object: from this class's constructor and again from the
// derived CreateMetrics. It therefore only assigns pointers and zeroes the mirrors, and leaves the
// families alone.
void RtpStretchBufferMetrics::CreateMetrics()
{
    Guarded(kExceptionPrefix, [&] {
        if (m_periodErrors)
        {
            m_periodPullErrors = &m_periodErrors->Add({metrics::ParamPullErrors});
            m_periodPushErrors = &m_periodErrors->Add({metrics::ParamPushErrors});
            m_periodDrops = &m_periodErrors->Add({metrics::ParamDroppedPackets});
        }
        if (m_totalErrors)
        {
            // The totals carry an extra lifecycle label beside the error label, which the period
            // counters lack.
            m_totalPullErrors = &m_totalErrors->Add({metrics::PeriodLifecycle, metrics::ParamPullErrors});
            m_totalPushErrors = &m_totalErrors->Add({metrics::PeriodLifecycle, metrics::ParamPushErrors});
            m_totalDrops = &m_totalErrors->Add({metrics::PeriodLifecycle, metrics::ParamDroppedPackets});
        }
        if (m_sizeFamily)
            m_size = &m_sizeFamily->Add({metrics::ParamBufferSize});
        if (m_timingFamily)
        {
            m_pushTime = &m_timingFamily->Add({metrics::ParamBufferPushTime});
            m_pullTime = &m_timingFamily->Add({metrics::ParamBufferPullTime});
        }
        if (m_lastErrFamily)
        {
            m_lastPullErrTime = &m_lastErrFamily->Add({metrics::ParamLastPullErrTime});
            m_lastPushErrTime = &m_lastErrFamily->Add({metrics::ParamLastPushErrTime});
            m_lastDropTime = &m_lastErrFamily->Add({metrics::ParamLastDropPacketTime});
        }
    });
    // Adding hands back metrics already made for the same labels reset.
    m_lastPullErr = 0;
    m_lastPushErr = 0;
    m_lastDrop = 0;
}

// Converts frames to milliseconds: 960 frames at 48000 Hz give 960 * 1000 / 48000 = 20.0. The rate
// test also prevents a division by zero. The result -1 means unknown and differs from 0.0, an
// empty buffer, which the callers do record.
double RtpStretchBufferMetrics::BufferSizeMs() const
{
    const std::uint32_t frequency = m_settings.AudioFormat.GetSampleFreq();
    if (m_buffer == nullptr || frequency == 0)
        return -1.0;
    std::size_t frames = 0;
    m_buffer->GetSize(&frames);
    return static_cast<double>(frames) * 1000.0 / static_cast<double>(frequency);
}

void RtpStretchBufferMetrics::OnPull(long long start, bool ok)
{
    // The buffer's own mutex is taken here, before this object's.
    const double sizeMs = BufferSizeMs();
    std::lock_guard lock(m_mutex);
    if (m_size && sizeMs >= 0.0)
        m_size->Add(sizeMs);
    // Failed pulls are counted whatever the statistics setting, unlike failed pushes in OnPush.
    if (!ok)
    {
        Bump(m_periodPullErrors);
        Bump(m_totalPullErrors);
        SetTime(m_lastPullErrTime, m_lastPullErr, GetTimeTicks());
    }
    // The end time is read here, so the measured interval also covers the size query and any wait
    // for the mutex.
    if (m_pullTime)
        m_pullTime->MeasureInterval(start, Now());
}

void RtpStretchBufferMetrics::OnPush(long long start, bool ok)
{
    // Asked before the lock below, for the same lock order as in OnPull.
    const double sizeMs = BufferSizeMs();
    std::lock_guard lock(m_mutex);
    if (m_size && sizeMs >= 0.0)
        m_size->Add(sizeMs);
    if (!ok && m_statisticsEnabled)
    {
        Bump(m_periodPushErrors);
        Bump(m_totalPushErrors);
        SetTime(m_lastPushErrTime, m_lastPushErr, GetTimeTicks());
    }
    if (m_pushTime)
        m_pushTime->MeasureInterval(start, Now());
}

void RtpStretchBufferMetrics::OnMissingPacket()
{
    std::lock_guard lock(m_mutex);
    Bump(m_periodDrops);
    Bump(m_totalDrops);
    SetTime(m_lastDropTime, m_lastDrop, GetTimeTicks());
}

void RtpStretchBufferMetrics::ResetStats()
{
    std::lock_guard lock(m_mutex);
    // The totals are cleared here as well, and the list holds pointers that may be null.
    for (metrics::Counter<long long>* counter : {m_periodPullErrors, m_periodPushErrors, m_periodDrops,
                                                 m_totalPullErrors, m_totalPushErrors, m_totalDrops})
    {
        if (counter)
            counter->Reset();
    }
    // A time of 0 stands for no error so far and prints as empty parentheses.
    SetTime(m_lastPullErrTime, m_lastPullErr, 0);
    SetTime(m_lastPushErrTime, m_lastPushErr, 0);
    SetTime(m_lastDropTime, m_lastDrop, 0);
    if (m_size)
        m_size->Reset();
    if (m_pushTime)
        m_pushTime->Reset();
    if (m_pullTime)
        m_pullTime->Reset();
}

bool RtpStretchBufferMetrics::WriteStats(std::wostream& stream)
{
    (void)WriteBaseStats(stream);
    return false;
}

bool RtpStretchBufferMetrics::WriteBaseStats(std::wostream& stream)
{
    long long periodDrops = 0, periodPull = 0, periodPush = 0, totalDrops = 0, totalPull = 0, totalPush = 0;
    long long lastDrop = 0, lastPull = 0, lastPush = 0;
    metrics::ValueStatData<double> size;
    metrics::DurationStatData<long long> pushTime;
    metrics::DurationStatData<long long> pullTime;
    {
        std::lock_guard lock(m_mutex);
        // Without a size metric there is no text at all, even if errors were counted.
        if (!m_size)
            return false;
        size = m_size->GetData(true);
        // Leaving before the Take calls keeps the period error counts, so they show up in the next
        // report that has a size.
        if (size.steps == 0)
            return false;
        // Period counts are cleared and totals are kept. After 3 drops in this period and 10
        // overall the text reads "drops=3/10"; a following report without new drops reads
        // "drops=0/10".
        periodDrops = Take(m_periodDrops, true);
        periodPull = Take(m_periodPullErrors, true);
        periodPush = Take(m_periodPushErrors, true);
        totalDrops = Take(m_totalDrops, false);
        totalPull = Take(m_totalPullErrors, false);
        totalPush = Take(m_totalPushErrors, false);
        lastDrop = m_lastDrop.load(std::memory_order_relaxed);
        lastPull = m_lastPullErr.load(std::memory_order_relaxed);
        lastPush = m_lastPushErr.load(std::memory_order_relaxed);
        if (m_pushTime)
            pushTime = m_pushTime->GetData(true);
        if (m_pullTime)
            pullTime = m_pullTime->GetData(true);
    }
    // From here on only local copies are used, so formatting does not block the push and pull
    // threads.
    const std::wstring line = ContinuationBreak() + L"STATISTICS: RtpStretchBuffer: ";
    stream << line << L"BufferSize: ";
    size.WriteText(stream);
    stream << line << L"PushTime (mks): ";
    pushTime.WriteText(stream);
    stream << line << L"PullTime (mks): ";
    pullTime.WriteText(stream);
    // A time below one second prints nothing between the parentheses.
    stream << line << L"drops=" << periodDrops << L"/" << totalDrops << L"(";
    LocalTimeStamp(lastDrop, L"%T").Print(stream);
    stream << L"), pull_errors=" << periodPull << L"/" << totalPull << L"(";
    LocalTimeStamp(lastPull, L"%T").Print(stream);
    stream << L"), push_errors=" << periodPush << L"/" << totalPush << L"(";
    LocalTimeStamp(lastPush, L"%T").Print(stream);
    stream << L")" << ContinuationBreak();
    return true;
}
} // namespace Network
