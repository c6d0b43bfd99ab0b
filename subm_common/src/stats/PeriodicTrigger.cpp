/*
 * Detects period changes by comparing the start of the current period with the one stored last,
 * where 0 stands for none seen. Nothing runs by itself: a boundary is noticed at the next IsDue
 * call, and several missed boundaries give a single true.
 */
#include "stats/PeriodicTrigger.h"

#include "core/TimeUtils.h"

namespace
{
constexpr int64_t kTicksPerMinute = 60LL * 10000000;

uint32_t ValidPeriod(uint32_t minutes)
{
    return minutes == 0 ? 1 : minutes;
}
} // namespace

PeriodicTrigger::PeriodicTrigger(uint32_t minutes) : m_periodMinutes(ValidPeriod(minutes)) {}

void PeriodicTrigger::SetPeriod(uint32_t minutes)
{
    m_periodMinutes = ValidPeriod(minutes);
}

bool PeriodicTrigger::IsDue()
{
    return IsDue(NowMinutes());
}

bool PeriodicTrigger::IsDue(int64_t nowMinutes)
{
    const int64_t period = PeriodStart(nowMinutes, m_periodMinutes);
    // With a period of 5, calls at minutes 123, 124 and 127 give starts 120, 120 and 125 and
    // answer false, false, true.
    if (period == m_lastPeriod)
        return false;
    const bool started = m_lastPeriod != 0;
    m_lastPeriod = period;
    return started;
}

void PeriodicTrigger::StartPeriod()
{
    StartPeriod(NowMinutes());
}

void PeriodicTrigger::StartPeriod(int64_t nowMinutes)
{
    m_lastPeriod = PeriodStart(nowMinutes, m_periodMinutes);
}

int64_t PeriodicTrigger::NowMinutes()
{
    return GetTimeTicks() / kTicksPerMinute;
}

int64_t PeriodicTrigger::PeriodStart(int64_t nowMinutes, uint32_t periodMinutes)
{
    const int64_t period = periodMinutes == 0 ? 1 : periodMinutes;
    int64_t remainder = nowMinutes % period;
    // For -3 and a period of 5 the remainder -3 becomes 2, giving -5.
    if (remainder < 0)
        remainder += period; // round down also before 1970
    return nowMinutes - remainder;
}
