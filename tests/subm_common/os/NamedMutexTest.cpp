/*
 * Exercises the lock guard's timing line from two sides: FormatLine is fed tick values directly,
 * while real guards run on real mutexes and their output is caught in a recording debug log.
 * Guards that need exact durations take their ticks from a scripted counter instead of the clock.
 * The line of a guard is written as it is destroyed, so these tests close an inner block before
 * they look at the log. The last tests leave the text aside and check ownership, re-entry and
 * exclusion between threads.
 */
#include "os/NamedMutex.h"

#include "EnvTestDebugLog.h"
#include "ScriptedPerfCounter.h"
#include "core/PerfCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{
// One tick is a nanosecond here, so a case can miss a limit by the smallest step: 5 * kMutexMs - 1
// is 4,999,999 ticks.
constexpr uint64_t kNsFrequency = 1000000000;
constexpr uint64_t kMutexMs = 1000000; // ticks of a millisecond at kNsFrequency

// One call of FormatLine and its result. An empty `expected` means that no line may be produced,
// which is different from an empty line.
struct LineCase
{
    const char* name;
    // Four absolute readings in the order request, acquired, release start, release end. Waiting,
    // Owning and Release are the gaps between neighbours, and Total is last minus first.
    NamedMutexLock::Ticks ticks;
    uint64_t frequency;
    uint32_t thresholdMs;
    const wchar_t* label;
    const char* method;
    const char* file;
    int line;
    std::optional<std::wstring> expected;
};

TEST(NetMutexLockLine, ThresholdDurationsAndLocation)
{
    const char* kMethod = "void Network::NetManager::AddSocketToService(Network::BaseSock*, int)";
    const char* kFile = "/work/main/subm_common/src/NetManager.cpp";
    // The threshold is compared with the total, not with one span: waiting 3 ms and holding 2 ms
    // reaches 5 although neither does alone. Parts of a millisecond are cut off, so the 5,000,999
    // ticks of the slow release print as 5. At 10,000,000 ticks a second a millisecond is 10,000
    // ticks, so readings 0, 10000, 20000, 60000 give 1, 1, 4 and a total of 6. The location needs
    // a method as well as a line other than 0.
    const LineCase cases[] = {
        {"held 4 ms without waiting", {0, 0, 4 * kMutexMs, 4 * kMutexMs}, kNsFrequency, 5, L"", kMethod, kFile, 10, std::nullopt},
        {"just below", {0, 0, 5 * kMutexMs - 1, 5 * kMutexMs - 1}, kNsFrequency, 5, L"", nullptr, nullptr, 0, std::nullopt},
        {"exactly the threshold",
         {0, 0, 5 * kMutexMs, 5 * kMutexMs},
         kNsFrequency,
         5,
         L"",
         nullptr,
         nullptr,
         0,
         L"LOCK: M : Total=5 Waiting=0 Owning=5 Release=0"},
        {"waited 7 held 1 with location",
         {100, 100 + 7 * kMutexMs, 100 + 8 * kMutexMs, 100 + 8 * kMutexMs + 10},
         kNsFrequency,
         5,
         L"",
         kMethod,
         kFile,
         42,
         L"LOCK: M : Total=8 Waiting=7 Owning=1 Release=0 "
         L"Method=Network::NetManager::AddSocketToService File=NetManager.cpp Line=42"},
        {"wait and hold add up",
         {0, 3 * kMutexMs, 5 * kMutexMs + 500, 5 * kMutexMs + 600},
         kNsFrequency,
         5,
         L"Close",
         nullptr,
         nullptr,
         0,
         L"LOCK: M Close: Total=5 Waiting=3 Owning=2 Release=0"},
        {"line 0 omits the location",
         {0, 0, 6 * kMutexMs, 6 * kMutexMs},
         kNsFrequency,
         5,
         L"x",
         kMethod,
         kFile,
         0,
         L"LOCK: M x: Total=6 Waiting=0 Owning=6 Release=0"},
        {"method missing omits the location",
         {0, 0, 6 * kMutexMs, 6 * kMutexMs},
         kNsFrequency,
         5,
         L"",
         nullptr,
         kFile,
         9,
         L"LOCK: M : Total=6 Waiting=0 Owning=6 Release=0"},
        {"slow release counts",
         {0, 0, kMutexMs, 6 * kMutexMs + 999},
         kNsFrequency,
         5,
         nullptr,
         nullptr,
         nullptr,
         0,
         L"LOCK: M : Total=6 Waiting=0 Owning=1 Release=5"},
        {"other frequency",
         {0, 10000, 20000, 60000},
         10000000,
         5,
         L"",
         nullptr,
         nullptr,
         0,
         L"LOCK: M : Total=6 Waiting=1 Owning=1 Release=4"},
        {"threshold 0 always writes",
         {5, 5, 5, 5},
         kNsFrequency,
         0,
         L"",
         nullptr,
         nullptr,
         0,
         L"LOCK: M : Total=0 Waiting=0 Owning=0 Release=0"},
    };
    for (const LineCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            NamedMutexLock::FormatLine(L"M", c.label, c.ticks, c.frequency, c.thresholdMs, c.method, c.file, c.line),
            c.expected);
    }
}

