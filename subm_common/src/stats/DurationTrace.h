#pragma once
// A scope object that measures how long a block ran and writes one line at
// level 0 to the process debug log when it took at least 5 ms:
//     DURATION: <ms> ms : <label>
// Normal, fast passes log nothing. No switch of its own: whether the line
// reaches the log file depends on the log's level settings.
//
//     DurationTrace trace(L"RtpAudioManager::RecvAudio");

#include "core/PerfCounter.h"

#include <cstdint>
#include <optional>
#include <string>

class DurationTrace
{
public:
    // `label` is not copied and must outlive the object (a literal).
    // `counter` gives the start and end readings; traced blocks keep the
    // performance counter.
    explicit DurationTrace(const wchar_t* label, PerfCounterReader counter = GetPerfCounter);
    ~DurationTrace();

    DurationTrace(const DurationTrace&) = delete;
    DurationTrace& operator=(const DurationTrace&) = delete;

    static constexpr uint32_t kThresholdMs = 5;

    // The line for a block from `startTick` to `nowTick` (performance-counter
    // ticks at `frequency` counts per second), or nothing below the
    // threshold. The milliseconds are whole (rounded down).
    static std::optional<std::wstring> FormatLine(uint64_t startTick, uint64_t nowTick, uint64_t frequency,
                                                  uint32_t thresholdMs, const wchar_t* label);

private:
    PerfCounterReader m_counter;
    uint64_t m_start;
    uint32_t m_thresholdMs = kThresholdMs;
    const wchar_t* m_label;
};
