#include "events/SimpleTimer.h"
#include "events/SimpleTimerCb.h"
#include "core/PerfCounter.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

namespace
{
// Firing record shared by the timers of a test: timer index and the
// performance counter when its action ran.
class FireLog
{
public:
    void Add(int index)
    {
        const uint64_t now = GetPerfCounter();
        std::lock_guard<std::mutex> lock(m_lock);
        m_fired.emplace_back(index, now);
    }
    std::vector<std::pair<int, uint64_t>> Fired() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_fired;
    }
    size_t Count(int index) const
    {
        const auto fired = Fired();
        return static_cast<size_t>(
            std::count_if(fired.begin(), fired.end(), [index](const auto& entry) { return entry.first == index; }));
    }
    bool WaitForCount(int index, size_t count) const
    {
        return testsupport::WaitFor([&] { return Count(index) >= count; });
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::pair<int, uint64_t>> m_fired;
};

class LoggingTimer : public cmn::SimpleTimer
{
public:
    LoggingTimer(FireLog& log, int index) : m_log(log), m_index(index) {}
    ~LoggingTimer() override { Shutdown(); }
    void OnTimer() override { m_log.Add(m_index); }

private:
    FireLog& m_log;
    const int m_index;
};

// Holds the one timer thread inside an action until released, so that a test
// can arrange timers while nothing fires.
class TimerThreadBlocker
{
public:
    TimerThreadBlocker()
        : m_released(m_release.get_future().share()), m_timer(
                                                          [this]
                                                          {
                                                              m_inside = true;
                                                              m_released.wait();
                                                          })
    {
    }
    ~TimerThreadBlocker()
    {
        Release();
        m_timer.Shutdown();
    }

    bool Block()
    {
        return m_timer.Start(0) && testsupport::WaitFor([this] { return m_inside.load(); });
    }
    void Release()
    {
        if (!m_done.exchange(true))
            m_release.set_value();
    }

private:
    std::promise<void> m_release;
    std::shared_future<void> m_released;
    std::atomic<bool> m_inside{false};
    std::atomic<bool> m_done{false};
    cmn::SimpleTimerCb m_timer;
};

TEST(TimerOneShot, FiresOnceAndNotBeforeItsDueTime)
{
    FireLog log;
    LoggingTimer timer(log, 0);
    const uint64_t startedAt = GetPerfCounter();
    ASSERT_TRUE(timer.Start(20));
    ASSERT_TRUE(log.WaitForCount(0, 1));
    EXPECT_GE(log.Fired().front().second, startedAt + MsToPerfTicks(20));
    // Taken off the list when it fired.
    EXPECT_FALSE(timer.Cancel());
    EXPECT_EQ(log.Count(0), 1u);
}

TEST(TimerOneShot, RestartMovesAScheduledTimerAndItFiresOnce)
{
    FireLog log;
    LoggingTimer timer(log, 0);
    ASSERT_TRUE(timer.Start(24 * 3600 * 1000));
    ASSERT_TRUE(timer.Start(0));
    ASSERT_TRUE(log.WaitForCount(0, 1));
    // Not left behind at the first due time either.
    EXPECT_FALSE(timer.Cancel());
    EXPECT_EQ(log.Count(0), 1u);
}

TEST(TimerOneShot, CancelReportsWhetherTheTimerWasScheduled)
{
    FireLog log;
    LoggingTimer cancelled(log, 0);
    LoggingTimer marker(log, 1);
    EXPECT_FALSE(cancelled.Cancel());

    TimerThreadBlocker blocker;
    ASSERT_TRUE(blocker.Block());
    ASSERT_TRUE(cancelled.Start(0));
    EXPECT_TRUE(cancelled.Cancel());
    EXPECT_FALSE(cancelled.Cancel());
    ASSERT_TRUE(marker.Start(0));
    blocker.Release();

    ASSERT_TRUE(log.WaitForCount(1, 1));
    EXPECT_EQ(log.Count(0), 0u);
}

// Timers started in shuffled order with close due times fire in due-time
// order. A timer's due time lies between the counter read just before and
// just after its Start plus its delay; every pair whose ranges do not overlap
// must fire in that order, and equal delays started one after the other fire
// in start order.
TEST(TimerOrder, CloseDueTimesFireInDueTimeOrder)
{
    constexpr int kTimers = 40;
    FireLog log;
    std::vector<std::unique_ptr<LoggingTimer>> timers;
    std::vector<uint32_t> delays(kTimers);
    for (int i = 0; i < kTimers; ++i)
    {
        timers.push_back(std::make_unique<LoggingTimer>(log, i));
        delays[i] = static_cast<uint32_t>((i * 7) % 13); // 0..12 ms, shuffled, with repeats
    }

    std::vector<uint64_t> earliest(kTimers);
    std::vector<uint64_t> latest(kTimers);
    for (int i = 0; i < kTimers; ++i)
    {
        earliest[i] = GetPerfCounter() + MsToPerfTicks(delays[i]);
        ASSERT_TRUE(timers[i]->Start(delays[i]));
        latest[i] = GetPerfCounter() + MsToPerfTicks(delays[i]);
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return log.Fired().size() == kTimers; }));

    const auto fired = log.Fired();
    std::vector<int> position(kTimers);
    for (int p = 0; p < kTimers; ++p)
        position[fired[p].first] = p;
    for (int i = 0; i < kTimers; ++i)
    {
        EXPECT_GE(fired[position[i]].second, earliest[i]) << "timer " << i << " fired early";
        for (int j = 0; j < kTimers; ++j)
        {
            const bool surelyEarlier = latest[i] < earliest[j] || (i < j && delays[i] == delays[j]);
            if (surelyEarlier)
            {
                EXPECT_LT(position[i], position[j]) << "timer " << i << " and timer " << j;
            }
        }
    }
}

