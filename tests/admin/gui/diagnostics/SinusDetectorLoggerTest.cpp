// The sine detector's run logs: file names and line texts, when a run's file
// opens and closes, what is dropped, abonent ids that must not leave the log
// folder, and the order of the entries on the logger's worker.

#include "diagnostics/SinusDetectorLogger.h"

#include "core/Environment.h"
#include "events/BackgroundWorker.h"
#include "rest_api/SinusDetectorAbonentState.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace OrvAdmin
{
// Fixes the logger's local clock and waits for its worker.
class SinusDetectorLoggerTestAccess
{
public:
    // Takes milliseconds since 1970 that already stand for local time; the log shows them without
    // any shift, so the expected texts do not depend on the time zone of the machine.
    static void SetLocalNow(SinusDetectorLogger& logger, std::int64_t now_ms)
    {
        logger.m_localClock = [now_ms] { return now_ms; };
    }
    // Returns once every job queued so far, and every job those queued, has
    // run.
    static void WaitForJobs(SinusDetectorLogger& logger)
    {
        // A logger that holds no worker has no jobs to wait for, and the call returns at once.
        if (logger.m_worker)
            logger.m_worker->Wait(&logger);
    }
};
} // namespace OrvAdmin

namespace
{
using OrvAdmin::SinusDetectorLogger;
using OrvAdmin::SinusDetectorLoggerTestAccess;
using SdlRow = OrvAdmin::Ui::SinusDetectorAbonentState;
using SdlCheckState = OrvAdmin::Ui::Diagnostic::ESinusDetectorCheckState;

// 2023-11-14 22:13:20.123 and 22:15:00.250.
constexpr std::int64_t kSdlRunStart = 1'700'000'000'123;
// 100.127 seconds after the run's start, so that a line tells which of the two times it was
// stamped with.
constexpr std::int64_t kSdlChanged = 1'700'000'100'250;
// The local clock of the tests: 2025-03-01 11:15:30.250.
constexpr std::int64_t kSdlNow = 1'740'827'730'250;
constexpr std::int64_t kSdlDayMs = 86'400'000;

// The start time picks the file, and the state decides the time in the line: state 1 is stamped
// with the start, 22:13:20.123, and the others with the state change, 22:15:00.250. The defaults
// give a line with counter 3 and no duration.
RestApi::SinusDetectorAbonentState SdlRecord(std::wstring abonent_id, std::int32_t state, std::int32_t counter = 3,
                                             std::int64_t problem_samples = 0, std::int64_t start = kSdlRunStart)
{
    RestApi::SinusDetectorAbonentState record;
    record.AbonentId = std::move(abonent_id);
    record.State.StartTimeTotalMs = start;
    record.State.StateChangedTimeTotalMs = kSdlChanged;
    record.State.State = state;
    record.State.DirtySinusCounter = counter;
    record.State.LastProblemSamples = problem_samples;
    return record;
}

// A row has no time of a state change; its statistic line is stamped with the logger's local clock
// instead.
SdlRow SdlTableRow(const char* abonent_id, SdlCheckState state, std::int64_t start, std::int32_t errors)
{
    SdlRow row;
    row.abonentId = QString::fromUtf8(abonent_id);
    row.startTimeTotalMs = start;
    row.state = state;
    row.dirtySinusCounter = errors;
    return row;
}

// Splits at line feeds and drops them, so a last line cut off before its line feed looks like a
// whole one here. Where that matters, the end of the text has to be checked separately.
std::vector<std::string> SdlLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The tests work on a real folder on disk. Two of them running at once on the same base folder
// would delete each other's files.
class SinusDetectorLoggerTest : public ::testing::Test
{
protected:
    // The logger appends to a file that already exists, so files left by an aborted run would add
    // their lines to the expected texts. A missing folder is no error for remove_all.
    void SetUp() override { std::filesystem::remove_all(Folder()); }
    void TearDown() override { std::filesystem::remove_all(Folder()); }

