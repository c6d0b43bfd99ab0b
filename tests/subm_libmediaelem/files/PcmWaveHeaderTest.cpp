/*
 * Checks the WAVE header builder byte for byte, and then checks that the getters read the same
 * values back. InitPcmWaveHeader derives the sizes from a total file size, and SetNumSamples later
 * rewrites them from a frame count. The expected bytes are written out in hex, so an error shared
 * by writer and getters would still show.
 */
#include <gtest/gtest.h>

#include "WaveTestBytes.h"
#include "files/PcmWaveHeader.h"

#include <cstdint>

using namespace wavetest;

namespace
{
// The array has room for the longest header; just the first `size` bytes belong to this one.
Bytes HeaderBytes(const RIFF::PcmWaveHeader& header)
{
    return Bytes(header.bytes.begin(), header.bytes.begin() + header.size);
}

TEST(PcmWaveHeaderTest, InitWritesTheWholeHeader)
{
    struct Case
    {
        const char* what;
        uint32_t fileSize;
        uint16_t chans;
        uint32_t rate;
        uint16_t bytesPerSample;
        uint16_t tag;
        const char* hex;
    };
    // The RIFF size is the file size less 8 and the data size is the file size less the header.
    // For the 6-channel case, 44 + 180 = 224 gives 216 (d8) and 180 (b4). For three float frames,
    // 70 gives 62 (3e) and 12 (0c), and the fact chunk holds 12 / 4 = 3.
    const Case cases[] = {
        {"stereo 48 kHz 16-bit, no data", 44, 2, 48000, 2, 1,
         "52494646 24000000 57415645 666d7420 10000000 0100 0200 80bb0000 00ee0200 0400 1000 64617461 00000000"},
        {"mono 8 kHz 8-bit, 3 data bytes", 47, 1, 8000, 1, 1,
         "52494646 27000000 57415645 666d7420 10000000 0100 0100 401f0000 401f0000 0100 0800 64617461 03000000"},
        {"6 channels 44.1 kHz 24-bit", 44 + 18 * 10, 6, 44100, 3, 1,
         "52494646 d8000000 57415645 666d7420 10000000 0100 0600 44ac0000 c81c0c00 1200 1800 64617461 b4000000"},
        // Float: an 18-byte fmt chunk with extension size 0 and a fact chunk
        // with the frame count.
        {"stereo 96 kHz float", 58, 2, 96000, 4, 3,
         "52494646 32000000 57415645 666d7420 12000000 0300 0200 00770100 00b80b00 0800 2000 0000 "
         "66616374 04000000 00000000 64617461 00000000"},
        {"mono 48 kHz float, 3 frames", 58 + 12, 1, 48000, 4, 3,
         "52494646 3e000000 57415645 666d7420 12000000 0300 0100 80bb0000 00ee0200 0400 2000 0000 "
         "66616374 04000000 03000000 64617461 0c000000"},
        {"mono 16 kHz 32-bit integer", 44, 1, 16000, 4, 1,
         "52494646 24000000 57415645 666d7420 10000000 0100 0100 803e0000 00fa0000 0400 2000 64617461 00000000"},
        {"8 channels 192 kHz 64-bit float", 58, 8, 192000, 8, 3,
         "52494646 32000000 57415645 666d7420 12000000 0300 0800 00ee0200 0080bb00 4000 4000 0000 "
         "66616374 04000000 00000000 64617461 00000000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RIFF::PcmWaveHeader header;
        header.bytes.fill(0xCC); // every byte must be set
        RIFF::InitPcmWaveHeader(header, c.fileSize, c.chans, c.rate, c.bytesPerSample, c.tag);
        EXPECT_EQ(HeaderBytes(header), FromHex(c.hex));
        // Float adds 14 bytes to the 44: a 2-byte extension size and a 12-byte fact chunk.
        EXPECT_EQ(header.size, c.tag == 3 ? 58u : 44u);
        EXPECT_EQ(RIFF::GetDataSize(header), c.fileSize - header.size);
        EXPECT_EQ(RIFF::GetNumChans(header), c.chans);
        EXPECT_EQ(RIFF::GetSampleFreq(header), c.rate);
        EXPECT_EQ(RIFF::GetBitsPerSample(header), c.bytesPerSample * 8);
        EXPECT_EQ(RIFF::GetFrameBytes(header), static_cast<uint32_t>(c.chans * c.bytesPerSample));
        EXPECT_EQ(RIFF::IsFloatFormat(header), c.tag == 3);
    }
}

TEST(PcmWaveHeaderTest, BlockAlignIsKeptToSixteenBits)
{
    // 40000 channels of 2 bytes: 80000 does not fit the 16-bit field; the
    // byte rate follows the kept value.
    RIFF::PcmWaveHeader header;
    // 80000 & 0xFFFF is 14464, so the byte rate must be 144640. Computing it from the full product
    // would give 800000.
    RIFF::InitPcmWaveHeader(header, 44, 40000, 10, 2, 1);
    const Bytes b = HeaderBytes(header);
    EXPECT_EQ(Le16(b, 32), 80000u & 0xFFFFu);
    EXPECT_EQ(Le32(b, 28), (80000u & 0xFFFFu) * 10u);
}

TEST(PcmWaveHeaderTest, SetNumSamplesRewritesBothSizes)
{
    struct Case
    {
        uint16_t chans;
        uint16_t bytesPerSample;
        uint32_t samples;
        uint32_t dataSize;
        uint32_t riffSize;
    };
    // The RIFF size is the data size plus 36. In the last row 0x40000001 * 4 is 0x100000004, which
    // leaves 4 in 32 bits and so 40 for the RIFF size.
    const Case cases[] = {
        {2, 2, 0, 0, 36},
        {2, 2, 1000, 4000, 4036},
        {1, 1, 3, 3, 39},                       // odd data size: no pad byte is counted
        {3, 3, 7, 63, 99},
        {1, 1, 0xFFFFFFFFu - 36, 0xFFFFFFFFu - 36, 0xFFFFFFFFu}, // the largest describable size
        {2, 2, 0x40000001u, 4u, 40u},          // 32-bit arithmetic wraps
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.chans << "x" << c.bytesPerSample << " n=" << c.samples);
        RIFF::PcmWaveHeader header;
        // Starts from 1234 data bytes, so that the row with 0 samples has old sizes to overwrite.
        // Tag 1 gives the 44-byte layout, which puts the data size at offset 40.
        RIFF::InitPcmWaveHeader(header, 44 + 1234, c.chans, 8000, c.bytesPerSample, 1);
        const Bytes before = HeaderBytes(header);
        RIFF::SetNumSamples(header, c.samples);
        Bytes b = HeaderBytes(header);
        EXPECT_EQ(Le32(b, 40), c.dataSize);
        EXPECT_EQ(Le32(b, 4), c.riffSize);
        EXPECT_EQ(RIFF::GetDataSize(header), c.dataSize);
        // Nothing but the two sizes changes.
        PutLe32(b, 40, Le32(before, 40));
        // With both sizes put back, comparing the whole header exposes a change to any other byte.
        PutLe32(b, 4, Le32(before, 4));
        EXPECT_EQ(b, before);
    }
}
} // namespace
