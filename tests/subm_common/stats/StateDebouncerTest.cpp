/*
 * Feeds requested states with millisecond times to a StateDebouncer and checks when its own state
 * follows. A request that differs from the state starts a delay, chosen by the direction of the
 * change. The state switches once the request has lasted that long, and a request equal to the
 * state drops the waiting change.
 */
#include "stats/StateDebouncer.h"

#include "core/PerfCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
struct Step
{
    bool requested;
    int64_t nowMs;
    // The result of Update for this step alone; state is what GetState gives after it.
    bool changed;
    bool state;
};

struct DebounceCase
{
    const char* name;
    bool initial;
    uint32_t delayToOn;
    uint32_t delayToOff;
    std::vector<Step> steps;
};

TEST(StatsStateDebouncer, FollowsRequestsThatPersist)
{
    // The delay is reached at equality: 1000 + 300 = 1300 switches and 1299 does not. In the
    // cancelling case it counts from the second start, 5080 + 100 = 5180, so 5150 is too early.
    const DebounceCase cases[] = {
        {"switch on after the delay",
         false,
         100,
         0,
         {{true, 5000, false, false}, {true, 5050, false, false}, {true, 5100, true, true}, {true, 5200, false, true}}},
        {"a request for the current state cancels the pending change",
         false,
         100,
         0,
         {{true, 5000, false, false},
          {false, 5050, false, false},
          {true, 5080, false, false}, // starts the delay again
          {true, 5150, false, false}, // past the first start's delay
          {true, 5180, true, true}}},
        {"zero delay switches at once",
         false,
         0,
         0,
         {{true, 10, true, true}, {false, 11, true, false}, {false, 12, false, false}}},
        {"separate delay to off",
         true,
         0,
         300,
         {{false, 1000, false, true},
          {false, 1299, false, true},
          {false, 1300, true, false},
          {true, 1301, true, true}}},
    };
    for (const DebounceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        StateDebouncer debouncer(c.initial);
        debouncer.SetDelayToOn(c.delayToOn);
        debouncer.SetDelayToOff(c.delayToOff);
        EXPECT_EQ(debouncer.GetState(), c.initial);
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const Step& step = c.steps[i];
            EXPECT_EQ(debouncer.Update(step.requested, step.nowMs), step.changed) << "step " << i;
            EXPECT_EQ(debouncer.GetState(), step.state) << "step " << i;
        }
    }
}

TEST(StatsStateDebouncer, LiveClockWaitsForTheDelay)
{
    StateDebouncer debouncer(false);
    debouncer.SetDelayToOn(60000); // far longer than the test runs
    EXPECT_FALSE(debouncer.Update(true));
    EXPECT_FALSE(debouncer.Update(true));
    EXPECT_FALSE(debouncer.GetState());

    // The live clock is the steady milliseconds: a request that started a
    // minute ago is due now.
    StateDebouncer due(false);
    due.SetDelayToOn(60000);
    // This call is given a time and the next one reads the clock, which does not go back, so at
    // least 60000 ms lie between the two.
    EXPECT_FALSE(due.Update(true, GetSteadyMilliseconds() - 60000));
    EXPECT_TRUE(due.Update(true));
    EXPECT_TRUE(due.GetState());
}
} // namespace
