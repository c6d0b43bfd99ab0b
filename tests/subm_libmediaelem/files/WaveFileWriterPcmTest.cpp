/*
 * Checks the PCM wave writer on real files in a temporary folder and on an in-memory file that can
 * be made to run out of space or to fail its seeks. ExpectedHeader builds the header without using
 * the writer, so whole byte images can be compared instead of single fields. The usual path is
 * Open, some Write calls counted in frames, then destruction of the writer, which brings the sizes
 * in the header up to date. Most tests therefore end the writer's scope, or reset its pointer,
 * before they look at the final bytes.
 */
#include <gtest/gtest.h>

#include "MemoryFile.h"
#include "TestTempDir.h"
#include "WaveTestBytes.h"
#include "files/WaveFileInfo.h"
#include "files/WaveFileWriterPcm.h"
#include "fs/FileSystem.h"
#include "fs/FileTypes.h"
#include "fs/IFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace wavetest;
using RIFF::WaveFileWriterPcm;

namespace
{
// The format arguments of Open in their order, kept an aggregate so that case tables can fill it
// with braces.
struct WriterFormat
{
    uint32_t rate;
    uint32_t chans;
    uint32_t bits;
    bool isFloat;
};

// The header a reader expects for `format` and `dataSize` bytes of data,
// assembled field by field: 44 bytes for integer PCM; float samples add the
// fmt chunk's extension size (0) and a fact chunk with the frame count.
Bytes ExpectedHeader(const WriterFormat& f, uint32_t dataSize)
{
    // Bits are rounded up to whole bytes per sample: 12 bits mono give (12 + 7) / 8 = 2 bytes, 16
    // bits stereo give 4.
    const uint32_t blockAlign = f.chans * ((f.bits + 7) / 8);
    // Fields that depend on the format or the data size start as zeros and are patched below. The
    // float layout is 14 bytes longer, 58 instead of 44: 2 for the extension size and 12 for the
    // fact chunk.
    Bytes h = f.isFloat ? FromHex("52494646 00000000 57415645 666d7420 12000000 0000 0000 00000000 00000000 0000 "
                                  "0000 0000 66616374 04000000 00000000 64617461 00000000")
                        : FromHex("52494646 00000000 57415645 666d7420 10000000 0000 0000 00000000 00000000 0000 "
                                  "0000 64617461 00000000");
    // The RIFF size leaves out its own 8-byte chunk header, so 4000 data bytes behind a 44-byte
    // header give 4036.
    PutLe32(h, 4, dataSize + static_cast<uint32_t>(h.size()) - 8);
    PutLe16(h, 20, f.isFloat ? 3 : 1);
    PutLe16(h, 22, static_cast<uint16_t>(f.chans));
    PutLe32(h, 24, f.rate);
    PutLe32(h, 28, blockAlign * f.rate);
    PutLe16(h, 32, static_cast<uint16_t>(blockAlign));
    // The header names the width of the stored sample, not the requested one: 12 bits are entered
    // as 16.
    PutLe16(h, 34, static_cast<uint16_t>(((f.bits + 7) / 8) * 8));
    // The frame count of the fact chunk: 80 bytes of stereo 32-bit float are 80 / 8 = 10 frames.
    // Offset 46 exists as this field in the float layout only.
    if (f.isFloat)
        PutLe32(h, 46, dataSize / blockAlign);
    // In both layouts the data size is the last field of the header, so counting from the end fits
    // either length.
    PutLe32(h, h.size() - 4, dataSize);
    return h;
}

// A writer on an in-memory file whose faults the test controls.
struct MemoryWriter
{
    // Held by the test as well as by the file, so the bytes can still be examined after the writer
    // has destroyed its file.
    std::shared_ptr<MemoryFileState> state = std::make_shared<MemoryFileState>();
    // On the heap so that a test can call reset() and run the writer's destructor at a chosen
    // moment, for example after space has returned.
    std::unique_ptr<WaveFileWriterPcm> writer = std::make_unique<WaveFileWriterPcm>();

