#pragma once
// A performance counter whose readings the test writes down in advance, for
// objects that take a PerfCounterReader: a measured span is then whatever
// the test says, however slowly the machine runs the test.
//
//     testsupport::ScriptedPerfCounter counter({0, MsToPerfTicks(7)});
//     DurationTrace trace(L"x", testsupport::ScriptedPerfCounter::Read);

#include "core/PerfCounter.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace testsupport
{
class ScriptedPerfCounter
{
public:
    // Becomes the counter behind Read until destroyed; one at a time.
    explicit ScriptedPerfCounter(std::vector<uint64_t> readings) : m_readings(std::move(readings))
    {
        s_current.store(this);
    }
    ~ScriptedPerfCounter() { s_current.store(nullptr); }

    ScriptedPerfCounter(const ScriptedPerfCounter&) = delete;
    ScriptedPerfCounter& operator=(const ScriptedPerfCounter&) = delete;

    // The next reading; the last one again once the script is used up, 0
    // without a script.
    static uint64_t Read()
    {
        ScriptedPerfCounter* self = s_current.load();
        if (self == nullptr)
            return 0;
        std::lock_guard<std::mutex> lock(self->m_mutex);
        if (self->m_readings.empty())
            return 0;
        const size_t at = std::min(self->m_reads, self->m_readings.size() - 1);
        ++self->m_reads;
        return self->m_readings[at];
    }

    // How many readings were taken so far.
    size_t Reads() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reads;
    }

private:
    static inline std::atomic<ScriptedPerfCounter*> s_current{nullptr};

    mutable std::mutex m_mutex;
    const std::vector<uint64_t> m_readings;
    size_t m_reads = 0;
};
} // namespace testsupport
