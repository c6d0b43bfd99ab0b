#include "EnvTestDebugLog.h"

#include "core/Environment.h"
#include "env/EnvironmentCommon.h"
#include "core/IDebugLog.h"
#include "core/LazyRecursiveMutex.h"

#include "TestTempDir.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// ---------------------------------------------------------------------------
// LazyRecursiveMutex

enum class Op
{
    AddRef,
    AddRefKeepExtra,
    Release,
};

struct RefCase
{
    const char* name;
    std::vector<Op> ops;
    // Result of each Release in order.
    std::vector<bool> releaseResults;
};

void PrintTo(const RefCase& c, std::ostream* os)
{
    *os << c.name;
}

class EnvLazyRecursiveMutexSequence : public testing::TestWithParam<RefCase>
{
};

TEST_P(EnvLazyRecursiveMutexSequence, ReleaseReportsTheLastReference)
{
    const RefCase& c = GetParam();
    LazyRecursiveMutex guard;
    std::mutex* current = nullptr;
    std::vector<bool> results;
    for (Op op : c.ops)
    {
        if (op == Op::Release)
        {
            results.push_back(guard.Release());
            if (results.back())
                current = nullptr;
            continue;
        }
        std::mutex* mutex = guard.AddRef(op == Op::AddRefKeepExtra);
        ASSERT_NE(mutex, nullptr);
        // While references are held every AddRef hands out the same mutex.
        if (current != nullptr)
        {
            EXPECT_EQ(mutex, current);
        }
        current = mutex;
        // The mutex is a working one.
        std::lock_guard<std::mutex> lock(*mutex);
    }
    EXPECT_EQ(results, c.releaseResults);
}

INSTANTIATE_TEST_SUITE_P(
    Env, EnvLazyRecursiveMutexSequence,
    testing::Values(
        RefCase{"PairWithoutExtra", {Op::AddRef, Op::Release}, {true}},
        RefCase{"TwoRefsLastOneDeletes", {Op::AddRef, Op::AddRef, Op::Release, Op::Release}, {false, true}},
        RefCase{"ExtraKeptByCreator", {Op::AddRefKeepExtra, Op::Release, Op::Release}, {false, true}},
        // Only the creating call takes the extra reference.
        RefCase{"ExtraTakenOnce",
                {Op::AddRefKeepExtra, Op::AddRefKeepExtra, Op::Release, Op::Release, Op::Release},
                {false, false, true}},
        RefCase{"ExtraNotTakenWhenMutexExists",
                {Op::AddRef, Op::AddRefKeepExtra, Op::Release, Op::Release},
                {false, true}},
        // After the last release the next reference creates anew (and keeps
        // the extra reference again).
        RefCase{"RecreatedAfterLastRelease",
                {Op::AddRef, Op::Release, Op::AddRefKeepExtra, Op::Release, Op::Release},
                {true, false, true}}),
    [](const testing::TestParamInfo<RefCase>& info) { return std::string(info.param.name); });

TEST(EnvLazyRecursiveMutex, DetachRunsOnlyForTheLastReference)
{
    LazyRecursiveMutex guard;
    int detached = 0;
    auto detach = [&detached] { ++detached; };
    guard.AddRef(false);
    guard.AddRef(false);
    EXPECT_FALSE(guard.Release(detach));
    EXPECT_EQ(detached, 0);
    EXPECT_TRUE(guard.Release(detach));
    EXPECT_EQ(detached, 1);
}

