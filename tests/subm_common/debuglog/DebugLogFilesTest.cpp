#include "debuglog/DebugLogTestSupport.h"

#include "debuglog/DebugLogConfig.h"
#include "debuglog/DebugLogFactory.h"
#include "debuglog/DebugLogPruner.h"
#include "core/StringConvert.h"
#include "core/UnpackedValue.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <regex>

using namespace debuglogtest;

namespace
{
const std::string kBannerHeads[] = {
    "------------------------<<< BUILD VER >>>------------------------",
    "", // build identification
    "-----------------------<<< COMMIT HASH >>>-----------------------",
    "", // revision
    "----------------------<<< LOG PARAMETERS >>>---------------------",
};

DebugLogParams FileParams(const testsupport::TempDir& dir, const wchar_t* name)
{
    DebugLogParams params;
    params.logFolder = dir.Wide();
    params.debugLogName = name;
    params.synchronousMode = true;
    params.totalBytesLimit = 0;
    params.maxDaysKeepAlive = 0;
    params.entriesPerMinute = 0;
    return params;
}

// The text of a direct or record line after its time and thread-id columns.
std::string TextOf(const std::string& line)
{
    const size_t at = line.find(" @ ", line.find(" @ ") + 1);
    return at == std::string::npos ? line : line.substr(at + 3);
}

TEST(DebugLogSegments, BannerBeginTextCallbacksAndEndText)
{
    testsupport::TempDir dir;
    DebugLogParams params = FileParams(dir, L"banner");
    params.loggingLevel = -1;
    params.segmentSize = 4096;
    params.totalBytesLimit = 31457280;
    params.maxDaysKeepAlive = 30;
    params.entriesPerMinute = 10000;
    int segmentCalls = 0;
    int laterCalls = 0;
    params.segmentCallback = [&] { ++segmentCalls; };
    params.beginText = [] { return std::wstring(L"begin text"); };
    params.endText = [] { return std::wstring(L"end text"); };
    std::wstring file;
    {
        auto log = CreateDebugLog(params, dir.Wide().c_str());
        log->AddSegmentCallback([&] { ++laterCalls; });
        file = log->GetCurrentLogFileName();
        log->Log(std::wstring(L"one record"));
    }
    EXPECT_EQ(segmentCalls, 1);
    EXPECT_EQ(laterCalls, 0); // added after the only segment was opened
    const auto lines = SplitCrLf(ReadFile(file));
    ASSERT_EQ(lines.size(), 18u);
    std::vector<std::string> texts;
    for (const auto& line : lines)
        texts.push_back(TextOf(line));
    for (size_t i = 0; i < 5; ++i)
    {
        if (!kBannerHeads[i].empty())
        {
            EXPECT_EQ(texts[i], kBannerHeads[i]);
        }
    }
    EXPECT_TRUE(std::regex_match(texts[1], std::regex(R"(\S+ v\d+\.\d+\.\d+ .+ linux\S*)"))) << texts[1];
    EXPECT_TRUE(std::regex_match(texts[3], std::regex("[0-9a-f]{40}"))) << texts[3];
    const std::vector<std::string> rest(texts.begin() + 5, texts.end());
    const std::vector<std::string> expected = {
        "App Folder Path : " + dir.Utf8(),
        "Log Folder Path : " + dir.Utf8(),
        "Debug Log Name  : banner",
        "Logger severity level      : 4294967295",
        "Max days to keep files     : 30",
        "Max total bytes in files   : 31457280",
        "Max bytes per log file     : 4096",
        "Max log records per minute : 10000",
        "------------------------<<< BEGIN LOG >>>------------------------",
        "begin text",
        "one record",
        "end text",
        "-------------------------<<< END LOG >>>-------------------------",
    };
    EXPECT_EQ(rest, expected);
}

TEST(DebugLogSegments, SizeRotationEndsEachSegmentWithTheLineThatPassesTheLimit)
{
    testsupport::TempDir dir;
    DebugLogParams params = FileParams(dir, L"rot");
    params.segmentSize = 3000;
    constexpr int kRecords = 40;
    const std::string filler(150, 'x');
    {
        auto log = CreateDebugLog(params, nullptr);
        for (int i = 0; i < kRecords; ++i)
            log->Log(std::string_view("rec " + std::to_string(i) + " " + filler));
    }
    const auto files = FilesIn(dir.Path());
    ASSERT_GT(files.size(), 3u);
    int next = 0;
    const std::regex namePattern(R"(rot-\d{4}-\d\d-\d\d \d\d_\d\d_\d\d\.\d{3}\.log)");
    for (const auto& file : files)
    {
        EXPECT_TRUE(std::regex_match(file.filename().string(), namePattern)) << file;
        const std::string content = ReadFile(file);
        const auto lines = SplitCrLf(content);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(TextOf(lines.front()), kBannerHeads[0]) << file;
        EXPECT_EQ(TextOf(lines.back()), "-------------------------<<< END LOG >>>-------------------------");
        // Bytes up to the last record line: past the limit only with it.
        size_t upToLast = 0;
        size_t beforeLast = 0;
        size_t offset = 0;
        for (const auto& line : lines)
        {
            offset += line.size() + 2;
            if (TextOf(line).rfind("rec ", 0) == 0)
            {
                EXPECT_EQ(TextOf(line), "rec " + std::to_string(next) + " " + filler);
                ++next;
                beforeLast = upToLast;
                upToLast = offset;
            }
        }
        if (&file != &files.back())
        {
            EXPECT_GT(upToLast, 3000u) << file;
            EXPECT_LE(beforeLast, 3000u) << file;
        }
    }
    EXPECT_EQ(next, kRecords); // nothing lost, nothing twice, in order
}

TEST(DebugLogSegments, RequestedSegmentsAsynchronous)
{
    testsupport::TempDir dir;
    DebugLogParams params = FileParams(dir, L"req");
    params.synchronousMode = false;
    int callbacks = 0;
    std::atomic<int> segmentsOpened{0};
    params.segmentCallback = [&] { ++segmentsOpened; };
    {
        auto log = CreateDebugLog(params, nullptr);
        ASSERT_TRUE(testsupport::WaitFor([&] { return segmentsOpened.load() == 1; }));
        log->Log(std::wstring(L"in first"));
        const std::wstring first = log->RequestNewSegment();
        EXPECT_FALSE(first.empty());
        ASSERT_TRUE(testsupport::WaitFor([&] { return segmentsOpened.load() == 2; }));
        ASSERT_TRUE(testsupport::WaitFor([&] {
            const std::wstring now = log->GetCurrentLogFileName();
            return !now.empty() && now != first;
        }));
        log->Log(std::wstring(L"in second"));
        callbacks = segmentsOpened.load();
    }
    EXPECT_EQ(callbacks, 2);
    const auto files = FilesIn(dir.Path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(ReadFile(files[0]).find("in first"), std::string::npos);
    EXPECT_NE(ReadFile(files[1]).find("in second"), std::string::npos);
    EXPECT_EQ(ReadFile(files[1]).find("in first"), std::string::npos);
}

TEST(DebugLogSegments, UnwritableFolderStillReachesSniffers)
{
    testsupport::TempDir dir;
    WriteFile(dir / "plainfile", "x");
    for (bool synchronous : {true, false})
    {
        DebugLogParams params = FileParams(dir, L"nowhere");
        params.logFolder = (dir / "plainfile" / "sub").wstring();
        params.synchronousMode = synchronous;
        CollectingSniffer sniffer;
        auto log = CreateDebugLog(params, nullptr);
        log->AddSniffer(&sniffer);
        log->Log(std::wstring(L"still delivered"));
        log->WriteDirect("goes nowhere");
        log->RequestNewSegment();
        log->Log(std::wstring(L"after request"));
        ASSERT_TRUE(testsupport::WaitFor([&] { return sniffer.Count() == 2; })) << synchronous;
        log.reset();
        EXPECT_EQ(sniffer.Texts(), (std::vector<std::wstring>{L"still delivered", L"after request"}));
    }
    EXPECT_EQ(FilesIn(dir.Path()).size(), 1u);
}

// ---- pruning ----

std::wstring SegmentName(const std::wstring& logName, uint32_t daysSince1970, int serial)
{
    UnpackedValue date;
    date.SetFromMilliseconds(uint64_t(daysSince1970) * 86400000ULL + uint64_t(serial) * 1000);
    wchar_t stamp[32] = {};
    date.FormatDateTime(stamp, L'-', L'_', L' ');
    return logName + L"-" + stamp + L".log";
}

uint32_t Today()
{
    UnpackedValue now;
    now.SetLocalNow();
    return now.GetDateAsInteger();
}

// A file of `size` bytes whose modification time is `mtimeDaysAgo` days back.
void MakeFile(const std::filesystem::path& path, size_t size, int mtimeDaysAgo)
{
    WriteFile(path, std::string(size, 'z'));
    timespec times[2];
    times[0].tv_sec = ::time(nullptr) - int64_t(mtimeDaysAgo) * 86400;
    times[0].tv_nsec = 0;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class DebugLogPruning : public ::testing::Test
{
protected:
    cmn::DebugLogConfig MakeConfig(uint64_t totalBytesLimit, uint32_t days, bool filter = true) const
    {
        cmn::DebugLogConfig config;
        config.logFolder = m_dir.Wide();
        config.debugLogName = L"pr";
        config.totalBytesLimit = totalBytesLimit;
        config.maxDaysKeepAlive = days;
        config.useFilesFilter = filter;
        return config;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& file : FilesIn(m_dir.Path()))
            names.push_back(file.filename().string());
        return names;
    }
    std::string Name(uint32_t day, int serial) const { return WideToUtf8(SegmentName(L"pr", day, serial)); }

    testsupport::TempDir m_dir;
    std::atomic<bool> m_stopping{false};
};

TEST_F(DebugLogPruning, SizePassDeletesOldestFirstAndKeepsTheNewest)
{
    struct Case
    {
        uint64_t limit;
        size_t kept;
    };
    for (const Case& c : {Case{3000, 3}, Case{500, 1}, Case{4000, 4}})
    {
        const uint32_t today = Today();
        std::vector<std::string> all;
        for (int i = 0; i < 4; ++i)
        {
            all.push_back(Name(today, i));
            MakeFile(m_dir / all.back(), 1000, 0);
        }
        MakeFile(m_dir / "other.txt", 5000, 0); // not a segment of this log
        cmn::DebugLogConfig config = MakeConfig(c.limit, 0);
        cmn::DebugLogPruner pruner(config, m_stopping);
        pruner.RunPass();
        std::vector<std::string> expected = {"other.txt"};
        expected.insert(expected.end(), all.end() - c.kept, all.end());
        EXPECT_EQ(Names(), expected) << c.limit;
        for (const auto& file : FilesIn(m_dir.Path()))
            std::filesystem::remove(file);
    }
}

TEST_F(DebugLogPruning, AgePassGoesByTheDateInTheName)
{
    const uint32_t today = Today();
    // Old modification times everywhere: only the names' dates count.
    MakeFile(m_dir / Name(today - 40, 0), 10, 50);
    MakeFile(m_dir / Name(today - 31, 0), 10, 50);
    MakeFile(m_dir / Name(today - 30, 0), 10, 50);
    MakeFile(m_dir / Name(today, 0), 10, 50);
    cmn::DebugLogConfig config = MakeConfig(0, 30);
    cmn::DebugLogPruner pruner(config, m_stopping);
    pruner.RunPass();
    EXPECT_EQ(Names(), (std::vector<std::string>{Name(today - 30, 0), Name(today, 0)}));
}

TEST_F(DebugLogPruning, AgePassEndsAtANameWithoutDate)
{
    const uint32_t today = Today();
    // Without the files filter every file is listed; "a-undated.log" sorts
    // first and ends the pass.
    MakeFile(m_dir / "a-undated.log", 10, 400);
    MakeFile(m_dir / Name(today - 100, 0), 10, 400);
    MakeFile(m_dir / Name(today, 0), 10, 0);
    cmn::DebugLogConfig config = MakeConfig(0, 30, false);
    cmn::DebugLogPruner pruner(config, m_stopping);
    pruner.RunPass();
    EXPECT_EQ(Names().size(), 3u);

    // With the filter the undated file is not listed, and the old one goes.
    cmn::DebugLogConfig filtered = MakeConfig(0, 30, true);
    cmn::DebugLogPruner filteredPruner(filtered, m_stopping);
    filteredPruner.RunPass();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a-undated.log", Name(today, 0)}));
}

TEST_F(DebugLogPruning, PatternEscapesTheName)
{
    EXPECT_EQ(cmn::DebugLogPruner::SegmentPattern(L"a.b+c"),
              L"^a\\.b\\+c(-[0-9]+)+ ([0-9]{2}_)+[0-9]{2}\\.[0-9]{3}\\.log$");
    const uint32_t today = Today();
    MakeFile(m_dir / WideToUtf8(SegmentName(L"a.b", today - 90, 0)), 10, 0);
    MakeFile(m_dir / WideToUtf8(SegmentName(L"aXb", today - 90, 0)), 10, 0);
    MakeFile(m_dir / WideToUtf8(SegmentName(L"a.b", today, 0)), 10, 0);
    cmn::DebugLogConfig config = MakeConfig(0, 30);
    config.debugLogName = L"a.b";
    cmn::DebugLogPruner pruner(config, m_stopping);
    pruner.RunPass();
    EXPECT_EQ(Names(), (std::vector<std::string>{WideToUtf8(SegmentName(L"a.b", today, 0)),
                                                 WideToUtf8(SegmentName(L"aXb", today - 90, 0))}));
}

TEST_F(DebugLogPruning, LogStartPrunesOldSegmentsInTheBackground)
{
    const uint32_t today = Today();
    MakeFile(m_dir / Name(today - 60, 0), 10, 60);
    MakeFile(m_dir / Name(today - 45, 0), 10, 45);
    DebugLogParams params;
    params.logFolder = m_dir.Wide();
    params.debugLogName = L"pr";
    auto log = CreateDebugLog(params, nullptr);
    ASSERT_TRUE(testsupport::WaitFor([&] { return Names().size() == 1; }));
    EXPECT_EQ(m_dir.Wide() + L"/" + Utf8ToWide(Names()[0]), log->GetCurrentLogFileName());
}

TEST_F(DebugLogPruning, DestroyingTheLogStopsARunningPass)
{
    const uint32_t today = Today();
    constexpr int kOld = 30;
    for (int i = 0; i < kOld; ++i)
        MakeFile(m_dir / Name(today - 100, i), 10, 100);
    DebugLogParams params;
    params.logFolder = m_dir.Wide();
    params.debugLogName = L"pr";
    {
        auto log = CreateDebugLog(params, nullptr);
        // The pass has started once the first old file is gone.
        ASSERT_TRUE(testsupport::WaitFor([&] { return Names().size() <= size_t(kOld); }));
    }
    // Deletions are paced, so a pass over 30 files is far from done: the
    // destructor stopped it between two deletions and waited for it.
    const size_t left = Names().size();
    EXPECT_GT(left, size_t(kOld / 2));
    // Nothing deletes anything any more.
    const std::vector<std::string> before = Names();
    cmn::DebugLogConfig idle = MakeConfig(0, 0);
    cmn::DebugLogPruner check(idle, m_stopping);
    check.RunPass();
    EXPECT_EQ(Names(), before);
}
} // namespace