TEST(TimerOrder, TimersFallingDueTogetherFireInDueOrderInOnePass)
{
    FireLog log;
    std::vector<std::unique_ptr<LoggingTimer>> timers;
    for (int i = 0; i < 5; ++i)
        timers.push_back(std::make_unique<LoggingTimer>(log, i));

    // While the thread is held, all fall due; they then fire in one pass.
    TimerThreadBlocker blocker;
    ASSERT_TRUE(blocker.Block());
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(timers[i]->Start(0));
    blocker.Release();
    ASSERT_TRUE(testsupport::WaitFor([&] { return log.Fired().size() == 5; }));

    std::vector<int> order;
    for (const auto& entry : log.Fired())
        order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(TimerRearm, ActionMayStartItsOwnTimerAgain)
{
    std::atomic<int> fired{0};
    cmn::SimpleTimerCb timer;
    timer.SetFunction(
        [&]
        {
            if (++fired < 5)
            {
                EXPECT_TRUE(timer.Start(0));
            }
        });
    ASSERT_TRUE(timer.Start(0));
    ASSERT_TRUE(testsupport::WaitFor([&] { return fired.load() == 5; }));
    EXPECT_FALSE(timer.Cancel());
}

TEST(TimerRearm, TimerWithoutFunctionFiresHarmlessly)
{
    FireLog log;
    cmn::SimpleTimerCb empty;
    LoggingTimer marker(log, 0);
    TimerThreadBlocker blocker;
    ASSERT_TRUE(blocker.Block());
    ASSERT_TRUE(empty.Start(0));
    ASSERT_TRUE(marker.Start(0));
    blocker.Release();
    EXPECT_TRUE(log.WaitForCount(0, 1));
    EXPECT_FALSE(empty.Cancel());
}

// ---------------------------------------------------------------------------
// Shutdown and destruction

TEST(TimerShutdown, WaitsForTheRunningActionAndDisablesTheTimer)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> inside{false};
    cmn::SimpleTimerCb timer(
        [&]
        {
            inside = true;
            released.wait();
            inside = false;
        });
    ASSERT_TRUE(timer.Start(0));
    ASSERT_TRUE(testsupport::WaitFor([&] { return inside.load(); }));

    std::atomic<bool> shuttingDown{false};
    auto shutdown = std::async(std::launch::async,
                               [&]
                               {
                                   shuttingDown = true;
                                   timer.Shutdown();
                                   return inside.load();
                               });
    ASSERT_TRUE(testsupport::WaitFor([&] { return shuttingDown.load(); }));
    release.set_value();
    EXPECT_FALSE(shutdown.get()) << "Shutdown returned while the action still ran";

    EXPECT_FALSE(timer.Start(0));
    EXPECT_FALSE(timer.Cancel());
    timer.Shutdown(); // again: nothing left to do
}

TEST(TimerShutdown, DestructionWhileTheActionRunsWaitsForIt)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> inside{false};
    std::atomic<bool> finished{false};
    auto timer = std::make_unique<cmn::SimpleTimerCb>(
        [&]
        {
            inside = true;
            released.wait();
            finished = true;
        });
    ASSERT_TRUE(timer->Start(0));
    ASSERT_TRUE(testsupport::WaitFor([&] { return inside.load(); }));

    std::atomic<bool> destroying{false};
    auto destroyed = std::async(std::launch::async,
                                [&]
                                {
                                    destroying = true;
                                    timer.reset();
                                    return finished.load();
                                });
    ASSERT_TRUE(testsupport::WaitFor([&] { return destroying.load(); }));
    release.set_value();
    EXPECT_TRUE(destroyed.get());
}

TEST(TimerShutdown, DestroyingAScheduledTimerUnschedulesIt)
{
    FireLog log;
    auto doomed = std::make_unique<LoggingTimer>(log, 0);
    LoggingTimer marker(log, 1);
    TimerThreadBlocker blocker;
    ASSERT_TRUE(blocker.Block());
    ASSERT_TRUE(doomed->Start(0));
    ASSERT_TRUE(marker.Start(0));
    doomed.reset();
    blocker.Release();
    ASSERT_TRUE(log.WaitForCount(1, 1));
    EXPECT_EQ(log.Count(0), 0u);
}

// An action may shut down its own timer, or another timer that fell due in
// the same pass, without waiting for itself; the other timer does not fire.
TEST(TimerShutdown, ActionMayShutDownItsOwnOrAnotherDueTimer)
{
    FireLog log;
    auto victim = std::make_unique<LoggingTimer>(log, 1);
    LoggingTimer marker(log, 2);
    std::atomic<bool> ownStartRefused{false};
    cmn::SimpleTimerCb actor;
    actor.SetFunction(
        [&]
        {
            victim.reset();
            actor.Shutdown();
            ownStartRefused = !actor.Start(0);
            log.Add(0);
        });

    TimerThreadBlocker blocker;
    ASSERT_TRUE(blocker.Block());
    ASSERT_TRUE(actor.Start(0));
    ASSERT_TRUE(victim->Start(0));
    ASSERT_TRUE(marker.Start(0));
    blocker.Release();

    ASSERT_TRUE(log.WaitForCount(2, 1));
    std::vector<int> order;
    for (const auto& entry : log.Fired())
        order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<int>{0, 2}));
    EXPECT_TRUE(ownStartRefused.load());
}
} // namespace