    static std::filesystem::path BaseFolder()
    {
        EnvironmentRef environment;
        return std::filesystem::path(GetEnvironment()->GetBaseFolder());
    }
    static std::filesystem::path Folder() { return BaseFolder() / "sinus_detector_logs"; }

    // Every file of the log folder by name (UTF-8), with its bytes.
    static std::map<std::string, std::string> Files()
    {
        std::map<std::string, std::string> files;
        // With the error code a missing folder gives an empty listing instead of an exception, so
        // an empty result means either no files or no folder.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
        {
            // Binary, so that the line ends are compared as they were written, without any
            // translation by the platform.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream content;
            content << in.rdbuf();
            files[entry.path().filename().string()] = content.str();
        }
        return files;
    }

    // The names in the base folder, to see that nothing was written beside
    // the log folder.
    static std::vector<std::string> BaseFolderNames()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(BaseFolder()))
            names.push_back(entry.path().filename().string());
        // The directory order is unspecified, and two of these lists are compared with each other.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The clock is set before Start, so no entry can be stamped with the real time. The caller
    // owns the logger and can destroy it before clearing the folder.
    std::unique_ptr<SinusDetectorLogger> StartedLogger()
    {
        auto logger = std::make_unique<SinusDetectorLogger>();
        SinusDetectorLoggerTestAccess::SetLocalNow(*logger, kSdlNow);
        logger->Start();
        return logger;
    }
};

