#include "debuglog/DebugLogTestSupport.h"

#include "debuglog/DebugLogFactory.h"
#include "debuglog/DebugLogWrite.h"
#include "debuglog/LogToConsoleSniffer.h"
#include "core/StringConvert.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

using namespace debuglogtest;

namespace
{
// Everything written to the process's standard output while `body` runs.
std::string CaptureStdout(const std::function<void()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "<no pipe>";
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[1]);
    body();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    std::string captured;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof(buffer))) > 0)
        captured.append(buffer, static_cast<size_t>(n));
    ::close(fds[0]);
    return captured;
}

TEST(DebugLogConsole, LineAsUtf8WithOneMoreLineFeed)
{
    LogToConsoleSniffer sniffer;
    const std::string out = CaptureStdout([&] { sniffer.OnLine(L"h\u00e9llo \u20ac\r\n"); });
    EXPECT_EQ(out, "h\xC3\xA9llo \xE2\x82\xAC\r\n\n");
}

TEST(DebugLogConsole, OnlyAnInstalledSnifferWritesToTheConsole)
{
    auto log = CreateDebugLog(MemoryParams(false), nullptr);
    CollectingSniffer records;
    log->AddSniffer(&records);
    LogToConsoleSniffer console;
    const std::string quiet = CaptureStdout([&] {
        log->Log(std::wstring(L"not shown"));
        ASSERT_TRUE(testsupport::WaitFor([&] { return records.Count() == 1; }));
    });
    EXPECT_EQ(quiet, "");

    const std::string verbose = CaptureStdout([&] {
        log->SetLineSniffer(&console);
        log->Log(std::wstring(L"shown \u00e9"));
        log->Log(std::string_view("also shown"), 0);
        ASSERT_TRUE(testsupport::WaitFor([&] { return records.Count() == 3; }));
        log->SetLineSniffer(nullptr);
    });
    const auto items = records.Items();
    EXPECT_EQ(verbose, WideToUtf8(CDebugLog::FormatRecordLine(items[1], true, true)) + "\n" +
                           WideToUtf8(CDebugLog::FormatRecordLine(items[2], true, true)) + "\n");
}

TEST(DebugLogWrite, HelpersPassTheLevelAndTolerateEmptyHandles)
{
    std::shared_ptr<IDebugLog> none;
    WriteDebugLogText(none, 0, L"nowhere");
    WriteDebugLogText(none, 0, nullptr);
    WriteDebugLogUtf8(none, 0, std::string(1000, 'u'));
    WriteDebugLogString(none, 0, std::wstring(1000, L'w'));

    std::shared_ptr<CDebugLog> log = CreateDebugLog(MemoryParams(true), nullptr);
    CollectingSniffer sniffer;
    log->AddSniffer(&sniffer);
    const std::shared_ptr<IDebugLog> handle = log;
    WriteDebugLogText(handle, 3, L"text level 3");
    WriteDebugLogText(handle, 2, L"text level 2");
    WriteDebugLogText(handle, 0, nullptr);
    WriteDebugLogUtf8(handle, 3, "utf8 level 3");
    WriteDebugLogUtf8(handle, 1, "utf8 \xC3\xA9");
    WriteDebugLogString(handle, 3, L"string level 3");
    WriteDebugLogString(handle, -1, L"string level -1");

    EXPECT_EQ(sniffer.Texts(), (std::vector<std::wstring>{L"text level 2", L"utf8 \u00e9", L"string level -1"}));
    const auto items = sniffer.Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].level, 2);
    EXPECT_EQ(items[1].level, 1);
    EXPECT_EQ(items[2].level, -1);
}

TEST(DebugLogFactory, DefaultsTakeTheExecutablesNameAndFolder)
{
    DebugLogParams params = MemoryParams(true);
    params.debugLogName.clear();
    auto log = CreateDebugLog(params, nullptr);
    // The test program itself: its folder and file name.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(log->GetSettingsFilePath(),
              exe.parent_path().wstring() + L"/" + exe.filename().wstring() + L".log_settings.json");
}
} // namespace
