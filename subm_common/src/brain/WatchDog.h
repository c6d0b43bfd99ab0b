#pragma once
// Aborts the process when the brain thread stops working. The brain marks
// activity once per second while its thread dispatches events; the watchdog
// thread checks once per second that the mark is not older than the time-out
// plus one second, and otherwise writes a line straight to the log file and
// calls abort(). With a time-out of T seconds a stalled process therefore
// ends between T + 1 and about T + 2 seconds after its last mark.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class IDebugLog;

namespace Core
{
class WatchDog
{
public:
    // Where the watchdog takes its time from. The defaults are the process's
    // performance counter and a check once a second; tests replace them so
    // that they need not wait for real seconds.
    struct Timing
    {
        std::chrono::milliseconds checkPeriod{1000};
        // Current counter value; called on the watchdog thread at every
        // check and on the caller's thread by Start and MarkActivity. When
        // empty, the performance counter and its frequency are used.
        std::function<int64_t()> counter;
        // Counts per second of `counter`.
        int64_t frequency = 0;
    };

    // Not running. The brain passes a time-out of at least 10 seconds.
    explicit WatchDog(uint32_t timeoutSec);
    WatchDog(uint32_t timeoutSec, Timing timing);
    virtual ~WatchDog();

    WatchDog(const WatchDog&) = delete;
    WatchDog& operator=(const WatchDog&) = delete;

    // Starts the thread unless it runs; takes the current counter as the
    // last activity. Owner's thread.
    void Start();
    // Ends and joins the thread if it runs. Owner's thread, never the
    // watchdog thread.
    void Stop();
    // Notes that the brain thread is alive. Any thread.
    void MarkActivity();

private:
    void ThreadBody();
    int64_t Now() const;

    bool m_running = false;
    std::shared_ptr<IDebugLog> m_log;
    const uint32_t m_timeoutSec;
    Timing m_timing;
    int64_t m_allowedSilence = 0;
    std::atomic<int64_t> m_lastActivity{0};
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::thread m_thread;
};
} // namespace Core
