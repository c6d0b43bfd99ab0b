/*
 * Keeps a table of named counters whose integers belong to the callers, and reports the nonzero
 * ones to the debug log from a background thread. Registration adds an entry under the mutex and
 * hands back its position plus one; increments and decrements use that index, going through an
 * array of atomic pointers for the first entries and through the mutex for the rest. The thread
 * wakes periodically, compares the minute with the last one seen and writes statistics when it has
 * changed. Entries are never removed here, so an index stays valid for the manager's lifetime, and
 * a registered integer must stay alive as long as it can be changed or reported.
 */
#include "env/UsageCounterManager.h"

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "core/StringConvert.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <utility>

namespace cmn
{
namespace
{
constexpr int kStreamOff = 1;
const wchar_t kStatisticsStream[] = L"UsageCounters-Stat";

void WriteLine(IDebugLog* log, const std::string& utf8Line)
{
    if (log != nullptr)
        log->Log(Utf8ToWide(utf8Line));
}

// Whole minutes since the epoch: 119 seconds give 1, 120 give 2.
int64_t WallClockMinute()
{
    return static_cast<int64_t>(std::time(nullptr)) / 60;
}
} // namespace

std::shared_ptr<IUsageCounterManager> CreateUsageCounterManager()
{
    return std::make_shared<UsageCounterManager>();
}

UsageCounterManager::UsageCounterManager(bool runStatisticsThread)
{
    // Set before the thread starts, because ThreadMain calls it at once.
    m_timing.minute = WallClockMinute;
    if (runStatisticsThread)
        m_thread = std::thread(&UsageCounterManager::ThreadMain, this);
}

UsageCounterManager::UsageCounterManager(Timing timing) : m_timing(std::move(timing))
{
    // An empty clock function would throw when the thread calls it, so the wall clock stands in.
    if (!m_timing.minute)
        m_timing.minute = WallClockMinute;
    m_thread = std::thread(&UsageCounterManager::ThreadMain, this);
}

UsageCounterManager::~UsageCounterManager()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Changed under the mutex, so the thread cannot test the flag, miss the notification and
        // then sleep through a whole check period.
        m_running = false;
    }
    m_wake.notify_all();
    // Also when the thread ended by itself.
    if (m_thread.joinable())
        m_thread.join();
}

void UsageCounterManager::RegisterCounter(const char* name, int32_t* counter, uint64_t* index)
{
    if (name == nullptr || index == nullptr)
        return;
    const std::string counterName(name);
    const std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
    if (log != nullptr && (log->GetLogStreamState(kStatisticsStream) == kStreamOff ||
                           log->GetLogStreamState(L"counter." + Utf8ToWide(counterName)) == kStreamOff))
    {
        *index = kUsageCounterOff;
        return;
    }

    std::lock_guard<std::mutex> lock(m_mutex);
    // A nonzero index comes from an earlier registration: 3 refers to m_entries[2]. It is kept
    // only if that entry has the same name; otherwise it is cleared and the name is looked up
    // afresh.
    if (*index != 0)
    {
        const uint64_t position = *index - 1;
        if (position < m_entries.size() && m_entries[position].name == counterName)
        {
            const Entry& entry = m_entries[position];
            WriteLine(log.get(), FormatString("<> RegisterCounter: Usage counter exists \"%s\" [%zu] = %ld",
                                              entry.name.c_str(), static_cast<size_t>(*index),
                                              static_cast<long>(entry.counter != nullptr ? *entry.counter : 0)));
            return;
        }
        WriteLine(
            log.get(),
            FormatString("<> RegisterCounter: Invalid usage counter index or name mismatch \"%s\" [%zu]; reassign",
                         counterName.c_str(), static_cast<size_t>(*index)));
        *index = 0;
    }

    for (size_t p = 0; p < m_entries.size(); ++p)
    {
        if (m_entries[p].name == counterName)
        {
            *index = p + 1;
            // The first registration wins: the caller shares its index, and the integer passed now
            // is neither stored nor zeroed, so later changes go to the existing one.
            const int32_t* existing = m_entries[p].counter;
            WriteLine(log.get(),
                      FormatString("<> RegisterCounter: Duplicate usage counter \"%s\" [%zu] = %ld",
                                   counterName.c_str(), p + 1, static_cast<long>(existing != nullptr ? *existing : 0)));
            return;
        }
    }

    // A null counter still takes a slot, which keeps its name and index but has nothing to count.
    m_entries.push_back({counterName, counter});
    if (counter != nullptr)
        std::atomic_ref<int32_t>(*counter).store(0);
    // Published before the index is handed out, so a change with that index
    // finds the counter.
    if (m_entries.size() <= kLockFreeEntries)
        m_lockFreeCounters[m_entries.size() - 1].store(counter, std::memory_order_release);
    *index = m_entries.size();
    WriteLine(log.get(), FormatString("<> RegisterCounter: Create usage counter \"%s\" [%zu] = %ld",
                                      counterName.c_str(), m_entries.size(), 0L));
}

