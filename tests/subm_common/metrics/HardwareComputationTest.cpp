/*
 * Checks process statistics mostly by feeding in fixed readings, so that results can be worked out
 * by hand, and then with live data from the running process. CPU load comes from the difference
 * between successive cumulative readings, and memory figures come from a line of page counts
 * multiplied by a page size. The parser and file readers beneath are also tested directly with
 * malformed text, missing files and a size limit. A last test covers a tree of named nodes and the
 * flag that marks it as changed.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TestTempDir.h"
#include "metrics/HardwareComputation.h"
#include "metrics/ProcSelfInfo.h"
#include "metrics/StatisticCollector.h"
#include "json/JsonValue.h"

namespace
{
constexpr std::int64_t kSecond = 10'000'000; // 100-ns units

// The kernel and user values are running totals like the clock, not amounts per interval; the
// tests choose them so that neighbouring readings differ by the wanted load.
HardwareComputation::CpuTimes At(std::int64_t now, std::uint64_t kernel, std::uint64_t user)
{
    return HardwareComputation::CpuTimes{now, kernel, user};
}

TEST(MetricsHardwareComputation, CpuLineIsNotReadyWithoutSamples)
{
    // The reading given to the constructor is just the base for the first difference and does not
    // count as a sample.
    HardwareComputation hw(At(kSecond, 0, 0));
    EXPECT_EQ(hw.GetCpuStatisticsText(), L"STATISTICS: CPU: NOT READY");
    EXPECT_EQ(hw.GetCpuLoadMin(), HardwareComputation::kCpuMinReset);
    EXPECT_EQ(hw.GetCpuLoadMax(), HardwareComputation::kCpuMaxReset);
}

TEST(MetricsHardwareComputation, LoadIsCpuTimeOverWallTimeInPercentOfOneProcessor)
{
    // The base starts with 5 s of CPU time already used, so a load computed from totals instead of
    // differences would fail the checks below.
    HardwareComputation hw(At(100 * kSecond, 2 * kSecond, 3 * kSecond));
    // 1.5 s of CPU (0.5 kernel + 1.0 user) during 1 s of wall time.
    EXPECT_EQ(hw.SampleCpuAt(At(101 * kSecond, 2 * kSecond + kSecond / 2, 4 * kSecond)), 1u);
    // The load is not divided by the number of processors, so it may exceed 100.
    EXPECT_DOUBLE_EQ(hw.GetCpuLoad(), 150.0);
    // 0.25 s in 2 s.
    EXPECT_EQ(hw.SampleCpuAt(At(103 * kSecond, 2 * kSecond + kSecond / 2, 4 * kSecond + kSecond / 4)), 2u);
    EXPECT_DOUBLE_EQ(hw.GetCpuLoad(), 12.5);
    // The wall clock did not advance: the sample counts as 0.
    EXPECT_EQ(hw.SampleCpuAt(At(103 * kSecond, 3 * kSecond, 5 * kSecond)), 3u);
    // CPU time grew by 1.25 s here, but the elapsed time is 0 and cannot be a divisor. The sample
    // still raises the count to 3 and enters the average.
    EXPECT_EQ(hw.GetCpuLoad(), 0.0);

    EXPECT_DOUBLE_EQ(hw.GetCpuLoadMax(), 150.0);
    EXPECT_EQ(hw.GetCpuLoadMin(), 0.0);
    // Each sample weighs the same whatever its length: (150 + 12.5 + 0) / 3 = 54.17, whereas 1.75
    // s of CPU over 3 s would be 58.3.
    EXPECT_DOUBLE_EQ(hw.GetCpuLoadAvg(), 162.5 / 3);
    EXPECT_EQ(hw.GetCpuStatisticsText(), L"STATISTICS: CPU: avg = 54.2 %, min = 0.0 %, max = 150.0 %");
}

TEST(MetricsHardwareComputation, ResetStartsAfreshButKeepsTheAverageAndBase)
{
    HardwareComputation hw(At(kSecond, 0, 0));
    hw.SampleCpuAt(At(2 * kSecond, 0, kSecond / 8)); // 12.5 %
    hw.ResetCpuStatistics();
    EXPECT_EQ(hw.GetCpuStatisticsText(), L"STATISTICS: CPU: NOT READY");
    // The numeric getters still return the old values after a reset, although the text already
    // reports that nothing is ready.
    EXPECT_DOUBLE_EQ(hw.GetCpuLoadAvg(), 12.5);
    EXPECT_DOUBLE_EQ(hw.GetCpuLoad(), 12.5);

    // One sample of 0 %: the maximum stays at its reset value and shows 0.0.
    hw.SampleCpuAt(At(3 * kSecond, 0, kSecond / 8));
    // The 0 % also shows that the base survived the reset: measured from the constructor's
    // reading, 0.125 s in 2 s would give 6.25 %.
    EXPECT_EQ(hw.GetCpuLoadMax(), HardwareComputation::kCpuMaxReset);
    // The average restarts with the new sample; mixing in the kept 12.5 would print a figure above
    // 0.
    EXPECT_EQ(hw.GetCpuStatisticsText(), L"STATISTICS: CPU: avg = 0.0 %, min = 0.0 %, max = 0.0 %");
}

TEST(MetricsHardwareComputation, MemoryFiguresFromStatm)
{
    HardwareComputation hw(At(kSecond, 0, 0));
    EXPECT_EQ(hw.GetMemoryStatisticsText(), L"STATISTICS: Memory: total = 0 kB, shared = 0 kB, private = 0 kB");
    // 12800 resident pages of 4 kB, 2560 of them shared.
    EXPECT_EQ(hw.SampleMemoryFrom("50000 12800 2560 100 0 9000 0\n", 4096), 10240);
    // 12800 * 4096 / 1024 = 51200, and the return value above is the shared part, 2560 * 4 =
    // 10240.
    EXPECT_EQ(hw.GetMemoryTotalKb(), 51200u);
    EXPECT_EQ(hw.GetMemorySharedKb(), 10240u);
    EXPECT_EQ(hw.GetMemoryPrivateKb(), 40960u);
    EXPECT_EQ(hw.GetMemoryStatisticsText(),
              L"STATISTICS: Memory: total = 51200 kB, shared = 10240 kB, private = 40960 kB");

    // A failed sample keeps the previous figures.
    EXPECT_EQ(hw.SampleMemoryFrom("garbage", 4096), 0);
    // The text itself parses; the page size of 0 is what makes this sample fail.
    EXPECT_EQ(hw.SampleMemoryFrom("1 2 1", 0), 0);
    // Kilobytes that do not fit 32 bits are refused instead of wrapping.
    EXPECT_EQ(hw.SampleMemoryFrom("1 4294967296 1", 4096), 0);
    EXPECT_EQ(hw.GetMemoryTotalKb(), 51200u);
    EXPECT_EQ(hw.GetMemoryPrivateKb(), 40960u);

    // Pages smaller than a kilobyte round down.
    EXPECT_EQ(hw.SampleMemoryFrom("9 3 1", 1000), 0);
    // 3 * 1000 / 1024 rounds down to 2 and the shared page to 0. The call returned 0 although it
    // succeeded, so a return of 0 alone does not signal failure.
    EXPECT_EQ(hw.GetMemoryTotalKb(), 2u);
    // Private memory is the difference of the rounded figures, 2 - 0. Converting the two private
    // pages directly would give 1.
    EXPECT_EQ(hw.GetMemoryPrivateKb(), 2u);
}

TEST(MetricsHardwareComputation, LiveSamplesOfThisProcess)
{
    HardwareComputation hw;
    EXPECT_GT(hw.GetNumberOfProcessors(), 0u);
    const std::int32_t shared = hw.Update();
    EXPECT_EQ(shared, static_cast<std::int32_t>(hw.GetMemorySharedKb()));
    EXPECT_EQ(hw.GetCpuSampleCount(), 1u);
    EXPECT_GT(hw.GetMemoryTotalKb(), 0u);
    // Holds exactly because private is derived from the other two.
    EXPECT_EQ(hw.GetMemoryTotalKb(), hw.GetMemorySharedKb() + hw.GetMemoryPrivateKb());
    EXPECT_GE(hw.GetCpuLoad(), 0.0);

    // Before the handles are sampled the line has no process id and 0.
    EXPECT_EQ(hw.GetHandlesStatisticsText(), L"STATISTICS: PID  Handles: 0");
    hw.SampleHandles();
    const std::wstring pid = std::to_wstring(::getpid());
    const std::wstring line = hw.GetHandlesStatisticsText();
    const std::wstring prefix = L"STATISTICS: PID " + pid + L" Handles: ";
    // Must stop the test on a mismatch, as the number is cut out of the line at the prefix length.
    ASSERT_EQ(line.substr(0, prefix.size()), prefix);
    const unsigned long before = std::stoul(line.substr(prefix.size()));

    // Three more open descriptors show up in the next sample.
    testsupport::TempDir dir;
    // The descriptors stay open until the second sample has been read, otherwise they would not be
    // counted.
    std::vector<int> fds;
    for (int i = 0; i < 3; ++i)
    {
        fds.push_back(::open((dir / ("f" + std::to_string(i))).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600));
        ASSERT_GE(fds.back(), 0);
    }
    hw.SampleHandles();
    const unsigned long after = std::stoul(hw.GetHandlesStatisticsText().substr(prefix.size()));
    for (int fd : fds)
        ::close(fd);
    EXPECT_EQ(after, before + 3);
}

TEST(MetricsProcSelf, StatmParserOnMalformedTexts)
{
    struct Case
    {
        std::string text;
        bool ok;
        std::uint64_t size, resident, shared;
    };
    // Accepted lines have at least three plain decimal numbers separated by single spaces, with at
    // most one newline at the end. Resident may exceed size, as in "1 2 1", but shared may not
    // exceed resident. The largest 64-bit value passes and one more is refused.
    const Case cases[] = {
        {"50000 12800 2560 100 0 9000 0\n", true, 50000, 12800, 2560},
        {"1 2 1", true, 1, 2, 1},
        {"0 0 0\n", true, 0, 0, 0},
        {"18446744073709551615 5 5", true, 18446744073709551615ULL, 5, 5},
        {"", false, 0, 0, 0},
        {"\n", false, 0, 0, 0},
        {"1 2", false, 0, 0, 0},
        {"1 2 3", false, 0, 0, 0}, // more shared than resident
        {"1  2 1", false, 0, 0, 0},
        {" 1 2 1", false, 0, 0, 0},
        {"1 2 1 ", false, 0, 0, 0},
        {"1 2 1\n\n", false, 0, 0, 0},
        {"1 -2 1", false, 0, 0, 0},
        {"1 +2 1", false, 0, 0, 0},
        {"1 2x 1", false, 0, 0, 0},
        {"1\t2\t1", false, 0, 0, 0},
        {"18446744073709551616 2 1", false, 0, 0, 0},
        {std::string("1 2\0 1", 6), false, 0, 0, 0},
        {"\xff\xfe\x00\x01", false, 0, 0, 0},
        {std::string(100000, '9'), false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        const std::optional<procself::StatmPages> pages = procself::ParseStatm(c.text);
        // Only the first 40 characters are printed on failure, because one case is 100000
        // characters long.
        ASSERT_EQ(pages.has_value(), c.ok) << c.text.substr(0, 40);
        if (pages)
        {
            EXPECT_EQ(pages->size, c.size);
            EXPECT_EQ(pages->resident, c.resident);
            EXPECT_EQ(pages->shared, c.shared);
        }
    }
}

TEST(MetricsProcSelf, ReadersOnMissingAndRealFiles)
{
    EXPECT_FALSE(procself::ReadSmallFile("/nonexistent/statm").has_value());
    EXPECT_FALSE(procself::CountOpenDescriptors("/nonexistent/fd").has_value());
    const auto statm = procself::ReadSmallFile("/proc/self/statm");
    ASSERT_TRUE(statm.has_value());
    EXPECT_TRUE(procself::ParseStatm(*statm).has_value()) << *statm;

    // A file longer than the limit is cut at the limit.
    testsupport::TempDir dir;
    // This is the one entry in the directory, so the count of 1 at the end shows that "." and ".."
    // are left out.
    const std::string path = (dir / "long").string();
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string text(100, 'x');
    ASSERT_EQ(::write(fd, text.data(), text.size()), 100);
    ::close(fd);
    EXPECT_EQ(procself::ReadSmallFile(path.c_str(), 10), std::string(10, 'x'));

    // A directory of ordinary files counts its entries.
    EXPECT_EQ(procself::CountOpenDescriptors(dir.Utf8().c_str()), 1u);
}

TEST(MetricsStatisticCollector, NodeNamesAndModifiedFlag)
{
    StatisticCollector collector;
    EXPECT_TRUE(collector.IsModified());
    // Cleared before each step so that a set flag can only come from the call that follows.
    collector.SetModified(false);
    EXPECT_FALSE(collector.SetNodeName(L""));
    EXPECT_FALSE(collector.IsModified());

    // The path is split at "/" and missing levels are created; the second argument is stored in
    // the node as its "name" member.
    EXPECT_TRUE(collector.SetNodeName(L"Core/CPU", std::wstring(L"Processor")));
    EXPECT_TRUE(collector.IsModified());
    collector.SetModified(false);
    EXPECT_TRUE(collector.SetNodeName(L"Core/CPU/min"));
    EXPECT_TRUE(collector.IsModified());
    collector.GetValues().ItemByPath(L"Core/CPU/min", L'/').Item(L"val").SetInt64(3);
    // "min" is printed ahead of "name" although it was added later, so the text does not follow
    // insertion order.
    EXPECT_EQ(collector.GetValues().ToString(), L"{\"Core\":{\"CPU\":{\"min\":{\"val\":3},\"name\":\"Processor\"}}}");

    // A path through a value that is not an object fails without marking.
    collector.SetModified(false);
    // "val" holds the number 3, so no child "x" can be placed beneath it.
    EXPECT_FALSE(collector.SetNodeName(L"Core/CPU/min/val/x", std::wstring(L"n")));
    EXPECT_FALSE(collector.IsModified());
}
} // namespace
