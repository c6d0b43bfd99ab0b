#pragma once
// Tracks whether a repeatedly tried operation is failing and keeps the debug
// log from being flooded by the same error: the first failure is reported,
// then at most one failure per minute boundary, then the recovery with the
// number of failures.
//
// Any thread may call it: the count is atomic (the OK path reads it without
// the lock) and every transition happens under the lock.

#include "core/ErrInfo.h"
#include "stats/PeriodicTrigger.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class ErrorState
{
public:
    // `name` says what is being tried; it appears in the report lines.
    explicit ErrorState(const std::wstring& name);
    virtual ~ErrorState();

    ErrorState(const ErrorState&) = delete;
    ErrorState& operator=(const ErrorState&) = delete;

    [[nodiscard]] bool IsOk() const { return m_errorCount.load() == 0; }

    // Renames the state; a failing state stays failing (with its count)
    // under the new name, so its recovery is still reported.
    void SetName(const std::wstring& name);

    // Records the outcome of one try and returns `state` for the caller to
    // drop or return as usual. A failure gets a line naming the transition
    // added, or is marked handled when it repeats within the same minute; an
    // OK outcome after failures writes the recovery to the debug log.
    ErrInfo SetState(ErrInfo state);
    // The same at `nowMinutes` (minutes since 1970, UTC).
    ErrInfo SetState(ErrInfo state, int64_t nowMinutes);

private:
    std::wstring m_name;
    std::atomic<uint32_t> m_errorCount{0};
    PeriodicTrigger m_repeatTrigger{1};
    std::mutex m_lock;
};
