#pragma once
// A one-shot timer: Start(delay) calls OnTimer once, on the shared timer
// thread, when the delay has passed. A periodic timer starts itself again
// from its own OnTimer.
//
// All timers of the process are served by one timer thread (started by the
// first Start), which runs the actions one after another: a slow action
// delays every other timer. Actions run about 10 ms after their due time at
// the latest; timers that fall due together fire in due-time order, timers
// with equal due times in the order of their Start calls.
//
// Shutdown (also done by the destructor) unschedules the timer, waits until
// a running action of it has returned, and makes the timer unusable. A class
// that overrides OnTimer must call Shutdown in its own destructor, before its
// members go, so that the action cannot run on a half-destroyed object.

#include <cstdint>

namespace cmn
{
class SimpleTimerService;

class SimpleTimer
{
public:
    SimpleTimer();
    virtual ~SimpleTimer();
    SimpleTimer(const SimpleTimer&) = delete;
    SimpleTimer& operator=(const SimpleTimer&) = delete;

    // The action; runs on the timer thread, outside every lock of the timer
    // service, so it may Start, Cancel or shut down any timer (its own too).
    virtual void OnTimer() = 0;

    // Schedules the action once, `delayMs` milliseconds from now; a scheduled
    // timer moves to the new due time. False once the timer is shut down.
    [[nodiscard]] bool Start(uint32_t delayMs);
    // Unschedules the timer; true when it was scheduled. A running action is
    // not waited for.
    bool Cancel();
    void Shutdown();

private:
    friend class SimpleTimerService;

    enum State : uint8_t
    {
        kShutDown = 0,
        kIdle = 1,
        kScheduled = 2,
    };

    // Performance-counter ticks; guarded by the service's mutex, as is the
    // state.
    int64_t m_dueTime = 0;
    uint8_t m_state = kIdle;
    SimpleTimerService& m_service;
};
} // namespace cmn
