#include "debuglog/DebugLogTestSupport.h"

#include "debuglog/DebugLogFactory.h"
#include "core/OsUtils.h"
#include "core/TimeUtils.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

using namespace debuglogtest;

namespace
{
class DebugLogBudget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The middle of a minute, so that a few ticks never cross it.
        const int64_t now = GetTimeTicks();
        g_fakeNow = (now / (60 * kTicksPerSecond)) * 60 * kTicksPerSecond + 30 * kTicksPerSecond;
    }
};

TEST_F(DebugLogBudget, AsynchronousBudgetMarksAndDropsThenResumesNextMinute)
{
    auto log = CreateDebugLog(MemoryParams(false), nullptr);
    CollectingSniffer sniffer;
    log->AddSniffer(&sniffer);
    log->SetTimeSource(&FakeNow);
    EXPECT_EQ(log->SetEntriesPerMinute(3), DebugLogParams::kDefaultEntriesPerMinute);

    for (int i = 1; i <= 5; ++i)
        log->Log(L"r" + std::to_wstring(i), 1);
    g_fakeNow += 60 * kTicksPerSecond;
    log->Log(std::wstring(L"next minute"));

    ASSERT_TRUE(testsupport::WaitFor([&] { return sniffer.Count() >= 5; }));
    const std::vector<std::wstring> expected = {L"r1", L"r2", L"r3", L"", L"next minute"};
    EXPECT_EQ(sniffer.Texts(), expected);
    // The marker carries the time, thread and level of the record before it.
    const auto items = sniffer.Items();
    EXPECT_EQ(items[3].time, items[2].time);
    EXPECT_EQ(items[3].threadId, items[2].threadId);
    EXPECT_EQ(items[3].level, 1);
}

TEST_F(DebugLogBudget, ZeroRemovesTheBudgetAndANewLimitRestartsTheCount)
{
    auto log = CreateDebugLog(MemoryParams(false), nullptr);
    CollectingSniffer sniffer;
    log->AddSniffer(&sniffer);
    log->SetTimeSource(&FakeNow);
    log->SetEntriesPerMinute(2);
    log->Log(std::wstring(L"a1"));
    log->Log(std::wstring(L"a2"));
    log->Log(std::wstring(L"a3 dropped"));
    EXPECT_EQ(log->SetEntriesPerMinute(0), 2u);
    EXPECT_EQ(log->GetEntriesPerMinute(), 0u);
    for (int i = 0; i < 5; ++i)
        log->Log(L"free" + std::to_wstring(i));
    // Same minute: a new limit starts counting from zero.
    log->SetEntriesPerMinute(2);
    log->Log(std::wstring(L"b1"));
    log->Log(std::wstring(L"b2"));
    log->Log(std::wstring(L"b3 dropped"));
    log->SetEntriesPerMinute(0);
    log->Log(std::wstring(L"end"));

    ASSERT_TRUE(testsupport::WaitFor([&] {
        const auto texts = sniffer.Texts();
        return !texts.empty() && texts.back() == L"end";
    }));
    const std::vector<std::wstring> expected = {L"a1",    L"a2",    L"",   L"free0", L"free1", L"free2",
                                                L"free3", L"free4", L"b1", L"b2",    L"",      L"end"};
    EXPECT_EQ(sniffer.Texts(), expected);
}

TEST_F(DebugLogBudget, SynchronousLogIsNeverStoppedByTheBudget)
{
    auto log = CreateDebugLog(MemoryParams(true), nullptr);
    CollectingSniffer sniffer;
    log->AddSniffer(&sniffer);
    log->SetTimeSource(&FakeNow);
    log->SetEntriesPerMinute(2);
    for (int i = 0; i < 6; ++i)
        log->Log(L"s" + std::to_wstring(i));
    const std::vector<std::wstring> expected = {L"s0", L"s1", L"s2", L"s3", L"s4", L"s5"};
    EXPECT_EQ(sniffer.Texts(), expected);
}

TEST(DebugLogStreams, ChecksLogOnceAndListKnownIds)
{
    auto log = CreateDebugLog(MemoryParams(true), nullptr);
    CollectingSniffer sniffer;
    log->AddSniffer(&sniffer);

    EXPECT_FALSE(log->IsLogEnabled(L"Unknown"));
    EXPECT_FALSE(log->IsLogEnabled(L"Unknown"));
    EXPECT_EQ(log->GetLogStreamState(L"Unknown"), 0);
    EXPECT_EQ(log->GetLogStreamState(L"Other"), 0);
    EXPECT_FALSE(log->SetLogStreamState(L"On", true));
    EXPECT_TRUE(log->IsLogEnabled(L"On"));
    EXPECT_EQ(log->GetLogStreamState(L"On"), 2);
    EXPECT_TRUE(log->SetLogStreamState(L"On", false));
    EXPECT_EQ(log->GetLogStreamState(L"On"), 1);
    EXPECT_FALSE(log->IsLogEnabled(L"On"));
    EXPECT_FALSE(log->SetLogStreamState(L"Off", false));
    EXPECT_EQ(log->GetLogStreamState(L"Off"), 1);
    EXPECT_FALSE(log->SetLogStreamState(L"Off", true));
    EXPECT_EQ(log->GetLogStreamState(L"Off"), 2);

    const std::vector<std::wstring> expected = {
        L"IsLogEnabled() check for log-id = \"Unknown\"; logging is OFF",
        L"GetLogStreamState() check for log-id = \"Other\"; not found in log_settings; logging is not set",
        L"IsLogEnabled() check for log-id = \"On\"; logging is ON",
        L"GetLogStreamState() check for log-id = \"Off\"; found in log_settings; logging is OFF",
    };
    EXPECT_EQ(sniffer.Texts(), expected);
    for (const auto& item : sniffer.Items())
        EXPECT_EQ(item.level, -1);

    std::vector<std::wstring> listed;
    log->ForEachLogStream([&](const std::wstring& id) {
        listed.push_back(id);
        // A listing function may check streams itself.
        log->GetLogStreamState(id);
    });
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"Off", L"On", L"Other", L"Unknown"}));
}

