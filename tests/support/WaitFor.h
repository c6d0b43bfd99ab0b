#pragma once
// Waiting on a condition in tests without fixed sleeps: the condition is
// checked until it holds or the bounded timeout passes. Between checks the
// waiting thread blocks for a short, growing pause instead of spinning, so a
// loaded machine's cores stay free for the threads the test waits on.

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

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

    const Clock::time_point deadline = Clock::now() + timeout;
    std::chrono::microseconds pause = kFirstPause;
    while (!condition())
    {
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return condition();
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now);
        std::this_thread::sleep_for(std::min(pause, left + std::chrono::microseconds(1)));
        pause = std::min(pause * 2, kLongestPause);
    }
    return true;
}
} // namespace testsupport
