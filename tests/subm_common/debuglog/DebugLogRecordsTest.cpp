/*
 * Checks how a single record travels through the debug log: how its line is laid out, which levels
 * pass the filter, and what reaches the sniffers and the file. Most tests use a synchronous log,
 * so its file name and its records can be read straight after the call. Tests that look at the
 * file keep the log in an inner block, note the file name there, and read the file once the log
 * has been destroyed. The last test leaves synchronous mode unset and relies on the destructor to
 * empty the queue.
 */
#include "debuglog/DebugLogTestSupport.h"

#include "debuglog/CDebugLog.h"
#include "debuglog/DebugLogFactory.h"
#include "core/OsUtils.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <regex>

using namespace debuglogtest;

namespace
{
// 2024-03-15 09:05:07.042 local time (no daylight-saving change is near).
int64_t FixedLocalTicks()
{
    // mktime reads these fields as local time, so the expected text holds in whatever time zone
    // the test runs. tm_year counts from 1900 and tm_mon from 0, so 2 is March; tm_isdst of -1
    // lets the library decide on daylight saving.
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 15;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 7;
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    // With 10000000 ticks to a second, 42 * 10000 ticks are 42 ms, and the extra 1234 ticks are
    // 0.1234 ms, so the line must show .042.
    return int64_t(t) * kTicksPerSecond + 42 * 10000 + 1234; // sub-millisecond part is cut
}

std::string Hex8(uint32_t value, bool upper)
{
    char text[16];
    std::snprintf(text, sizeof(text), upper ? "%08X" : "%08x", value);
    return text;
}

TEST(DebugLogRecords, RecordLineFormat)
{
    struct Case
    {
        int64_t time;
        bool timeLogging;
        bool threadIdLogging;
        const wchar_t* expected;
    };
    const int64_t fixed = FixedLocalTicks();
    const Case cases[] = {
        {fixed, true, true, L"2024/03/15 09:05:07.042 @ 00001a2b @ hello\r\n"},
        {fixed, false, true, L"00001a2b @ hello\r\n"},
        {fixed, true, false, L"2024/03/15 09:05:07.042 @ hello\r\n"},
        {fixed, false, false, L"hello\r\n"},
        // A time below one second prints nothing, the separator stays.
        {9999999, true, true, L" @ 00001a2b @ hello\r\n"},
    };
    for (const Case& c : cases)
    {
        IDebugLog::LogItem item;
        item.time = c.time;
        // Shorter than eight hex digits, so the expected 00001a2b proves the zero padding.
        item.threadId = 0x1A2B;
        item.text = L"hello";
        EXPECT_EQ(CDebugLog::FormatRecordLine(item, c.timeLogging, c.threadIdLogging), c.expected)
            << c.timeLogging << c.threadIdLogging;
    }
    IDebugLog::LogItem wide;
    wide.time = fixed;
    // The largest id fills all eight digits, so nothing is padded or cut.
    wide.threadId = 0xFFFFFFFF;
    wide.text = L"x";
    EXPECT_EQ(CDebugLog::FormatRecordLine(wide, true, true), L"2024/03/15 09:05:07.042 @ ffffffff @ x\r\n");
}

TEST(DebugLogRecords, LineBreakAlignsUnderTextColumn)
{
    auto log = CreateDebugLog(MemoryParams(true), nullptr);
    IDebugLog::LogItem item;
    item.time = FixedLocalTicks();
    // The item has no text, so this line is only the columns and the closing CR LF; the 2 taken
    // off below is that CR LF.
    const std::wstring prefix = CDebugLog::FormatRecordLine(item, true, true);
    EXPECT_EQ(log->m_lineBreak, L"\r\n" + std::wstring(prefix.size() - 2, L' '));
    // 37 is 23 characters of date and time, 3 for the separator, 8 for the thread id and 3 for the
    // second separator.
    EXPECT_EQ(log->m_lineBreak.size(), 2u + 37u);
}

TEST(DebugLogRecords, LevelFilterAndUnlevelledRecords)
{
    auto log = CreateDebugLog(MemoryParams(true), nullptr);
    CollectingSniffer sniffer;
    log->AddSniffer(&sniffer);
    ASSERT_EQ(log->GetLoggingLevel(), 2);

    // At level 2 a record passes when its level is 2 or lower, so each level 3 record here is
    // dropped, whichever string type carries it.
    log->Log(std::wstring(L"level2"), 2);
    log->Log(std::wstring(L"level3"), 3);
    log->Log(std::wstring_view(L"view1"), 1);
    log->Log(std::wstring_view(L"view3"), 3);
    // Narrow text is taken as UTF-8: the two bytes C3 A9 arrive at the sniffer as the one
    // character U+00E9.
    log->Log(std::string_view("utf8 \xC3\xA9"), 0);
    log->Log(std::string_view("utf8 3"), 3);
    log->Log(std::wstring(L"unlevelled"));
    log->Log(std::wstring_view(L"unlevelled view"));
    log->Log(std::string_view("unlevelled utf8"));
    log->Log(L"A", L"B", L"C");
    // The setter returns the level it replaces, which is why 2 and then 3 are expected from the
    // two calls.
    EXPECT_EQ(log->SetLoggingLevel(3), 2);
    log->Log(std::wstring(L"level3 now"), 3);
    // A limit of -1 lies below level 0, so that is dropped too, while records logged without a
    // level still pass.
    EXPECT_EQ(log->SetLoggingLevel(-1), 3);
    log->Log(std::wstring(L"level0 dropped"), 0);
    log->Log(std::wstring(L"still unlevelled"));

    const std::vector<std::wstring> expected = {L"level2",          L"view1",
                                                L"utf8 \u00e9",     L"unlevelled",
                                                L"unlevelled view", L"unlevelled utf8",
                                                L"ID=A SUB_ID=B MSG=C", L"level3 now",
                                                L"still unlevelled"};
    EXPECT_EQ(sniffer.Texts(), expected);
    const auto items = sniffer.Items();
    EXPECT_EQ(items[0].level, 2);
    // Index 3 is the first record logged without a level; it is stored as -1, and the filter must
    // not compare that as an ordinary level.
    EXPECT_EQ(items[3].level, -1);
    EXPECT_EQ(items[0].threadId, os::GetCurrentThreadId());
}

TEST(DebugLogRecords, LogDirectWritesNothingAnywhere)
{
    testsupport::TempDir dir;
    DebugLogParams params;
    params.logFolder = dir.Wide();
    params.debugLogName = L"direct";
    params.synchronousMode = true;
    CollectingSniffer sniffer;
    LineCollector lines;
    std::wstring file;
    {
        auto log = CreateDebugLog(params, nullptr);
        log->AddSniffer(&sniffer);
        log->SetLineSniffer(&lines);
        file = log->GetCurrentLogFileName();
        log->LogDirect(std::string("MARK1"));
        log->LogDirect("MARK2");
        log->LogDirect(u8"MARK3");
        log->LogDirect(std::wstring(L"MARK4"));
        log->LogDirect(L"MARK5", 5);
        log->LogDirect(L"MARK6");
        // Detached before the log ends, so nothing written during destruction can reach the
        // collector, which has to stay empty.
        log->SetLineSniffer(nullptr);
    }
    EXPECT_EQ(sniffer.Count(), 0u);
    EXPECT_TRUE(lines.Lines().empty());
    const std::string content = ReadFile(file);
    // ReadFile gives an empty string for a file it can't open, so without this check the search
    // for MARK would pass on a missing file.
    ASSERT_FALSE(content.empty());
    EXPECT_EQ(content.find("MARK"), std::string::npos);
}

TEST(DebugLogRecords, WriteDirectAndRecordLinesInTheFile)
{
    testsupport::TempDir dir;
    // The two kinds of line differ in the case of the thread id: lower case for logged records,
    // upper case for WriteDirect.
    const std::string tidLower = Hex8(os::GetCurrentThreadId(), false);
    const std::string tidUpper = Hex8(os::GetCurrentThreadId(), true);
    struct Case
    {
        bool timeLogging;
        bool threadIdLogging;
        std::string directPattern;
        std::string recordPattern;
    };
    // These lines carry the real clock, so only the shape of the time can be matched.
    const std::string time = R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\.\d{3} @ )";
    const Case cases[] = {
        {true, true, time + tidUpper + " @ direct text", time + tidLower + " @ record text"},
        {false, true, tidUpper + " @ direct text", tidLower + " @ record text"},
        {true, false, time + "direct text", time + "record text"},
        {false, false, "direct text", "record text"},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        DebugLogParams params;
        params.logFolder = dir.Wide();
        // A name of its own gives each case a separate file in the shared folder, cols0 to cols3.
        params.debugLogName = L"cols" + std::to_wstring(index++);
        params.synchronousMode = true;
        params.timeLogging = c.timeLogging;
        params.threadIdLogging = c.threadIdLogging;
        std::wstring file;
        {
            auto log = CreateDebugLog(params, nullptr);
            file = log->GetCurrentLogFileName();
            log->WriteDirect("direct text");
            const char bytes[] = "direct text and more";
            // The length 11 covers just "direct text"; the rest of the buffer must not be written,
            // or the whole-line match below fails.
            log->WriteDirect(bytes, 11);
            log->WriteDirect(nullptr);
            log->Log(std::wstring(L"record text"));
        }
        const auto lines = SplitCrLf(ReadFile(file));
        std::vector<std::string> written;
        for (const auto& line : lines)
        {
            // Leaves out the log's own heading and closing lines.
            if (line.find("direct text") != std::string::npos || line.find("record text") != std::string::npos)
                written.push_back(line);
        }
        ASSERT_EQ(written.size(), 3u) << index;
        EXPECT_TRUE(std::regex_match(written[0], std::regex(c.directPattern))) << written[0];
        EXPECT_TRUE(std::regex_match(written[1], std::regex(c.directPattern))) << written[1];
        EXPECT_TRUE(std::regex_match(written[2], std::regex(c.recordPattern))) << written[2];
        // Every line of the file ends in CR LF.
        const std::string content = ReadFile(file);
        EXPECT_EQ(content.substr(content.size() - 2), "\r\n");
    }
}

