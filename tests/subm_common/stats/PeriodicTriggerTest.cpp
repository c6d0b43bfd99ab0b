#include "stats/PeriodicTrigger.h"

#include "core/TimeUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr int64_t kT0 = 29000000; // minutes since 1970, a multiple of 5

struct Step
{
    int64_t nowMinutes;
    bool due;
};

struct TriggerCase
{
    const char* name;
    uint32_t periodMinutes;
    std::vector<Step> steps;
};

TEST(StatsPeriodicTrigger, FiresOnceAtEachBoundary)
{
    const TriggerCase cases[] = {
        {"one minute",
         1,
         {{kT0, false}, {kT0, false}, {kT0 + 1, true}, {kT0 + 1, false}, {kT0 + 5, true}, {kT0 + 5, false}}},
        {"zero minutes behaves as one", 0, {{kT0, false}, {kT0, false}, {kT0 + 1, true}, {kT0 + 1, false}}},
        {"five minutes", 5, {{kT0 + 2, false}, {kT0 + 4, false}, {kT0 + 5, true}, {kT0 + 9, false}, {kT0 + 10, true}}},
        {"first call in the middle of a period", 5, {{kT0 + 3, false}, {kT0 + 1, false}, {kT0 + 5, true}}},
        {"the clock going back is a change too", 1, {{kT0, false}, {kT0 - 1, true}, {kT0, true}}},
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
    trigger.StartPeriod(kT0);
    EXPECT_EQ(trigger.GetLastPeriod(), kT0);
    EXPECT_FALSE(trigger.IsDue(kT0));
    EXPECT_TRUE(trigger.IsDue(kT0 + 1)); // no first call swallowed
}

TEST(StatsPeriodicTrigger, SetPeriodAppliesTheSameRule)
{
    PeriodicTrigger trigger(3);
    EXPECT_EQ(trigger.GetPeriod(), 3u);
    trigger.SetPeriod(0);
    EXPECT_EQ(trigger.GetPeriod(), 1u);
    trigger.SetPeriod(15);
    EXPECT_EQ(trigger.GetPeriod(), 15u);
    EXPECT_FALSE(trigger.IsDue(kT0 + 14));
    EXPECT_EQ(trigger.GetLastPeriod(), kT0 + 10); // the multiple of 15 below
    EXPECT_FALSE(trigger.IsDue(kT0 + 24));
    EXPECT_TRUE(trigger.IsDue(kT0 + 25));
}

TEST(StatsPeriodicTrigger, LiveClockFirstCallOnlyStarts)
{
    const int64_t before = GetTimeTicks() / 600000000;
    EXPECT_GE(PeriodicTrigger::NowMinutes(), before);
    PeriodicTrigger trigger(1);
    EXPECT_FALSE(trigger.IsDue());
    EXPECT_GE(trigger.GetLastPeriod(), before);
}
} // namespace
