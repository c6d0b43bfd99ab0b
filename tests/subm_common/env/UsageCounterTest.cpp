#include "env/UsageCounterManager.h"

#include "EnvTestDebugLog.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A recording log whose stream states the test sets (0 not named, 1 off,
// 2 on).
class StreamLog : public envtest::RecordingDebugLog
{
public:
    void SetState(const std::wstring& id, int state)
    {
        std::lock_guard<std::mutex> lock(m_statesLock);
        m_states[id] = state;
    }
    int GetLogStreamState(const std::wstring& id) const override
    {
        std::lock_guard<std::mutex> lock(m_statesLock);
        const auto it = m_states.find(id);
        return it != m_states.end() ? it->second : 0;
    }

    std::vector<std::wstring> Texts() const
    {
        std::vector<std::wstring> texts;
        for (const Record& r : Records())
            texts.push_back(r.text);
        return texts;
    }

private:
    mutable std::mutex m_statesLock;
    std::map<std::wstring, int> m_states;
};

class UsageCounterTest : public ::testing::Test
{
protected:
    std::shared_ptr<StreamLog> m_log = std::make_shared<StreamLog>();
    envtest::ScopedProcessDebugLog m_scopedLog{m_log};
    // Without its thread: the passes run when the test says.
    cmn::UsageCounterManager m_manager{false};
};
} // namespace

TEST_F(UsageCounterTest, CreateRegistersAndCountsInTheCallersVariable)
{
    int32_t counter = 77;
    uint64_t index = 0;
    m_manager.RegisterCounter("Socket", &counter, &index);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(counter, 0);
    m_manager.IncrementCounter(index);
    m_manager.IncrementCounter(index);
    m_manager.DecrementCounter(index);
    EXPECT_EQ(counter, 1);
    ASSERT_EQ(m_log->Records().size(), 1u);
    EXPECT_EQ(m_log->Records()[0].text, L"<> RegisterCounter: Create usage counter \"Socket\" [1] = 0");
    EXPECT_TRUE(m_log->Records()[0].takenOverWithoutLevel);
}

TEST_F(UsageCounterTest, SecondRegistrationOfANameSharesTheFirstCounter)
{
    int32_t first = 0;
    int32_t second = 0;
    uint64_t firstIndex = 0;
    uint64_t secondIndex = 0;
    int32_t other = 0;
    uint64_t otherIndex = 0;
    m_manager.RegisterCounter("Other", &other, &otherIndex);
    m_manager.RegisterCounter("AudioBuffer", &first, &firstIndex);
    m_manager.IncrementCounter(firstIndex);
    m_manager.RegisterCounter("AudioBuffer", &second, &secondIndex);
    EXPECT_EQ(secondIndex, firstIndex);
    m_manager.IncrementCounter(secondIndex);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(m_log->Texts().back(), L"<> RegisterCounter: Duplicate usage counter \"AudioBuffer\" [2] = 1");
}

TEST_F(UsageCounterTest, RegistrationWithAKnownIndexKeepsOrReassignsIt)
{
    int32_t counter = 0;
    uint64_t index = 0;
    m_manager.RegisterCounter("Socket", &counter, &index);
    m_manager.IncrementCounter(index);

    // The same name at its own index: nothing changes.
    m_manager.RegisterCounter("Socket", &counter, &index);
    EXPECT_EQ(index, 1u);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(m_log->Texts().back(), L"<> RegisterCounter: Usage counter exists \"Socket\" [1] = 1");

    // An index that points elsewhere is dropped and the name registered.
    int32_t other = 5;
    uint64_t otherIndex = 1;
    m_manager.RegisterCounter("Buffer", &other, &otherIndex);
    EXPECT_EQ(otherIndex, 2u);
    EXPECT_EQ(other, 0);
    const std::vector<std::wstring> texts = m_log->Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2],
              L"<> RegisterCounter: Invalid usage counter index or name mismatch \"Buffer\" [1]; reassign");
    EXPECT_EQ(texts.back(), L"<> RegisterCounter: Create usage counter \"Buffer\" [2] = 0");

    // An index beyond the entries is dropped as well.
    int32_t third = 0;
    uint64_t thirdIndex = 9;
    m_manager.RegisterCounter("Third", &third, &thirdIndex);
    EXPECT_EQ(thirdIndex, 3u);
}