void UsageCounterManager::IncrementCounter(uint64_t index)
{
    ChangeCounter(index, 1);
}

void UsageCounterManager::DecrementCounter(uint64_t index)
{
    ChangeCounter(index, -1);
}

void UsageCounterManager::ChangeCounter(uint64_t index, int32_t delta)
{
    if (index == 0 || index == kUsageCounterOff)
        return;
    if (index <= kLockFreeEntries)
    {
        // Null stands both for a slot not yet filled and for an entry without a counter; the
        // locked path below tells them apart.
        if (int32_t* counter = m_lockFreeCounters[index - 1].load(std::memory_order_acquire))
        {
            std::atomic_ref<int32_t>(*counter).fetch_add(delta, std::memory_order_relaxed);
            return;
        }
    }
    // Entries past the lock-free ones, entries without a counter and
    // indexes that name no entry.
    std::unique_lock<std::mutex> lock(m_mutex);
    const uint64_t position = index - 1;
    if (position < m_entries.size())
    {
        if (int32_t* counter = m_entries[position].counter)
            std::atomic_ref<int32_t>(*counter).fetch_add(delta);
        // An entry without a counter drops the change silently; only an index past the table is
        // logged.
        return;
    }
    lock.unlock();
    // Written outside the lock: the log may itself count instances.
    const std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
    WriteLine(log.get(), delta > 0
                             ? FormatString("<> IncrementCounter: Invalid usage counter index [%zu]; increment ignored",
                                            static_cast<size_t>(position))
                             : FormatString("<> DecrementCounter: Invalid usage counter index [%zu]; decrement ignored",
                                            static_cast<size_t>(position)));
}

bool UsageCounterManager::ReportStatistics()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return ReportStatisticsLocked();
}

// Expects m_mutex to be held. False tells the thread to end; true means carry on, even when
// nothing was written.
bool UsageCounterManager::ReportStatisticsLocked()
{
    if (!m_running)
        return false;
    std::vector<std::string> lines;
    for (const Entry& entry : m_entries)
    {
        if (entry.counter == nullptr)
            continue;
        // A plain read: a value a moment old is good enough for statistics.
        const int32_t value = std::atomic_ref<int32_t>(*entry.counter).load(std::memory_order_relaxed);
        if (value != 0)
            lines.push_back(
                FormatString("STATISTICS: <> -- counter \"%s\" = %ld", entry.name.c_str(), static_cast<long>(value)));
    }
    if (lines.empty())
        return true;
    // The log is looked up at the first report that has a nonzero counter and is then kept, so the
    // stream state is tested once and later reports go to the same log.
    if (m_statisticsLog == nullptr)
    {
        m_statisticsLog = GetProcessDebugLog();
        if (m_statisticsLog != nullptr && m_statisticsLog->GetLogStreamState(kStatisticsStream) == kStreamOff)
        {
            // Statistics switched off: the thread ends for good.
            m_running = false;
            m_wake.notify_all();
            return false;
        }
    }
    // Without a log the lines are dropped, and the next report looks for one again.
    if (m_statisticsLog == nullptr)
        return true;
    WriteLine(m_statisticsLog.get(), "<> Usage counter statistics <> ");
    for (const std::string& line : lines)
        WriteLine(m_statisticsLog.get(), line);
    return true;
}

void UsageCounterManager::ThreadMain()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Taking the current minute as the start means that nothing is reported until it changes.
    int64_t minute = m_timing.minute();
    while (m_running)
    {
        // Woken early only by the destructor; the loop condition sees it.
        m_wake.wait_until(lock, std::chrono::steady_clock::now() + m_timing.checkPeriod);
        if (!m_running)
            break;
        const int64_t now = m_timing.minute();
        // With 100 stored, a check that reads 100 waits again and one that reads 101 reports.
        // Several minutes passed between two checks give one report, and a clock set back counts
        // as a change too.
        if (now == minute)
            continue;
        minute = now;
        if (!ReportStatisticsLocked())
            break;
    }
}
} // namespace cmn
