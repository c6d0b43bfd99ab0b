#pragma once
// The one timer service of the process behind cmn::SimpleTimer: the list of
// scheduled timers in due-time order and the timer thread that fires them.
// It is created by the first timer and ends at process exit; timers still
// scheduled then never fire.

#include <condition_variable>
#include <cstdint>
#include <list>
#include <mutex>
#include <thread>

namespace cmn
{
class SimpleTimer;

class SimpleTimerService
{
public:
    // The process's service. Every timer takes it in its constructor, so the
    // service outlives every timer with static storage duration as well.
    static SimpleTimerService& Instance();

    ~SimpleTimerService();
    SimpleTimerService(const SimpleTimerService&) = delete;
    SimpleTimerService& operator=(const SimpleTimerService&) = delete;

    [[nodiscard]] bool Start(SimpleTimer& timer, uint32_t delayMs);
    bool Cancel(SimpleTimer& timer);
    void Shutdown(SimpleTimer& timer);

private:
    SimpleTimerService() = default;

    void ThreadBody();
    // Removes `timer` from the scheduled list when it is there.
    void Unschedule(SimpleTimer& timer);

    const int32_t m_minWaitMs = 10;
    const int32_t m_maxWaitMs = 1000;

    // Guards everything below and the due time and state of every timer.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Signalled whenever an action has returned.
    std::condition_variable m_actionDone;
    // Ascending due time; equal due times in the order of their Start calls.
    std::list<SimpleTimer*> m_scheduled;
    // Timers taken for firing in the current pass whose action has not run
    // yet; Shutdown takes a timer out of it.
    std::list<SimpleTimer*> m_firingBatch;
    // The timer whose action runs right now. The service clears it after the
    // action without touching the timer again, so an action may even end its
    // own timer's life.
    SimpleTimer* m_firing = nullptr;
    std::thread m_thread;
    bool m_threadStarted = false;
    bool m_stop = false;
};
} // namespace cmn