// Changes go to the right counter without the manager's lock for the first
// entries and with it beyond them, also while other threads change counts
// and names are registered meanwhile; an index that names no entry is
// still reported.
TEST_F(UsageCounterTest, CountsFromManyThreadsBeforeAndBeyondTheLockFreeEntries)
{
    constexpr int kNames = 300;
    std::vector<int32_t> counters(kNames + 40, -1);
    std::vector<uint64_t> indexes(kNames + 40, 0);
    for (int i = 0; i < kNames; ++i)
        m_manager.RegisterCounter(("Name" + std::to_string(i)).c_str(), &counters[static_cast<size_t>(i)],
                                  &indexes[static_cast<size_t>(i)]);
    ASSERT_EQ(indexes[kNames - 1], static_cast<uint64_t>(kNames));
    const std::vector<int> watched = {0, 1, 255, 256, kNames - 1};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int n = 0; n < 500; ++n)
                    for (const int w : watched)
                    {
                        m_manager.IncrementCounter(indexes[static_cast<size_t>(w)]);
                        m_manager.IncrementCounter(indexes[static_cast<size_t>(w)]);
                        m_manager.DecrementCounter(indexes[static_cast<size_t>(w)]);
                    }
            });
    for (int i = kNames; i < kNames + 40; ++i)
        m_manager.RegisterCounter(("Late" + std::to_string(i)).c_str(), &counters[static_cast<size_t>(i)],
                                  &indexes[static_cast<size_t>(i)]);
    for (std::thread& thread : threads)
        thread.join();
    for (const int w : watched)
        EXPECT_EQ(std::atomic_ref<int32_t>(counters[static_cast<size_t>(w)]).load(), 4 * 500) << w;
    EXPECT_EQ(counters[2], 0);
    EXPECT_EQ(counters[kNames + 39], 0);

    // A name registered without a counter of its own counts nowhere.
    uint64_t bare = 0;
    m_manager.RegisterCounter("Bare", nullptr, &bare);
    m_manager.IncrementCounter(bare);
    m_manager.IncrementCounter(kNames + 100);
    EXPECT_EQ(m_log->Texts().back(), L"<> IncrementCounter: Invalid usage counter index [" +
                                         std::to_wstring(kNames + 99) + L"]; increment ignored");
}

TEST_F(UsageCounterTest, StreamSetOffSwitchesTheCounterOff)
{
    struct Case
    {
        const wchar_t* stream;
        int state;
        bool switchedOff;
    };
    const Case cases[] = {
        {L"counter.AudioBuffer", 1, true}, {L"UsageCounters-Stat", 1, true}, {L"counter.AudioBuffer", 2, false},
        {L"UsageCounters-Stat", 2, false}, {L"counter.Other", 1, false},
    };
    for (const Case& c : cases)
    {
        auto log = std::make_shared<StreamLog>();
        log->SetState(c.stream, c.state);
        envtest::ScopedProcessDebugLog scoped(log);
        cmn::UsageCounterManager manager(false);
        int32_t counter = 0;
        uint64_t index = 0;
        manager.RegisterCounter("AudioBuffer", &counter, &index);
        manager.IncrementCounter(index);
        if (c.switchedOff)
        {
            EXPECT_EQ(index, cmn::kUsageCounterOff) << c.stream;
            EXPECT_EQ(counter, 0) << c.stream;
            EXPECT_TRUE(log->Records().empty()) << c.stream;
            // Never registered later either.
            manager.RegisterCounter("AudioBuffer", &counter, &index);
            EXPECT_EQ(index, cmn::kUsageCounterOff);
        }
        else
        {
            EXPECT_EQ(index, 1u) << c.stream;
            EXPECT_EQ(counter, 1) << c.stream;
        }
    }
}