TEST(DebugLogRecords, DestructorWritesQueuedRecords)
{
    testsupport::TempDir dir;
    DebugLogParams params;
    params.logFolder = dir.Wide();
    params.debugLogName = L"flush";
    // All 2000 records are expected in the file, so no limit per minute may cut in.
    params.entriesPerMinute = 0;
    std::wstring file;
    constexpr int kCount = 2000;
    {
        auto log = CreateDebugLog(params, nullptr);
        for (int i = 0; i < kCount; ++i)
            log->Log(L"record " + std::to_wstring(i));
        // The name stays empty until the log has opened its file, and it can't be asked for once
        // the log is gone.
        ASSERT_TRUE(testsupport::WaitFor([&] { return !log->GetCurrentLogFileName().empty(); }));
        file = log->GetCurrentLogFileName();
    }
    const auto lines = SplitCrLf(ReadFile(file));
    int next = 0;
    for (const auto& line : lines)
    {
        // The marker is 9 characters long, so the text from at + 9 on is the record's number.
        // Comparing it with the running count catches lost, repeated and reordered records.
        const size_t at = line.find("@ record ");
        if (at != std::string::npos)
        {
            EXPECT_EQ(line.substr(at + 9), std::to_string(next));
            ++next;
        }
    }
    EXPECT_EQ(next, kCount);
    EXPECT_NE(lines.back().find("<<< END LOG >>>"), std::string::npos);
}
} // namespace
