#pragma once
// Waiting on a condition in tests without fixed sleeps: the condition is
// checked until it holds or the bounded timeout passes. Between checks the
// waiting thread blocks for a short, growing pause instead of spinning, so a
// loaded machine's cores stay free for the threads the test waits on.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace testsupport
{
// Returns true as soon as `condition` holds, false when `timeout` passed first.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    using Clock = std::chrono::steady_clock;
    // First pauses short enough that a condition about to hold costs the
    // test next to nothing; later ones long enough to leave the CPU alone.
    constexpr std::chrono::microseconds kFirstPause{50};
    constexpr std::chrono::microseconds kLongestPause{5000};

    // The condition has no notifier of its own, so the waiting thread blocks
    // on a private condition variable with a bounded time-out between checks.
    std::mutex mutex;
    std::condition_variable idle;
    std::unique_lock<std::mutex> lock(mutex);

    const Clock::time_point deadline = Clock::now() + timeout;
    std::chrono::microseconds pause = kFirstPause;
    while (!condition())
    {
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return condition();
        idle.wait_until(lock, std::min(now + pause, deadline));
        pause = std::min(pause * 2, kLongestPause);
    }
    return true;
}
} // namespace testsupport
