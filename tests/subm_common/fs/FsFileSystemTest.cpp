#include "fs/FsTestUtil.h"
#include "TestTempDir.h"
#include "fs/FileSystem.h"
#include "fs/IFile.h"
#include "fs/IFileFinder.h"
#include "fs/ImplFS.h"
#include "fs/OsFileHandle.h"
#include "os/OsErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace
{
using fstest::ReadBytes;
using fstest::WriteBytes;

class FsFileSystemFixture : public ::testing::Test
{
protected:
    std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
    uint32_t LastError() const { return m_fs.GetLastError(); }

    testsupport::TempDir m_dir;
    fs::implFS m_fs;
};

struct MoveCase
{
    const char* name;
    uint32_t flags;
    bool targetExists;
    bool moves;
    int error;
};

using FsMove = FsFileSystemFixture;

TEST_F(FsMove, ReplacesOnlyWhenAsked)
{
    using namespace fs;
    const MoveCase cases[] = {
        {"new target", 0, false, true, 0},
        {"existing target", 0, true, false, EEXIST},
        {"replace", kMoveReplaceExisting, true, true, 0},
        {"replace, nothing to replace", kMoveReplaceExisting, false, true, 0},
        {"copy allowed, existing", kMoveCopyAllowed, true, false, EEXIST},
        {"write through", kMoveReplaceExisting | kMoveWriteThrough, true, true, 0},
        {"delay until restart", kMoveDelayUntilReboot, false, false, EINVAL},
    };
    int index = 0;
    for (const auto& c : cases)
    {
        const std::string source = PathOf("src" + std::to_string(index));
        const std::string target = PathOf("dst" + std::to_string(index++));
        WriteBytes(source, "new");
        if (c.targetExists)
            WriteBytes(target, "old");
        EXPECT_EQ(m_fs.Move(source, target, c.flags), c.moves) << c.name;
        EXPECT_EQ(LastError(), static_cast<uint32_t>(c.error)) << c.name;
        EXPECT_EQ(std::filesystem::exists(source), !c.moves) << c.name;
        if (c.moves || c.targetExists)
        {
            EXPECT_EQ(ReadBytes(target), c.moves ? "new" : "old") << c.name;
        }
    }
}

TEST_F(FsMove, RenamesFoldersAndWidePaths)
{
    ASSERT_TRUE(m_fs.CreateDir(PathOf("folder")));
    EXPECT_TRUE(m_fs.Move(m_dir.Wide() + L"/folder", m_dir.Wide() + L"/f\u00F6lder", 0));
    EXPECT_TRUE(std::filesystem::is_directory(m_dir / "f\xC3\xB6lder"));
    EXPECT_FALSE(m_fs.Move(PathOf("missing"), PathOf("other"), fs::kMoveReplaceExisting));
    EXPECT_EQ(LastError(), static_cast<uint32_t>(ENOENT));
}

TEST_F(FsMove, CopiesAcrossFileSystemsOnlyWhenAllowed)
{
    // /dev/shm is a separate memory file system on most Linux systems.
    struct stat here {}, there {};
    if (::stat(m_dir.Utf8().c_str(), &here) != 0 || ::stat("/dev/shm", &there) != 0 || here.st_dev == there.st_dev)
        GTEST_SKIP() << "no second file system at hand";
    const std::string target = "/dev/shm/orv-fs-move-" + std::to_string(::getpid());
    WriteBytes(PathOf("src"), "payload");
    EXPECT_FALSE(m_fs.Move(PathOf("src"), target, 0));
    EXPECT_EQ(LastError(), static_cast<uint32_t>(EXDEV));
    EXPECT_TRUE(m_fs.Move(PathOf("src"), target, fs::kMoveCopyAllowed));
    EXPECT_FALSE(std::filesystem::exists(PathOf("src")));
    EXPECT_EQ(ReadBytes(target), "payload");
    std::filesystem::remove(target);
}

using FsCopy = FsFileSystemFixture;

TEST_F(FsCopy, FailIfExistsKeepsTheTarget)
{
    WriteBytes(PathOf("a"), "source");
    WriteBytes(PathOf("b"), "target");
    const std::wstring a = m_dir.Wide() + L"/a";
    const std::wstring b = m_dir.Wide() + L"/b";
    EXPECT_FALSE(m_fs.Copy(a, b, true));
    EXPECT_EQ(LastError(), static_cast<uint32_t>(os::kErrFileExists));
    EXPECT_EQ(ReadBytes(PathOf("b")), "target");
    EXPECT_TRUE(m_fs.Copy(a, b, false));
    EXPECT_EQ(LastError(), 0u);
    EXPECT_EQ(ReadBytes(PathOf("b")), "source");
    EXPECT_FALSE(m_fs.Copy(m_dir.Wide() + L"/missing", b, false));
    EXPECT_EQ(LastError(), static_cast<uint32_t>(ENOENT));
}

using FsDirectories = FsFileSystemFixture;

TEST_F(FsDirectories, CreateRemoveAndDeleteReportTheErrno)
{
    EXPECT_TRUE(m_fs.CreateDir(PathOf("d")));
    EXPECT_FALSE(m_fs.CreateDir(PathOf("d")));
    EXPECT_EQ(LastError(), static_cast<uint32_t>(EEXIST));
    EXPECT_FALSE(m_fs.CreateDir(PathOf("no/parent")));
    EXPECT_EQ(LastError(), static_cast<uint32_t>(ENOENT));
    WriteBytes(PathOf("d/f"), "x");
    EXPECT_FALSE(m_fs.RemoveDir(PathOf("d")));
    EXPECT_EQ(LastError(), static_cast<uint32_t>(ENOTEMPTY));
    EXPECT_FALSE(m_fs.Delete(PathOf("d")));
    EXPECT_NE(LastError(), 0u);
    EXPECT_TRUE(m_fs.Delete(m_dir.Wide() + L"/d/f"));
    EXPECT_EQ(LastError(), 0u);
    EXPECT_FALSE(m_fs.Delete(PathOf("d/f")));
    EXPECT_EQ(LastError(), static_cast<uint32_t>(ENOENT));
    EXPECT_TRUE(m_fs.RemoveDir(m_dir.Wide() + L"/d"));
    EXPECT_FALSE(std::filesystem::exists(PathOf("d")));
}

TEST_F(FsDirectories, LastErrorBelongsToTheCallingThread)
{
    EXPECT_FALSE(m_fs.Delete(PathOf("missing")));
    std::thread other([&] { EXPECT_TRUE(m_fs.CreateDir(PathOf("made"))); });
    other.join();
    EXPECT_EQ(LastError(), static_cast<uint32_t>(ENOENT));
}

using FsAttributes = FsFileSystemFixture;

TEST_F(FsAttributes, MapFileKinds)
{
    WriteBytes(PathOf("plain"), "x");
    WriteBytes(PathOf(".hidden"), "x");
    ASSERT_TRUE(m_fs.CreateDir(PathOf("folder")));
    std::filesystem::create_symlink(m_dir / "folder", m_dir / "folderLink");
    std::filesystem::create_symlink(m_dir / "plain", m_dir / "fileLink");
    std::filesystem::create_symlink(m_dir / "nowhere", m_dir / "danglingLink");

    struct Case
    {
        std::string path;
        uint32_t attributes;
    };
    const Case cases[] = {
        {PathOf("plain"), 0},
        {PathOf(".hidden"), fs::kAttrHidden},
        {PathOf("folder"), fs::kAttrDirectory},
        {PathOf("folder/"), fs::kAttrDirectory},
        {PathOf("folder/."), fs::kAttrDirectory},
        {PathOf("folderLink"), fs::kAttrDirectory | fs::kAttrReparsePoint},
        {PathOf("fileLink"), fs::kAttrReparsePoint},
        {PathOf("danglingLink"), fs::kAttrReparsePoint},
        {"/dev/null", fs::kAttrDevice},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(m_fs.GetAttributes(c.path), c.attributes) << c.path;
        EXPECT_EQ(LastError(), 0u) << c.path;
    }
    EXPECT_EQ(m_fs.GetAttributes(PathOf("missing")), fs::kInvalidAttributes);
    EXPECT_EQ(LastError(), static_cast<uint32_t>(ENOENT));
}

TEST_F(FsAttributes, ReadOnlyTogglesTheWritePermission)
{
    WriteBytes(PathOf("f"), "x");
    const std::wstring path = m_dir.Wide() + L"/f";
    ASSERT_TRUE(m_fs.SetAttributes(path, fs::kAttrReadOnly | fs::kAttrHidden | fs::kAttrArchive));
    EXPECT_EQ(m_fs.GetAttributes(path), fs::kAttrReadOnly);
    struct stat st {};
    ASSERT_EQ(::stat(PathOf("f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH), 0u);
    EXPECT_NE(st.st_mode & S_IRUSR, 0u);

    ASSERT_TRUE(m_fs.SetAttributes(PathOf("f"), 0));
    EXPECT_EQ(m_fs.GetAttributes(path), 0u);
    EXPECT_FALSE(m_fs.SetAttributes(PathOf("missing"), 0));
    EXPECT_EQ(LastError(), static_cast<uint32_t>(ENOENT));
}

using FsFind = FsFileSystemFixture;

TEST_F(FsFind, ListsEveryEntryWithItsInformation)
{
    WriteBytes(PathOf("a.txt"), "12345");
    WriteBytes(PathOf("b"), "");
    ASSERT_TRUE(m_fs.CreateDir(PathOf("sub")));

    std::map<std::wstring, fs::FileInfo> wide;
    fs::FindData data;
    std::unique_ptr<fs::IFileFinder> finder(m_fs.FindFirst(m_dir.Wide(), data));
    ASSERT_TRUE(finder);
    do
        wide.emplace(data.name, data);
    while (finder->FindNext(data));
    EXPECT_EQ(finder->GetLastError(), static_cast<uint32_t>(os::kErrNoMoreFiles));
    finder->Close();
    finder->Close();
    EXPECT_FALSE(finder->FindNext(data));

    ASSERT_EQ(wide.size(), 5u);
    EXPECT_EQ(wide.count(L"."), 1u);
    EXPECT_EQ(wide.count(L".."), 1u);
    EXPECT_EQ(wide[L"a.txt"].size, 5u);
    EXPECT_EQ(wide[L"a.txt"].attributes, 0u);
    EXPECT_EQ(wide[L"b"].size, 0u);
    EXPECT_EQ(wide[L"sub"].attributes, fs::kAttrDirectory);
    EXPECT_EQ(wide[L"."].attributes & fs::kAttrHidden, 0u);
    struct stat st {};
    ASSERT_EQ(::stat(PathOf("a.txt").c_str(), &st), 0);
    EXPECT_EQ(wide[L"a.txt"].lastWriteTime.seconds, static_cast<int32_t>(st.st_mtim.tv_sec));

    std::set<std::string> utf8;
    fs::FindDataUtf8 record;
    finder = m_fs.FindFirst(m_dir.Utf8(), record);
    ASSERT_TRUE(finder);
    do
        utf8.insert(record.name);
    while (finder->FindNext(record));
    EXPECT_EQ(utf8, (std::set<std::string>{".", "..", "a.txt", "b", "sub"}));
}

TEST_F(FsFind, MissingFolderOrFileFails)
{
    fs::FindData data;
    EXPECT_EQ(m_fs.FindFirst(m_dir.Wide() + L"/missing", data), nullptr);
    EXPECT_EQ(LastError(), static_cast<uint32_t>(ENOENT));
    WriteBytes(PathOf("file"), "x");
    EXPECT_EQ(m_fs.FindFirst(m_dir.Wide() + L"/file", data), nullptr);
    EXPECT_EQ(LastError(), static_cast<uint32_t>(ENOTDIR));
}

TEST_F(FsFind, NameWithoutWideFormIsSkippedByTheWideSearch)
{
    const std::string badName = "bad\xFF.txt";
    WriteBytes(PathOf(badName), "x");
    WriteBytes(PathOf("good.txt"), "x");

    std::set<std::string> utf8;
    fs::FindDataUtf8 record;
    std::unique_ptr<fs::IFileFinder> finder(m_fs.FindFirst(m_dir.Utf8(), record));
    ASSERT_TRUE(finder);
    do
        utf8.insert(record.name);
    while (finder->FindNext(record));
    EXPECT_EQ(utf8.count(badName), 1u); // the exact bytes, usable as a path

    std::set<std::wstring> wide;
    int untranslatable = 0;
    fs::FindData data;
    finder = m_fs.FindFirst(m_dir.Wide(), data);
    ASSERT_TRUE(finder);
    wide.insert(data.name);
    for (;;)
    {
        if (finder->FindNext(data))
            wide.insert(data.name);
        else if (finder->GetLastError() == static_cast<uint32_t>(os::kErrNoUnicodeTranslation))
            ++untranslatable;
        else
            break;
    }
    EXPECT_EQ(finder->GetLastError(), static_cast<uint32_t>(os::kErrNoMoreFiles));
    EXPECT_LE(untranslatable, 1);
    EXPECT_EQ(wide, (std::set<std::wstring>{L".", L"..", L"good.txt"}));
}

TEST_F(FsFind, RecordNamesAreTruncatedAndTerminated)
{
    // Names on disk stay below both limits; the record filling itself cuts.
    fs::FindDataUtf8 utf8;
    std::string longName;
    for (int i = 0; i < 200; ++i)
        longName += "\xE4\xB8\xAD"; // 600 bytes
    std::fill(std::begin(utf8.name), std::end(utf8.name), 'x');
    fs::SetFindDataName(utf8, longName);
    EXPECT_EQ(std::string(utf8.name), longName.substr(0, 511));
    EXPECT_EQ(utf8.name[511], '\0');

    fs::FindData wide;
    fs::SetFindDataName(wide, std::wstring(300, L'w'));
    EXPECT_EQ(std::wstring(wide.name), std::wstring(259, L'w'));

    // The longest name a Linux folder can hold comes back whole.
    const std::string maxName(255, 'n');
    WriteBytes(PathOf(maxName), "x");
    std::set<std::string> names;
    std::unique_ptr<fs::IFileFinder> finder(m_fs.FindFirst(m_dir.Utf8(), utf8));
    ASSERT_TRUE(finder);
    do
        names.insert(utf8.name);
    while (finder->FindNext(utf8));
    EXPECT_EQ(names.count(maxName), 1u);
}

using FsRegistry = FsFileSystemFixture;

size_t SlotOf(fs::IFile* file)
{
    return dynamic_cast<fs::OsFileHandle&>(*file).GetSlot();
}

TEST_F(FsRegistry, FreedSlotsAreReusedFromTheHint)
{
    std::vector<std::unique_ptr<fs::IFile>> files;
    for (int i = 0; i < 4; ++i)
    {
        files.emplace_back(m_fs.Open(PathOf("f" + std::to_string(i)), fs::kOpenWrite, 0));
        ASSERT_TRUE(files.back());
        EXPECT_EQ(SlotOf(files.back().get()), static_cast<size_t>(i));
    }
    EXPECT_EQ(m_fs.GetHandleCount(), 4u);

    // Freeing the slot the hint points at, then one shortly after it (with
    // wrap-around): the hint stays, so the next handle takes slot 3 and the
    // one after wraps to slot 0.
    files[3].reset();
    files[0].reset();
    EXPECT_EQ(m_fs.GetHandleCount(), 2u);
    std::unique_ptr<fs::IFile> a(m_fs.Open(PathOf("a"), fs::kOpenWrite, 0));
    std::unique_ptr<fs::IFile> b(m_fs.Open(PathOf("b"), fs::kOpenWrite, 0));
    EXPECT_EQ(SlotOf(a.get()), 3u);
    EXPECT_EQ(SlotOf(b.get()), 0u);

    // A freed slot while the hint points at a taken one: the hint moves there.
    files[1].reset();
    fs::FindData data;
    std::unique_ptr<fs::IFileFinder> finder(m_fs.FindFirst(m_dir.Wide(), data));
    ASSERT_TRUE(finder);
    EXPECT_EQ(dynamic_cast<fs::OsFileHandle&>(*finder).GetSlot(), 1u);

    // All taken: appended.
    std::unique_ptr<fs::IFile> c(m_fs.Open(PathOf("c"), fs::kOpenWrite, 0));
    EXPECT_EQ(SlotOf(c.get()), 4u);
    EXPECT_EQ(m_fs.GetHandleCount(), 5u);
}

TEST_F(FsRegistry, FarAheadFreedSlotMovesTheHint)
{
    std::vector<std::unique_ptr<fs::IFile>> files;
    for (int i = 0; i < 6; ++i)
        files.emplace_back(m_fs.Open(PathOf("f" + std::to_string(i)), fs::kOpenWrite, 0));
    // Hint 5. Free 5 (the hint itself), then 3: 4 ahead of 5 with wrap-around,
    // more than half of 6, so the hint moves to 3.
    files[5].reset();
    files[3].reset();
    std::unique_ptr<fs::IFile> next(m_fs.Open(PathOf("n"), fs::kOpenWrite, 0));
    EXPECT_EQ(SlotOf(next.get()), 3u);
}

TEST_F(FsRegistry, DestroyingTheFileSystemClosesOpenHandles)
{
    WriteBytes(PathOf("locked"), "x");
    auto owner = std::make_unique<fs::implFS>();
    // Given up on purpose: the file system closes what is still open.
    fs::IFile* file = owner->Open(PathOf("locked"), fs::kOpenReadWrite | fs::kOpenExisting, 0).release();
    fs::FindData data;
    fs::IFileFinder* finder = owner->FindFirst(m_dir.Wide(), data).release();
    ASSERT_TRUE(file && finder);
    ASSERT_TRUE(file->Lock(true));
    EXPECT_EQ(owner->GetHandleCount(), 2u);

    std::unique_ptr<fs::IFile> other(m_fs.Open(PathOf("locked"), fs::kOpenReadWrite | fs::kOpenExisting, 0));
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->TryLock(true));
    owner.reset(); // deletes the file and the finder
    EXPECT_TRUE(other->TryLock(true));
}

using FsProcessWide = ::testing::Test;

TEST_F(FsProcessWide, EveryThreadGetsTheSameObject)
{
    fs::FileSystemRef reference;
    std::vector<fs::IFS*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] {
            fs::FileSystemRef own;
            seen[i] = fs::GetFileSystem();
        });
    for (auto& thread : threads)
        thread.join();
    fs::IFS* mine = fs::GetFileSystem();
    ASSERT_NE(mine, nullptr);
    for (fs::IFS* fileSystem : seen)
        EXPECT_EQ(fileSystem, mine);
}
} // namespace
