#include "core/UsageCounterSlot.h"

#include "env/UsageCounterManager.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// Instances made on several threads at once register the name once and
// count every instance in and out; without a manager nothing is counted.
TEST(UsageCounterSlot, RegistersOnceAndCountsEveryInstance)
{
    cmn::UsageCounterManager manager(false);
    static constinit cmn::UsageCounterSlot slot("SlotTestObject");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&] {
            for (int i = 0; i < 1000; ++i)
                slot.Increment(&manager);
            for (int i = 0; i < 400; ++i)
                slot.Decrement(&manager);
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(slot.LiveCount(), 4 * 600);

    // A second slot of the same name counts into the first one's counter.
    cmn::UsageCounterSlot sameName("SlotTestObject");
    sameName.Increment(&manager);
    EXPECT_EQ(slot.LiveCount(), 4 * 600 + 1);

    slot.Increment(nullptr);
    slot.Decrement(nullptr);
    EXPECT_EQ(slot.LiveCount(), 4 * 600 + 1);
}
} // namespace
