/*
 * Collects steps in raw ticks and converts them only when a snapshot is taken, so scale and
 * divisor never touch the running figures. The snapshot is a separate copy that formats itself as
 * one line. Print and Log of the statistic clear the figures as they report, so a second call
 * straight after shows steps=0.
 */
#include "stats/DurationStatistic.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/LocalTimeStamp.h"
#include "core/TimeUtils.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace
{
// value * scale truncated toward zero, held within the 64-bit range (a scale
// above 1 could otherwise push a long span out of range).
int64_t Scale(int64_t value, double scale)
{
    const double scaled = std::trunc(static_cast<double>(value) * scale);
    if (std::isnan(scaled))
        return 0;
    // As a double this literal rounds up to 2^63, one past INT64_MAX, so >= is needed to keep that
    // value from the cast, which would be undefined.
    if (scaled >= 9223372036854775807.0)
        return INT64_MAX;
    if (scaled <= -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<int64_t>(scaled);
}
} // namespace

std::wostream& DurationSnapshot::Print(std::wostream& stream) const
{
    // The stream is the caller's, so its number base, float format and precision are put back at
    // the end.
    const std::ios_base::fmtflags flags = stream.flags();
    const std::streamsize precision = stream.precision();
    stream << std::dec;
    if (name)
        stream << *name;
    stream << L": steps=" << count;
    if (count != 0)
    {
        stream << L" max=" << max;
        LocalTimeStamp(maxTime, L" at %T").Print(stream);
        stream << L" avg=" << avg << L" min=" << min << L" ratio=" << std::fixed << std::setprecision(6) << ratio;
    }
    stream.flags(flags);
    stream.precision(precision);
    return stream;
}

std::wstring DurationSnapshot::ToString() const
{
    std::wostringstream stream;
    // The classic locale keeps digit grouping out of the line, whatever the global locale is.
    stream.imbue(std::locale::classic());
    Print(stream);
    return std::move(stream).str();
}

void DurationSnapshot::Log() const
{
    if (std::shared_ptr<IDebugLog> debugLog = GetProcessDebugLog())
        debugLog->Log(ToString());
}

std::wostream& operator<<(std::wostream& stream, const DurationSnapshot& snapshot)
{
    return snapshot.Print(stream);
}

DurationStatistic::DurationStatistic(const std::wstring& name) : m_name(std::make_shared<const std::wstring>(name)) {}

void DurationStatistic::Reset(int32_t divisor, double scale)
{
    m_steps.Reset(GetTimeTicks());
    m_divisor = divisor;
    m_scale = scale;
}

void DurationStatistic::Clear()
{
    m_steps.Clear(GetTimeTicks());
}

void DurationStatistic::Begin(int64_t tick)
{
    m_steps.Begin(tick);
}

void DurationStatistic::End(int64_t tick)
{
    m_steps.End(tick);
}

void DurationStatistic::AddInterval(int64_t startTick, int64_t endTick)
{
    m_steps.AddInterval(startTick, endTick);
}

DurationSnapshot DurationStatistic::Snapshot(bool reset)
{
    DurationSnapshot snapshot;
    snapshot.name = m_name;
    snapshot.count = GetCount();
    snapshot.min = m_steps.GetMin();
    snapshot.max = m_steps.GetMax();
    snapshot.sum = m_steps.GetSum();
    snapshot.maxTime = m_steps.GetMaxTime();
    if (snapshot.count != 0)
    {
        // The mean is cut to whole ticks before it is converted: sum 100 over 3 steps gives 33, a
        // scale of 0.5 makes that 16, and a divisor of 10 then makes it 1. The ratio is not
        // converted, since a common factor cancels out. Without steps this block is skipped and
        // min stays -1.
        snapshot.avg = snapshot.sum / snapshot.count;
        snapshot.span = m_steps.GetSpan();
        snapshot.ratio = m_steps.GetRatio();
        if (m_scale != 1.0)
        {
            snapshot.max = Scale(snapshot.max, m_scale);
            snapshot.min = Scale(snapshot.min, m_scale);
            snapshot.avg = Scale(snapshot.avg, m_scale);
            snapshot.sum = Scale(snapshot.sum, m_scale);
            snapshot.span = Scale(snapshot.span, m_scale);
        }
        if (m_divisor > 1)
        {
            snapshot.max /= m_divisor;
            snapshot.min /= m_divisor;
            snapshot.avg /= m_divisor;
            snapshot.sum /= m_divisor;
            snapshot.span /= m_divisor;
        }
    }
    // Clearing comes after the copy and keeps the mark, so a step in progress is counted whole in
    // the next period.
    if (reset)
        Clear();
    return snapshot;
}

std::wostream& DurationStatistic::Print(std::wostream& stream)
{
    return Snapshot(true).Print(stream);
}

void DurationStatistic::Log()
{
    Snapshot(true).Log();
}
