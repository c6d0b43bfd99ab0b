/*
 * Measures the tags around MPEG audio by reading small fixed-size pieces at computed offsets, and
 * leaves the start and length of what remains in the layout. The scan takes the last 128 bytes
 * first, then the chain of leading tags, then the tags that stand before the trailing one. The
 * later steps build on the start and length found so far, so their order matters. Tag sizes that
 * would leave no audio end the scan with false, and the layout then holds partial results.
 */
#include "files/MpegTagScanner.h"

#include "files/IFileByteReader.h"

#include <array>
#include <cstring>

namespace media
{
namespace
{
// Reads `count` bytes at `offset`; bytes a short read did not fill stay
// zero, so a short read never matches a tag.
template <size_t N>
bool ReadAt(IFileByteReader& reader, uint64_t offset, std::array<uint8_t, N>& out)
{
    out.fill(0);
    reader.BeginRead();
    uint64_t at = 0;
    uint32_t got = 0;
    // A failed seek skips the read but still reaches EndRead, so BeginRead is paired on this path
    // too.
    const bool ok = reader.Seek(static_cast<int64_t>(offset), 0, at) && reader.Read(out.data(), N, got);
    reader.EndRead();
    return ok;
}

bool IsId3v2Header(const std::array<uint8_t, 10>& h)
{
    return h[0] == 'I' && h[1] == 'D' && h[2] == '3' && h[3] != 0xFF && h[4] != 0xFF && h[6] < 0x80 &&
           h[7] < 0x80 && h[8] < 0x80 && h[9] < 0x80;
}
} // namespace

bool ScanMpegTags(IFileByteReader& reader, uint64_t fileSize, MpegTagLayout& layout)
{
    layout = MpegTagLayout{};
    if (!reader.IsOpen())
        return false;
    const uint64_t size = fileSize;
    layout.dataLength = size;

    if (size > 128)
    {
        std::array<uint8_t, 3> tag{};
        if (ReadAt(reader, size - 128, tag) && std::memcmp(tag.data(), "TAG", 3) == 0)
            layout.id3v1Size = 128;
    }

    uint64_t end = 0;
    for (;;)
    {
        std::array<uint8_t, 10> header{};
        if (!ReadAt(reader, end, header) || !IsId3v2Header(header))
            break;
        // Seven bits per byte: size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so a tag at offset 0
        // ends at 267.
        const uint64_t tagSize =
            uint64_t{header[6]} << 21 | uint64_t{header[7]} << 14 | uint64_t{header[8]} << 7 | uint64_t{header[9]};
        // Each accepted tag moves `end` on by at least 10 bytes and keeps it below the file size,
        // so the loop terminates.
        const uint64_t next = end + 10 + tagSize;
        // A tag reaching the end of the file is no tag in front of audio.
        if (next >= size)
            break;
        end = next;
    }
    layout.id3v2Size = end;

    // Checked before the unsigned subtraction below, which would wrap: in a 200-byte file, 128 +
    // 100 tag bytes leave nothing. An empty file also ends here.
    if (layout.id3v1Size >= size || layout.id3v2Size >= size || layout.id3v1Size + layout.id3v2Size >= size)
        return false;
    layout.dataLength = size - layout.id3v2Size - layout.id3v1Size;
    layout.dataStart = layout.id3v2Size;

    uint64_t dataEnd = layout.dataStart + layout.dataLength;
    if (layout.id3v1Size != 0 && dataEnd >= 16)
    {
        std::array<uint8_t, 15> tail{};
        if (ReadAt(reader, dataEnd - 15, tail) && std::memcmp(tail.data() + 6, "LYRICS200", 9) == 0)
        {
            // Six decimal digits; anything else is no size.
            uint64_t value = 0;
            bool digits = true;
            for (size_t i = 0; i < 6; ++i)
            {
                if (tail[i] < '0' || tail[i] > '9')
                    digits = false;
                value = value * 10 + static_cast<uint64_t>(tail[i] - '0');
            }
            // The stored number leaves out these 15 bytes: "000100LYRICS200" gives 100 + 15 = 115.
            if (digits)
                layout.lyricsSize = value + 15;
        }
        if (layout.lyricsSize >= layout.dataLength)
            return false;
        layout.dataLength -= layout.lyricsSize;
    }

    // Computed again because a Lyrics3v2 tag may have shortened the data; the APE footer is
    // expected right before it.
    dataEnd = layout.dataStart + layout.dataLength;
    if (dataEnd >= 33)
    {
        std::array<uint8_t, 32> footer{};
        if (ReadAt(reader, dataEnd - 32, footer) && std::memcmp(footer.data(), "APETAGEX", 8) == 0)
        {
            const uint64_t tagSize = uint64_t{footer[12]} | uint64_t{footer[13]} << 8 | uint64_t{footer[14]} << 16 |
                                     uint64_t{footer[15]} << 24;
            // In 64 bits: a size near 4 GiB must not wrap to a small one.
            layout.apeSize = tagSize + 32;
        }
        if (layout.apeSize >= layout.dataLength)
            return false;
        layout.dataLength -= layout.apeSize;
    }
    return true;
}
} // namespace media