TEST(NetMutexLockLine, TemplateMethodIsShortenedToItsName)
{
    // Four equal readings with a threshold of 0 force a line out, so only the shortening is
    // tested. The return type and the argument list both contain spaces, commas and angle
    // brackets, yet the cut must keep `Holder<T>` and drop the trailing const and the bracketed
    // part.
    const std::optional<std::wstring> text = NamedMutexLock::FormatLine(
        L"M", L"", {0, 0, 0, 0}, kNsFrequency, 0,
        "std::map<int, int> Sync::Holder<T>::Get(const std::vector<int>&) const [with T = int]", "a/b.cpp", 3);
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find(L" Method=Sync::Holder<T>::Get File=b.cpp Line=3"), std::wstring::npos) << *text;
}

// Makes a recording log the process's debug log for the length of one test, so each test starts
// with no lines.
class NetMutexLog : public ::testing::Test
{
protected:
    // Must stay declared before m_scope, which is initialised from it; members are built in
    // declaration order.
    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_scope{m_log};

    // Picks the guard lines out of everything recorded so far, oldest first. Nothing is removed
    // from the log, so a second call returns the earlier lines again.
    std::vector<std::wstring> LockLines() const
    {
        std::vector<std::wstring> lines;
        for (const auto& record : m_log->Records())
        {
            if (record.text.rfind(L"LOCK: ", 0) == 0)
            {
                lines.push_back(record.text);
                // Written without a level, so no level setting can hide it.
                EXPECT_EQ(record.level, -1);
            }
        }
        return lines;
    }
};

TEST_F(NetMutexLog, FastLockWritesNothing)
{
    NamedMutex mutex(L"NetManager::ServicedSocketsMutex", NamedMutex::Kind::Recursive);
    {
        // A threshold far beyond any scheduling delay.
        NamedMutexLock lock(mutex, 600000, L"", NAMED_LOCK_HERE);
    }
    // Checked after the guard is gone; inside the block the log would be empty whatever the
    // threshold did.
    EXPECT_TRUE(LockLines().empty());
}

