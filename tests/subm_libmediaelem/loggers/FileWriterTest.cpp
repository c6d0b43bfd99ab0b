/*
 * Checks writing of raw bytes to a file at two levels. Most tests give media::FileWriter a real
 * path and read the result back through a separate stream; the others hand
 * media::impl::WriteAllToFile a scripted fs::IFile, which can take fewer bytes than asked or fail
 * at a chosen call. The rule behind them is that Write answers true only if the whole block was
 * taken, and that errors come back as false, also for a file that could not be opened. The tests
 * use /proc, /dev/full, resource limits and mmap, so they need Linux.
 */
#include <gtest/gtest.h>

#include "TestTempDir.h"
#include "files/WaveFileWriter2.h"
#include "fs/IFile.h"
#include "loggers/FileWriter.h"

#include <sys/mman.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty result, not an exception.
Bytes WriterReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The i >> 8 term keeps the bytes from repeating every 256: with seed 5, byte 0 is 35 and byte 256
// is 36.
Bytes WriterPattern(size_t size, unsigned seed)
{
    Bytes b(size);
    for (size_t i = 0; i < size; ++i)
        b[i] = static_cast<unsigned char>((i * 31 + seed * 7 + (i >> 8)) & 0xFF);
    return b;
}

TEST(FileWriterTest, WritesReachTheFileInOrder)
{
    struct Case
    {
        const char* what;
        std::vector<size_t> writes;
    };
    // An empty write between others must succeed and add nothing.
    const Case cases[] = {
        {"one block", {1000}},
        {"several blocks of mixed sizes", {1, 4096, 0, 333, 65536, 7}},
        {"only empty writes", {0, 0}},
        {"a block larger than a pipe or page", {1 << 20, 3}},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A wide path with non-ASCII letters reaches the disk as UTF-8.
        const std::wstring wide = dir.Wide() + L"/Aufnahme-\u00e4\u4e2d.raw";
        const std::filesystem::path utf8 = dir / "Aufnahme-\xc3\xa4\xe4\xb8\xad.raw";
        // The rows share one file name, so each new writer must first drop what the row before it
        // left.
        Bytes expected;
        {
            std::unique_ptr<cmn::IFileDestination> dest = std::make_unique<media::FileWriter>(wide);
            unsigned seed = 0;
            for (size_t size : c.writes)
            {
                const Bytes block = WriterPattern(size, ++seed);
                EXPECT_TRUE(dest->Write(block.data(), block.size()));
                expected.insert(expected.end(), block.begin(), block.end());
            }
            EXPECT_TRUE(dest->Flush());
            // Flushed bytes are readable while the writer still holds the file.
            EXPECT_EQ(WriterReadAll(utf8), expected);
        }
        // Read again after the writer is gone: closing must neither add nor lose bytes.
        EXPECT_EQ(WriterReadAll(utf8), expected);
    }
}

TEST(FileWriterTest, OpeningAnExistingFileEmptiesIt)
{
    testsupport::TempDir dir;
    const auto path = dir / "old.raw";
    std::ofstream(path, std::ios::binary) << "previous recording that must go";
    {
        media::FileWriter writer(path.wstring());
        // The file is emptied by the constructor, before anything is written.
        EXPECT_EQ(std::filesystem::file_size(path), 0u);
        EXPECT_TRUE(writer.Write("new", 3));
    }
    EXPECT_EQ(WriterReadAll(path), (Bytes{'n', 'e', 'w'}));
}

TEST(FileWriterTest, OthersReadWhileItIsWritten)
{
    testsupport::TempDir dir;
    const auto path = dir / "live.raw";
    media::FileWriter writer(path.wstring());
    ASSERT_TRUE(writer.Write("abc", 3));
    std::ifstream reader(path, std::ios::binary);
    ASSERT_TRUE(reader.is_open());
    ASSERT_TRUE(writer.Write("def", 3));
    // There is no Flush before this read, so each Write must hand its bytes to the system at once
    // and not keep them in a buffer of the writer.
    const std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seen, "abcdef");
}

TEST(FileWriterTest, DestructionClosesTheFile)
{
    testsupport::TempDir dir;
    const auto path = dir / "closed.raw";
    // Listing the folder opens a descriptor that is itself counted. This happens in each count
    // alike, so it cancels out in the comparisons.
    const auto openDescriptors = [] {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd"))
            ++n;
        return n;
    };
    const size_t before = openDescriptors();
    {
        media::FileWriter writer(path.wstring());
        EXPECT_EQ(openDescriptors(), before + 1);
        EXPECT_TRUE(writer.Write("x", 1));
    }
    EXPECT_EQ(openDescriptors(), before);
    EXPECT_EQ(WriterReadAll(path), Bytes{'x'});
}

