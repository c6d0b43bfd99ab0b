/*
 * Exercises a counter that runs a set-up step for the first reference and a tear-down step for the
 * last, first on one thread and then with many threads racing. Callers pair each acquire with a
 * release, and the steps may be function objects or plain functions acting on the same count. The
 * racing tests use atomic flags set inside the steps to detect a caller that gets its reference
 * before set-up has finished or after tear-down has begun. A short test of the scope guard closes
 * the file.
 */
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
    // The return value tells whether this call dropped the last reference. Two acquires were made,
    // so the first release gives false and runs nothing, and the second gives true.
    EXPECT_FALSE(tables.Release([&] { ++tearDowns; }));
    EXPECT_EQ(tearDowns, 0);
    EXPECT_TRUE(tables.Release([&] { ++tearDowns; }));
    EXPECT_EQ(tearDowns, 1);
    EXPECT_TRUE(tables.WasDeinitialized());

    // A new first reference initialises again.
    tables.Acquire([&] { ++inits; });
    EXPECT_EQ(inits, 2);
    // A null step is skipped, yet the reference is still given up and reported as the last.
    EXPECT_TRUE(tables.Release(nullptr));
}

TEST(RefCountedInit, FunctionObjectsAreDestroyedBeforeReturning)
{
    RefCountedInit tables;
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    // Moving the token leaves the closure as its sole owner, and the closure is gone at the end of
    // this statement. The weak pointer therefore expires unless the counter has kept a copy of the
    // function object.
    tables.Acquire([t = std::move(token)] {});
    EXPECT_TRUE(watch.expired());

    token = std::make_shared<int>(0);
    watch = token;
    tables.Acquire([t = std::move(token)] {}); // not run: already initialised
    EXPECT_TRUE(watch.expired());
    // Two releases match the two acquires, although only one of those ran its step.
    tables.Release(nullptr);
    tables.Release(nullptr);
}

TEST(RefCountedInit, ConcurrentCallersSeeFinishedInitialisation)
{
    for (int round = 0; round < 20; ++round)
    {
        // A new object for each round gives the eight threads a first initialisation to race for
        // every time.
        RefCountedInit tables;
        std::atomic<int> inits{0};
        std::atomic<bool> ready{false};
        std::atomic<int> sawUnready{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i)
        {
            threads.emplace_back([&] {
                // One thread runs the step; the other seven have to be held back until it is
                // complete. A thread let through too early would find the flag still false and be
                // counted.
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
        // A plain int is enough, because the threads are joined and all eight releases run here.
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
                // The four threads make 80000 balanced pairs in total. How many of them reach a
                // count of zero depends on timing, so the test compares the number of set-ups with
                // the number of tear-downs and expects no fixed figure.
                tables.Acquire([&] {
                    ++inits;
                    built = true;
                });
                // The thread holds a reference here, so no tear-down may run until its own release
                // below.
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
    // The surplus release must not take the count below zero; otherwise the next acquire would not
    // count as the first reference and the one after it would not be the last.
    EXPECT_FALSE(tables.Release([&] { ++tearDowns; }));
    tables.Acquire(nullptr);
    EXPECT_TRUE(tables.IsInitialized());
    EXPECT_TRUE(tables.Release([&] { ++tearDowns; }));
    EXPECT_EQ(tearDowns, 1);
}

// The plain-function forms keep the same rules: one initialisation, one
// tear-down by the last reference, null steps allowed, and they share one
// count with the function-object forms.
int g_builds = 0;
// These counters sit at namespace scope because a plain function cannot capture local variables.
int g_clears = 0;
void Build()
{
    ++g_builds;
}
void Clear()
{
    ++g_clears;
}

TEST(RefCountedInit, PlainFunctionFormsShareTheCount)
{
    // Resetting here keeps the expected totals right when the tests are repeated in one process.
    g_builds = g_clears = 0;
    RefCountedInit tables;
    EXPECT_FALSE(tables.ReleaseWith(&Clear)); // no reference: nothing
    tables.AcquireWith(&Build);
    tables.AcquireWith(&Build);
    // This third reference comes through the other form and must not build again. The count is now
    // 3, so two releases return false and the third one clears.
    tables.Acquire([] { ++g_builds; });
    EXPECT_EQ(g_builds, 1);
    EXPECT_FALSE(tables.ReleaseWith(&Clear));
    EXPECT_FALSE(tables.Release(nullptr));
    EXPECT_TRUE(tables.IsInitialized());
    EXPECT_TRUE(tables.ReleaseWith(&Clear));
    EXPECT_EQ(g_clears, 1);
    EXPECT_FALSE(tables.IsInitialized());

    tables.AcquireWith(nullptr);
    EXPECT_TRUE(tables.IsInitialized());
    EXPECT_TRUE(tables.ReleaseWith(nullptr));
    EXPECT_EQ(g_builds, 1);
    EXPECT_EQ(g_clears, 1);
}

TEST(RefCountedInit, PlainFunctionFormsRacingTheLastRelease)
{
    // Static storage lets the lambdas below use these variables without capturing them, which is
    // what allows them to convert to plain function pointers. Totals carry over if the test is
    // repeated, but both counters grow equally.
    static RefCountedInit tables;
    static std::atomic<bool> built{false};
    static std::atomic<int> inits{0};
    static std::atomic<int> tearDowns{0};
    std::atomic<int> sawTornDown{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i)
            {
                tables.AcquireWith([] {
                    ++inits;
                    built = true;
                });
                if (!built)
                    ++sawTornDown;
                tables.ReleaseWith([] {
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
        // A guard built without a function must do nothing when it is destroyed.
        ScopeExitGuard empty;
    }
    EXPECT_EQ(calls, 1);
}
} // namespace