TEST(DebugLogSniffers, HandlesOrderAndRemoval)
{
    auto log = CreateDebugLog(MemoryParams(true), nullptr);
    CollectingSniffer first, second, third;
    LineCollector lines;
    EXPECT_EQ(log->GetLineSniffer(), nullptr);
    log->SetLineSniffer(&lines);
    EXPECT_EQ(log->GetLineSniffer(), &lines);

    const uint64_t h0 = log->AddSniffer(&first);
    const uint64_t h1 = log->AddSniffer(&second);
    const uint64_t h2 = log->AddSniffer(&third);
    EXPECT_EQ(h0, 0u);
    EXPECT_EQ(h1, 1u);
    EXPECT_EQ(h2, 2u);
    EXPECT_EQ(log->GetSniffer(h1), &second);
    EXPECT_EQ(log->GetSniffer(77), nullptr);

    log->Log(std::wstring(L"to all"));
    log->RemoveSniffer(h1);
    log->RemoveSniffer(h1);  // no longer there: nothing changes
    log->RemoveSniffer(999); // never there
    EXPECT_EQ(log->GetSniffer(h1), nullptr);
    EXPECT_EQ(log->GetSniffer(h2), &third);
    log->Log(std::wstring(L"without second"));
    // Handles are never reused.
    const uint64_t h3 = log->AddSniffer(&second);
    EXPECT_EQ(h3, 3u);
    log->SetLineSniffer(nullptr);
    log->Log(std::wstring(L"second again"));

    EXPECT_EQ(first.Texts(), (std::vector<std::wstring>{L"to all", L"without second", L"second again"}));
    EXPECT_EQ(second.Texts(), (std::vector<std::wstring>{L"to all", L"second again"}));
    EXPECT_EQ(third.Texts(), (std::vector<std::wstring>{L"to all", L"without second", L"second again"}));
    const auto lineTexts = lines.Lines();
    ASSERT_EQ(lineTexts.size(), 2u);
    const auto items = first.Items();
    EXPECT_EQ(lineTexts[0], CDebugLog::FormatRecordLine(items[0], true, true));
    EXPECT_EQ(lineTexts[1], CDebugLog::FormatRecordLine(items[1], true, true));
}

TEST(DebugLogConcurrency, EveryRecordOnceInPerThreadOrder)
{
    testsupport::TempDir dir;
    DebugLogParams params;
    params.logFolder = dir.Wide();
    params.debugLogName = L"threads";
    params.entriesPerMinute = 0;
    params.segmentSize = 0; // one file
    constexpr int kThreads = 8;
    constexpr int kPerThread = 1500;
    CollectingSniffer sniffer;
    std::wstring file;
    std::map<uint32_t, int> threadIndexById;
    std::mutex idLock;
    {
        auto log = CreateDebugLog(params, nullptr);
        log->AddSniffer(&sniffer);
        std::vector<std::thread> threads;
        // All threads live at the same time, so no thread id is reused.
        std::atomic<int> ready{0};
        std::atomic<bool> go{false};
        for (int t = 0; t < kThreads; ++t)
        {
            threads.emplace_back([&, t] {
                {
                    std::lock_guard<std::mutex> lock(idLock);
                    threadIndexById[os::GetCurrentThreadId()] = t;
                }
                ++ready;
                while (!go.load())
                    std::this_thread::yield();
                for (int i = 0; i < kPerThread; ++i)
                {
                    if (i % 3 == 0)
                        log->Log("t" + std::to_string(t) + " " + std::to_string(i), 1);
                    else
                        log->Log(L"t" + std::to_wstring(t) + L" " + std::to_wstring(i));
                }
            });
        }
        const bool allReady = testsupport::WaitFor([&] { return ready.load() == kThreads; });
        go = true;
        for (auto& thread : threads)
            thread.join();
        ASSERT_TRUE(allReady);
        ASSERT_TRUE(testsupport::WaitFor([&] { return sniffer.Count() >= size_t(kThreads * kPerThread); }));
        file = log->GetCurrentLogFileName();
    }
    // The sniffer saw each record once, each thread's in its own order.
    std::vector<int> next(kThreads, 0);
    for (const auto& item : sniffer.Items())
    {
        const int t = threadIndexById.at(item.threadId);
        ASSERT_EQ(item.text, L"t" + std::to_wstring(t) + L" " + std::to_wstring(next[t])) << t;
        ++next[t];
    }
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(next[t], kPerThread);

    // And so does the file.
    std::vector<int> fileNext(kThreads, 0);
    for (const auto& line : SplitCrLf(ReadFile(file)))
    {
        const size_t at = line.rfind(" @ t");
        if (at == std::string::npos)
            continue;
        const int t = std::stoi(line.substr(at + 4));
        const std::string text = line.substr(at + 3);
        ASSERT_EQ(text, "t" + std::to_string(t) + " " + std::to_string(fileNext[t]));
        ++fileNext[t];
    }
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(fileNext[t], kPerThread);
}
} // namespace
