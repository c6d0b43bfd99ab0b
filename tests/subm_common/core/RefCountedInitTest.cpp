#include "core/RefCountedInit.h"
#include "core/ScopeExitGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
TEST(RefCountedInit, TearDownRunsOnlyWithTheLastReference)
{
    RefCountedInit tables;
    int inits = 0;
    int tearDowns = 0;
    tables.Acquire([&] { ++inits; });
    tables.Acquire([&] { ++inits; });
    EXPECT_EQ(inits, 1);
    EXPECT_FALSE(tables.Release([&] { ++tearDowns; }));
    EXPECT_EQ(tearDowns, 0);
    EXPECT_TRUE(tables.Release([&] { ++tearDowns; }));
    EXPECT_EQ(tearDowns, 1);
    EXPECT_TRUE(tables.WasDeinitialized());

    // A new first reference initialises again.
    tables.Acquire([&] { ++inits; });
    EXPECT_EQ(inits, 2);
    EXPECT_TRUE(tables.Release(nullptr));
}

TEST(RefCountedInit, FunctionObjectsAreDestroyedBeforeReturning)
{
    RefCountedInit tables;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    tables.Acquire([t = std::move(token)] {});
    EXPECT_TRUE(watch.expired());

    token = std::make_shared<int>(0);
    watch = token;
    tables.Acquire([t = std::move(token)] {}); // not run: already initialised
    EXPECT_TRUE(watch.expired());
    tables.Release(nullptr);
    tables.Release(nullptr);
}

TEST(RefCountedInit, ConcurrentCallersSeeFinishedInitialisation)
{
    for (int round = 0; round < 20; ++round)
    {
        RefCountedInit tables;
        std::atomic<int> inits{0};
        std::atomic<bool> ready{false};
        std::atomic<int> sawUnready{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i)
        {
            threads.emplace_back([&] {
                tables.Acquire([&] {
                    ++inits;
                    ready = true;
                });
                if (!ready)
                    ++sawUnready;
            });
        }
        for (auto& t : threads)
            t.join();
        EXPECT_EQ(inits.load(), 1);
        EXPECT_EQ(sawUnready.load(), 0);
        int tearDowns = 0;
        for (int i = 0; i < 8; ++i)
            tables.Release([&] { ++tearDowns; });
        EXPECT_EQ(tearDowns, 1);
    }
}

// Last references and first references racing: a caller must never get a
// reference to tables that are being torn down, and nobody may be left
// waiting for an initialisation that never comes.
TEST(RefCountedInit, AcquireRacingTheLastReleaseAlwaysSeesBuiltTables)
{
    RefCountedInit tables;
    std::atomic<bool> built{false};
    std::atomic<int> inits{0};
    std::atomic<int> tearDowns{0};
    std::atomic<int> sawTornDown{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i)
            {
                tables.Acquire([&] {
                    ++inits;
                    built = true;
                });
                if (!built)
                    ++sawTornDown;
                tables.Release([&] {
                    built = false;
                    ++tearDowns;
                });
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(sawTornDown.load(), 0);
    EXPECT_EQ(inits.load(), tearDowns.load());
    EXPECT_FALSE(tables.IsInitialized());
    EXPECT_FALSE(built.load());
}

TEST(RefCountedInit, ReleaseWithoutReferenceChangesNothing)
{
    RefCountedInit tables;
    int tearDowns = 0;
    EXPECT_FALSE(tables.Release([&] { ++tearDowns; }));
    tables.Acquire(nullptr);
    EXPECT_TRUE(tables.IsInitialized());
    EXPECT_TRUE(tables.Release([&] { ++tearDowns; }));
    EXPECT_EQ(tearDowns, 1);
}

TEST(ScopeExitGuard, RunsItsFunctionOnce)
{
    int calls = 0;
    {
        ScopeExitGuard guard([&] { ++calls; });
        EXPECT_EQ(calls, 0);
    }
    EXPECT_EQ(calls, 1);
    {
        ScopeExitGuard empty;
    }
    EXPECT_EQ(calls, 1);
}
} // namespace
