/*
 * Builds small WAVE files in memory and checks what ProbeWaveFile accepts, where it finds the
 * sample data and how it classifies the format. Chunk, FmtBody and the Extra helpers make the
 * pieces, Riff joins them under a matching size field, and Probe runs the result through a
 * MemoryFile. Other tests then break one property at a time: the RIFF size against the file
 * length, the chunk order and fmt sizes, the file's completeness, or the ability to seek.
 */
#include <gtest/gtest.h>

#include "MemoryFile.h"
#include "WaveTestBytes.h"
#include "files/WaveFileInfo.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace wavetest;
using RIFF::WaveFormatKind;

namespace
{
// The size field counts the body without its pad byte: 5 body bytes give size 5 but 8 + 5 + 1 = 14
// bytes in the file. `id` must have four characters, as the resize to 8 leaves the rest for the
// size. Passing false for `pad` makes a file that ends on an odd byte.
Bytes Chunk(const std::string& id, const Bytes& body, bool pad = true)
{
    Bytes out(id.begin(), id.end());
    out.resize(8);
    PutLe32(out, 4, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (pad && body.size() % 2 != 0)
        out.push_back(0);
    return out;
}

// An fmt body: tag, channels, rate, bits, then `extra` bytes after the
// 16-byte common part.
Bytes FmtBody(uint16_t tag, uint16_t chans, uint32_t rate, uint16_t bits, const Bytes& extra = {})
{
    Bytes b(16);
    // Bits are rounded up to whole bytes: 3 channels of 12 bits give 3 * 2 = 6. With 0 bits, as
    // the MPEG cases pass, block align and byte rate both become 0.
    const uint16_t blockAlign = static_cast<uint16_t>(chans * ((bits + 7) / 8));
    PutLe16(b, 0, tag);
    PutLe16(b, 2, chans);
    PutLe32(b, 4, rate);
    PutLe32(b, 8, blockAlign * rate);
    PutLe16(b, 12, blockAlign);
    PutLe16(b, 14, bits);
    b.insert(b.end(), extra.begin(), extra.end());
    return b;
}

// "RIFF" <size of everything after it> "WAVE" chunks...
Bytes Riff(const std::vector<Bytes>& chunks)
{
    Bytes out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks)
        out.insert(out.end(), c.begin(), c.end());
    PutLe32(out, 4, static_cast<uint32_t>(out.size() - 8));
    return out;
}

// Makes 24 bytes, for a 40-byte fmt body: the extension size 22, two format fields, and a 16-byte
// GUID whose first four bytes are `subFormat`. Changing its last byte gives a GUID that must not
// be recognised even though the sub-format number is a known one.
Bytes ExtensibleExtra(uint32_t subFormat, uint8_t lastGuidByte = 0x71)
{
    Bytes e(24);
    PutLe16(e, 0, 22);
    PutLe16(e, 2, 16);
    PutLe32(e, 4, 3);
    PutLe32(e, 8, subFormat);
    const Bytes tail = FromHex("0000 1000 8000 00aa00389b71");
    std::copy(tail.begin(), tail.end(), e.begin() + 12);
    e.back() = lastGuidByte;
    return e;
}

// Gives a 40-byte fmt body as well, with the layer field right after the extension size. The tests
// expect value 2 to mean layer I/II and value 4 layer III.
Bytes MpegExtra(uint16_t layer)
{
    Bytes e(24);
    PutLe16(e, 0, 22);
    PutLe16(e, 2, layer);
    PutLe32(e, 4, 128000);
    return e;
}

// 14 bytes, the extension size 12 included, for a 30-byte fmt body.
Bytes Mp3Extra()
{
    Bytes e(14);
    PutLe16(e, 0, 12);
    PutLe16(e, 2, 1);
    return e;
}

// Returns nothing when the file is refused, and in that case also checks that no offset or size is
// left behind. Every test that goes through here therefore covers the failure outputs too.
std::optional<RIFF::WaveFileInfo> Probe(const Bytes& file)
{
    auto state = std::make_shared<MemoryFileState>();
    state->bytes = file;
    state->size = file.size();
    state->position = 7; // the probe must seek to the start itself
    MemoryFile mem(state);
    RIFF::WaveFileInfo info;
    // A stale value, so that the 0 expected after a failure must have been written by the probe.
    info.dataOffset = 99;
    if (!RIFF::ProbeWaveFile(info, mem))
    {
        EXPECT_EQ(info.dataOffset, 0u);
        EXPECT_EQ(info.dataSize, 0u);
        return std::nullopt;
    }
    return info;
}

// An even length, so the data chunk built from it needs no pad byte.
const Bytes kSamples = Pattern(12, 1);

TEST(WaveFileInfoTest, ProbeFindsTheDataChunkAndFormat)
{
    struct Case
    {
        const char* what;
        Bytes file;
        uint64_t dataOffset;
        WaveFormatKind kind;
        bool isFloat;
    };
    const Bytes data = Chunk("data", kSamples);
    const Bytes oddList = Chunk("LIST", Pattern(5, 2));
    // Offsets add up as 12 for the RIFF header, 8 plus the fmt body, any chunks in between, and 8
    // for the data header. A 16-byte body gives 12 + 24 + 8 = 44, a 40-byte one 68, and a 12-byte
    // fact chunk moves 44 to 56.
    const Case cases[] = {
        {"plain PCM", Riff({Chunk("fmt ", FmtBody(1, 2, 48000, 16)), data}), 44, WaveFormatKind::Pcm, false},
        {"float", Riff({Chunk("fmt ", FmtBody(3, 1, 8000, 32)), data}), 44, WaveFormatKind::Pcm, true},
        {"PCM fmt of 18 bytes", Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 8, {0, 0})), data}), 46,
         WaveFormatKind::Pcm, false},
        {"fact chunk skipped", Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 8)), Chunk("fact", {1, 0, 0, 0}), data}),
         56, WaveFormatKind::Pcm, false},
        {"odd chunk skipped with its pad byte",
         Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 8)), oddList, data}), 36 + 14 + 8, WaveFormatKind::Pcm, false},
        {"extensible PCM", Riff({Chunk("fmt ", FmtBody(0xFFFE, 2, 48000, 24, ExtensibleExtra(1))), data}), 68,
         WaveFormatKind::Pcm, false},
        {"extensible float", Riff({Chunk("fmt ", FmtBody(0xFFFE, 2, 48000, 32, ExtensibleExtra(3))), data}), 68,
         WaveFormatKind::Pcm, true},
        {"extensible of another GUID",
         Riff({Chunk("fmt ", FmtBody(0xFFFE, 2, 48000, 16, ExtensibleExtra(1, 0x72))), data}), 68,
         WaveFormatKind::Unsupported, false},
        {"extensible of another sub-type", Riff({Chunk("fmt ", FmtBody(0xFFFE, 2, 48000, 16, ExtensibleExtra(2))), data}),
         68, WaveFormatKind::Unsupported, false},
        {"MPEG layer II", Riff({Chunk("fmt ", FmtBody(0x50, 2, 48000, 0, MpegExtra(2))), data}), 68,
         WaveFormatKind::MpegLayer12, false},
        {"MPEG layer III field", Riff({Chunk("fmt ", FmtBody(0x50, 2, 48000, 0, MpegExtra(4))), data}), 68,
         WaveFormatKind::MpegLayer3, false},
        {"MPEG Layer III tag", Riff({Chunk("fmt ", FmtBody(0x55, 2, 44100, 0, Mp3Extra())), data}), 58,
         WaveFormatKind::MpegLayer3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto info = Probe(c.file);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->dataOffset, c.dataOffset);
        EXPECT_EQ(info->dataSize, kSamples.size());
        // Compares the bytes at the reported place as well, so a wrong expected offset in the
        // table cannot pass unnoticed.
        EXPECT_EQ(Bytes(c.file.begin() + static_cast<long>(info->dataOffset),
                        c.file.begin() + static_cast<long>(info->dataOffset + info->dataSize)),
                  kSamples);
        EXPECT_EQ(RIFF::GetFormatKind(*info), c.kind);
        EXPECT_EQ(RIFF::IsFloatFormat(*info), c.isFloat);
        // The fmt body starts at file offset 20 in these files, which puts channels at 22, rate at
        // 24 and bits at 34. The getters must return the raw fields, even for formats classified
        // as unsupported.
        EXPECT_EQ(RIFF::GetNumChans(*info), Le16(c.file, 22));
        EXPECT_EQ(RIFF::GetSampleFreq(*info), Le32(c.file, 24));
        EXPECT_EQ(RIFF::GetBitsPerSample(*info), Le16(c.file, 34));
        // 60 bytes reach to the end of a 40-byte fmt body (12 + 8 + 40). The plain PCM file has
        // just 56, hence the minimum.
        const size_t kept = std::min<size_t>(60, c.file.size());
        EXPECT_EQ(Bytes(info->headerBytes.begin(), info->headerBytes.begin() + static_cast<long>(kept)),
                  Bytes(c.file.begin(), c.file.begin() + static_cast<long>(kept)));
    }
}

