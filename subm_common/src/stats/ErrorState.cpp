#include "stats/ErrorState.h"

#include "core/FormatWString.h"

ErrorState::ErrorState(const std::wstring& name) : m_name(name) {}

ErrorState::~ErrorState() = default;

void ErrorState::SetName(const std::wstring& name)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_name = name;
}

ErrInfo ErrorState::SetState(ErrInfo state)
{
    // The clock is read only where a failure needs it.
    if (state.IsOk())
        return SetState(std::move(state), 0);
    return SetState(std::move(state), PeriodicTrigger::NowMinutes());
}

ErrInfo ErrorState::SetState(ErrInfo state, int64_t nowMinutes)
{
    if (state.IsOk())
    {
        if (m_errorCount.load() == 0)
            return state;
        std::lock_guard<std::mutex> lock(m_lock);
        const uint32_t count = m_errorCount.load();
        if (count != 0)
        {
            // Dropped at the end of the block, so it reports itself to the
            // debug log.
            ErrInfo recovery(ERR_HERE);
            recovery.SetError(FormatWString(L"ErrState: Error->OK, Info='%ls', ErrCount = %u", m_name.c_str(), count));
            m_errorCount.store(0);
        }
        return state;
    }

    std::lock_guard<std::mutex> lock(m_lock);
    const uint32_t previous = m_errorCount.fetch_add(1);
    const uint32_t count = previous + 1;
    if (previous == 0)
    {
        // The next repeat report waits for the next minute boundary.
        m_repeatTrigger.StartPeriod(nowMinutes);
        state.AddText(FormatWString(L"ErrState: Ok->Error, Info='%ls', ErrCount = %u", m_name.c_str(), count));
    }
    else if (m_repeatTrigger.IsDue(nowMinutes))
    {
        state.AddText(FormatWString(L"ErrState: Error->Error, Info='%ls', ErrCount = %u", m_name.c_str(), count));
    }
    else
    {
        state.SetHandled();
    }
    return state;
}