TEST_F(SinusDetectorLoggerTest, FileNamesAndLineTexts)
{
    using Log = std::function<void(SinusDetectorLogger&)>;
    // Captures by value, because the returned function is called long after the arguments of this
    // lambda are gone.
    const auto record = [](std::int32_t state, std::int32_t counter = 3, std::int64_t samples = 0) -> Log
    { return [=](SinusDetectorLogger& logger) { logger.LogRecord(SdlRecord(L"12", state, counter, samples)); }; };
    const auto statistic = [](SdlCheckState state, std::int64_t start, std::int32_t errors) -> Log
    { return [=](SinusDetectorLogger& logger) { logger.LogStatistic(SdlTableRow("12", state, start, errors)); }; };
    // The run's start down to the second, without the .123, followed by the abonent id.
    const std::string run = "2023-11-14_22_13_20_12.txt";
    // The duration counts 48000 samples to the second: 96000 give "2" and 100000 give "2.08333",
    // six significant digits; with 0 samples that part is left out. The counter is padded to six
    // places but never cut, so 12345678 widens its column.
    const struct
    {
        const char* what;
        Log log;
        // For a statistic the name comes from the row's start, not from the clock: 93784900 ms
        // before 11:15:30.250 on 1 March is 09:12:25 on 28 February.
        std::string file;
        // Running time as days.hours:minutes:seconds, with the fraction dropped: 93784900 ms are 1
        // day, 2 hours, 3 minutes and 4.9 seconds, hence 01.02:03:04. Two digits are the least for
        // the days, so 123 stays whole. An Inactive row shows zero although it started a day ago,
        // and a start after the clock gives zero and no negative time.
        std::string text;
    } cases[] = {
        {"Starting, at the run's start", record(1, 0), run,
         "2023/11/14 22:13:20.123 | Start  |      0 | Sinus detector module log opened\n"},
        {"Dirty", record(3), run, "2023/11/14 22:15:00.250 | Dirty  |      3 | State changed\n"},
        {"Terminating: no message", record(2), run, "2023/11/14 22:15:00.250 | Termg  |      3 | \n"},
        {"NotConnected", record(5), run, "2023/11/14 22:15:00.250 | Discon |      3 | Device Net disconnected\n"},
        {"Inactive", record(0), run, "2023/11/14 22:15:00.250 | Inact  |      3 | Sinus detector module ended\n"},
        {"unknown state", record(6), run, "2023/11/14 22:15:00.250 | Undef |      3 | \n"},
        {"negative state", record(-1), run, "2023/11/14 22:15:00.250 | Undef |      3 | \n"},
        {"counter wider than its field", record(3, 12345678), run,
         "2023/11/14 22:15:00.250 | Dirty  | 12345678 | State changed\n"},
        {"Pure without problem samples", record(4, 3, 0), run,
         "2023/11/14 22:15:00.250 | Sinus  |      3 | State changed\n"},
        {"Pure with whole seconds", record(4, 3, 96000), run,
         "2023/11/14 22:15:00.250 | Sinus  |      3 | State changed | duration = 96000 samples (2 seconds)\n"},
        {"Pure with six digits", record(4, 3, 100000), run,
         "2023/11/14 22:15:00.250 | Sinus  |      3 | State changed | duration = 100000 samples (2.08333 seconds)\n"},
        {"statistic of a running row", statistic(SdlCheckState::Dirty, kSdlNow - 93'784'900, 3),
         "2025-02-28_09_12_25_12.txt", "2025/03/01 11:15:30.250 | Statistic | Dirty  |      3 | 01.02:03:04\n"},
        {"statistic of a row running 123 days", statistic(SdlCheckState::Pure, kSdlNow - 123 * kSdlDayMs, 0),
         "2024-10-29_11_15_30_12.txt", "2025/03/01 11:15:30.250 | Statistic | Sinus  |      0 | 123.00:00:00\n"},
        {"statistic of an ended row", statistic(SdlCheckState::Inactive, kSdlNow - kSdlDayMs, 7),
         "2025-02-28_11_15_30_12.txt", "2025/03/01 11:15:30.250 | Statistic | Inact  |      7 | 00.00:00:00\n"},
        {"statistic of a row started after the local clock", statistic(SdlCheckState::NotConnected, kSdlNow + 5000, 1),
         "2025-03-01_11_15_35_12.txt", "2025/03/01 11:15:30.250 | Statistic | Discon |      1 | 00.00:00:00\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto logger = StartedLogger();
        c.log(*logger);
        SinusDetectorLoggerTestAccess::WaitForJobs(*logger);
        // The logger has not been stopped yet, so a line must be readable in the file as soon as
        // its job has run.
        EXPECT_EQ(Files(), (std::map<std::string, std::string>{{c.file, c.text}}));
        // The logger goes first, so that it holds no open file when the folder is deleted.
        logger.reset();
        std::filesystem::remove_all(Folder());
    }
}

TEST_F(SinusDetectorLoggerTest, InactiveRecordClosesTheRunsFileAndTheNextRunOpensANewOne)
{
    // Exactly one day later, so the two file names differ in the date alone.
    constexpr std::int64_t kNextRun = kSdlRunStart + kSdlDayMs;
    auto logger = StartedLogger();
    logger->LogRecord(SdlRecord(L"12", 1, 0));
    logger->LogRecord(SdlRecord(L"12", 3, 1));
    // The Inactive line itself still goes into the file; only then is the file closed.
    logger->LogRecord(SdlRecord(L"12", 0, 1));
    // The file is closed: a closing text has no file to go to.
    logger->CloseFile(L"12", L" | Log file closed manual");
    logger->LogRecord(SdlRecord(L"12", 1, 0, 0, kNextRun));
    SinusDetectorLoggerTestAccess::WaitForJobs(*logger);

    const auto files = Files();
    // Two files exactly: the closing text after the Inactive record must neither reopen the first
    // nor create another.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files.at("2023-11-14_22_13_20_12.txt"),
              "2023/11/14 22:13:20.123 | Start  |      0 | Sinus detector module log opened\n"
              "2023/11/14 22:15:00.250 | Dirty  |      1 | State changed\n"
              "2023/11/14 22:15:00.250 | Inact  |      1 | Sinus detector module ended\n");
    EXPECT_EQ(files.at("2023-11-15_22_13_20_12.txt"),
              "2023/11/15 22:13:20.123 | Start  |      0 | Sinus detector module log opened\n");
}