TEST(WaveFileInfoTest, ShortFileKeepsZeroesAfterItsBytes)
{
    // This file is 44 bytes long, so the stored header copy has a tail that no file byte fills. It
    // also shows that an empty data chunk is accepted.
    const Bytes file = Riff({Chunk("fmt ", FmtBody(1, 3, 8000, 12)), Chunk("data", {})});
    const auto info = Probe(file);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->dataSize, 0u);
    for (size_t i = file.size(); i < info->headerBytes.size(); ++i)
        EXPECT_EQ(info->headerBytes[i], 0) << i;
    EXPECT_EQ(RIFF::GetFrameBytes(*info), 6u); // 12 bits take two bytes
}

TEST(WaveFileInfoTest, RiffSizeMustFitTheFileSize)
{
    // RIFF size r of the base file; the file is cut or extended to `length`.
    const Bytes evenBase = Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 8)), Chunk("data", Pattern(4, 3))});
    const Bytes oddBase = Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 8)), Chunk("data", Pattern(3, 3), false)});
    const uint32_t rEven = Le32(evenBase, 4);
    const uint32_t rOdd = Le32(oddBase, 4);
    ASSERT_EQ(rEven % 2, 0u);
    ASSERT_EQ(rOdd % 2, 1u);
    struct Case
    {
        const char* what;
        const Bytes& base;
        uint64_t length;
        bool accepted;
    };
    // The even base has r = 40 and 48 bytes, so 48 to 64 bytes are accepted. The odd base has r =
    // 39 and 47 bytes; a file of 64 still passes, since 47 + 1 pad byte + 16 is 64, while 65 and
    // 66 are refused.
    const Case cases[] = {
        {"even r, exact", evenBase, rEven + 8ull, true},
        {"even r, 16 bytes more", evenBase, rEven + 24ull, true},
        {"even r, 17 bytes more", evenBase, rEven + 25ull, false},
        {"even r, one byte short", evenBase, rEven + 7ull, false},
        {"odd r, no pad byte", oddBase, rOdd + 8ull, true},
        {"odd r, even file: pad byte counts", oddBase, rOdd + 25ull, true},
        {"odd r, even file past the limit", oddBase, rOdd + 27ull, false},
        {"odd r, odd file past the limit", oddBase, rOdd + 26ull, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // `base` is a reference shared by several cases, so the resize has to work on a copy.
        Bytes file = c.base;
        file.resize(c.length, 0);
        EXPECT_EQ(Probe(file).has_value(), c.accepted);
    }
}

