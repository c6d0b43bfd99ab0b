#include "core/ConcurrentQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
TEST(EventsConcurrentQueue, PopsInPushOrderAndReportsEmptiness)
{
    ConcurrentQueue<std::shared_ptr<int>> queue;
    EXPECT_EQ(queue.Pop(), nullptr);
    EXPECT_TRUE(queue.Push(std::make_shared<int>(1)));
    EXPECT_FALSE(queue.Push(std::make_shared<int>(2)));
    EXPECT_FALSE(queue.Push(std::make_shared<int>(3)));
    EXPECT_EQ(queue.Size(), 3u);

    std::vector<int> popped;
    while (std::shared_ptr<int> value = queue.Pop())
        popped.push_back(*value);
    EXPECT_EQ(popped, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.Size(), 0u);
    // Empty again: the next push is the first one.
    EXPECT_TRUE(queue.Push(std::make_shared<int>(4)));
}

TEST(EventsConcurrentQueue, PopOfAnEmptyValueQueueGivesTheDefault)
{
    ConcurrentQueue<std::wstring> queue;
    EXPECT_EQ(queue.Pop(), L"");
    queue.Push(L"a");
    EXPECT_EQ(queue.Pop(), L"a");
    EXPECT_EQ(queue.Pop(), L"");
}

TEST(EventsConcurrentQueue, ClosedQueueDropsAndReleasesPushedElements)
{
    ConcurrentQueue<std::shared_ptr<int>> queue;
    queue.Push(std::make_shared<int>(1));
    queue.SetClosed(true);
    EXPECT_TRUE(queue.IsClosed());

    auto dropped = std::make_shared<int>(2);
    std::weak_ptr<int> watch = dropped;
    EXPECT_FALSE(queue.Push(std::move(dropped)));
    EXPECT_TRUE(watch.expired());
    // What was queued before the close stays.
    EXPECT_EQ(queue.Size(), 1u);
    EXPECT_EQ(*queue.Pop(), 1);

    queue.SetClosed(false);
    EXPECT_TRUE(queue.Push(std::make_shared<int>(3)));
    EXPECT_EQ(*queue.Pop(), 3);
}

TEST(EventsConcurrentQueue, ClearReleasesEveryElement)
{
    ConcurrentQueue<std::shared_ptr<int>> queue;
    std::vector<std::weak_ptr<int>> watches;
    for (int i = 0; i < 5; ++i)
    {
        auto value = std::make_shared<int>(i);
        watches.push_back(value);
        queue.Push(std::move(value));
    }
    queue.Clear();
    EXPECT_EQ(queue.Size(), 0u);
    for (const auto& watch : watches)
        EXPECT_TRUE(watch.expired());
    EXPECT_EQ(queue.Pop(), nullptr);
}

// Several producers and one consumer: nothing is lost or duplicated, and each
// producer's elements come out in the order it pushed them.
TEST(EventsConcurrentQueue, KeepsEachProducersOrderUnderContention)
{
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 2000;
    ConcurrentQueue<std::shared_ptr<std::pair<int, int>>> queue;

    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
    {
        producers.emplace_back(
            [&queue, p]
            {
                for (int i = 0; i < kPerProducer; ++i)
                    queue.Push(std::make_shared<std::pair<int, int>>(p, i));
            });
    }

    std::vector<int> next(kProducers, 0);
    int received = 0;
    while (received < kProducers * kPerProducer)
    {
        auto item = queue.Pop();
        if (!item)
        {
            std::this_thread::yield();
            continue;
        }
        ASSERT_EQ(item->second, next[item->first]) << "producer " << item->first;
        ++next[item->first];
        ++received;
    }
    for (auto& producer : producers)
        producer.join();
    EXPECT_EQ(queue.Size(), 0u);
}
} // namespace
