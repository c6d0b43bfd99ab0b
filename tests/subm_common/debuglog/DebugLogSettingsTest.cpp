/*
 * Checks how the debug log gets its settings: from a JSON file beside the program, from built-in
 * defaults when that file is missing or unusable, or from a parameters record. The fixture points
 * the cache and temporary folders at fresh ones, so default paths can be predicted and stray files
 * noticed. A typical test writes a settings file, creates a log on it, compares the getters and
 * the log file's path, and then checks that the settings file is unchanged. The last tests call
 * DebugLogConfig directly, without a log.
 */
#include "debuglog/DebugLogTestSupport.h"

#include "debuglog/DebugLogConfig.h"
#include "debuglog/DebugLogFactory.h"
#include "core/OsUtils.h"
#include "core/StringConvert.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace debuglogtest;

namespace
{
// Holds the folders a test works in. The environment variables are changed for the whole process
// and put back when the members are destroyed.
class DebugLogSettings : public ::testing::Test
{
protected:
    std::filesystem::path SettingsFile(const std::string& name) const
    {
        return m_app / (name + ".log_settings.json");
    }
    // The program's folder in the user's cache folder.
    static std::string ProgramFolderName()
    {
        // On Linux this link leads to the running binary, so the expected folder follows the test
        // program's name.
        return std::filesystem::read_symlink("/proc/self/exe").filename().string();
    }
    std::filesystem::path ProgramCacheFolder() const { return m_cache.Dir().Path() / ProgramFolderName(); }
    std::wstring CacheLogFolder(const std::string& name) const
    {
        return (ProgramCacheFolder() / (name + ".logs")).wstring();
    }
    // The log opens its file some time after it is created, and until then the name is empty. A
    // failed wait is recorded but does not stop the test, so the caller then compares an empty
    // name.
    static std::wstring WaitForFileName(const std::shared_ptr<CDebugLog>& log)
    {
        EXPECT_TRUE(testsupport::WaitFor([&] { return !log->GetCurrentLogFileName().empty(); }));
        return log->GetCurrentLogFileName();
    }

