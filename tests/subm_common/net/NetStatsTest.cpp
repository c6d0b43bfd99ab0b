/*
 * Drives the statistics collector with made-up minutes and tick values, then checks the text it
 * writes to a recording debug log, so no test waits for a real minute to pass. The first query of
 * an enabled collector only notes the minute; a later query with a different minute writes one
 * report and restarts the totals. Tests therefore query once, add counts and durations, and query
 * again with a later minute. The fixture supplies the log and the socket count that reports read
 * through a callback.
 */
#include "net/NetStatistics.h"

#include "EnvTestDebugLog.h"
#include "core/PerfCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Network::NetCounters;
using Network::NetStatistics;
using Network::NetStats;

constexpr int64_t kMinute = 29000000; // minutes since 1970

// Member order matters here: the scope that installs the recording log is built from the log
// pointer, so the log must be declared before it.
class NetStatsLog : public ::testing::Test
{
protected:
    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_scope{m_log};
    std::atomic<size_t> m_sockets{3};

    // Picks the statistics reports out of everything logged and checks that they carry level -1.
    // One report is one record, even when it spans several lines.
    std::vector<std::wstring> StatLines() const
    {
        std::vector<std::wstring> lines;
        for (const auto& record : m_log->Records())
        {
            if (record.text.find(L"STATISTICS: ") != std::wstring::npos)
            {
                lines.push_back(record.text);
                EXPECT_EQ(record.level, -1);
            }
        }
        return lines;
    }

    // Cuts at each CR LF pair and keeps the rest as the last line. For "a\r\nb" the pair is found
    // at 1, "a" is stored, the search resumes at 3, finds nothing, and "b" is added. Text without
    // a pair comes back as a single line.
    static std::vector<std::wstring> SplitLines(const std::wstring& text)
    {
        std::vector<std::wstring> lines;
        size_t start = 0;
        for (size_t pos; (pos = text.find(L"\r\n", start)) != std::wstring::npos; start = pos + 2)
            lines.push_back(text.substr(start, pos - start));
        lines.push_back(text.substr(start));
        return lines;
    }

    std::unique_ptr<NetStatistics> Make(bool enabled)
    {
        // The callback holds a pointer to the fixture, so the collector must not outlive it; the
        // tests keep it in a local variable. It reads the count anew when called, which lets a
        // test change the number between reports.
        return std::make_unique<NetStatistics>(L"M", enabled, [this] { return m_sockets.load(); });
    }
};