TEST(WaveFileInfoTest, MalformedHeadersAreRefused)
{
    const Bytes data = Chunk("data", kSamples);
    const Bytes pcm = FmtBody(1, 2, 8000, 16);
    // Both are complete, valid files apart from the one letter changed.
    Bytes notRiff = Riff({Chunk("fmt ", pcm), data});
    notRiff[0] = 'X';
    Bytes notWave = Riff({Chunk("fmt ", pcm), data});
    notWave[11] = 'X';
    struct Case
    {
        const char* what;
        Bytes file;
    };
    // Riff writes a size that fits the file, so the files built with it are refused for the damage
    // named and not for their length. The two MPEG cases swap the extensions: 30 bytes where 40
    // belong, and 40 where 30 belong. In the last case the LIST size is 0xFFFFFFF0; added to
    // offset 44 in 32 bits it would wrap to 28, back inside the fmt chunk.
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", notRiff},
        {"not WAVE", notWave},
        {"chunk before fmt", Riff({Chunk("fact", {1, 0, 0, 0}), Chunk("fmt ", pcm), data})},
        {"no data chunk", Riff({Chunk("fmt ", pcm), Chunk("LIST", Pattern(20, 4))})},
        {"PCM fmt of 18 bytes with extension", Riff({Chunk("fmt ", FmtBody(1, 2, 8000, 16, {1, 0})), data})},
        {"PCM fmt of 20 bytes", Riff({Chunk("fmt ", FmtBody(1, 2, 8000, 16, {0, 0, 0, 0})), data})},
        {"float fmt of 14 bytes", Riff({Chunk("fmt ", Bytes(pcm.begin(), pcm.begin() + 14)), data})},
        {"extensible fmt of 16 bytes", Riff({Chunk("fmt ", FmtBody(0xFFFE, 2, 8000, 16)), data})},
        {"MPEG fmt of 30 bytes", Riff({Chunk("fmt ", FmtBody(0x50, 2, 8000, 0, Mp3Extra())), data})},
        {"Layer III fmt of 40 bytes", Riff({Chunk("fmt ", FmtBody(0x55, 2, 8000, 0, MpegExtra(4))), data})},
        {"unknown tag", Riff({Chunk("fmt ", FmtBody(2, 2, 8000, 4)), data})},
        {"chunk size running past the end",
         Riff({Chunk("fmt ", pcm), Bytes{'L', 'I', 'S', 'T', 0xF0, 0xFF, 0xFF, 0xFF}, data})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Probe(c.file).has_value());
    }
}