// The guard's own readings, in the order it takes them: request, acquired,
// release start, release end.
TEST_F(NetMutexLog, GuardMeasuresItsOwnSpansAgainstTheThreshold)
{
    // An arbitrary start other than zero: the spans must come from differences, not from the
    // readings themselves.
    const uint64_t t = MsToPerfTicks(1000);
    struct Case
    {
        const char* name;
        std::vector<uint64_t> readings;
        std::optional<std::wstring> expected;
    };
    // With the 5 ms limit the first case totals 2 + 3 + 1 = 6. The last one ends at 5 ms less one
    // tick and must stay silent, which pins the limit to the tick.
    const Case cases[] = {
        {"waited 2, held 3, released in 1",
         {t, t + MsToPerfTicks(2), t + MsToPerfTicks(5), t + MsToPerfTicks(6)},
         L"LOCK: SyncManager::InMutex Close: Total=6 Waiting=2 Owning=3 Release=1"},
        {"exactly the threshold", {t, t, t + MsToPerfTicks(5), t + MsToPerfTicks(5)},
         L"LOCK: SyncManager::InMutex Close: Total=5 Waiting=0 Owning=5 Release=0"},
        {"one tick below", {t, t + 1, t + MsToPerfTicks(5) - 2, t + MsToPerfTicks(5) - 1}, std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases of the loop share the fixture's log, so each one is judged by how many lines
        // it adds.
        const size_t before = LockLines().size();
        NamedMutex mutex(L"SyncManager::InMutex");
        // Declared outside the guard's block because the guard's destructor still takes two
        // readings from it.
        testsupport::ScriptedPerfCounter counter(c.readings);
        {
            NamedMutexLock lock(mutex, kLockThresholdMs, L"Close", NAMED_LOCK_HERE,
                                testsupport::ScriptedPerfCounter::Read);
            // Request and acquired have been read by now; the two readings around the release
            // follow when the block ends, making four.
            EXPECT_EQ(counter.Reads(), 2u);
        }
        EXPECT_EQ(counter.Reads(), 4u);
        const std::vector<std::wstring> lines = LockLines();
        if (!c.expected)
        {
            EXPECT_EQ(lines.size(), before);
            continue;
        }
        ASSERT_EQ(lines.size(), before + 1);
        // Finding the text at position 0 is a starts-with test. The rest is checked apart because
        // it holds a line number that moves with every edit above.
        EXPECT_EQ(lines.back().rfind(*c.expected + L" Method=", 0), 0u) << lines.back();
        // GoogleTest turns this test into a class named after suite and test, with the code in its
        // TestBody method. Renaming the test means changing this text too.
        EXPECT_NE(lines.back().find(L"NetMutexLog_GuardMeasuresItsOwnSpansAgainstTheThreshold_Test::TestBody File="
                                    L"NamedMutexTest.cpp Line="),
                  std::wstring::npos)
            << lines.back();
    }
}

TEST_F(NetMutexLog, RecursiveLockWritesOneLinePerGuard)
{
    NamedMutex mutex(L"TcpSock::_SockMutex", NamedMutex::Kind::Recursive);
    {
        // The same thread locks twice, so the mutex has to be recursive. Threshold 0 makes both
        // guards write, however quick they are.
        NamedMutexLock outer(mutex, 0, L"outer");
        NamedMutexLock inner(mutex, 0, L"inner");
    }
    const std::vector<std::wstring> lines = LockLines();
    ASSERT_EQ(lines.size(), 2u);
    // Locals are destroyed in reverse order, so the inner guard releases and writes first.
    EXPECT_EQ(lines[0].rfind(L"LOCK: TcpSock::_SockMutex inner: ", 0), 0u);
    EXPECT_EQ(lines[1].rfind(L"LOCK: TcpSock::_SockMutex outer: ", 0), 0u);
}

TEST_F(NetMutexLog, DiagnosticsOffWritesNothing)
{
    NamedMutex mutex(L"M");
    // Switched only while no guard is alive, so each guard runs wholly under one setting. It must
    // be turned on again before the next guard, whose line is expected.
    LockDiagnostics::SetOn(false);
    {
        NamedMutexLock lock(mutex, 0);
    }
    LockDiagnostics::SetOn(true);
    EXPECT_TRUE(LockLines().empty());
    {
        NamedMutexLock lock(mutex, 0);
    }
    EXPECT_EQ(LockLines().size(), 1u);
}

TEST_F(NetMutexLog, SlowLockWithoutDebugLogIsReleasedAndLeavesNoTrace)
{
    NamedMutex mutex(L"M");
    {
        // Replaces the fixture's log until the end of this block; afterwards the fixture's log
        // receives lines again.
        envtest::ScopedProcessDebugLog noLog{nullptr};
        // Held for 50 ms by the script, far past the threshold, so the guard does have a line to
        // write and finds no log for it.
        testsupport::ScriptedPerfCounter counter({0, 0, MsToPerfTicks(50), MsToPerfTicks(50)});
        {
            NamedMutexLock lock(mutex, kLockThresholdMs, L"", nullptr, nullptr, 0,
                                testsupport::ScriptedPerfCounter::Read);
        }
        EXPECT_EQ(counter.Reads(), 4u);
    }
    // Released although the line had nowhere to go.
    ASSERT_TRUE(mutex.try_lock());
    // Gives back what try_lock took. The mutex is not recursive, so the guard further down could
    // not lock it otherwise.
    mutex.unlock();
    EXPECT_TRUE(LockLines().empty());

    // With the log back, the next slow lock is written as usual.
    {
        NamedMutexLock lock(mutex, 0, L"again");
    }
    const std::vector<std::wstring> lines = LockLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(L"LOCK: M again: ", 0), 0u) << lines[0];
}

TEST(NetMutex, FlavoursAndExclusion)
{
    NamedMutex plain(L"Plain");
    NamedMutex recursive(L"Recursive", NamedMutex::Kind::Recursive);
    EXPECT_EQ(plain.GetName(), L"Plain");
    EXPECT_FALSE(plain.IsRecursive());
    EXPECT_TRUE(recursive.IsRecursive());

    {
        // The threshold of 600000 ms is ten minutes, which keeps timing lines out of this test.
        NamedMutexLock lock(recursive, 600000);
        // The owner may enter again; another thread may not.
        EXPECT_TRUE(recursive.try_lock());
        // Undoes only the extra entry; the guard's own still stands, which the other thread's
        // failed attempt proves.
        recursive.unlock();
        // Starts as true so that the expected false can only come from the thread.
        bool otherGot = true;
        std::thread([&] { otherGot = recursive.try_lock(); }).join();
        EXPECT_FALSE(otherGot);
    }
    {
        NamedMutexLock lock(plain, 600000);
        EXPECT_FALSE(plain.try_lock());
    }
    // Succeeds only if the guard above released the mutex on leaving its block.
    EXPECT_TRUE(plain.try_lock());
    plain.unlock();
}

TEST(NetMutex, GuardsSharedStateAcrossThreads)
{
    // Threads that wait for each other may pass the threshold; without a debug log such waits
    // write nothing.
    envtest::ScopedProcessDebugLog scope{nullptr};
    NamedMutex mutex(L"Counter", NamedMutex::Kind::Recursive);
    // A plain int on purpose: the mutex alone protects it, and a lost increment would leave the
    // sum below 4 * 2000 = 8000.
    int counter = 0;
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kRounds; ++i)
                {
                    NamedMutexLock lock(mutex, kLockThresholdMs);
                    ++counter;
                }
            });
    }
    // All threads must have ended before the counter is read without the lock, and before the
    // locals they hold by reference go away.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, kThreads * kRounds);
}
} // namespace