TEST_F(NetStatsLog, ReportAtMinuteChangeWithNonZeroCountersAndMeasuredDurations)
{
    auto stats = Make(true);
    // The first query only notes the minute.
    stats->IoStat(kMinute);
    stats->AddIoCount(NetCounters::TcpRecvBytes, 5000);
    stats->AddIoCount(NetCounters::TcpRecvBytes, 120);
    stats->AddIoCount(NetCounters::TcpSendBytes, 2048);
    // Adding zero leaves the counter at zero, and the expected line below shows that such counters
    // are left out.
    stats->AddIoCount(NetCounters::UdpRecvBytes, 0);
    const uint64_t t0 = 1000000000;
    stats->AddDuration(NetStats::Total, t0, t0 + 3000);        // 3 us
    stats->AddDuration(NetStats::Wait, t0 + 3000, t0 + 10000); // 7 us
    // A second, shorter wait of 2 us raises the step count to 2 but leaves the maximum at 7.
    stats->AddDuration(NetStats::Wait, t0 + 10000, t0 + 12000);
    stats->IoStat(kMinute);
    EXPECT_TRUE(StatLines().empty());

    stats->IoStat(kMinute + 1);
    std::vector<std::wstring> reports = StatLines();
    ASSERT_EQ(reports.size(), 1u);
    const std::vector<std::wstring> lines = SplitLines(reports[0]);
    // One line for the counters, then one for each of the two statistics that were measured; those
    // without a step get no line.
    ASSERT_EQ(lines.size(), 3u) << reports[0];
    EXPECT_EQ(lines[0], L"STATISTICS: M: IoStat: Sockets=3 TcpRecvBytes=5120 TcpSendBytes=2048");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The text after "at" is left unchecked.
    EXPECT_EQ(lines[1].rfind(L"STATISTICS: M: Total (mks): steps=1 max=3 at ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind(L"STATISTICS: M: Wait (mks): steps=2 max=7 at ", 0), 0u) << lines[2];

    // Everything restarts after the report.
    m_sockets = 0;
    stats->IoStat(kMinute + 2);
    reports = StatLines();
    ASSERT_EQ(reports.size(), 2u);
    // The socket count is printed even when it is 0, unlike the counters.
    EXPECT_EQ(reports[1], L"STATISTICS: M: IoStat: Sockets=0");
}

TEST_F(NetStatsLog, EveryStatisticAndCounterHasItsName)
{
    auto stats = Make(true);
    stats->IoStat(kMinute);
    for (int i = 0; i < static_cast<int>(Network::kNetStatCount); ++i)
        stats->AddDuration(static_cast<NetStats>(i), 5000, 6000);
    // Values run from 1 to 9, so no counter is left out as zero and two swapped names would show
    // up as wrong numbers.
    for (int i = 0; i < static_cast<int>(Network::kNetCounterCount); ++i)
        stats->AddIoCount(static_cast<NetCounters>(i), static_cast<uint64_t>(i + 1));
    stats->IoStat(kMinute + 1);
    const std::vector<std::wstring> reports = StatLines();
    ASSERT_EQ(reports.size(), 1u);
    const std::vector<std::wstring> lines = SplitLines(reports[0]);
    ASSERT_EQ(lines.size(), 1 + Network::kNetStatCount);
    EXPECT_EQ(lines[0], L"STATISTICS: M: IoStat: Sockets=3 UdpRecvBytes=1 UdpSentSyncBytes=2 UdpSentAsyncBytes=3 "
                        L"UdpSendSyncDrops=4 UdpSendAsyncDrops=5 UdpSendSyncBlocks=6 UdpSendAsyncBlocks=7 "
                        L"TcpRecvBytes=8 TcpSendBytes=9");
    // These names follow the order of the enumeration and are indexed up to its count, so a new
    // statistic needs its name added here at the same position, or the loop reads past the array.
    const wchar_t* names[] = {L"Total",           L"Wait",        L"UdpRecv",      L"UdpRecvCallback",
                              L"UdpSendSleep",    L"UdpSendSync", L"UdpSendAsync", L"TcpRecv",
                              L"TcpRecvCallback", L"TcpSend",     L"TlsHandshake"};
    for (size_t i = 0; i < Network::kNetStatCount; ++i)
    {
        EXPECT_EQ(lines[i + 1].rfind(std::wstring(L"STATISTICS: M: ") + names[i] + L" (mks): steps=1 max=1 at ", 0), 0u)
            << lines[i + 1];
    }
}

TEST_F(NetStatsLog, SwitchedOffDoesNothing)
{
    auto stats = Make(false);
    EXPECT_FALSE(stats->IsEnabled());
    stats->IoStat(kMinute);
    stats->AddIoCount(NetCounters::TcpSendBytes, 10);
    stats->AddDuration(NetStats::Total, 5000, 6000);
    stats->IoStat(kMinute + 1);
    stats->IoStat(kMinute + 2);
    stats->IoStat();
    EXPECT_TRUE(StatLines().empty());
}

TEST_F(NetStatsLog, OneReportPerMinuteChange)
{
    auto stats = Make(true);
    // The first value is only noted. Reports come at +1, +5 and +6, while the repeats give none;
    // the jump from +1 to +5 still yields one report, not four, which makes 3.
    const int64_t minutes[] = {kMinute, kMinute, kMinute + 1, kMinute + 1, kMinute + 5, kMinute + 5, kMinute + 6};
    for (int64_t minute : minutes)
        stats->IoStat(minute);
    EXPECT_EQ(StatLines().size(), 3u);
}

TEST_F(NetStatsLog, OutOfRangeIndexesAreIgnored)
{
    auto stats = Make(true);
    stats->IoStat(kMinute);
    stats->AddDuration(NetStats::NetStatCount, 5000, 6000);
    // Valid counter indexes end at 8, so 9 is the first one past the end; the next line tries the
    // other side.
    stats->AddIoCount(static_cast<NetCounters>(9), 5);
    stats->AddIoCount(static_cast<NetCounters>(-1), 5);
    stats->IoStat(kMinute + 1);
    const std::vector<std::wstring> reports = StatLines();
    ASSERT_EQ(reports.size(), 1u);
    // The ignored calls leave no trace: no counter text and no duration line follow the socket
    // count.
    EXPECT_EQ(reports[0], L"STATISTICS: M: IoStat: Sockets=3");
}

TEST_F(NetStatsLog, ConcurrentAddsAreAllCounted)
{
    auto stats = Make(true);
    stats->IoStat(kMinute);
    constexpr int kThreads = 4;
    constexpr int kRounds = 1000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kRounds; ++i)
                {
                    stats->AddIoCount(NetCounters::UdpRecvBytes, 2);
                    stats->AddDuration(NetStats::UdpRecv, 5000, 6000);
                }
            });
    }
    // The report runs on its own thread meanwhile, as the service thread's
    // does; it must see whole additions only.
    stats->IoStat(kMinute);
    for (std::thread& thread : threads)
        thread.join();
    // Queried only after the joins, so the totals are final: 4 threads times 1000 rounds give 4000
    // steps and, at 2 bytes a round, 8000 bytes.
    stats->IoStat(kMinute + 1);
    const std::vector<std::wstring> reports = StatLines();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(SplitLines(reports[0])[0],
              L"STATISTICS: M: IoStat: Sockets=3 UdpRecvBytes=" + std::to_wstring(2 * kThreads * kRounds));
    // The space after the number ends the match, so a longer number that merely begins with 4000
    // would not pass.
    EXPECT_NE(reports[0].find(L"UdpRecv (mks): steps=" + std::to_wstring(kThreads * kRounds) + L" "),
              std::wstring::npos);
}
} // namespace
