/*
 * Collects raw samples in Add and applies the scale only in Snapshot, which copies the figures
 * into a ValueSnapshot that can be printed later. A count of 0 marks the other figures as stale:
 * Add then overwrites them, and Print leaves them out.
 */
#include "stats/ValueStatistic.h"

#include "core/LocalTimeStamp.h"
#include "core/TimeUtils.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace
{
// value * scale truncated, held within the unsigned 64-bit range.
uint64_t Scale(uint64_t value, double scale)
{
    const double scaled = std::trunc(static_cast<double>(value) * scale);
    // Written as a negated comparison because every comparison with NaN is false.
    if (!(scaled > 0.0))
        return 0; // also NaN and negative scales
    // The constant rounds to 2^64 as a double, so whatever passes this test fits the cast.
    if (scaled >= 18446744073709551615.0)
        return UINT64_MAX;
    return static_cast<uint64_t>(scaled);
}
} // namespace

std::wostream& ValueSnapshot::Print(std::wostream& stream) const
{
    // The caller's flags and precision are put back at the end, since std::fixed and
    // std::setprecision would otherwise stay in effect.
    const std::ios_base::fmtflags flags = stream.flags();
    const std::streamsize oldPrecision = stream.precision();
    stream << std::dec;
    if (name)
        stream << *name;
    stream << L": steps=" << count;
    if (count != 0)
    {
        stream << L" max=" << max;
        LocalTimeStamp(maxTime, L" at %T").Print(stream);
        stream << L" avg=" << std::fixed << std::setprecision(precision < 0 ? 0 : precision) << avg << L" min=" << min;
    }
    stream.flags(flags);
    stream.precision(oldPrecision);
    return stream;
}

std::wstring ValueSnapshot::ToString() const
{
    std::wostringstream stream;
    stream.imbue(std::locale::classic());
    Print(stream);
    return std::move(stream).str();
}

std::wostream& operator<<(std::wostream& stream, const ValueSnapshot& snapshot)
{
    return snapshot.Print(stream);
}

ValueStatistic::ValueStatistic(std::wstring_view name, double scale, int32_t precision)
    : m_scale(scale), m_name(std::make_shared<const std::wstring>(name)), m_precision(precision)
{
}

void ValueStatistic::Add(uint64_t value)
{
    if (m_count == 0)
    {
        m_sum = value;
        m_min = value;
        m_max = value;
        m_maxTime = GetTimeTicks();
    }
    else
    {
        if (value < m_min)
            m_min = value;
        // A strict comparison, so equal maxima keep the time of the first one.
        if (value > m_max)
        {
            m_max = value;
            m_maxTime = GetTimeTicks();
        }
        m_sum += value;
    }
    ++m_count;
}

ValueSnapshot ValueStatistic::Snapshot(bool reset)
{
    ValueSnapshot snapshot;
    snapshot.name = m_name;
    snapshot.count = m_count;
    snapshot.min = m_min;
    snapshot.max = m_max;
    snapshot.maxTime = m_maxTime;
    snapshot.precision = m_precision;
    // The average is scaled without truncation, unlike the extremes. Samples 1500 and 2500 with a
    // scale of 0.001 give avg 2.0, min 1 and max 2.
    if (m_count != 0)
        snapshot.avg = static_cast<double>(m_sum) * m_scale / static_cast<double>(m_count);
    // Skipping a scale of 1 keeps large values exact, which a trip through double would not.
    if (m_scale != 1.0)
    {
        snapshot.min = Scale(snapshot.min, m_scale);
        snapshot.max = Scale(snapshot.max, m_scale);
    }
    if (reset)
        m_count = 0;
    return snapshot;
}