TEST_F(UsageCounterTest, InvalidIndicesCountNothing)
{
    int32_t a = 0;
    int32_t b = 0;
    uint64_t ia = 0;
    uint64_t ib = 0;
    m_manager.RegisterCounter("A", &a, &ia);
    m_manager.RegisterCounter("B", &b, &ib);
    const size_t before = m_log->Records().size();

    m_manager.IncrementCounter(5);
    m_manager.DecrementCounter(5);
    m_manager.IncrementCounter(0);
    m_manager.DecrementCounter(cmn::kUsageCounterOff);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    const std::vector<std::wstring> texts = m_log->Texts();
    ASSERT_EQ(texts.size(), before + 2);
    EXPECT_EQ(texts[before], L"<> IncrementCounter: Invalid usage counter index [4]; increment ignored");
    EXPECT_EQ(texts[before + 1], L"<> DecrementCounter: Invalid usage counter index [4]; decrement ignored");
}

TEST_F(UsageCounterTest, StatisticsPassWritesOnlyNonZeroCounters)
{
    int32_t live = 0;
    int32_t idle = 0;
    int32_t gone = 0;
    uint64_t liveIndex = 0;
    uint64_t idleIndex = 0;
    uint64_t goneIndex = 0;
    m_manager.RegisterCounter("Live", &live, &liveIndex);
    m_manager.RegisterCounter("Idle", &idle, &idleIndex);
    m_manager.RegisterCounter("Gone", &gone, &goneIndex);
    const size_t registered = m_log->Records().size();

    // All zero: not even the header.
    EXPECT_TRUE(m_manager.ReportStatistics());
    EXPECT_EQ(m_log->Records().size(), registered);

    for (int i = 0; i < 3; ++i)
    {
        m_manager.IncrementCounter(liveIndex);
        m_manager.IncrementCounter(goneIndex);
    }
    for (int i = 0; i < 3; ++i)
        m_manager.DecrementCounter(goneIndex);
    m_manager.DecrementCounter(idleIndex); // negative counts are reported too
    EXPECT_TRUE(m_manager.ReportStatistics());
    const std::vector<std::wstring> texts = m_log->Texts();
    ASSERT_EQ(texts.size(), registered + 3);
    EXPECT_EQ(texts[registered], L"<> Usage counter statistics <> ");
    EXPECT_EQ(texts[registered + 1], L"STATISTICS: <> -- counter \"Live\" = 3");
    EXPECT_EQ(texts[registered + 2], L"STATISTICS: <> -- counter \"Idle\" = -1");
}

TEST_F(UsageCounterTest, StatisticsStreamOffEndsTheStatistics)
{
    int32_t counter = 0;
    uint64_t index = 0;
    m_manager.RegisterCounter("Live", &counter, &index);
    m_manager.IncrementCounter(index);
    m_log->SetState(L"UsageCounters-Stat", 1);
    const size_t before = m_log->Records().size();
    EXPECT_FALSE(m_manager.ReportStatistics());
    // Also when the stream is switched on again: the statistics stay ended.
    m_log->SetState(L"UsageCounters-Stat", 2);
    EXPECT_FALSE(m_manager.ReportStatistics());
    EXPECT_EQ(m_log->Records().size(), before);
    // Counting itself goes on.
    m_manager.IncrementCounter(index);
    EXPECT_EQ(counter, 2);
}

TEST_F(UsageCounterTest, ConcurrentCountingLosesNothing)
{
    constexpr size_t kThreads = 8;
    constexpr int kRounds = 5000;
    // Every thread registers its own variable; the counts all go to the
    // variable of whichever thread registered first.
    std::vector<int32_t> counters(kThreads, 0);
    std::vector<uint64_t> indices(kThreads, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [this, &counters, &indices, t]
            {
                m_manager.RegisterCounter("Shared", &counters[t], &indices[t]);
                for (int i = 0; i < kRounds; ++i)
                {
                    m_manager.IncrementCounter(indices[t]);
                    m_manager.IncrementCounter(indices[t]);
                    m_manager.DecrementCounter(indices[t]);
                }
            });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (uint64_t index : indices)
        EXPECT_EQ(index, 1u);
    int nonZero = 0;
    int64_t total = 0;
    for (int32_t value : counters)
    {
        nonZero += value != 0 ? 1 : 0;
        total += value;
    }
    EXPECT_EQ(nonZero, 1);
    EXPECT_EQ(total, static_cast<int64_t>(kThreads) * kRounds);
}

