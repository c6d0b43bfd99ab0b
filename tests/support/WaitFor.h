#pragma once
// Waiting on a condition in tests without fixed sleeps: the condition is
// polled until it holds or the bounded timeout passes.

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport
{
// Returns true as soon as `condition` holds, false when `timeout` passed first.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::yield();
    }
    return true;
}
} // namespace testsupport
