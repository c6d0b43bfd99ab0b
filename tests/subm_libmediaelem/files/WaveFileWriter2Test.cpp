#include <gtest/gtest.h>

#include "TestTempDir.h"
#include "WaveTestBytes.h"
#include "files/WaveFileWriter2.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace wavetest;

namespace
{
TEST(WaveFileWriter2Test, OpenAndDestroyLeaveAnEmptyRecording)
{
    testsupport::TempDir dir;
    // The wide path reaches the disk as UTF-8.
    const std::wstring wide = dir.Wide() + L"/Aufnahme-\u00e4\u4e2d.wav";
    const std::filesystem::path utf8 = dir / "Aufnahme-\xc3\xa4\xe4\xb8\xad.wav";
    {
        std::unique_ptr<cmn::IFileDestination> dest;
        {
            auto writer = RIFF::CreateWaveFileWriter(wide);
            EXPECT_EQ(writer->GetPath(), utf8.string());
            EXPECT_FALSE(std::filesystem::exists(utf8)); // nothing on disk before Open
            ASSERT_TRUE(writer->Open(48000, 2, 16, false));
            dest = std::move(writer);
        }
        EXPECT_TRUE(dest->Flush());
    }
    const Bytes file = ReadFileBytes(utf8);
    ASSERT_EQ(file.size(), 44u);
    EXPECT_EQ(Le32(file, 4), 36u);
    EXPECT_EQ(Le32(file, 16), 16u);
    EXPECT_EQ(Le16(file, 20), 1);
    EXPECT_EQ(Le32(file, 28), 192000u);
    EXPECT_EQ(Le16(file, 32), 4);
    EXPECT_EQ(Le16(file, 34), 16);
    EXPECT_EQ(Le32(file, 40), 0u);
}

TEST(WaveFileWriter2Test, BytesBecomeWholeFrames)
{
    struct Case
    {
        const char* what;
        uint32_t chans;
        uint32_t bits;
        bool isFloat;
        std::vector<uint64_t> writes; // byte counts
        uint32_t dataSize;
    };
    const Case cases[] = {
        {"stereo 16-bit: 10 bytes are 2 frames", 2, 16, false, {10}, 8},
        {"mono 8-bit", 1, 8, false, {3, 1, 5}, 9},
        {"3 channels 24-bit, parts of frames dropped", 3, 24, false, {9, 20, 8}, 27},
        {"stereo float", 2, 32, true, {16, 7}, 16},
        {"less than a frame", 2, 64, true, {15}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const auto path = dir / "a.wav";
        const uint32_t frameBytes = c.chans * c.bits / 8;
        Bytes expectedData;
        {
            auto writer = RIFF::CreateWaveFileWriter(path.wstring());
            ASSERT_TRUE(writer->Open(8000, c.chans, c.bits, c.isFloat));
            uint32_t seed = 0;
            for (const uint64_t bytes : c.writes)
            {
                const Bytes block = Pattern(bytes, ++seed);
                EXPECT_TRUE(writer->Write(block.data(), bytes));
                const uint64_t whole = bytes / frameBytes * frameBytes;
                expectedData.insert(expectedData.end(), block.begin(), block.begin() + static_cast<long>(whole));
            }
        }
        const Bytes file = ReadFileBytes(path);
        // Float files carry the fmt extension size and a fact chunk.
        const uint32_t headerSize = c.isFloat ? 58 : 44;
        ASSERT_EQ(file.size(), headerSize + c.dataSize);
        EXPECT_EQ(Le32(file, headerSize - 4), c.dataSize);
        EXPECT_EQ(Le32(file, 4), c.dataSize + headerSize - 8);
        EXPECT_EQ(Le16(file, 20), c.isFloat ? 3 : 1);
        EXPECT_EQ(Le32(file, 16), c.isFloat ? 18u : 16u);
        if (c.isFloat)
        {
            EXPECT_EQ(Le32(file, 46), c.dataSize / frameBytes);
        }
        EXPECT_EQ(Bytes(file.begin() + headerSize, file.end()), expectedData);
    }
}

TEST(WaveFileWriter2Test, WritesBeforeASuccessfulOpenAreRefused)
{
    testsupport::TempDir dir;
    const Bytes block = Pattern(16, 1);
    {
        auto writer = RIFF::CreateWaveFileWriter((dir / "a.wav").wstring());
        EXPECT_FALSE(writer->Write(block.data(), block.size()));
        EXPECT_FALSE(writer->WriteSamples(block.data(), 2));
        EXPECT_TRUE(writer->Flush()); // the PCM writer exists; its flush outcome is not told
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "a.wav"));
    {
        auto writer = RIFF::CreateWaveFileWriter((dir / "missing" / "a.wav").wstring());
        EXPECT_FALSE(writer->Open(8000, 2, 16, false));
        EXPECT_FALSE(writer->Write(block.data(), block.size()));
        EXPECT_FALSE(writer->WriteSamples(block.data(), 2));
    }
    {
        auto writer = RIFF::CreateWaveFileWriter((dir / "b.wav").wstring());
        EXPECT_FALSE(writer->Open(8000, 0, 16, false)); // no channels: no frame size
        EXPECT_FALSE(writer->Write(block.data(), block.size()));
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(WaveFileWriter2Test, ByteCountBeyondThirtyTwoBitFramesIsRefused)
{
    // 2^32 + 3 one-byte frames cannot be one write; cutting the count to 32
    // bits would write 3 frames and call it a success. The refusal comes
    // before any byte is read, so a small buffer stands for the huge one.
    testsupport::TempDir dir;
    const auto path = dir / "a.wav";
    const Bytes block = Pattern(16, 1);
    {
        auto writer = RIFF::CreateWaveFileWriter(path.wstring());
        ASSERT_TRUE(writer->Open(8000, 1, 8, false));
        EXPECT_FALSE(writer->Write(block.data(), (uint64_t{1} << 32) + 3));
    }
    EXPECT_EQ(ReadFileBytes(path).size(), 44u);
}

TEST(WaveFileWriter2Test, TwelveBitFramesAreReadAsWideAsTheHeaderSays)
{
    // 12 bits take two bytes in the file; the bytes handed in are cut into
    // frames of that width, never read past the end of the buffer.
    testsupport::TempDir dir;
    const auto path = dir / "a.wav";
    const Bytes block = Pattern(7, 1);
    {
        auto writer = RIFF::CreateWaveFileWriter(path.wstring());
        ASSERT_TRUE(writer->Open(8000, 1, 12, false));
        EXPECT_TRUE(writer->Write(block.data(), block.size()));
    }
    const Bytes file = ReadFileBytes(path);
    ASSERT_EQ(file.size(), 44u + 6u);
    EXPECT_EQ(Bytes(file.begin() + 44, file.end()), Bytes(block.begin(), block.begin() + 6));
}
} // namespace