// The constructor does not throw on a bad path; the failure shows in the answers of Write and
// Flush.
TEST(FileWriterTest, AFailedOpenAnswersFalseAndCreatesNothing)
{
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir / "folder");
    std::ofstream(dir / "plain", std::ios::binary) << "x";
    struct Case
    {
        const char* what;
        std::filesystem::path path;
    };
    const Case cases[] = {
        {"missing folder", dir / "no-such-folder" / "a.raw"},
        {"a folder as the path", dir / "folder"},
        {"a file as the parent folder", dir / "plain" / "a.raw"},
        {"a place where no file can be created", "/proc/orvanel-no-such-entry.raw"},
        {"empty path", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        media::FileWriter writer(c.path.wstring());
        EXPECT_FALSE(writer.Write("abc", 3));
        EXPECT_FALSE(writer.Write("", 0)); // no file, so not even an empty write succeeds
        EXPECT_FALSE(writer.Flush());
        EXPECT_FALSE(std::filesystem::is_regular_file(c.path));
    }
    // The attempt to write to the folder's path has left the folder in place.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

// The device /dev/full can be opened, but writing data to it fails for lack of space. Here the
// empty write succeeds, unlike on a writer whose open failed.
TEST(FileWriterTest, AFullDeviceIsAFailureNotASuccess)
{
    media::FileWriter writer(L"/dev/full");
    const Bytes block = WriterPattern(512, 1);
    EXPECT_FALSE(writer.Write(block.data(), block.size()));
    EXPECT_FALSE(writer.Write(block.data(), 1));
    EXPECT_TRUE(writer.Write(block.data(), 0)); // nothing to write, nothing lost
}

// A file size limit cuts a write short; the writer must report the loss and
// keep the bytes that did fit. Run in a child process so the limit stays
// there; the child checks the file itself (it runs in a folder of its own).
TEST(FileWriterTest, AWriteCutShortIsAFailureAndKeepsWhatFit)
{
    // In this style the child starts the test program anew and runs this test alone, instead of
    // going on from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto writeOverTheLimit = [] {
        constexpr rlim_t kLimit = 1000;
        testsupport::TempDir dir;
        const auto path = dir / "limited.raw";
        const Bytes block = WriterPattern(3000, 5);
        // Going over the size limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write comes back with an error the writer can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kLimit, kLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            _exit(2);
        bool cutShort = false;
        {
            media::FileWriter writer(path.wstring());
            if (!writer.Write(block.data(), 600))
                _exit(3); // fits under the limit
            // Of the 2400 bytes asked for, 400 fit below the limit of 1000. Despite its name, the
            // variable holds what Write answered, so true means the loss went unreported.
            cutShort = writer.Write(block.data() + 600, block.size() - 600);
        }
        if (cutShort)
            _exit(4); // reported as success
        // The writer has been destroyed by now, so this is the content of the closed file.
        if (WriterReadAll(path) != Bytes(block.begin(), block.begin() + kLimit))
            _exit(5); // what fit was not kept
        _exit(0);
    };
    // Each path through the lambda ends in _exit with its own code, so a failure shows which step
    // went wrong.
    EXPECT_EXIT(writeOverTheLimit(), testing::ExitedWithCode(0), "");
}

// A file that takes fewer bytes per write than asked, or fails after a while.
class ScriptedFile final : public fs::IFile
{
public:
    std::vector<uint32_t> takes; // bytes taken by each write (the rest are as asked)
    size_t failAfter = SIZE_MAX; // writes that succeed before every further one fails
    // Only addresses and sizes are recorded and the bytes are never read, so a test may pass
    // memory that cannot be accessed.
    std::vector<std::pair<const unsigned char*, uint32_t>> calls;

    // A call is recorded before it is answered, so failing calls are in the list too. The script
    // never takes more than was asked; with takes {40, 1} and a block of 100, the calls ask for
    // 100, 60 and 59 bytes.
    bool Write(const void* buffer, uint32_t count, uint32_t& countWritten) override
    {
        const size_t index = calls.size();
        calls.emplace_back(static_cast<const unsigned char*>(buffer), count);
        countWritten = 0;
        if (index >= failAfter)
            return false;
        countWritten = index < takes.size() ? std::min(takes[index], count) : count;
        return true;
    }
    uint32_t GetLastError() const override { return 0; }
    void Close() override {}
    bool Read(void*, uint32_t, uint32_t&) override { return false; }
    bool ReadAt(uint64_t, void*, uint32_t, uint32_t&, bool) override { return false; }
    bool WriteAt(uint64_t, const void*, uint32_t, uint32_t&, bool) override { return false; }
    bool Flush() override { return true; }
    bool Seek(int64_t, uint32_t, uint64_t&) override { return false; }
    bool Seek(int64_t, uint32_t) override { return false; }
    bool GetPosition(uint64_t&) override { return false; }
    bool GetSize(uint64_t&) override { return false; }
    bool SetEnd() override { return false; }
    bool Lock(bool) override { return false; }
    bool TryLock(bool) override { return false; }
    bool Unlock() override { return false; }
    bool GetWriteTime(fs::FileTime&) override { return false; }
    uint64_t GetWriteTime() override { return 0; }
    bool GetTimes(fs::FileTime&, fs::FileTime&, fs::FileTime&) override { return false; }
    bool GetTimes(uint64_t&, uint64_t&, uint64_t&) override { return false; }
};

