/*
 * Checks when PeriodicTrigger reports a new period, mostly with minute numbers given by the test
 * instead of the clock. IsDue compares the start of the current period, the minute rounded down to
 * a multiple of the period length, with the one stored last: a difference is due, and a first call
 * only stores. The stored value moves with the calls, so the steps of a case depend on their
 * order.
 */
#include "stats/PeriodicTrigger.h"

#include "core/TimeUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int64_t kTriggerT0 = 29000000; // minutes since 1970, a multiple of 5

struct TriggerStep
{
    int64_t nowMinutes;
    bool due;
};

struct TriggerCase
{
    const char* name;
    uint32_t periodMinutes;
    std::vector<TriggerStep> steps;
};

TEST(StatsPeriodicTrigger, FiresOnceAtEachBoundary)
{
    // A gap of several periods, as from +1 to +5 in the one-minute case, is due once and not once
    // for each period passed.
    const TriggerCase cases[] = {
        {"one minute",
         1,
         {{kTriggerT0, false}, {kTriggerT0, false}, {kTriggerT0 + 1, true}, {kTriggerT0 + 1, false}, {kTriggerT0 + 5, true}, {kTriggerT0 + 5, false}}},
        {"zero minutes behaves as one", 0, {{kTriggerT0, false}, {kTriggerT0, false}, {kTriggerT0 + 1, true}, {kTriggerT0 + 1, false}}},
        {"five minutes", 5, {{kTriggerT0 + 2, false}, {kTriggerT0 + 4, false}, {kTriggerT0 + 5, true}, {kTriggerT0 + 9, false}, {kTriggerT0 + 10, true}}},
        {"first call in the middle of a period", 5, {{kTriggerT0 + 3, false}, {kTriggerT0 + 1, false}, {kTriggerT0 + 5, true}}},
        {"the clock going back is a change too", 1, {{kTriggerT0, false}, {kTriggerT0 - 1, true}, {kTriggerT0, true}}},
    };
    for (const TriggerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PeriodicTrigger trigger(c.periodMinutes);
        EXPECT_GE(trigger.GetPeriod(), 1u);
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(trigger.IsDue(c.steps[i].nowMinutes), c.steps[i].due) << "step " << i;
    }
}

TEST(StatsPeriodicTrigger, StartPeriodMakesTheNextBoundaryDue)
{
    PeriodicTrigger trigger(1);
    trigger.StartPeriod(kTriggerT0);
    EXPECT_EQ(trigger.GetLastPeriod(), kTriggerT0);
    EXPECT_FALSE(trigger.IsDue(kTriggerT0));
    EXPECT_TRUE(trigger.IsDue(kTriggerT0 + 1)); // no first call swallowed
}

TEST(StatsPeriodicTrigger, SetPeriodAppliesTheSameRule)
{
    PeriodicTrigger trigger(3);
    EXPECT_EQ(trigger.GetPeriod(), 3u);
    trigger.SetPeriod(0);
    EXPECT_EQ(trigger.GetPeriod(), 1u);
    trigger.SetPeriod(15);
    EXPECT_EQ(trigger.GetPeriod(), 15u);
    // 29000014 / 15 gives 1933334 whole periods, and 1933334 * 15 = 29000010 is the stored start.
    // The next multiple is 29000025, so +24 is not due and +25 is.
    EXPECT_FALSE(trigger.IsDue(kTriggerT0 + 14));
    EXPECT_EQ(trigger.GetLastPeriod(), kTriggerT0 + 10); // the multiple of 15 below
    EXPECT_FALSE(trigger.IsDue(kTriggerT0 + 24));
    EXPECT_TRUE(trigger.IsDue(kTriggerT0 + 25));
}

TEST(StatsPeriodicTrigger, LiveClockFirstCallOnlyStarts)
{
    // GetTimeTicks counts units of 100 nanoseconds, 600000000 to the minute.
    const int64_t before = GetTimeTicks() / 600000000;
    EXPECT_GE(PeriodicTrigger::NowMinutes(), before);
    PeriodicTrigger trigger(1);
    EXPECT_FALSE(trigger.IsDue());
    EXPECT_GE(trigger.GetLastPeriod(), before);
}
} // namespace
