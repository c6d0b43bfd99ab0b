#pragma once
// The usage-counter manager: counts live instances of selected classes under
// a name and, once a minute, writes every non-zero counter to the debug log.
//
// Log streams: "UsageCounters-Stat" switches all counters, "counter.<name>"
// one; only a stream set off switches counting off.

#include "core/IUsageCounterManager.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class IDebugLog;

namespace cmn
{
class UsageCounterManager : public IUsageCounterManager
{
public:
    // Where the statistics thread takes its time from: every `checkPeriod`
    // it reads the wall-clock minute and runs a pass when the minute has
    // changed. Tests replace both, so that they need not wait for a minute.
    struct Timing
    {
        std::chrono::milliseconds checkPeriod{1000};
        // The current wall-clock minute; empty: the system clock's.
        std::function<int64_t()> minute;
    };

    // Starts the statistics thread unless `runStatisticsThread` is false
    // (then only ReportStatistics writes the statistics, which lets tests run
    // the passes themselves without the minute turning under them).
    explicit UsageCounterManager(bool runStatisticsThread = true);
    // Starts the statistics thread on `timing`.
    explicit UsageCounterManager(Timing timing);
    // Stops the statistics thread at once (it waits on a condition variable,
    // never in a sleep) and joins it. The callers' counters are not touched.
    ~UsageCounterManager() override;

    UsageCounterManager(const UsageCounterManager&) = delete;
    UsageCounterManager& operator=(const UsageCounterManager&) = delete;

    void RegisterCounter(const char* name, int32_t* counter, uint64_t* index) override;
    void IncrementCounter(uint64_t index) override;
    void DecrementCounter(uint64_t index) override;

    // One statistics pass, as the thread runs it when the minute changes:
    // writes the header and one line per non-zero counter, or nothing when
    // every counter is 0. Returns false, writing nothing, once a pass has
    // found the statistics stream off; the thread then ends. Public so that
    // the pass can be run without waiting for a minute to turn.
    [[nodiscard]] bool ReportStatistics();

private:
    struct Entry
    {
        std::string name;
        int32_t* counter = nullptr;
    };

    void ChangeCounter(uint64_t index, int32_t delta);
    [[nodiscard]] bool ReportStatisticsLocked();
    void ThreadMain();

    // The counters of the first entries, for changes without the lock:
    // counted objects are made and destroyed on hot paths (a media buffer
    // per block), and the counts are statistics only. Set once, when the
    // entry is made; null for later entries and for entries without one.
    static constexpr std::size_t kLockFreeEntries = 256;

    Timing m_timing;
    bool m_running = true;
    std::vector<Entry> m_entries;
    std::array<std::atomic<int32_t*>, kLockFreeEntries> m_lockFreeCounters{};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Taken from the environment by the first pass that has lines to write,
    // then kept.
    std::shared_ptr<IDebugLog> m_statisticsLog;
    std::thread m_thread;
};
} // namespace cmn