TEST(FileWriterTest, ShortAndFailingWritesOfTheFile)
{
    struct Case
    {
        const char* what;
        std::vector<uint32_t> takes;
        size_t failAfter;
        bool result;
        std::vector<std::pair<size_t, uint32_t>> calls; // offset into the block, count asked
    };
    // A write that succeeds but takes 0 bytes has to count as a failure, since repeating it might
    // never end. With failAfter 1 the first write succeeds and the second fails.
    const Case cases[] = {
        {"all at once", {}, SIZE_MAX, true, {{0, 100}}},
        {"short writes continue with the rest", {40, 1}, SIZE_MAX, true, {{0, 100}, {40, 60}, {41, 59}}},
        {"a write that takes nothing is a loss", {30, 0}, SIZE_MAX, false, {{0, 100}, {30, 70}}},
        {"a failure after a short write is a loss", {30}, 1, false, {{0, 100}, {30, 70}}},
        {"a failure at once", {}, 0, false, {{0, 100}}},
    };
    const Bytes block = WriterPattern(100, 9);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScriptedFile file;
        file.takes = c.takes;
        file.failAfter = c.failAfter;
        EXPECT_EQ(media::impl::WriteAllToFile(file, block.data(), block.size()), c.result);
        // Stops here on a different number of calls, because the loop indexes both lists.
        ASSERT_EQ(file.calls.size(), c.calls.size());
        for (size_t i = 0; i < c.calls.size(); ++i)
        {
            EXPECT_EQ(file.calls[i].first, block.data() + c.calls[i].first) << i;
            EXPECT_EQ(file.calls[i].second, c.calls[i].second) << i;
        }
    }
}

// Blocks of 4 GiB and more do not fit one 32-bit write: they are split, never
// cut to their low 32 bits. The block is reserved address space that the
// scripted file never touches.
TEST(FileWriterTest, BlocksBeyondOneWriteAreSplit)
{
    // The first write can ask for at most UINT32_MAX bytes, one less than 4 GiB, which leaves 16 +
    // 1 = 17 for the second. Cut to its low 32 bits, the size would be 16.
    constexpr size_t kSize = (size_t{1} << 32) + 16;
    // The pages are mapped without access rights: they need no memory, and reading any of them
    // would crash the test.
    void* area = mmap(nullptr, kSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(area, MAP_FAILED);
    const auto* base = static_cast<const unsigned char*>(area);
    ScriptedFile file;
    EXPECT_TRUE(media::impl::WriteAllToFile(file, area, kSize));
    ASSERT_EQ(file.calls.size(), 2u);
    EXPECT_EQ(file.calls[0].first, base);
    EXPECT_EQ(file.calls[0].second, UINT32_MAX);
    EXPECT_EQ(file.calls[1].first, base + UINT32_MAX);
    EXPECT_EQ(file.calls[1].second, 17u);
    munmap(area, kSize);
}

// The WAVE writer is a destination of the same kind: both are driven through
// the interface alone.
TEST(FileWriterTest, BothDestinationsServeThroughTheInterface)
{
    testsupport::TempDir dir;
    const Bytes block = WriterPattern(64, 3);
    auto wave = RIFF::CreateWaveFileWriter(dir.Wide() + L"/a.wav");
    // The WAVE writer has to be opened with its format first, since the interface used below is
    // driven by Write and Flush alone.
    ASSERT_TRUE(wave->Open(8000, 1, 16, false));
    std::vector<std::unique_ptr<cmn::IFileDestination>> dests;
    dests.push_back(std::make_unique<media::FileWriter>(dir.Wide() + L"/a.raw"));
    dests.push_back(std::move(wave));
    for (auto& d : dests)
    {
        EXPECT_TRUE(d->Write(block.data(), block.size()));
        EXPECT_TRUE(d->Flush());
    }
    // Destroys both writers through the interface, which closes the files before they are read.
    dests.clear();
    EXPECT_EQ(WriterReadAll(dir / "a.raw"), block);
    const Bytes wav = WriterReadAll(dir / "a.wav");
    // The plain PCM header takes 44 bytes: 12 for RIFF, 24 for the format chunk and 8 to open the
    // data chunk. With the block of 64 the file has 108.
    ASSERT_EQ(wav.size(), 44 + block.size());
    EXPECT_EQ(Bytes(wav.begin() + 44, wav.end()), block);
}
} // namespace