// A closing line is the local clock followed by the given text and a line feed, so the text brings
// its own " | ". The file is found again by the run's start and the abonent id, which is why a
// record after a close continues the old file.
TEST_F(SinusDetectorLoggerTest, ClosingLineEndsItsLineAndTheSameRunAppendsAcrossClosesAndLoggers)
{
    const std::string dirty = "2023/11/14 22:15:00.250 | Dirty  |      3 | State changed\n";
    {
        auto logger = StartedLogger();
        logger->LogRecord(SdlRecord(L"12", 3));
        logger->CloseFile(L"12", L" | Log file closed manual");
        logger->LogRecord(SdlRecord(L"12", 3));
        // The wide text must arrive in the file as UTF-8.
        logger->CloseFile(L"12", L" | Журнал закрыт");
        logger->LogRecord(SdlRecord(L"12", 3));
        // Closes without a text.
        logger->CloseFile(L"12", L"");
        logger->LogRecord(SdlRecord(L"12", 3));
        // Stop may leave queued entries unwritten, so the expected text is certain only if the
        // jobs have run before it.
        SinusDetectorLoggerTestAccess::WaitForJobs(*logger);
        // Stop writes no closing text either.
        logger->Stop();
    }
    // This logger knows nothing of the first one's file; it must append to what it finds on disk
    // and not overwrite it.
    auto next = StartedLogger();
    next->LogRecord(SdlRecord(L"12", 3));
    SinusDetectorLoggerTestAccess::WaitForJobs(*next);

    EXPECT_EQ(Files(), (std::map<std::string, std::string>{
                           {"2023-11-14_22_13_20_12.txt", dirty + "2025/03/01 11:15:30.250 | Log file closed manual\n" +
                                                              dirty + "2025/03/01 11:15:30.250 | Журнал закрыт\n" +
                                                              dirty + dirty + dirty}}));
}

