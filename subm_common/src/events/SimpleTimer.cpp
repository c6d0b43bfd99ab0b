#include "events/SimpleTimer.h"

#include "events/SimpleTimerService.h"

namespace cmn
{
SimpleTimer::SimpleTimer() : m_service(SimpleTimerService::Instance()) {}

SimpleTimer::~SimpleTimer()
{
    Shutdown();
}

bool SimpleTimer::Start(uint32_t delayMs)
{
    return m_service.Start(*this, delayMs);
}

bool SimpleTimer::Cancel()
{
    return m_service.Cancel(*this);
}

void SimpleTimer::Shutdown()
{
    m_service.Shutdown(*this);
}
} // namespace cmn