TEST(UsageCounterFactory, CreatesAWorkingManager)
{
    auto log = std::make_shared<StreamLog>();
    envtest::ScopedProcessDebugLog scoped(log);
    std::shared_ptr<cmn::IUsageCounterManager> manager = cmn::CreateUsageCounterManager();
    ASSERT_NE(manager, nullptr);
    int32_t counter = 0;
    uint64_t index = 0;
    manager->RegisterCounter("X", &counter, &index);
    manager->IncrementCounter(index);
    EXPECT_EQ(counter, 1);
}

namespace
{
// A wall-clock minute the test turns; every reading is counted, so the test
// knows when the statistics thread has looked at it.
struct FakeMinute
{
    std::atomic<int64_t> minute{1000};
    std::atomic<int> reads{0};

    cmn::UsageCounterManager::Timing Timing(std::chrono::milliseconds checkPeriod)
    {
        cmn::UsageCounterManager::Timing timing;
        timing.checkPeriod = checkPeriod;
        timing.minute = [this]
        {
            reads.fetch_add(1);
            return minute.load();
        };
        return timing;
    }

    // Waits until the thread has read the minute `count` more times.
    bool WaitForReads(int count)
    {
        const int target = reads.load() + count;
        return testsupport::WaitFor([&] { return reads.load() >= target; });
    }
};
} // namespace

TEST(UsageCounterThread, WritesTheStatisticsOncePerTurnOfTheMinute)
{
    auto log = std::make_shared<StreamLog>();
    envtest::ScopedProcessDebugLog scoped(log);
    FakeMinute clock;
    cmn::UsageCounterManager manager(clock.Timing(std::chrono::milliseconds(1)));
    int32_t counter = 0;
    uint64_t index = 0;
    manager.RegisterCounter("Live", &counter, &index);
    manager.IncrementCounter(index);
    const auto headers = [&]
    {
        size_t count = 0;
        for (const std::wstring& text : log->Texts())
            count += text == L"<> Usage counter statistics <> " ? 1 : 0;
        return count;
    };

    // Checks within the same minute write nothing.
    ASSERT_TRUE(clock.WaitForReads(3));
    EXPECT_EQ(headers(), 0u);

    for (size_t turn = 1; turn <= 2; ++turn)
    {
        clock.minute.fetch_add(1);
        ASSERT_TRUE(testsupport::WaitFor([&] { return headers() == turn; }));
        ASSERT_TRUE(clock.WaitForReads(3));
        EXPECT_EQ(headers(), turn);
    }
    EXPECT_EQ(log->Texts().back(), L"STATISTICS: <> -- counter \"Live\" = 1");
}

TEST(UsageCounterThread, DestructionWakesTheWaitingThread)
{
    envtest::ScopedProcessDebugLog scoped(nullptr);
    FakeMinute clock;
    // A check period far beyond the bounded wait below: only a wake-up can
    // end the thread in time.
    auto manager = std::make_unique<cmn::UsageCounterManager>(clock.Timing(std::chrono::seconds(60)));
    ASSERT_TRUE(testsupport::WaitFor([&] { return clock.reads.load() >= 1; }));

    std::atomic<bool> destroyed{false};
    std::thread destroyer(
        [&]
        {
            manager.reset();
            destroyed = true;
        });
    EXPECT_TRUE(testsupport::WaitFor([&] { return destroyed.load(); }));
    destroyer.join();
    // Woken, the thread read the minute no more.
    EXPECT_EQ(clock.reads.load(), 1);
}
