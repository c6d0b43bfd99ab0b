#include "events/SimpleTimerCb.h"

#include <utility>

namespace cmn
{
SimpleTimerCb::SimpleTimerCb(std::function<void()> func) : m_func(std::move(func)) {}

SimpleTimerCb::~SimpleTimerCb()
{
    Shutdown();
}

void SimpleTimerCb::SetFunction(std::function<void()> func)
{
    m_func = std::move(func);
}

void SimpleTimerCb::OnTimer()
{
    if (m_func)
        m_func();
}
} // namespace cmn
