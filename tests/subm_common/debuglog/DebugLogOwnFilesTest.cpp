// The debug log writes only through files of this user's own: a symbolic
// link or another user's file where a segment or the settings file goes is
// left as it is, and the refusal is told to the log's sniffers.

#include "debuglog/DebugLogTestSupport.h"

#include "debuglog/DebugLogConfig.h"
#include "debuglog/DebugLogFactory.h"
#include "core/StringConvert.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace debuglogtest;

namespace
{
enum class OwnLogPlanted
{
    LinkToFile,
    DanglingLink,
    OtherUsersFile,
};

struct OwnLogCase
{
    const char* name;
    OwnLogPlanted planted;
    const wchar_t* refusal;
};

class DebugLogOwnFiles : public ::testing::TestWithParam<OwnLogCase>
{
protected:
    // Plants the case's thing at `path`; a link points at `target`.
    void Plant(const std::filesystem::path& path, const std::filesystem::path& target)
    {
        switch (GetParam().planted)
        {
        case OwnLogPlanted::LinkToFile:
            WriteFile(target, "untouched");
            std::filesystem::create_symlink(target, path);
            break;
        case OwnLogPlanted::DanglingLink:
            std::filesystem::create_symlink(target, path);
            break;
        case OwnLogPlanted::OtherUsersFile:
            if (::geteuid() != 0)
                GTEST_SKIP() << "a file of another user can only be made as root";
            WriteFile(path, "untouched");
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
            ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
            break;
        }
    }
    // The planted thing is as it was.
    void ExpectUntouched(const std::filesystem::path& path, const std::filesystem::path& target) const
    {
        switch (GetParam().planted)
        {
        case OwnLogPlanted::LinkToFile:
            EXPECT_TRUE(std::filesystem::is_symlink(path));
            EXPECT_EQ(ReadFile(target), "untouched");
            break;
        case OwnLogPlanted::DanglingLink:
            EXPECT_TRUE(std::filesystem::is_symlink(path));
            EXPECT_FALSE(std::filesystem::exists(target));
            break;
        case OwnLogPlanted::OtherUsersFile:
            EXPECT_EQ(ReadFile(path), "untouched");
            break;
        }
    }

    TempDirAsCacheHome m_cache;
    testsupport::TempDir m_app;
    testsupport::TempDir m_elsewhere;
};

TEST_P(DebugLogOwnFiles, ASegmentFileIsNotWrittenThrough)
{
    // One file, appended to across runs: its name is known in advance.
    const std::filesystem::path folder = m_app / "logs";
    WriteFile(m_app / "Own.log_settings.json", "{\"LogFolderPath\":\"" + folder.string() + "\",\"LogSegmentSize\":0}");
    std::filesystem::create_directories(folder / "Own.logs");
    const std::filesystem::path path = folder / "Own.logs" / "Own.log";
    const std::filesystem::path target = m_elsewhere / "target.log";
    Plant(path, target);
    if (IsSkipped())
        return;

    CollectingSniffer sniffer;
    {
        // The sniffer outlives the log, which writes every queued record
        // before it ends.
        auto log = CreateDebugLog(L"Own", m_app.Wide().c_str());
        (void)log->AddSniffer(&sniffer);
        // The first segment may be refused before the sniffer is there; the
        // requested one is refused again, after it.
        (void)log->RequestNewSegment();
        const std::wstring expected = L"Debug log file \"" + path.wstring() + L"\" not written: ";
        EXPECT_TRUE(testsupport::WaitFor([&] {
            for (const auto& item : sniffer.Items())
            {
                if (item.text.rfind(expected, 0) == 0 && item.text.find(GetParam().refusal) != std::wstring::npos &&
                    item.level == 0)
                    return true;
            }
            return false;
        })) << WideToUtf8(expected);
        log->Log(std::wstring(L"a record that has no file to go to"));
    }
    ExpectUntouched(path, target);
    // The records still reached the sniffer.
    const auto texts = sniffer.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"a record that has no file to go to"), texts.end());
}

// An existing settings file is read, never written: only links matter there.
class DebugLogOwnSettingsFile : public DebugLogOwnFiles
{
};

TEST_P(DebugLogOwnSettingsFile, IsNotWrittenThrough)
{
    const std::filesystem::path path = m_app / "Own.log_settings.json";
    const std::filesystem::path target = m_elsewhere / "target.json";
    Plant(path, target);

    cmn::DebugLogConfig config;
    config.ConfigureFromSettingsFile(m_app.Wide().c_str(), L"Own");
    ExpectUntouched(path, target);
    if (GetParam().planted == OwnLogPlanted::DanglingLink)
    {
        // Nothing to read: the defaults, and no log folder.
        EXPECT_NE(config.settingsRefusal.find(GetParam().refusal), std::wstring::npos)
            << WideToUtf8(config.settingsRefusal);
        EXPECT_TRUE(config.logFolder.empty());
    }
    else
    {
        // A link to a readable file is read like the file (never written).
        EXPECT_TRUE(config.settingsRefusal.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Planted, DebugLogOwnFiles,
                         ::testing::Values(OwnLogCase{"LinkToFile", OwnLogPlanted::LinkToFile, L"symbolic link"},
                                           OwnLogCase{"DanglingLink", OwnLogPlanted::DanglingLink, L"symbolic link"},
                                           OwnLogCase{"OtherUsersFile", OwnLogPlanted::OtherUsersFile,
                                                      L"another user"}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Planted, DebugLogOwnSettingsFile,
                         ::testing::Values(OwnLogCase{"LinkToFile", OwnLogPlanted::LinkToFile, L"symbolic link"},
                                           OwnLogCase{"DanglingLink", OwnLogPlanted::DanglingLink, L"symbolic link"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A synchronous log rotates under its own queue lock: a refused segment is
// told to the sniffers at once, without waiting on that lock.
TEST(DebugLogOwnSyncFiles, ARefusedSegmentOfASynchronousLogIsToldAtOnce)
{
    testsupport::TempDir dir;
    testsupport::TempDir elsewhere;
    WriteFile(elsewhere / "target", "untouched");
    std::filesystem::create_symlink(elsewhere / "target", dir / "Sync.log");
    DebugLogParams params;
    params.logFolder = dir.Wide();
    params.debugLogName = L"Sync";
    params.segmentSize = 0;
    params.synchronousMode = true;
    CollectingSniffer sniffer;
    {
        auto log = CreateDebugLog(params, dir.Wide().c_str());
        const uint64_t handle = log->AddSniffer(&sniffer);
        (void)log->RequestNewSegment();
        log->Log(std::wstring(L"next"));
        log->RemoveSniffer(handle);
    }
    const auto texts = sniffer.Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], L"next");
    EXPECT_EQ(texts[1].rfind(L"Debug log file \"" + (dir / "Sync.log").wstring() + L"\" not written: ", 0), 0u)
        << WideToUtf8(texts[1]);
    EXPECT_EQ(ReadFile(elsewhere / "target"), "untouched");
}
} // namespace
