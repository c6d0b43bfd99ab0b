#pragma once
// Fires once at each boundary of a wall-clock period of whole minutes, for
// the once-a-minute statistics lines and repeated error reports.
//
// No lock: used by one thread at a time or under its owner's lock.

#include <cstdint>

class PeriodicTrigger
{
public:
    // 0 or 1 minutes mean one minute.
    explicit PeriodicTrigger(uint32_t minutes = 1);

    void SetPeriod(uint32_t minutes);
    uint32_t GetPeriod() const { return m_periodMinutes; }

    // True once when the current period differs from the one last seen. The
    // very first call only starts the period and answers false.
    [[nodiscard]] bool IsDue();
    // The same at `nowMinutes` (minutes since 1970, UTC).
    [[nodiscard]] bool IsDue(int64_t nowMinutes);

    // Makes the current period the one last seen, so the next true answer
    // waits for the next boundary.
    void StartPeriod();
    void StartPeriod(int64_t nowMinutes);

    // Start of the period last seen in minutes since 1970; 0 = never.
    int64_t GetLastPeriod() const { return m_lastPeriod; }

    // The current system time in whole minutes since 1970 (UTC).
    static int64_t NowMinutes();
    // `nowMinutes` rounded down to a multiple of `periodMinutes` (at least 1).
    static int64_t PeriodStart(int64_t nowMinutes, uint32_t periodMinutes);

private:
    int64_t m_lastPeriod = 0;
    uint32_t m_periodMinutes = 1;
};
