// The user's own folders and files: the per-user cache folder, folders made
// for this user alone, and files opened for writing only when they are this
// user's own regular files.

#include "core/OsUtils.h"

#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Puts the named environment variables back as they were.
class OwnFileSavedEnv
{
public:
    // Values are copied because later setenv calls can invalidate what getenv returned. An empty
    // optional stands for an unset variable, as opposed to one set to an empty text. The names are
    // kept as pointers and must outlive this object, which string literals do.
    explicit OwnFileSavedEnv(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
        {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    ~OwnFileSavedEnv()
    {
        for (const auto& [name, value] : m_saved)
        {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

// A null value removes the variable, which lets a table row express "unset".
void OwnFileSetEnv(const char* name, const char* value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

// A file that cannot be opened reads as an empty text.
std::string OwnFileRead(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void OwnFileWrite(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// lstat looks at the entry itself and does not follow a symbolic link. The mask keeps the
// permission bits along with set-id and sticky bits. A failed call gives 0, which matches none of
// the modes expected here.
mode_t OwnFileMode(const std::filesystem::path& path)
{
    struct stat info{};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST(OwnFileCacheFolder, FromTheEnvironment)
{
    // Must come before the first change to either variable, since it records the values to put
    // back.
    OwnFileSavedEnv saved({"XDG_CACHE_HOME", "HOME"});
    struct Case
    {
        const char* cacheHome;
        const char* home;
        std::wstring expected;
    };
    // The result ends in exactly one slash whether or not the variable did, and ".cache" is added
    // only when the path comes from HOME.
    const Case cases[] = {
        {"/c/cache", "/h", L"/c/cache/"},
        {"/c/cache/", "/h", L"/c/cache/"},
        // A relative or empty value is not valid and is ignored.
        {"rel/cache", "/h", L"/h/.cache/"},
        {"", "/h/", L"/h/.cache/"},
        {nullptr, "/h", L"/h/.cache/"},
    };
    for (const Case& c : cases)
    {
        OwnFileSetEnv("XDG_CACHE_HOME", c.cacheHome);
        OwnFileSetEnv("HOME", c.home);
        EXPECT_EQ(os::GetUserCacheFolder(), c.expected) << (c.cacheHome ? c.cacheHome : "(unset)");
    }
    // Without HOME the password database names the home folder: never the
    // shared temporary folder.
    unsetenv("XDG_CACHE_HOME");
    unsetenv("HOME");
    const std::wstring fromDatabase = os::GetUserCacheFolder();
    // The lookup may yield nothing, and an empty result is accepted. Otherwise the last eight
    // characters must be "/.cache/".
    if (!fromDatabase.empty())
    {
        EXPECT_EQ(fromDatabase.substr(fromDatabase.size() - 8), L"/.cache/");
    }
    // rfind with position 0 returns 0 only if the text begins with "/tmp".
    EXPECT_NE(fromDatabase.rfind(L"/tmp", 0), 0u);
}

TEST(OwnFilePrivateFolder, NewFoldersAreTheUsersAlone)
{
    testsupport::TempDir dir;
    // A umask that takes the owner's bits away too: the folders are still
    // 0700, and a loose umask adds nothing.
    for (const mode_t mask : {mode_t(0277), mode_t(0)})
    {
        // The umask belongs to the whole process, so it is put back before the assertions, where a
        // failure would leave the test.
        const mode_t previous = ::umask(mask);
        // The mask is part of the name in decimal, "m191" for 0277 and "m0", so each round starts
        // with folders that do not exist yet.
        const std::filesystem::path nested = dir.Path() / ("m" + std::to_string(mask)) / "a" / "b";
        const bool made = os::CreatePrivateFolder(nested.wstring() + L"/");
        ::umask(previous);
        ASSERT_TRUE(made) << mask;
        // One call creates all three levels, and the parents must be as private as the last
        // folder.
        for (const std::filesystem::path& folder : {nested, nested.parent_path(), nested.parent_path().parent_path()})
            EXPECT_EQ(OwnFileMode(folder), 0700u) << folder << " umask " << mask;
    }

    // A folder that exists keeps its mode; a file in the way is no folder.
    const std::filesystem::path shared = dir.Path() / "shared";
    std::filesystem::create_directory(shared);
    ::chmod(shared.c_str(), 0755);
    // An existing folder counts as success even though others can read it, so true does not mean
    // that the folder is private.
    EXPECT_TRUE(os::CreatePrivateFolder(shared.wstring()));
    EXPECT_EQ(OwnFileMode(shared), 0755u);
    OwnFileWrite(dir.Path() / "file", "x");
    EXPECT_FALSE(os::CreatePrivateFolder((dir.Path() / "file").wstring()));
    // A path that runs through a regular file must fail as well.
    EXPECT_FALSE(os::CreatePrivateFolder((dir.Path() / "file" / "below").wstring()));
}

// What sits where the file is to be written.
enum class OwnFilePlanted
{
    Nothing,
    OwnFile,
    LinkToOwnFile,
    DanglingLink,
    Fifo,
    Folder,
    OtherUsersFile,
};

// One row of the table: what is planted at the path, how the file is opened, and what must come of
// it.
struct OwnFileCase
{
    const char* name;
    OwnFilePlanted planted;
    bool truncate;
    // Empty: opened; otherwise a word of the refusal.
    const char* refusal;
    // The file's content afterwards (after writing "new" when opened).
    const char* after;
};

// Link targets live in a second folder, so a write that followed a link would land outside the
// folder of the opened path.
class OwnFileOpen : public ::testing::TestWithParam<OwnFileCase>
{
protected:
    testsupport::TempDir m_dir;
    testsupport::TempDir m_elsewhere;
};

TEST_P(OwnFileOpen, WritesOnlyThroughTheUsersOwnRegularFile)
{
    const OwnFileCase& c = GetParam();
    const std::filesystem::path path = m_dir / "file.log";
    const std::filesystem::path target = m_elsewhere / "target";
    switch (c.planted)
    {
    case OwnFilePlanted::Nothing:
        break;
    case OwnFilePlanted::OwnFile:
        OwnFileWrite(path, "old");
        break;
    case OwnFilePlanted::LinkToOwnFile:
        OwnFileWrite(target, "old");
        std::filesystem::create_symlink(target, path);
        break;
    case OwnFilePlanted::DanglingLink:
        // The target is never created, so opening through the link with O_CREAT would make a new
        // file there.
        std::filesystem::create_symlink(target, path);
        break;
    case OwnFilePlanted::Fifo:
        // Nothing reads from this FIFO, so an ordinary blocking open for writing would hang the
        // test.
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        break;
    case OwnFilePlanted::Folder:
        std::filesystem::create_directory(path);
        break;
    case OwnFilePlanted::OtherUsersFile:
        // Giving a file to another user needs root, so these rows are skipped for anyone else.
        if (::geteuid() != 0)
            GTEST_SKIP() << "a file of another user can only be made as root";
        OwnFileWrite(path, "old");
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        // Mode 0666 lets everybody write, which leaves ownership as the only ground for the
        // refusal.
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        break;
    }

    // The old text must be gone after a successful open, so it also shows whether the call resets
    // its output.
    std::wstring refusal = L"stale";
    const int fd = os::OpenOwnFileForWriting(path.wstring(), c.truncate, 0600, refusal);
    if (c.refusal[0] == '\0')
    {
        ASSERT_GE(fd, 0);
        EXPECT_TRUE(refusal.empty());
        EXPECT_EQ(::write(fd, "new", 3), 3);
        // The descriptor must not be inherited by a program started later through exec.
        EXPECT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
        // Writes through the returned descriptor must block as usual, so no non-blocking flag may
        // remain on it.
        EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
        ::close(fd);
        // Without truncation the three bytes go behind the existing "old" and give "oldnew"; with
        // it only "new" is left.
        EXPECT_EQ(OwnFileRead(path), c.after);
        // The requested mode is checked only for a file this call created; for files that were
        // already there no mode is expected.
        if (c.planted == OwnFilePlanted::Nothing)
        {
            EXPECT_EQ(OwnFileMode(path), 0600u);
        }
        return;
    }
    EXPECT_EQ(fd, -1);
    // Only a key phrase is searched for, so the rest of the message may change. The phrase is
    // plain ASCII and can be widened character by character.
    EXPECT_NE(refusal.find(std::wstring(c.refusal, c.refusal + std::strlen(c.refusal))), std::wstring::npos)
        << std::string(refusal.begin(), refusal.end());
    switch (c.planted)
    {
    case OwnFilePlanted::LinkToOwnFile:
        // Rows that ask for truncation still expect "old" here, so the refusal has to come before
        // anything is emptied.
        EXPECT_EQ(OwnFileRead(target), c.after);
        break;
    case OwnFilePlanted::DanglingLink:
        EXPECT_FALSE(std::filesystem::exists(target));
        break;
    case OwnFilePlanted::OtherUsersFile:
        EXPECT_EQ(OwnFileRead(path), c.after);
        break;
    default:
        break;
    }
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Planted, OwnFileOpen,
    ::testing::Values(OwnFileCase{"Missing", OwnFilePlanted::Nothing, true, "", "new"},
                      OwnFileCase{"OwnFileEmptied", OwnFilePlanted::OwnFile, true, "", "new"},
                      OwnFileCase{"OwnFileAppended", OwnFilePlanted::OwnFile, false, "", "oldnew"},
                      OwnFileCase{"LinkToOwnFile", OwnFilePlanted::LinkToOwnFile, true, "symbolic link", "old"},
                      OwnFileCase{"LinkAppending", OwnFilePlanted::LinkToOwnFile, false, "symbolic link", "old"},
                      OwnFileCase{"DanglingLink", OwnFilePlanted::DanglingLink, true, "symbolic link", ""},
                      OwnFileCase{"Fifo", OwnFilePlanted::Fifo, false, "not a regular file", ""},
                      OwnFileCase{"Folder", OwnFilePlanted::Folder, true, "not a regular file", ""},
                      OwnFileCase{"OtherUsersFile", OwnFilePlanted::OtherUsersFile, true, "another user", "old"},
                      OwnFileCase{"OtherUsersFileAppending", OwnFilePlanted::OtherUsersFile, false, "another user",
                                  "old"}),
    [](const auto& info) { return std::string(info.param.name); });

// An ordinary failure and a refusal both return -1. Only the text tells them apart: it stays empty
// here, and the stale content passed in must be cleared.
TEST(OwnFileOpenFailure, AMissingFolderIsNoRefusal)
{
    testsupport::TempDir dir;
    std::wstring refusal = L"stale";
    EXPECT_EQ(os::OpenOwnFileForWriting((dir.Path() / "none" / "file").wstring(), true, 0600, refusal), -1);
    EXPECT_TRUE(refusal.empty());
}
} // namespace
