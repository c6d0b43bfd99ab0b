#pragma once
// A one-shot timer whose action is a stored function.

#include "events/SimpleTimer.h"

#include <functional>

namespace cmn
{
class SimpleTimerCb : public SimpleTimer
{
public:
    SimpleTimerCb() = default;
    explicit SimpleTimerCb(std::function<void()> func);
    // Shuts the timer down before the function is destroyed.
    ~SimpleTimerCb() override;

    // Set the function while the timer is neither scheduled nor firing
    // (typically once, before the first Start).
    void SetFunction(std::function<void()> func);

    // Calls the function when one is set.
    void OnTimer() override;

private:
    std::function<void()> m_func;
};
} // namespace cmn
