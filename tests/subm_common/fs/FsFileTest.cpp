#include "fs/FsTestUtil.h"
#include "TestTempDir.h"
#include "WaitFor.h"
#include "fs/IFile.h"
#include "fs/ImplFS.h"
#include "os/OsErrors.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <thread>

namespace
{
using fstest::ReadBytes;
using fstest::WriteBytes;

class FsFileFixture : public ::testing::Test
{
protected:
    std::unique_ptr<fs::IFile> Open(const std::string& name, uint32_t mode, uint32_t attributes = 0)
    {
        return std::unique_ptr<fs::IFile>(m_fs.Open((m_dir / name).string(), mode, attributes));
    }

    testsupport::TempDir m_dir;
    fs::implFS m_fs;
};

struct OpenCase
{
    const char* name;
    uint32_t mode;
    bool existsBefore;
    bool opens;
    int fsError;           // last error of the file system
    uint32_t fileError;    // last error of the opened file
    const char* contentAfter; // nullptr: the file must not exist
};

using FsOpen = FsFileFixture;

TEST_F(FsOpen, CreationRulesFollowTheModeBits)
{
    using namespace fs;
    const OpenCase cases[] = {
        {"read missing", kOpenRead, false, false, ENOENT, 0, nullptr},
        {"read existing", kOpenRead, true, true, 0, 0, "hello"},
        {"read ignores create bits", kOpenRead | kOpenCreateAlways, false, false, ENOENT, 0, nullptr},
        {"existing only, missing", kOpenWrite | kOpenExisting, false, false, ENOENT, 0, nullptr},
        {"existing only", kOpenReadWrite | kOpenExisting, true, true, 0, 0, "hello"},
        {"truncate existing", kOpenWrite | kOpenExisting | kOpenTruncate, true, true, 0, 0, ""},
        {"truncate missing", kOpenWrite | kOpenExisting | kOpenTruncate, false, false, ENOENT, 0, nullptr},
        {"create new, existing", kOpenWrite | kOpenCreateNew, true, false, EEXIST, 0, "hello"},
        {"create new", kOpenWrite | kOpenCreateNew, false, true, 0, 0, ""},
        {"create always, existing", kOpenWrite | kOpenCreateAlways, true, true, 0, os::kErrFileExists, ""},
        {"create always", kOpenWrite | kOpenCreateAlways, false, true, 0, 0, ""},
        {"open always, existing", kOpenWrite, true, true, 0, os::kErrFileExists, "hello"},
        {"open always", kOpenReadWrite, false, true, 0, 0, ""},
        {"sharing bits change nothing", kOpenWrite | kOpenShareWrite | kOpenDenyRead, true, true, 0,
         os::kErrFileExists, "hello"},
    };
    int index = 0;
    for (const auto& c : cases)
    {
        const std::string name = "file" + std::to_string(index++);
        if (c.existsBefore)
            WriteBytes(m_dir / name, "hello");
        {
            auto file = Open(name, c.mode);
            EXPECT_EQ(file != nullptr, c.opens) << c.name;
            EXPECT_EQ(m_fs.GetLastError(), static_cast<uint32_t>(c.fsError)) << c.name;
            if (file)
            {
                EXPECT_EQ(file->GetLastError(), c.fileError) << c.name;
            }
        }
        if (c.contentAfter)
            EXPECT_EQ(ReadBytes(m_dir / name), c.contentAfter) << c.name;
        else
            EXPECT_FALSE(std::filesystem::exists(m_dir / name)) << c.name;
    }
}

TEST_F(FsOpen, ModeZeroIsRefusedAndLeavesTheLastError)
{
    EXPECT_EQ(Open("missing", fs::kOpenRead), nullptr);
    ASSERT_EQ(m_fs.GetLastError(), static_cast<uint32_t>(ENOENT));
    WriteBytes(m_dir / "present", "x");
    EXPECT_EQ(Open("present", 0), nullptr);
    EXPECT_EQ(Open("present", fs::kOpenCreateAlways), nullptr);
    EXPECT_EQ(m_fs.GetLastError(), static_cast<uint32_t>(ENOENT));
}

TEST_F(FsOpen, FolderIsNoFile)
{
    EXPECT_EQ(m_fs.Open(m_dir.Utf8(), fs::kOpenRead, 0), nullptr);
    EXPECT_EQ(m_fs.GetLastError(), static_cast<uint32_t>(EISDIR));
}

TEST_F(FsOpen, ReadOnlyAttributeCreatesAFileWithoutWritePermission)
{
    {
        auto file = Open("ro", fs::kOpenWrite | fs::kOpenCreateNew, fs::kAttrReadOnly);
        ASSERT_TRUE(file);
        uint32_t written = 0;
        EXPECT_TRUE(file->Write("abc", 3, written)); // the creating handle may still write
    }
    struct stat st {};
    ASSERT_EQ(::stat((m_dir / "ro").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH), 0u);
    EXPECT_NE(m_fs.GetAttributes((m_dir / "ro").string()) & fs::kAttrReadOnly, 0u);
}

TEST_F(FsOpen, WidePathIsConvertedToUtf8)
{
    const std::wstring wide = m_dir.Wide() + L"/caf\u00E9.txt";
    std::unique_ptr<fs::IFile> file(m_fs.Open(wide, fs::kOpenWrite | fs::kOpenCreateNew, 0));
    ASSERT_TRUE(file);
    EXPECT_TRUE(std::filesystem::exists(m_dir / "caf\xC3\xA9.txt"));
}

using FsFile = FsFileFixture;

TEST_F(FsFile, ReadWriteSeekAndPositionedTransfers)
{
    auto file = Open("data", fs::kOpenReadWrite | fs::kOpenCreateNew);
    ASSERT_TRUE(file);
    uint32_t count = 0;
    uint64_t position = 0;
    char buffer[16] = {};

    ASSERT_TRUE(file->Write("0123456789", 10, count));
    EXPECT_EQ(count, 10u);
    ASSERT_TRUE(file->GetPosition(position));
    EXPECT_EQ(position, 10u);

    ASSERT_TRUE(file->Seek(2, fs::kSeekBegin, position));
    EXPECT_EQ(position, 2u);
    ASSERT_TRUE(file->Read(buffer, 3, count));
    EXPECT_EQ(std::string(buffer, count), "234");

    // With restore the position stays; without it follows the transfer.
    ASSERT_TRUE(file->ReadAt(7, buffer, 2, count, true));
    EXPECT_EQ(std::string(buffer, count), "78");
    ASSERT_TRUE(file->GetPosition(position));
    EXPECT_EQ(position, 5u);
    ASSERT_TRUE(file->ReadAt(1, buffer, 2, count, false));
    EXPECT_EQ(std::string(buffer, count), "12");
    ASSERT_TRUE(file->GetPosition(position));
    EXPECT_EQ(position, 3u);
    ASSERT_TRUE(file->WriteAt(0, "AB", 2, count, true));
    ASSERT_TRUE(file->GetPosition(position));
    EXPECT_EQ(position, 3u);
    ASSERT_TRUE(file->WriteAt(8, "YZ", 2, count, false));
    ASSERT_TRUE(file->GetPosition(position));
    EXPECT_EQ(position, 10u);

    ASSERT_TRUE(file->Seek(-4, fs::kSeekEnd, position));
    EXPECT_EQ(position, 6u);
    ASSERT_TRUE(file->Seek(-2, fs::kSeekCurrent, position));
    EXPECT_EQ(position, 4u);
    ASSERT_TRUE(file->SetEnd());
    uint64_t size = 0;
    ASSERT_TRUE(file->GetSize(size));
    EXPECT_EQ(size, 4u);
    ASSERT_TRUE(file->Read(buffer, sizeof(buffer), count));
    EXPECT_EQ(count, 0u); // at the end
    EXPECT_TRUE(file->Flush());
    EXPECT_EQ(file->GetLastError(), 0u);
    EXPECT_EQ(ReadBytes(m_dir / "data"), "AB23");

    // SetEnd also extends the file.
    ASSERT_TRUE(file->Seek(6, fs::kSeekBegin));
    ASSERT_TRUE(file->SetEnd());
    EXPECT_EQ(ReadBytes(m_dir / "data"), std::string("AB23\0\0", 6));
}

TEST_F(FsFile, FailuresLeaveTheErrnoAndAllOnes)
{
    auto file = Open("data", fs::kOpenWrite | fs::kOpenCreateNew);
    ASSERT_TRUE(file);
    uint64_t position = 0;
    EXPECT_FALSE(file->Seek(0, 7, position));
    EXPECT_EQ(position, ~uint64_t{0});
    EXPECT_EQ(file->GetLastError(), static_cast<uint32_t>(EINVAL));
    EXPECT_FALSE(file->Seek(-1, fs::kSeekBegin, position));
    EXPECT_EQ(position, ~uint64_t{0});
    EXPECT_EQ(file->GetLastError(), static_cast<uint32_t>(EINVAL));

    char buffer[4];
    uint32_t count = 99;
    EXPECT_FALSE(file->Read(buffer, sizeof(buffer), count)); // write-only
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(file->GetLastError(), static_cast<uint32_t>(EBADF));
    // A failed ReadAt with restore still moves back.
    ASSERT_TRUE(file->Seek(0, fs::kSeekBegin));
    EXPECT_FALSE(file->ReadAt(3, buffer, 1, count, true));
    EXPECT_EQ(file->GetLastError(), static_cast<uint32_t>(EBADF));
    EXPECT_TRUE(file->GetPosition(position));
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(file->GetLastError(), 0u); // cleared by the successful call

    file->Close();
    EXPECT_EQ(file->GetLastError(), 0u);
    file->Close();
    EXPECT_FALSE(file->Write("x", 1, count));
    EXPECT_EQ(file->GetLastError(), static_cast<uint32_t>(EBADF));
    uint64_t size = 0;
    EXPECT_FALSE(file->GetSize(size));
    EXPECT_EQ(size, ~uint64_t{0});
    EXPECT_EQ(file->GetWriteTime(), 0u);
    fs::FileTime time;
    EXPECT_FALSE(file->GetWriteTime(time));
    EXPECT_EQ(time, fs::FileTimeFromRaw(0));
}

TEST_F(FsFile, TimesComeFromTheFileStatus)
{
    auto file = Open("data", fs::kOpenWrite | fs::kOpenCreateNew);
    ASSERT_TRUE(file);
    uint32_t count = 0;
    ASSERT_TRUE(file->Write("x", 1, count));
    struct stat st {};
    ASSERT_EQ(::stat((m_dir / "data").c_str(), &st), 0);

    fs::FileTime creation, access, write;
    ASSERT_TRUE(file->GetTimes(creation, access, write));
    EXPECT_EQ(write.seconds, static_cast<int32_t>(st.st_mtim.tv_sec));
    EXPECT_EQ(write.nanoseconds, static_cast<int32_t>(st.st_mtim.tv_nsec / 100 * 100));
    EXPECT_EQ(access.seconds, static_cast<int32_t>(st.st_atim.tv_sec));
    EXPECT_EQ(creation.seconds, static_cast<int32_t>(st.st_ctim.tv_sec));

    uint64_t rawCreation = 0, rawAccess = 0, rawWrite = 0;
    ASSERT_TRUE(file->GetTimes(rawCreation, rawAccess, rawWrite));
    EXPECT_EQ(rawWrite, file->GetWriteTime());
    EXPECT_EQ(fs::FileTimeFromRaw(rawWrite), write);
    fs::FileTime writeOnly;
    EXPECT_TRUE(file->GetWriteTime(writeOnly));
    EXPECT_EQ(writeOnly, write);
}

using FsFileTime = ::testing::Test;

TEST_F(FsFileTime, ConvertsBetweenRawCountsAndUnixTime)
{
    EXPECT_EQ(fs::FileTimeFromRaw(fs::kRawTimeAt1970), (fs::FileTime{0, 0}));
    EXPECT_EQ(fs::FileTimeFromRaw(fs::kRawTimeAt1970 + 15 * 10000000LL + 3), (fs::FileTime{15, 300}));
    // 2021-01-01 00:00:00 UTC.
    EXPECT_EQ(fs::FileTimeFromRaw(132539328000000000ULL), (fs::FileTime{1609459200, 0}));

    EXPECT_EQ(fs::RawTimeFromTimespec(timespec{1, 550}), static_cast<uint64_t>(fs::kRawTimeAt1970 + 10000005));
    EXPECT_EQ(fs::RawTimeFromTimespec(timespec{-11644473601, 0}), 0u); // before 1601
}

using FsLock = FsFileFixture;

TEST_F(FsLock, LocksConflictBetweenHandlesOfOneProcess)
{
    WriteBytes(m_dir / "locked", "data");
    auto first = Open("locked", fs::kOpenReadWrite | fs::kOpenExisting);
    auto second = Open("locked", fs::kOpenReadWrite | fs::kOpenExisting);
    auto third = Open("locked", fs::kOpenRead);
    ASSERT_TRUE(first && second && third);

    ASSERT_TRUE(first->Lock(true));
    EXPECT_FALSE(second->TryLock(true));
    EXPECT_NE(second->GetLastError(), 0u);
    EXPECT_FALSE(third->TryLock(false));
    ASSERT_TRUE(first->Unlock());

    // Shared locks coexist and keep an exclusive one out.
    ASSERT_TRUE(first->TryLock(false));
    EXPECT_TRUE(third->TryLock(false));
    EXPECT_FALSE(second->TryLock(true));
    EXPECT_TRUE(first->Unlock());
    EXPECT_TRUE(third->Unlock());
    EXPECT_TRUE(second->TryLock(true));
    EXPECT_EQ(second->GetLastError(), 0u);
}

TEST_F(FsLock, WaitingLockIsGrantedOnceReleased)
{
    WriteBytes(m_dir / "locked", "data");
    auto holder = Open("locked", fs::kOpenReadWrite | fs::kOpenExisting);
    auto waiter = Open("locked", fs::kOpenReadWrite | fs::kOpenExisting);
    ASSERT_TRUE(holder && waiter);
    ASSERT_TRUE(holder->Lock(true));

    std::atomic<bool> granted{false};
    std::thread thread([&] { granted = waiter->Lock(true); });
    ASSERT_TRUE(holder->Unlock());
    EXPECT_TRUE(testsupport::WaitFor([&] { return granted.load(); }));
    thread.join();
    EXPECT_FALSE(holder->TryLock(false));
}

TEST_F(FsLock, ClosingReleasesTheLock)
{
    WriteBytes(m_dir / "locked", "data");
    auto first = Open("locked", fs::kOpenReadWrite | fs::kOpenExisting);
    auto second = Open("locked", fs::kOpenReadWrite | fs::kOpenExisting);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->Lock(true));
    first.reset();
    EXPECT_TRUE(second->TryLock(true));
}
} // namespace
