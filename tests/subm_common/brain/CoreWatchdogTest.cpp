#include "brain/WatchDog.h"

#include "EnvTestDebugLog.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{
using namespace std::chrono_literals;

constexpr int64_t kFrequency = 1000; // fake counter ticks per second

// A counter the test moves by hand; every read is counted, so a test can wait
// until the watchdog thread has run a number of checks.
struct FakeCounter
{
    std::atomic<int64_t> now{0};
    std::atomic<int> reads{0};

    Core::WatchDog::Timing Timing()
    {
        Core::WatchDog::Timing timing;
        timing.checkPeriod = 1ms;
        timing.counter = [this] {
            reads.fetch_add(1);
            return now.load();
        };
        timing.frequency = kFrequency;
        return timing;
    }

    // Waits until at least `count` more checks have read the counter.
    bool WaitForReads(int count)
    {
        const int target = reads.load() + count;
        return testsupport::WaitFor([&] { return reads.load() >= target; });
    }
};

size_t CountRecords(const envtest::RecordingDebugLog& log, const std::wstring& text, int level)
{
    size_t count = 0;
    for (const auto& record : log.Records())
        if (record.text == text && record.level == level)
            ++count;
    return count;
}

TEST(CoreWatchdog, StartTwiceRunsOneThreadAndStopLogsStopped)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scopedLog(log);
    FakeCounter counter;
    Core::WatchDog watchDog(10, counter.Timing());

    watchDog.Start();
    watchDog.Start();
    ASSERT_TRUE(counter.WaitForReads(3));
    watchDog.Stop();

    EXPECT_EQ(CountRecords(*log, L"CoreWatchDog: Started. TimeoutSec = 10", 1), 1u);
    EXPECT_EQ(CountRecords(*log, L"CoreWatchDog: Stopped", 1), 1u);

    // Stopped: however far the counter moves on, no check reads it again.
    const int readsAtStop = counter.reads.load();
    counter.now = 1000 * kFrequency;
    watchDog.Stop();
    EXPECT_EQ(counter.reads.load(), readsAtStop);

    // A second run after a stop starts afresh.
    counter.now = 2000 * kFrequency;
    watchDog.Start();
    ASSERT_TRUE(counter.WaitForReads(3));
    watchDog.Stop();
    EXPECT_EQ(CountRecords(*log, L"CoreWatchDog: Started. TimeoutSec = 10", 1), 2u);
    EXPECT_EQ(CountRecords(*log, L"CoreWatchDog: Stopped", 1), 2u);
}

TEST(CoreWatchdog, StopWithoutStartAndDestructionWhileRunning)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scopedLog(log);
    FakeCounter counter;
    {
        Core::WatchDog idle(10, counter.Timing());
        idle.Stop();
    }
    EXPECT_TRUE(log->Records().empty());
    EXPECT_EQ(counter.reads.load(), 0);

    {
        Core::WatchDog running(10, counter.Timing());
        running.Start();
        ASSERT_TRUE(counter.WaitForReads(2));
    }
    // The destructor ended and joined the thread.
    EXPECT_EQ(CountRecords(*log, L"CoreWatchDog: Stopped", 1), 1u);
}

TEST(CoreWatchdog, WorksWithoutDebugLog)
{
    envtest::ScopedProcessDebugLog scopedLog(nullptr);
    FakeCounter counter;
    Core::WatchDog watchDog(10, counter.Timing());
    watchDog.Start();
    ASSERT_TRUE(counter.WaitForReads(2));
    watchDog.Stop();
}

// The debug log of a watchdog child process: direct lines go to stderr,
// where the death-test parent reads them.
class StderrDirectLog : public envtest::RecordingDebugLog
{
public:
    using envtest::RecordingDebugLog::LogDirect;
    void LogDirect(const char* utf8Text) override { WriteLine(utf8Text); }
    void LogDirect(const std::string& utf8Text) override { WriteLine(utf8Text.c_str()); }

private:
    static void WriteLine(const char* text)
    {
        std::string line = std::string(text ? text : "") + "\n";
        const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
        (void)written;
    }
};

// Child body: the brain thread marks activity at counter 0 and then stalls
// for `stallTicks`. The child leaves with exit code 0 when the watchdog let it
// live through several checks (each reading the stalled counter).
[[noreturn]] void StallWithFakeCounter(uint32_t timeoutSec, int64_t stallTicks)
{
    envtest::ScopedProcessDebugLog scopedLog(std::make_shared<StderrDirectLog>());
    FakeCounter counter;
    Core::WatchDog watchDog(timeoutSec, counter.Timing());
    watchDog.Start();
    watchDog.MarkActivity();
    counter.now = stallTicks;
    counter.WaitForReads(5);
    std::_Exit(0);
}

struct StallCase
{
    const char* label;
    uint32_t timeoutSec;
    int64_t stallTicks;
    bool aborted;
};

const StallCase kStallCases[] = {
    {"10 s with 10 s time-out", 10, 10 * kFrequency, false},
    {"exactly time-out + 1 s", 10, 11 * kFrequency, false},
    {"one tick beyond time-out + 1 s", 10, 11 * kFrequency + 1, true},
    {"12 s with 10 s time-out", 10, 12 * kFrequency, true},
    {"2 s with no time-out", 0, 2 * kFrequency, true},
};

constexpr char kAbortLine[] = "CoreWatchDog: Main thread activity timeout detected\\. abort\\(\\)";

TEST(CoreWatchdog, StalledBrainThreadAbortsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const StallCase& c : kStallCases)
    {
        SCOPED_TRACE(c.label);
        if (c.aborted)
        {
            EXPECT_EXIT(StallWithFakeCounter(c.timeoutSec, c.stallTicks), ::testing::KilledBySignal(SIGABRT),
                        kAbortLine);
        }
        else
        {
            EXPECT_EXIT(StallWithFakeCounter(c.timeoutSec, c.stallTicks), ::testing::ExitedWithCode(0), "^$");
        }
    }
}

// Child body on the real performance counter and the real once-a-second
// check: nothing marks activity after Start, so the watchdog must end the
// process one to two seconds later. The child blocks until a signal ends it;
// should the watchdog never fire, the alarm ends it with SIGALRM instead,
// which the parent reports as the wrong signal rather than hanging.
[[noreturn]] void StallOnRealClock()
{
    envtest::ScopedProcessDebugLog scopedLog(std::make_shared<StderrDirectLog>());
    Core::WatchDog watchDog(0);
    ::alarm(120);
    watchDog.Start();
    for (;;)
        ::pause();
}

TEST(CoreWatchdog, RealClockStallAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StallOnRealClock(), ::testing::KilledBySignal(SIGABRT), kAbortLine);
}
} // namespace