    // Made before TMPDIR is pointed elsewhere, so that the folder TMPDIR
    // names holds only what the log may put there (nothing).
    TempDirAsCacheHome m_cache;
    testsupport::TempDir m_appDir;
    // Initialised from m_appDir, so it has to be declared after it.
    std::filesystem::path m_app = m_appDir.Path();
    TempDirAsTmpdir m_tmp;
};

TEST_F(DebugLogSettings, MissingFileIsWrittenWithTheDefaults)
{
    std::wstring fileName;
    {
        // The inner block ends the log before its file is read, as the closing line checked at the
        // end is written only then.
        auto log = CreateDebugLog(L"Fresh", m_appDir.Wide().c_str());
        EXPECT_EQ(log->GetSettingsFilePath(), m_appDir.Wide() + L"/Fresh.log_settings.json");
        fileName = WaitForFileName(log);
        EXPECT_EQ(log->GetLoggingLevel(), 2);
        EXPECT_EQ(log->GetEntriesPerMinute(), 10000u);
        EXPECT_EQ(log->GetMaxDaysKeepAlive(), 30u);
        EXPECT_FALSE(log->GetStackDumpInDebug());
        // 1 means a stream that is known but switched off, in line with the false written to the
        // file below.
        EXPECT_EQ(log->GetLogStreamState(L"TestLogStreamId"), 1);
    }
    const std::string base = ProgramCacheFolder().string() + "/";
    std::string escaped;
    // The file holds each slash escaped as JSON allows, so /tmp/ is stored as \/tmp\/.
    for (char c : base)
    {
        if (c == '/')
            escaped += '\\';
        escaped += c;
    }
    // The comparison is byte for byte, so it also fixes the order of the keys and the lack of
    // spaces. The stored folder is the program's one, without the "Fresh.logs" part that the log
    // adds itself.
    EXPECT_EQ(ReadFile(SettingsFile("Fresh")),
              "{\"EntriesPerMinute\":10000,\"LogFolderPath\":\"" + escaped +
                  "\",\"LogSegmentSize\":1048576,\"LogStates\":[{\"TestLogStreamId\":false}],"
                  "\"LoggingLevel\":2,\"MaxDaysKeepAlive\":30,\"ThreadIdLogging\":true,\"TimeLogging\":true,"
                  "\"TotalBytesLimit\":31457280,\"UseFilesFilter\":true,\"WriteToDisk\":true}");
    // The log folder is the user's cache folder, the program's folder there,
    // the log name and ".logs"; the folders made for it are the user's
    // alone, and nothing goes to the shared temporary folder.
    EXPECT_EQ(fileName.rfind(CacheLogFolder("Fresh") + L"/Fresh-", 0), 0u) << WideToUtf8(fileName);
    EXPECT_TRUE(std::filesystem::is_directory(CacheLogFolder("Fresh")));
    for (const std::filesystem::path& folder : {ProgramCacheFolder(), std::filesystem::path(CacheLogFolder("Fresh"))})
    {
        struct stat info{};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
        // The mask keeps the set-id and sticky bits as well, so exactly 0700 is required.
        EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    }
    EXPECT_TRUE(std::filesystem::is_empty(m_tmp.Dir().Path()));
    const std::string content = ReadFile(fileName);
    EXPECT_NE(content.find("<<< BEGIN LOG >>>"), std::string::npos);
    EXPECT_NE(content.find("<<< END LOG >>>"), std::string::npos);
}

TEST_F(DebugLogSettings, ExistingFileIsReadAndNeverRewritten)
{
    // The relative folder is resolved against the settings file's folder. A segment size of 0
    // gives the plain name Kept.log with no suffix, and both 0 and null switch a column off.
    const std::string text = "{\"LogFolderPath\":\"logs\",\"LoggingLevel\":4,\"EntriesPerMinute\":7,"
                             "\"MaxDaysKeepAlive\":5,\"StackDumpInDebug\":true,\"LogSegmentSize\":0,"
                             "\"TimeLogging\":0,\"ThreadIdLogging\":null}";
    WriteFile(SettingsFile("Kept"), text);
    std::filesystem::create_directory(m_app / "logs");
    const std::wstring expectedFile = (m_app / "logs" / "Kept.logs" / "Kept.log").wstring();
    for (int run = 0; run < 2; ++run)
    {
        auto log = CreateDebugLog(L"Kept", m_appDir.Wide().c_str());
        EXPECT_EQ(WaitForFileName(log), expectedFile);
        EXPECT_EQ(log->GetLoggingLevel(), 4);
        EXPECT_EQ(log->GetEntriesPerMinute(), 7u);
        EXPECT_EQ(log->GetMaxDaysKeepAlive(), 5u);
        EXPECT_TRUE(log->GetStackDumpInDebug());
        log->Log(L"run " + std::to_wstring(run));
    }
    // Read after both runs, so a rewrite by either log would show.
    EXPECT_EQ(ReadFile(SettingsFile("Kept")), text);
    // Without segments the one file is appended to across runs; both columns
    // are off, so the lines are the bare texts.
    const auto lines = SplitCrLf(ReadFile(expectedFile));
    int begins = 0;
    std::vector<std::string> records;
    for (const auto& line : lines)
    {
        if (line.find("<<< BEGIN LOG >>>") != std::string::npos)
            ++begins;
        // Matches only at the start of the line; a time or thread id column in front of the text
        // would leave the record uncounted.
        if (line.rfind("run ", 0) == 0)
            records.push_back(line);
    }
    EXPECT_EQ(begins, 2);
    EXPECT_EQ(records, (std::vector<std::string>{"run 0", "run 1"}));
    EXPECT_EQ(lines.front(), "------------------------<<< BUILD VER >>>------------------------");
}

TEST_F(DebugLogSettings, MalformedFilesGiveTheDefaults)
{
    // Balanced brackets nested 200000 deep: a parser that calls itself for each level could run
    // out of stack here.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // Some cases are not valid JSON, others are valid but not an object, and one is an object
    // whose values have the wrong type or range. In the truncated one, the level 5 that stands
    // before the break must not be taken over. The second case needs its explicit length because
    // it starts with a zero byte, which would otherwise end the string at once.
    const std::string cases[] = {
        "not json at all",
        std::string("\x00\xff\xfe\x01{\"LoggingLevel\":4}", 21),
        "{\"LoggingLevel\":5,\"EntriesPerMinute\":3,", // truncated
        "[1,2,3]",
        "\"text\"",
        "{\"LoggingLevel\":\"5\",\"LogSegmentSize\":-1,\"MaxDaysKeepAlive\":1e99,\"EntriesPerMinute\":-5,"
        "\"LogFolderPath\":7,\"LogStates\":7,\"WriteToDisk\":\"no\"}",
        deep,
    };
    int index = 0;
    for (const std::string& text : cases)
    {
        const std::string name = "Bad" + std::to_string(index++);
        WriteFile(SettingsFile(name), text);
        {
            auto log = CreateDebugLog(Utf8ToWide(name).c_str(), m_appDir.Wide().c_str());
            EXPECT_EQ(log->GetLoggingLevel(), 2) << name;
            EXPECT_EQ(log->GetEntriesPerMinute(), 10000u) << name;
            EXPECT_EQ(log->GetMaxDaysKeepAlive(), 30u) << name;
            // 0 means an unknown stream: unlike a missing file, an unusable one doesn't bring in
            // the test stream.
            EXPECT_EQ(log->GetLogStreamState(L"TestLogStreamId"), 0) << name;
            const std::wstring fileName = WaitForFileName(log);
            // The dash after the name shows that segments are still in use, even where the file
            // gave a size of -1.
            EXPECT_EQ(fileName.rfind(CacheLogFolder(name) + L"/" + Utf8ToWide(name) + L"-", 0), 0u) << name;
        }
        EXPECT_EQ(ReadFile(SettingsFile(name)), text) << name;
    }
}

TEST_F(DebugLogSettings, EmptyFileWritesUnderTheBareNameInTheCurrentFolder)
{
    // Zero bytes are handled unlike malformed text: the level is still the default, but the log
    // folder stays empty instead of becoming the cache folder.
    WriteFile(SettingsFile("Empty"), "");
    testsupport::TempDir cwd;
    // The current folder belongs to the whole process, so it is saved here and put back after the
    // log has ended and before the temporary folder is deleted.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(cwd.Path());
    std::wstring fileName;
    {
        auto log = CreateDebugLog(L"Empty", m_appDir.Wide().c_str());
        fileName = WaitForFileName(log);
        EXPECT_EQ(log->GetLoggingLevel(), 2);
    }
    std::filesystem::current_path(previous);
    // A name starting at position 0 has no folder in front, so the file is found relative to the
    // current folder.
    EXPECT_EQ(fileName.rfind(L"Empty-", 0), 0u) << WideToUtf8(fileName);
    EXPECT_TRUE(std::filesystem::exists(cwd.Path() / fileName));
    EXPECT_EQ(ReadFile(SettingsFile("Empty")), "");
}

TEST_F(DebugLogSettings, StreamStatesFromTheFile)
{
    // Each entry tries another kind of value. Only true and the integer 1 switch a stream on; 1.0,
    // null, 0 and a string leave it known but off. For a repeated name the later entry wins, so
    // Dup ends up off, and an empty name is not registered at all.
    WriteFile(SettingsFile("Streams"),
              "{\"WriteToDisk\":false,\"LogStates\":[{\"A\":true,\"B\":true},{\"On1\":1},{\"Real\":1.0},"
              "{\"\":true},{\"Dup\":true},{\"Dup\":false},{\"Null\":null},{\"Lit\":true},\"str\","
              "{\"Str\":\"yes\"},{\"Zero\":0}]}");
    auto log = CreateDebugLog(L"Streams", m_appDir.Wide().c_str());
    struct Case
    {
        const wchar_t* id;
        int state;
    };
    // States are 0 for unknown, 1 for off and 2 for on. TestLogStreamId is not in the file, yet it
    // is known here.
    const Case cases[] = {{L"TestLogStreamId", 1}, {L"On1", 2}, {L"Real", 1}, {L"", 0},    {L"Dup", 1},
                          {L"Null", 1},            {L"Lit", 2}, {L"Str", 1},  {L"Zero", 1}, {L"Missing", 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(log->GetLogStreamState(c.id), c.state) << WideToUtf8(c.id);
        EXPECT_EQ(log->IsLogEnabled(c.id), c.state == 2) << WideToUtf8(c.id);
    }
    // With WriteToDisk false there is no file, so the name stays empty and must not be waited for.
    EXPECT_EQ(log->GetCurrentLogFileName(), L"");
}

TEST_F(DebugLogSettings, NullNameTakesTheExecutablesFileName)
{
    const std::wstring exe = std::filesystem::read_symlink("/proc/self/exe").filename().wstring();
    {
        auto log = CreateDebugLog(nullptr, m_appDir.Wide().c_str());
        EXPECT_EQ(log->GetSettingsFilePath(), m_appDir.Wide() + L"/" + exe + L".log_settings.json");
        const std::wstring fileName = WaitForFileName(log);
        EXPECT_EQ(fileName.rfind(ProgramCacheFolder().wstring() + L"/" + exe + L".logs/" + exe + L"-", 0), 0u)
            << WideToUtf8(fileName);
    }
    EXPECT_TRUE(std::filesystem::exists(m_app / (WideToUtf8(exe) + ".log_settings.json")));
}

// A relative folder is joined to the base, and an empty one or "." is the base itself. A trailing
// slash is dropped, so "logs/" gives /app/logs, but the root keeps its only slash.
TEST(DebugLogConfigPaths, FoldersAreMadeAbsolute)
{
    struct Case
    {
        const wchar_t* folder;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"", L"/app"},          {L".", L"/app"},          {L"./", L"/app"},
        {L"logs", L"/app/logs"}, {L"logs/", L"/app/logs"}, {L"/var/log/x/", L"/var/log/x"},
        {L"/", L"/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cmn::DebugLogConfig::MakeFolderAbsolute(c.folder, L"/app"), c.expected) << WideToUtf8(c.folder);
}

TEST(DebugLogConfigPaths, ParamsFolderIsTakenAsItIs)
{
    testsupport::TempDir dir;
    DebugLogParams params;
    // The path is made absolute and tidied although "sub" does not exist: "sub/../plain/" becomes
    // "plain" under the base. No "P.logs" part is added, unlike a folder from a settings file.
    params.logFolder = L"sub/../plain/";
    params.debugLogName = L"P";
    params.segmentSize = 0;
    params.writeToDisk = false;
    cmn::DebugLogConfig config;
    config.ConfigureFromParams(params, dir.Wide().c_str());
    EXPECT_EQ(config.logFolder, dir.Wide() + L"/plain");
    EXPECT_FALSE(config.segmenting);
    EXPECT_EQ(config.settingsFilePath, dir.Wide() + L"/P.log_settings.json");
    // Nothing is created or written for a parameters record.
    EXPECT_TRUE(FilesIn(dir.Path()).empty());
    // FilesIn lists regular files only, so a created folder has to be looked for separately.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "plain"));
}
} // namespace
