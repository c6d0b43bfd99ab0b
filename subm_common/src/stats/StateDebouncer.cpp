/*
 * Delays a state change by remembering when the request first differed from the state. The change
 * takes effect only inside an Update call, so the owner has to keep calling while a request lasts.
 */
#include "stats/StateDebouncer.h"

#include "core/PerfCounter.h"

bool StateDebouncer::Update(bool requested)
{
    // The clock is read only when a change is pending or asked for.
    if (requested == m_state)
        return Update(requested, 0);
    return Update(requested, GetSteadyMilliseconds());
}

bool StateDebouncer::Update(bool requested, int64_t nowMilliseconds)
{
    if (requested == m_state)
    {
        m_pendingSince = 0;
        return false;
    }
    const uint32_t delay = requested ? m_delayToOn : m_delayToOff;
    if (delay == 0)
    {
        m_state = requested;
        m_pendingSince = 0;
        return true;
    }
    if (m_pendingSince == 0)
    {
        m_pendingSince = nowMilliseconds;
        return false;
    }
    // With a delay of 200, a request first seen at 1000 switches at the first call from 1200 on.
    if (nowMilliseconds >= m_pendingSince + static_cast<int64_t>(delay))
    {
        m_state = requested;
        m_pendingSince = 0;
        return true;
    }
    return false;
}