    // The writer receives ownership of the MemoryFile; the test keeps control through the shared
    // state, and faults set in it before this call already act on the header written by Open.
    bool Open(const WriterFormat& f)
    {
        return writer->Open(std::make_unique<MemoryFile>(state), f.rate, f.chans, f.bits, f.isFloat, 0);
    }
    // Covers integer formats only, whose header is 44 bytes, and needs at least that many stored
    // bytes.
    Bytes Header() const { return Bytes(state->bytes.begin(), state->bytes.begin() + 44); }
};

// Writes each format to disk, compares the file with an independently built image and then lets
// the reader's probe judge it.
TEST(WaveFileWriterPcmTest, FilesReadBackAsWritten)
{
    struct Case
    {
        const char* what;
        WriterFormat format;
        std::vector<uint32_t> writes; // frames per write
    };
    // The odd totals, 3 + 4 = 7 bytes and 5 frames of 9 = 45 bytes, show that no padding byte
    // follows the data. A write of 0 frames has to succeed as well, although the pointer it gets
    // comes from an empty vector and may be null.
    const Case cases[] = {
        {"stereo 16-bit, several writes", {48000, 2, 16, false}, {10, 1, 0, 250}},
        {"mono 8-bit, odd data size", {8000, 1, 8, false}, {3, 4}},
        {"3 channels 24-bit, odd data size", {44100, 3, 24, false}, {1, 2, 2}},
        {"mono 32-bit integer", {16000, 1, 32, false}, {7}},
        {"stereo float", {96000, 2, 32, true}, {5, 5}},
        {"6 channels 64-bit float", {192000, 6, 64, true}, {2}},
        {"no frames at all", {22050, 2, 16, false}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const auto path = dir / "rec.wav";
        // No rounding up is needed here because the table holds only whole-byte sample widths.
        const uint32_t frameBytes = c.format.chans * c.format.bits / 8;
        Bytes written;
        {
            // The inner scope destroys the writer before the file is read, since the final sizes
            // enter the header at that point.
            WaveFileWriterPcm writer;
            ASSERT_TRUE(writer.Open(path.string(), c.format.rate, c.format.chans, c.format.bits, c.format.isFloat, 0));
            // Read while the writer is still open: a complete header for zero data bytes has to be
            // in the file when Open returns.
            EXPECT_EQ(ReadFileBytes(path), ExpectedHeader(c.format, 0)); // the header is there at once
            EXPECT_EQ(writer.GetNumChans(), c.format.chans);
            EXPECT_EQ(writer.GetSampleFreq(), c.format.rate);
            EXPECT_EQ(writer.GetBitsPerSample(), c.format.bits);
            EXPECT_EQ(writer.IsFloatFormat(), c.format.isFloat);
            // A new seed per write makes the blocks differ, so swapped or repeated blocks would
            // show in the comparison.
            uint32_t seed = 0;
            for (const uint32_t frames : c.writes)
            {
                const Bytes block = Pattern(static_cast<size_t>(frames) * frameBytes, ++seed);
                ASSERT_TRUE(writer.Write(block.data(), frames));
                written.insert(written.end(), block.begin(), block.end());
            }
        }
        const Bytes file = ReadFileBytes(path);
        const size_t headerSize = c.format.isFloat ? 58 : 44;
        ASSERT_EQ(file.size(), headerSize + written.size());
        EXPECT_EQ(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(headerSize)),
                  ExpectedHeader(c.format, static_cast<uint32_t>(written.size())));
        EXPECT_EQ(Bytes(file.begin() + static_cast<std::ptrdiff_t>(headerSize), file.end()), written);

        // The probe of the reader side agrees.
        fs::FileSystemRef ref;
        // The file is opened again through the library's own file system, so the reader works from
        // the disk and not from anything the writer holds.
        std::unique_ptr<fs::IFile> in(fs::GetFileSystem()->Open(path.string(), fs::kOpenRead, 0));
        ASSERT_TRUE(in);
        RIFF::WaveFileInfo info;
        ASSERT_TRUE(RIFF::ProbeWaveFile(info, *in));
        // The probe has to step over the extension field and the fact chunk of float files to find
        // the data at 58.
        EXPECT_EQ(info.dataOffset, headerSize);
        EXPECT_EQ(info.dataSize, written.size());
        EXPECT_EQ(RIFF::GetFormatKind(info), RIFF::WaveFormatKind::Pcm);
        EXPECT_EQ(RIFF::IsFloatFormat(info), c.format.isFloat);
        EXPECT_EQ(RIFF::GetFrameBytes(info), frameBytes);
    }
}

TEST(WaveFileWriterPcmTest, IntegerPcmFileIsByteForByteTheFortyFourByteLayout)
{
    // Written as every earlier recording was: nothing between fmt and data.
    testsupport::TempDir dir;
    const auto path = dir / "golden.wav";
    {
        WaveFileWriterPcm writer;
        ASSERT_TRUE(writer.Open(path.string(), 8000, 1, 16, false, 0));
        // Three little-endian 16-bit samples: 1, 32767 and -32768.
        const Bytes frames = FromHex("0100 ff7f 0080");
        ASSERT_TRUE(writer.Write(frames.data(), 3));
    }
    // Sizes and rates in this text are little-endian: 2a is 42 = 36 + 6 data bytes, 401f is 8000
    // Hz, and 803e is 16000 bytes per second.
    EXPECT_EQ(ReadFileBytes(path), FromHex("52494646 2a000000 57415645 666d7420 10000000 0100 0100 401f0000 "
                                           "803e0000 0200 1000 64617461 06000000 0100 ff7f 0080"));
}

TEST(WaveFileWriterPcmTest, ThousandStereoFramesGiveTheirSizes)
{
    testsupport::TempDir dir;
    const auto path = dir / "a.wav";
    {
        WaveFileWriterPcm writer;
        ASSERT_TRUE(writer.Open(path.string(), 48000, 2, 16, false, 0));
        // 400 bytes are 100 frames of 4 bytes, so ten writes make 1000 frames and 4000 bytes.
        const Bytes block = Pattern(400, 9);
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(writer.Write(block.data(), 100));
        // The count is in frames over all writes; counting each channel's samples would give 2000.
        EXPECT_EQ(writer.GetSamplesWritten(), 1000u);
    }
    const Bytes file = ReadFileBytes(path);
    EXPECT_EQ(Le32(file, 40), 4000u);
    EXPECT_EQ(Le32(file, 4), 4036u);
}

TEST(WaveFileWriterPcmTest, TwelveBitsTakeTwoBytes)
{
    testsupport::TempDir dir;
    const auto path = dir / "a.wav";
    {
        WaveFileWriterPcm writer;
        ASSERT_TRUE(writer.Open(path.string(), 8000, 1, 12, false, 0));
        // The writer reports the stored width, not the 12 bits that were passed to Open.
        EXPECT_EQ(writer.GetBitsPerSample(), 16);
    }
    const Bytes file = ReadFileBytes(path);
    EXPECT_EQ(Le16(file, 34), 16);
    EXPECT_EQ(Le16(file, 32), 2);
}

TEST(WaveFileWriterPcmTest, OpenReplacesAnExistingFile)
{
    testsupport::TempDir dir;
    const auto path = dir / "a.wav";
    // The old content is longer than the new file, so anything not truncated would show in the
    // size: 44 + 1 = 45 is expected, not 5000.
    WriteFileBytes(path, Pattern(5000, 1));
    {
        WaveFileWriterPcm writer;
        ASSERT_TRUE(writer.Open(path.string(), 8000, 1, 8, false, 0));
        const Bytes one = {0x42};
        ASSERT_TRUE(writer.Write(one.data(), 1));
    }
    EXPECT_EQ(ReadFileBytes(path).size(), 45u);
}

TEST(WaveFileWriterPcmTest, FormatsTheHeaderCannotHoldAreRefused)
{
    struct Case
    {
        const char* what;
        WriterFormat format;
    };
    // The header keeps channels and block align in 16 bits and the byte rate in 32. 40000 channels
    // of 2 bytes need a block align of 80000, above 65535, and 0x10000000 Hz times 64 bytes is
    // 2^34, which would be cut to 0.
    const Case cases[] = {
        {"no channels", {8000, 0, 16, false}},
        {"no bits", {8000, 2, 0, false}},
        {"more channels than 16 bits", {8000, 70000, 8, false}},
        {"block align above 16 bits", {8000, 40000, 16, false}},
        {"byte rate above 32 bits", {0x10000000u, 32, 16, false}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const auto path = dir / "a.wav";
        WaveFileWriterPcm writer;
        EXPECT_FALSE(writer.Open(path.string(), c.format.rate, c.format.chans, c.format.bits, c.format.isFloat, 0));
        // The format is refused before a file is created, so no empty file stays behind.
        EXPECT_FALSE(std::filesystem::exists(path));
        const Bytes frame(64, 0);
        EXPECT_FALSE(writer.Write(frame.data(), 1));
    }
}

TEST(WaveFileWriterPcmTest, NothingIsWrittenWithoutAnOpenFile)
{
    testsupport::TempDir dir;
    const Bytes frame(4, 0);
    {
        WaveFileWriterPcm writer;
        // A writer that was never opened refuses data, accepts Flush without effect and reports
        // the header update as failed.
        EXPECT_FALSE(writer.Write(frame.data(), 1));
        writer.Flush();
        EXPECT_FALSE(writer.UpdateHeader());
    }
    {
        WaveFileWriterPcm writer;
        // Open does not create the missing folder; the check for an empty directory at the end
        // would find it.
        const auto path = dir / "missing" / "a.wav";
        EXPECT_FALSE(writer.Open(path.string(), 8000, 2, 16, false, 0));
        EXPECT_FALSE(writer.Write(frame.data(), 1));
        writer.Flush();
    }
    {
        WaveFileWriterPcm writer; // a folder cannot be opened as the file
        EXPECT_FALSE(writer.Open(dir.Utf8(), 8000, 2, 16, false, 0));
        EXPECT_FALSE(writer.Write(frame.data(), 1));
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(WaveFileWriterPcmTest, FullDiskFailsOpenAndWrites)
{
    // On Linux this device can be opened, but writing to it fails for lack of space. Other systems
    // may not have it, so the test is skipped there.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    WaveFileWriterPcm writer;
    // Opening the device itself works; it is the header that cannot be stored, and Open has to
    // report that.
    EXPECT_FALSE(writer.Open("/dev/full", 8000, 2, 16, false, 0));
    const Bytes frame(4, 0);
    EXPECT_FALSE(writer.Write(frame.data(), 1));
    writer.Flush(); // and the destructor tries the header once more, quietly
}

TEST(WaveFileWriterPcmTest, FlushLeavesAHeaderThatCoversTheData)
{
    testsupport::TempDir dir;
    const auto path = dir / "a.wav";
    // No inner scope here: the file is examined while the writer is alive, so only Flush can have
    // updated the sizes.
    WaveFileWriterPcm writer;
    ASSERT_TRUE(writer.Open(path.string(), 8000, 1, 16, false, 0));
    const Bytes block = Pattern(6, 2);
    ASSERT_TRUE(writer.Write(block.data(), 3));
    writer.Flush();
    // A process that dies now leaves a file whose header holds the 3 frames.
    Bytes file = ReadFileBytes(path);
    // 44 header bytes and 3 frames of 2 bytes.
    ASSERT_EQ(file.size(), 50u);
    EXPECT_EQ(Le32(file, 40), 6u);
    EXPECT_EQ(Le32(file, 4), 42u);
    // Writing goes on behind the data, not into the header.
    ASSERT_TRUE(writer.Write(block.data(), 3));
    writer.Flush();
    file = ReadFileBytes(path);
    ASSERT_EQ(file.size(), 56u);
    EXPECT_EQ(Le32(file, 40), 12u);
    // The second block starts at 44 + 6 = 50, which holds only if the position returns to the end
    // of the data after the header was rewritten.
    EXPECT_EQ(Bytes(file.begin() + 50, file.end()), block);
}

TEST(WaveFileWriterPcmTest, ShortWriteKeepsTheFrameGrid)
{
    MemoryWriter m;
    const WriterFormat f{8000, 2, 16, false};
    ASSERT_TRUE(m.Open(f));
    // Two whole frames of 4 bytes go in first, so the failing write has good data in front of it
    // that must survive.
    const Bytes first = Pattern(8, 1);
    ASSERT_TRUE(m.writer->Write(first.data(), 2));

    // Room for 1.5 frames only: the write fails and counts nothing.
    m.state->writeBudget = 6;
    const Bytes lost = Pattern(12, 2);
    EXPECT_FALSE(m.writer->Write(lost.data(), 3));
    // Even the one whole frame that fitted into the 6 bytes is not counted: a write counts
    // completely or not at all.
    EXPECT_EQ(m.writer->GetSamplesWritten(), 2u);
    EXPECT_EQ(m.state->size, 44u + 8u); // the partial frames are gone again

    // Space again: the next frames follow the last whole frame.
    m.state->writeBudget = UINT64_MAX;
    const Bytes next = Pattern(4, 3);
    ASSERT_TRUE(m.writer->Write(next.data(), 1));
    // Destroying the writer stores the final header and closes the file; the shared state outlives
    // it for the checks below.
    m.writer.reset();

    // 8 bytes of the first write and 4 of the last, with nothing of the failed one between them.
    Bytes expected = ExpectedHeader(f, 12);
    expected.insert(expected.end(), first.begin(), first.end());
    expected.insert(expected.end(), next.begin(), next.end());
    EXPECT_EQ(m.state->bytes, expected);
    EXPECT_TRUE(m.state->closed);
}

TEST(WaveFileWriterPcmTest, FailedWriteOfNothingWrittenCountsNothing)
{
    MemoryWriter m;
    const WriterFormat f{8000, 1, 8, false};
    ASSERT_TRUE(m.Open(f));
    // Not a single byte gets through, so unlike a short write there is no partial data to cut off.
    m.state->writeBudget = 0;
    const Bytes block = Pattern(5, 1);
    EXPECT_FALSE(m.writer->Write(block.data(), 5));
    m.state->writeBudget = UINT64_MAX;
    m.writer.reset();
    EXPECT_EQ(m.state->bytes, ExpectedHeader(f, 0));
}

TEST(WaveFileWriterPcmTest, HeaderThatFailedAtOpenIsWrittenAtTheEnd)
{
    MemoryWriter m;
    const WriterFormat f{8000, 1, 8, false};
    m.state->writeBudget = 10; // the header breaks off after 10 bytes
    // Open fails, yet the writer keeps the file, which lets the destructor try the header again.
    EXPECT_FALSE(m.Open(f));
    const Bytes block = Pattern(5, 1);
    EXPECT_FALSE(m.writer->Write(block.data(), 5)); // no data behind a broken header
    m.state->writeBudget = UINT64_MAX;
    // With space available again the destructor writes the complete header over the 10-byte
    // fragment, with a data size of 0.
    m.writer.reset();
    EXPECT_EQ(m.state->bytes, ExpectedHeader(f, 0));
}

TEST(WaveFileWriterPcmTest, HeaderThatFailedAtFlushIsWrittenAtTheEnd)
{
    MemoryWriter m;
    const WriterFormat f{8000, 1, 16, false};
    ASSERT_TRUE(m.Open(f));
    const Bytes block = Pattern(10, 1);
    ASSERT_TRUE(m.writer->Write(block.data(), 5));
    m.state->writeBudget = 0; // the disk is full while the header is rewritten
    // Flush returns nothing, so the failure can only be seen in the stored bytes.
    m.writer->Flush();
    // The header still holds the zero sizes from Open although 10 data bytes already follow it.
    EXPECT_EQ(m.Header(), ExpectedHeader(f, 0));
    m.state->writeBudget = UINT64_MAX;
    // The failed update is not forgotten: the destructor repeats it and now enters the 10 bytes.
    m.writer.reset();
    Bytes expected = ExpectedHeader(f, 10);
    expected.insert(expected.end(), block.begin(), block.end());
    EXPECT_EQ(m.state->bytes, expected);
}

TEST(WaveFileWriterPcmTest, SeekFailureAtOpenFailsIt)
{
    MemoryWriter m;
    // Writes would still go through here; a failing seek alone has to make Open report failure.
    m.state->failSeeks = true;
    EXPECT_FALSE(m.Open({8000, 1, 8, false}));
    const Bytes block = Pattern(5, 1);
    EXPECT_FALSE(m.writer->Write(block.data(), 5));
}

TEST(WaveFileWriterPcmTest, DataStopsAtTheLargestDescribableSize)
{
    // Frames of 1 and 4 bytes: the data may grow to 2^32 - 37 bytes (the RIFF
    // size adds 36), rounded down to whole frames. The memory file counts the
    // bytes and keeps only the header.
    struct Case
    {
        uint32_t chans;
        uint32_t bits;
    };
    for (const Case c : {Case{1, 8}, Case{2, 16}})
    {
        SCOPED_TRACE(c.chans * c.bits);
        MemoryWriter m;
        m.state->sparse = true;
        const WriterFormat f{8000, c.chans, c.bits, false};
        ASSERT_TRUE(m.Open(f));
        const uint32_t frameBytes = c.chans * c.bits / 8;
        // 2^32 - 1 - 36 is 4294967259. That many 1-byte frames fit, or 1073741814 frames of 4
        // bytes, which leave 3 bytes unused.
        const uint64_t maxFrames = (0xFFFFFFFFull - 36) / frameBytes;
        const std::vector<uint8_t> block(16u << 20, 0x5A);
        const uint32_t blockFrames = static_cast<uint32_t>(block.size() / frameBytes);
        uint64_t frames = 0;
        // Runs 255 times in both cases and stops while less than a full block still fits. The rest
        // plus one frame is therefore at most one block, and the writes below stay inside the
        // buffer.
        while (maxFrames - frames >= blockFrames)
        {
            ASSERT_TRUE(m.writer->Write(block.data(), blockFrames));
            frames += blockFrames;
        }
        // One frame more than fits is refused and leaves the file alone.
        const uint32_t rest = static_cast<uint32_t>(maxFrames - frames);
        const uint64_t sizeBefore = m.state->size;
        // Without the limit this write would push the RIFF size past 32 bits. It is refused as a
        // whole, not shortened to what fits.
        EXPECT_FALSE(m.writer->Write(block.data(), rest + 1));
        EXPECT_EQ(m.state->size, sizeBefore);
        ASSERT_TRUE(m.writer->Write(block.data(), rest));
        // Exactly full now, so even a single frame is too many.
        EXPECT_FALSE(m.writer->Write(block.data(), 1));
        m.writer.reset();

        const uint32_t dataSize = static_cast<uint32_t>(maxFrames * frameBytes);
        // Added in 64 bits because header and data together exceed 2^32 bytes, although each size
        // field in the header still fits.
        EXPECT_EQ(m.state->size, 44u + uint64_t{dataSize});
        EXPECT_EQ(m.Header(), ExpectedHeader(f, dataSize));
    }
}
} // namespace