TEST_F(SinusDetectorLoggerTest, EntriesThatWriteNothing)
{
    // Taken after SetUp has removed the log folder, so the list does not contain it.
    const auto before = BaseFolderNames();
    const struct
    {
        const char* what;
        std::function<void(SinusDetectorLogger&)> log;
    } cases[] = {
        {"record of a run without start time",
         [](SinusDetectorLogger& l) { l.LogRecord(SdlRecord(L"12", 3, 3, 0, 0)); }},
        {"record of a start time before 1970",
         [](SinusDetectorLogger& l) { l.LogRecord(SdlRecord(L"12", 3, 3, 0, -1000)); }},
        {"statistic of a row without start time",
         [](SinusDetectorLogger& l) { l.LogStatistic(SdlTableRow("12", SdlCheckState::Dirty, 0, 3)); }},
        {"closing text without an open file", [](SinusDetectorLogger& l) { l.CloseFile(L"12", L" | text"); }},
        {"abonent id '.'", [](SinusDetectorLogger& l) { l.LogRecord(SdlRecord(L".", 3)); }},
        {"abonent id '..'",
         [](SinusDetectorLogger& l) { l.LogStatistic(SdlTableRow("..", SdlCheckState::Dirty, kSdlRunStart, 3)); }},
        {"entries after Stop",
         [](SinusDetectorLogger& l)
         {
             // Calls after Stop are allowed and have no effect; none of them may start the logger
             // again.
             l.Stop();
             l.LogRecord(SdlRecord(L"12", 1));
             l.LogStatistic(SdlTableRow("12", SdlCheckState::Dirty, kSdlRunStart, 3));
             l.CloseFile(L"12", L" | text");
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto logger = StartedLogger();
        c.log(*logger);
        SinusDetectorLoggerTestAccess::WaitForJobs(*logger);
        // Only files are checked here, because a started logger may have made its folder.
        EXPECT_TRUE(Files().empty());
    }

    // An unstarted logger makes not even the folder.
    std::filesystem::remove_all(Folder());
    SinusDetectorLogger unstarted;
    unstarted.LogRecord(SdlRecord(L"12", 1));
    unstarted.LogStatistic(SdlTableRow("12", SdlCheckState::Dirty, kSdlRunStart, 3));
    unstarted.CloseFile(L"12", L" | text");
    EXPECT_FALSE(std::filesystem::exists(Folder()));
    // The log folder was removed before the unstarted logger was used, so the names must equal the
    // first list without any allowance for it.
    EXPECT_EQ(BaseFolderNames(), before);
}

TEST_F(SinusDetectorLoggerTest, AbonentIdsStayInsideTheLogFolder)
{
    const auto before = BaseFolderNames();
    // An id changed on its way into the name ends it in "~" and 16 hex
    // digits of its own, so that it meets no other id's file.
    const struct
    {
        std::wstring abonentId;
        // The name up to its ".txt" (or the "~" of a changed id); "" for no
        // file at all.
        std::string file;
        // True if a character had to be replaced. Letters, also Cyrillic ones, digits, "-", "_"
        // and "." stay; each other character in the cases becomes one "_", so the "*?" and line
        // feed of "x y:z*?" end as three. "a/b" and "a\b" both come to "a_b", and only the added
        // digits can keep their files apart. The ids "." and ".." get no file, although their
        // characters are allowed.
        bool changed;
    } cases[] = {
        {L"../x", "2023-11-14_22_13_20_.._x", true},
        {L"..", "", false},
        {L".", "", false},
        {L"a/b", "2023-11-14_22_13_20_a_b", true},
        {L"/etc/passwd", "2023-11-14_22_13_20__etc_passwd", true},
        {L"a\\b", "2023-11-14_22_13_20_a_b", true},
        {L"x y:z*?\n", "2023-11-14_22_13_20_x_y_z___", true},
        {L"Ab-9_.c", "2023-11-14_22_13_20_Ab-9_.c", false},
        {L"Кран-7", "2023-11-14_22_13_20_Кран-7", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        auto logger = StartedLogger();
        logger->LogRecord(SdlRecord(c.abonentId, 3));
        SinusDetectorLoggerTestAccess::WaitForJobs(*logger);
        std::vector<std::string> names;
        for (const auto& [name, text] : Files())
            names.push_back(name);
        if (c.file.empty())
        {
            EXPECT_TRUE(names.empty());
        }
        else if (!c.changed)
        {
            EXPECT_EQ(names, std::vector<std::string>{c.file + ".txt"});
        }
        else
        {
            ASSERT_EQ(names.size(), 1u);
            const std::string& name = names.front();
            // Index of the first hex digit, just after the "~". For "a/b" the name part has 23
            // characters, so the digits fill 24 to 39, ".txt" starts at 40 and the whole name is
            // 44 long.
            const std::size_t hex = c.file.size() + 1;
            EXPECT_EQ(name.substr(0, hex), c.file + "~");
            EXPECT_EQ(name.size(), hex + 16 + 4) << name;
            // The first character that is no lower-case hex digit must be the dot, which proves
            // that there are sixteen of them.
            EXPECT_EQ(name.find_first_not_of("0123456789abcdef", hex), hex + 16) << name;
            EXPECT_EQ(name.substr(hex + 16), ".txt");
        }
        logger.reset();
        std::filesystem::remove_all(Folder());
    }
    // An id such as "../x" used as a path would have left its file in this folder. The log folder
    // itself was removed at the end of the last case.
    EXPECT_EQ(BaseFolderNames(), before);
}

// Two abonents write in turn, so both files are open at once and each must receive its own lines
// only.
TEST_F(SinusDetectorLoggerTest, EntriesRunInTheirOrderOnTheWorker)
{
    constexpr int kSdlEntries = 300;
    auto logger = StartedLogger();
    for (int i = 0; i < kSdlEntries; ++i)
    {
        // The loop number serves as the counter, which makes a lost, doubled or misplaced line
        // visible.
        logger->LogRecord(SdlRecord(L"a", 3, i));
        logger->LogStatistic(SdlTableRow("b", SdlCheckState::Dirty, kSdlRunStart, i));
        // Closes both files after entries 99, 199 and 299; the next entry has to reopen its file
        // and append.
        if (i % 100 == 99)
        {
            logger->CloseFile(L"a", L" | Log file closed manual");
            logger->CloseFile(L"b", L" | Log file closed manual");
        }
    }
    SinusDetectorLoggerTestAccess::WaitForJobs(*logger);

    const auto files = Files();
    ASSERT_EQ(files.size(), 2u);
    const auto a = SdlLines(files.at("2023-11-14_22_13_20_a.txt"));
    const auto b = SdlLines(files.at("2023-11-14_22_13_20_b.txt"));
    // 300 entries and three closing lines. The lengths are asserted because the loop below reads
    // by index.
    ASSERT_EQ(a.size(), static_cast<std::size_t>(kSdlEntries + 3));
    ASSERT_EQ(b.size(), static_cast<std::size_t>(kSdlEntries + 3));
    std::size_t line = 0;
    for (int i = 0; i < kSdlEntries; ++i, ++line)
    {
        char counter[32];
        // The same width of six as in the log's counter column.
        std::snprintf(counter, sizeof counter, "%6d", i);
        EXPECT_EQ(a[line], std::string("2023/11/14 22:15:00.250 | Dirty  | ") + counter + " | State changed");
        // From kSdlRunStart to kSdlNow are 40827730127 ms, that is 472 days and 46930 seconds, or
        // 13:02:10.
        EXPECT_EQ(b[line],
                  std::string("2025/03/01 11:15:30.250 | Statistic | Dirty  | ") + counter + " | 472.13:02:10");
        if (i % 100 == 99)
        {
            ++line;
            EXPECT_EQ(a[line], "2025/03/01 11:15:30.250 | Log file closed manual");
            EXPECT_EQ(b[line], "2025/03/01 11:15:30.250 | Log file closed manual");
        }
    }
}

// How many entries get written depends on how far the worker has come when Stop is called, so the
// test asks only for an unbroken run of whole lines from the first entry on.
TEST_F(SinusDetectorLoggerTest, StopWhileEntriesAreQueuedKeepsWholeLinesInOrder)
{
    constexpr int kSdlQueued = 2000;
    auto logger = StartedLogger();
    for (int i = 0; i < kSdlQueued; ++i)
        logger->LogRecord(SdlRecord(L"12", 3, i));
    logger->Stop();
    // Dropped, because the logger is stopped. If it were written, its counter would be 2000.
    logger->LogRecord(SdlRecord(L"12", 3, kSdlQueued));

    // Read without waiting for jobs: once Stop has returned, nothing may still be writing to the
    // file.
    const auto files = Files();
    // All entries belong to one run and so to one file; there is none if Stop came before the
    // first job.
    ASSERT_LE(files.size(), 1u);
    if (files.empty())
        return;
    const auto& text = files.begin()->second;
    // The check for an empty text comes first, since back() must not be called on an empty string.
    EXPECT_TRUE(text.empty() || text.back() == '\n');
    const auto lines = SdlLines(text);
    // At most 2000 lines, so the entry made after Stop cannot be among them.
    ASSERT_LT(lines.size(), static_cast<std::size_t>(kSdlQueued + 1));
    // Line i must carry counter i. Entries may be missing at the end only; a gap in the middle
    // would shift the counters after it.
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        char counter[32];
        std::snprintf(counter, sizeof counter, "%6zu", i);
        EXPECT_EQ(lines[i], std::string("2023/11/14 22:15:00.250 | Dirty  | ") + counter + " | State changed");
    }
}
} // namespace
