#include "events/SimpleTimerService.h"

#include "events/SimpleTimer.h"
#include "core/PerfCounter.h"

#include <algorithm>
#include <chrono>

namespace cmn
{
SimpleTimerService& SimpleTimerService::Instance()
{
    static SimpleTimerService service;
    return service;
}

SimpleTimerService::~SimpleTimerService()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_wake.notify_all();
    }
    if (m_threadStarted)
        m_thread.join();
    m_scheduled.clear();
}

bool SimpleTimerService::Start(SimpleTimer& timer, uint32_t delayMs)
{
    const int64_t dueTime = static_cast<int64_t>(GetPerfCounter() + MsToPerfTicks(delayMs));

    std::lock_guard<std::mutex> lock(m_mutex);
    if (timer.m_state == SimpleTimer::kShutDown)
        return false;
    if (timer.m_state == SimpleTimer::kScheduled)
    {
        Unschedule(timer);
        timer.m_state = SimpleTimer::kIdle;
    }

    if (!m_threadStarted)
    {
        m_thread = std::thread(&SimpleTimerService::ThreadBody, this);
        m_threadStarted = true;
    }

    timer.m_dueTime = dueTime;
    timer.m_state = SimpleTimer::kScheduled;
    const auto later = std::find_if(m_scheduled.begin(), m_scheduled.end(),
                                    [dueTime](const SimpleTimer* listed) { return listed->m_dueTime > dueTime; });
    const bool atFront = later == m_scheduled.begin();
    m_scheduled.insert(later, &timer);
    // Only a new first timer can shorten the thread's current wait.
    if (atFront)
        m_wake.notify_one();
    return true;
}

bool SimpleTimerService::Cancel(SimpleTimer& timer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (timer.m_state != SimpleTimer::kScheduled)
        return false;
    Unschedule(timer);
    timer.m_state = SimpleTimer::kIdle;
    return true;
}

void SimpleTimerService::Shutdown(SimpleTimer& timer)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (timer.m_state == SimpleTimer::kScheduled)
        Unschedule(timer);
    m_firingBatch.remove(&timer);
    timer.m_state = SimpleTimer::kShutDown;

    // An action that shuts down its own timer would otherwise wait for
    // itself; it ends when it returns.
    if (m_threadStarted && std::this_thread::get_id() == m_thread.get_id())
        return;
    m_actionDone.wait(lock, [this, &timer] { return m_firing != &timer; });
}

void SimpleTimerService::Unschedule(SimpleTimer& timer)
{
    const auto listed = std::find(m_scheduled.begin(), m_scheduled.end(), &timer);
    if (listed != m_scheduled.end())
        m_scheduled.erase(listed);
}

void SimpleTimerService::ThreadBody()
{
    const int64_t frequency = static_cast<int64_t>(GetPerfFrequency());
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop)
    {
        const int64_t now = static_cast<int64_t>(GetPerfCounter());
        int64_t waitMs = m_maxWaitMs;
        if (!m_scheduled.empty())
        {
            const int64_t dueTime = m_scheduled.front()->m_dueTime;
            if (dueTime < now)
                waitMs = 0;
            else
            {
                waitMs = frequency > 0 ? (dueTime - now) * 1000 / frequency : m_minWaitMs;
                waitMs = std::clamp<int64_t>(waitMs, m_minWaitMs, m_maxWaitMs);
            }
        }
        if (waitMs != 0)
            m_wake.wait_for(lock, std::chrono::milliseconds(waitMs));
        if (m_stop)
            break;

        const int64_t fireTime = static_cast<int64_t>(GetPerfCounter());
        while (!m_scheduled.empty() && m_scheduled.front()->m_dueTime <= fireTime)
        {
            SimpleTimer* timer = m_scheduled.front();
            m_scheduled.pop_front();
            timer->m_state = SimpleTimer::kIdle;
            m_firingBatch.push_back(timer);
        }

        while (!m_firingBatch.empty())
        {
            SimpleTimer* timer = m_firingBatch.front();
            m_firingBatch.pop_front();
            m_firing = timer;
            lock.unlock();
            timer->OnTimer();
            lock.lock();
            m_firing = nullptr;
            m_actionDone.notify_all();
        }
    }
}
} // namespace cmn