TEST(WaveFileInfoTest, TruncatedAndGarbageFilesNeverCrash)
{
    // 96 bytes in all: 12, then 48 for fmt, 16 for the padded LIST and 20 for data. The RIFF size
    // is 88, so any shorter file is already less than the size it claims.
    const Bytes good = Riff({Chunk("fmt ", FmtBody(0xFFFE, 2, 48000, 24, ExtensibleExtra(1))),
                             Chunk("LIST", Pattern(7, 5)), Chunk("data", kSamples)});
    ASSERT_TRUE(Probe(good).has_value());
    // Every cut before the data chunk's header is complete leaves no data
    // chunk to find (or a RIFF size the file cannot hold).
    for (size_t length = 0; length < good.size(); ++length)
        EXPECT_FALSE(Probe(Bytes(good.begin(), good.begin() + static_cast<long>(length))).has_value()) << length;

    for (uint32_t seed = 0; seed < 200; ++seed)
    {
        // Half of them start like a WAVE file, so the checks behind the
        // magic numbers see garbage too.
        Bytes junk = Pattern(16 + seed, seed);
        // The shortest junk is 16 bytes, just enough for this copy. The copied RIFF size of 88
        // fits files of 96 to 112 bytes, so even seeds from 80 to 96 get beyond the size check
        // with garbage behind the chunk id.
        if (seed % 2 == 0)
            std::copy(good.begin(), good.begin() + 16, junk.begin());
        Probe(junk); // must return, whatever it finds
    }
}

TEST(WaveFileInfoTest, SeekFailureFailsTheProbe)
{
    const Bytes good = Riff({Chunk("fmt ", FmtBody(1, 2, 48000, 16)), Chunk("data", kSamples)});
    auto state = std::make_shared<MemoryFileState>();
    state->bytes = good;
    state->size = good.size();
    // The contents are valid and the position is already 0, so a probe that ignored the failed
    // seek could read on and succeed. That is what this test rules out.
    state->failSeeks = true;
    MemoryFile mem(state);
    RIFF::WaveFileInfo info;
    EXPECT_FALSE(RIFF::ProbeWaveFile(info, mem));
}
} // namespace
