#include "stats/DurationTrace.h"

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "core/PerfCounter.h"

#include <utility>

DurationTrace::DurationTrace(const wchar_t* label, PerfCounterReader counter)
    : m_counter(counter), m_start(m_counter()), m_label(label)
{
}

DurationTrace::~DurationTrace()
{
    const uint64_t frequency = GetPerfFrequency();
    std::optional<std::wstring> text = FormatLine(m_start, m_counter(), frequency, m_thresholdMs, m_label);
    if (!text)
        return;
    try
    {
        std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
        if (log)
            log->Log(std::move(*text), 0);
    }
    catch (...)
    {
        // A destructor never throws; a line that cannot be written is dropped.
    }
}

std::optional<std::wstring> DurationTrace::FormatLine(uint64_t startTick, uint64_t nowTick, uint64_t frequency,
                                                      uint32_t thresholdMs, const wchar_t* label)
{
    // The full 64-bit difference: the counter runs in nanoseconds here, so
    // its low 32 bits alone would wrap after about 4.3 seconds.
    const uint64_t elapsed = nowTick - startTick;
    if (elapsed < statdetail::MsToTicks(thresholdMs, frequency))
        return std::nullopt;
    const uint64_t ms = statdetail::TicksToUnits(elapsed, 1000, frequency);
    return FormatWString(std::wstring(L"DURATION: %d ms : %ls"), static_cast<int32_t>(ms), label ? label : L"");
}
