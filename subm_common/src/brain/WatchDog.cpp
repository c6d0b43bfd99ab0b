/*
 * Runs a thread that compares the age of the last activity mark with an allowed silence and aborts
 * the process when the mark is older. Start takes the first mark before the thread exists,
 * MarkActivity renews it through an atomic without taking the mutex, and Stop clears the running
 * flag, wakes the thread and joins it.
 */
#include "brain/WatchDog.h"

#include <cstdlib>
#include <utility>

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "core/PerfCounter.h"

namespace Core
{
namespace
{
WatchDog::Timing PerfCounterTiming()
{
    WatchDog::Timing timing;
    timing.counter = [] { return static_cast<int64_t>(GetPerfCounter()); };
    timing.frequency = static_cast<int64_t>(GetPerfFrequency());
    return timing;
}
} // namespace

WatchDog::WatchDog(uint32_t timeoutSec) : WatchDog(timeoutSec, PerfCounterTiming()) {}

WatchDog::WatchDog(uint32_t timeoutSec, Timing timing)
    : m_log(GetProcessDebugLog()), m_timeoutSec(timeoutSec), m_timing(std::move(timing))
{
    if (!m_timing.counter)
    {
        // Without a counter of its own the timing keeps only its period.
        const Timing perf = PerfCounterTiming();
        m_timing.counter = perf.counter;
        m_timing.frequency = perf.frequency;
    }
    // Widened to 64 bits before the addition and the product, which could overflow 32 bits. A
    // time-out of 10 at 1,000,000 counts per second allows 11,000,000 counts.
    m_allowedSilence = m_timing.frequency * (static_cast<int64_t>(m_timeoutSec) + 1);
}

WatchDog::~WatchDog()
{
    Stop();
    m_log.reset();
}

int64_t WatchDog::Now() const
{
    return m_timing.counter();
}

void WatchDog::Start()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_running)
            return;
        m_running = true;
    }
    // Without this fresh mark the first check would compare against 0, or against a mark left from
    // before a Stop.
    m_lastActivity.exchange(Now());
    m_thread = std::thread([this] { ThreadBody(); });
}

void WatchDog::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_running)
            return;
        m_running = false;
        m_wake.notify_all();
    }
    // Joined outside the lock, since the thread must take m_lock again to leave its wait.
    if (m_thread.joinable())
        m_thread.join();
}

void WatchDog::MarkActivity()
{
    m_lastActivity.exchange(Now());
}

void WatchDog::ThreadBody()
{
    if (m_log)
        m_log->Log(FormatWString(L"CoreWatchDog: Started. TimeoutSec = %d", static_cast<int>(m_timeoutSec)), 1);

    std::unique_lock<std::mutex> lock(m_lock);
    while (m_running)
    {
        // wait_for with a predicate keeps waiting through spurious wake-ups.
        if (m_wake.wait_for(lock, m_timing.checkPeriod, [this] { return !m_running; }))
            break;
        if (m_lastActivity.load() + m_allowedSilence < Now())
        {
            // Straight to the file: the log's writer thread may never get to
            // a queued record before the process ends.
            if (m_log)
                m_log->LogDirect("CoreWatchDog: Main thread activity timeout detected. abort()");
            std::abort();
        }
    }

    if (m_log)
        m_log->Log(std::wstring(L"CoreWatchDog: Stopped"), 1);
}
} // namespace Core