// Threads take and drop the only references over and over, so the mutex and
// the singleton it guards are created and destroyed many times while other
// threads are just acquiring them. No thread may find a singleton that is
// being destroyed, and none may still use one when it is destroyed.
TEST(EnvLazyRecursiveMutex, ConcurrentUseNeverSeesADestroyedSingleton)
{
    struct Singleton
    {
        std::atomic<bool> alive{true};
        std::atomic<int> users{0};
    };
    LazyRecursiveMutex guard;
    std::atomic<Singleton*> singleton{nullptr};
    std::mutex graveyardLock;
    std::vector<std::unique_ptr<Singleton>> graveyard; // kept to detect late use
    std::atomic<int> deadSeen{0};
    std::atomic<int> destroyedInUse{0};
    std::atomic<int> created{0};

    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&] {
            start.arrive_and_wait();
            for (int i = 0; i < kRounds; ++i)
            {
                std::mutex* mutex = guard.AddRef(false);
                Singleton* s = nullptr;
                {
                    std::lock_guard<std::mutex> lock(*mutex);
                    s = singleton.load();
                    if (s == nullptr)
                    {
                        s = new Singleton;
                        singleton.store(s);
                        ++created;
                    }
                    ++s->users;
                }
                if (!s->alive.load())
                    ++deadSeen;
                std::this_thread::yield();
                --s->users;

                Singleton* detached = nullptr;
                if (guard.Release([&] { detached = singleton.exchange(nullptr); }))
                {
                    if (detached->users.load() != 0)
                        ++destroyedInUse;
                    detached->alive.store(false);
                    std::lock_guard<std::mutex> lock(graveyardLock);
                    graveyard.emplace_back(detached);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(deadSeen.load(), 0);
    EXPECT_EQ(destroyedInUse.load(), 0);
    // Every created singleton was destroyed exactly once, the last included.
    EXPECT_EQ(singleton.load(), nullptr);
    EXPECT_EQ(static_cast<int>(graveyard.size()), created.load());
}

// ---------------------------------------------------------------------------
// Environment access. Each test starts from the process environment as it
// was, drops it, works on fresh ones and leaves one with the previous base
// folder and debug log behind.

std::wstring ExecutableFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().wstring();
}

class EnvAccess : public testing::Test
{
protected:
    void SetUp() override
    {
        EnvironmentRef ref;
        IEnvironment* environment = GetEnvironment();
        m_savedBaseFolder = environment->GetBaseFolder();
        m_savedDebugLog = environment->GetDebugLog();
        // From here on the environment lives by its extra reference only.
    }

    void TearDown() override
    {
        // Each test leaves an environment alive by its extra reference only;
        // dropping that must delete it, so the restored one is created anew.
        ReleaseEnvironment();
        EXPECT_TRUE(InitEnvironment(m_savedBaseFolder.c_str()));
        EnvironmentRef ref;
        dynamic_cast<EnvironmentCommon*>(GetEnvironment())->SetDebugLog(m_savedDebugLog);
    }

    std::wstring m_savedBaseFolder;
    std::shared_ptr<IDebugLog> m_savedDebugLog;
};

TEST_F(EnvAccess, TwoThreadsCreateOneEnvironment)
{
    ReleaseEnvironment();

    std::array<IEnvironment*, 2> seen{};
    std::latch start(2);
    std::latch done(2);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
    {
        threads.emplace_back([&, i] {
            EnvironmentRef ref;
            start.arrive_and_wait();
            seen[i] = GetEnvironment();
            // Both hold their reference until both looked.
            done.arrive_and_wait();
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);

    // The one that was created is the one that stays.
    EnvironmentRef ref;
    EXPECT_EQ(GetEnvironment(), seen[0]);
    EXPECT_EQ(GetEnvironment()->GetBaseFolder(), ExecutableFolder());
    EXPECT_FALSE(InitEnvironment(L"/somewhere/else"));
}

TEST_F(EnvAccess, InitEnvironmentOnlyCreates)
{
    testsupport::TempDir settings;
    ReleaseEnvironment();

    EXPECT_TRUE(InitEnvironment(settings.Wide().c_str()));
    EnvironmentRef ref;
    IEnvironment* environment = GetEnvironment();
    EXPECT_EQ(environment->GetBaseFolder(), settings.Wide());

    EXPECT_FALSE(InitEnvironment(L"/other/folder"));
    EXPECT_EQ(GetEnvironment(), environment);
    EXPECT_EQ(environment->GetBaseFolder(), settings.Wide());
}

TEST_F(EnvAccess, FreshEnvironmentAfterTheLastReference)
{
    testsupport::TempDir first;
    testsupport::TempDir second;
    ReleaseEnvironment();
    ASSERT_TRUE(InitEnvironment(first.Wide().c_str()));

    auto log = std::make_shared<envtest::RecordingDebugLog>();
    {
        EnvironmentRef ref;
        dynamic_cast<EnvironmentCommon*>(GetEnvironment())->SetDebugLog(log);
        EXPECT_EQ(log.use_count(), 2);

        // The explicit release alone does not delete it while a reference
        // is held.
        ReleaseEnvironment();
        EXPECT_FALSE(InitEnvironment(second.Wide().c_str()));
        EXPECT_EQ(GetEnvironment()->GetBaseFolder(), first.Wide());
    }

    // The last reference deleted the environment, which let go of its log;
    // a service held by a caller outlives it.
    EXPECT_EQ(log.use_count(), 1);
    EXPECT_TRUE(InitEnvironment(second.Wide().c_str()));
    EnvironmentRef ref;
    EXPECT_EQ(GetEnvironment()->GetBaseFolder(), second.Wide());
    const std::shared_ptr<IDebugLog> freshLog = GetEnvironment()->GetDebugLog();
    ASSERT_NE(freshLog, nullptr);
    EXPECT_NE(freshLog, log);
}

// The environment creates its own services; the debug log keeps its settings
// in the folder the program named, or beside the executable by default.
TEST_F(EnvAccess, EnvironmentCreatesItsServices)
{
    testsupport::TempDir folder;
    ReleaseEnvironment();
    ASSERT_TRUE(InitEnvironment(folder.Wide().c_str()));
    {
        EnvironmentRef ref;
        IEnvironment* environment = GetEnvironment();
        EXPECT_NE(environment->GetStackTraceLogger(), nullptr);
        EXPECT_NE(environment->GetUsageCounterManager(), nullptr);
        const std::shared_ptr<IDebugLog> log = environment->GetDebugLog();
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->GetSettingsFilePath(), folder.Wide() + L"/subm_common_tests.log_settings.json");
    }

    ReleaseEnvironment();
    EnvironmentRef ref;
    IEnvironment* environment = GetEnvironment();
    EXPECT_EQ(environment->GetBaseFolder(), ExecutableFolder());
    const std::shared_ptr<IDebugLog> log = environment->GetDebugLog();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->GetSettingsFilePath(), ExecutableFolder() + L"/subm_common_tests.log_settings.json");
}

// ---------------------------------------------------------------------------
// IDebugLog interface defaults

TEST(EnvDebugLogInterface, LogWithoutOptionalFeaturesKeepsTheDefaults)
{
    envtest::RecordingDebugLog log;
    IDebugLog& base = log;

    EXPECT_EQ(base.m_lineBreak, L"\r\n");
    EXPECT_FALSE(base.IsLogEnabled(L"NetManager"));
    EXPECT_EQ(base.GetLogStreamState(L"NetManager"), 0);
    EXPECT_FALSE(base.SetLogStreamState(L"NetManager", true));
    EXPECT_FALSE(base.IsLogEnabled(L"NetManager"));
    EXPECT_FALSE(base.GetStackDumpInDebug());
    EXPECT_EQ(base.RequestNewSegment(), L"");
    EXPECT_EQ(base.GetCurrentLogFileName(), L"");

    int streams = 0;
    base.ForEachLogStream([&streams](const std::wstring&) { ++streams; });
    EXPECT_EQ(streams, 0);

    // The segment callback is dropped at once, not kept.
    auto token = std::make_shared<int>(0);
    base.AddSegmentCallback([token] {});
    EXPECT_EQ(token.use_count(), 1);
}
} // namespace
