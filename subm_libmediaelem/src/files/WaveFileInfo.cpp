/*
 * Recognises a RIFF WAVE file by its first 60 bytes, walks its chunks to the audio data and
 * answers questions about the format from the bytes it kept. ProbeWaveFile has to fill the
 * WaveFileInfo first, since the getters decode their fields from those bytes on each call. A
 * successful probe vouches only for the layout: an extensible header with an unknown sub-format
 * passes it, yet GetFormatKind reports Unsupported. CheckWaveStreamFormat then judges the rate,
 * the channels and the block alignment.
 */
#include "files/WaveFileInfo.h"

#include "fs/FileTypes.h"
#include "fs/IFile.h"

#include <cstring>

namespace RIFF
{

using impl::ReadLe16;
using impl::ReadLe32;

namespace
{
// Both offsets count from the start of the file. The fmt body starts at 20, so 38 is its byte 18,
// just behind the extension size, and 44 is its byte 24.
constexpr size_t kLayerOffset = 38;
constexpr size_t kSubFormatOffset = 44;
// Bytes 4 to 15 of the audio sub-format GUIDs (KSDATAFORMAT_SUBTYPE_*): only
// the first field names the sample kind.
constexpr uint8_t kAudioSubFormatTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                             0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr uint16_t kMpegLayer3Field = 4;

bool HasId(const uint8_t* bytes, size_t offset, const char* id)
{
    // The caller must have at least four bytes at `offset`. The terminator is not compared, so
    // chunk ids match as stored, "fmt " with its space.
    return std::memcmp(bytes + offset, id, 4) == 0;
}

// Reads until `count` bytes are in or the file ends; the number read.
uint32_t ReadFully(fs::IFile& file, uint8_t* buffer, uint32_t count)
{
    uint32_t total = 0;
    while (total < count)
    {
        uint32_t got = 0;
        // One read may deliver less than asked, hence the loop. A failed read counts as the end of
        // the file, so callers compare the returned number with what they need.
        if (!file.Read(buffer + total, count - total, got) || got == 0)
            break;
        total += got;
    }
    return total;
}

bool IsAudioSubFormat(const uint8_t* b)
{
    const uint32_t kind = ReadLe32(b, kSubFormatOffset);
    return (kind == kWaveFormatPcm || kind == kWaveFormatIeeeFloat) &&
           std::memcmp(b + kSubFormatOffset + 4, kAudioSubFormatTail, sizeof(kAudioSubFormatTail)) == 0;
}
} // namespace

uint16_t GetFormatTag(const WaveFileInfo& info)
{
    return impl::ReadFormatTag(info.headerBytes.data());
}

uint16_t GetBitsPerSample(const WaveFileInfo& info)
{
    return impl::ReadBitsPerSample(info.headerBytes.data());
}

uint16_t GetNumChans(const WaveFileInfo& info)
{
    return impl::ReadNumChans(info.headerBytes.data());
}

uint32_t GetSampleFreq(const WaveFileInfo& info)
{
    return impl::ReadSampleFreq(info.headerBytes.data());
}

uint32_t GetFrameBytes(const WaveFileInfo& info)
{
    return impl::ReadFrameBytes(info.headerBytes.data());
}

bool IsFloatFormat(const WaveFileInfo& info)
{
    // Looks only at the first field of the sub-format; the rest of the GUID is compared in
    // GetFormatKind, which decides whether the format is PCM at all.
    const uint16_t tag = GetFormatTag(info);
    return tag == kWaveFormatIeeeFloat ||
           (tag == kWaveFormatExtensible &&
            ReadLe32(info.headerBytes.data(), kSubFormatOffset) == kWaveFormatIeeeFloat);
}

WaveFormatKind GetFormatKind(const WaveFileInfo& info)
{
    const uint8_t* b = info.headerBytes.data();
    switch (GetFormatTag(info))
    {
    case kWaveFormatPcm:
    case kWaveFormatIeeeFloat:
        return WaveFormatKind::Pcm;
    case kWaveFormatMpeg:
        // Equality, not a bit test: a field of 6 gives MpegLayer12. RiffWaveMpeg1SpecificPart
        // takes the final codec from the frames themselves.
        return ReadLe16(b, kLayerOffset) == kMpegLayer3Field ? WaveFormatKind::MpegLayer3
                                                              : WaveFormatKind::MpegLayer12;
    case kWaveFormatMpegLayer3:
        return WaveFormatKind::MpegLayer3;
    case kWaveFormatExtensible:
        return IsAudioSubFormat(b) ? WaveFormatKind::Pcm : WaveFormatKind::Unsupported;
    default:
        return WaveFormatKind::Unsupported;
    }
}

const wchar_t* CheckWaveStreamFormat(const WaveFileInfo& info)
{
    const uint32_t rate = GetSampleFreq(info);
    if (rate < kMinWaveSampleFreq || rate > kMaxWaveSampleFreq)
        return L"sample rate outside 1000 to 384000 Hz";
    const uint32_t channels = GetNumChans(info);
    if (channels == 0)
        return L"no channels";
    if (channels > kMaxWaveChannels)
        return L"more than 256 channels";
    // Two channels of 24 bits need an alignment of 2 x 3 = 6; a header that says 8 is refused.
    // MPEG formats are exempt, as their frames are not cut by this value.
    if (GetFormatKind(info) == WaveFormatKind::Pcm &&
        ReadLe16(info.headerBytes.data(), kBlockAlignOffset) != GetFrameBytes(info))
        return L"block alignment differs from channels times bytes per sample";
    return nullptr;
}

bool ProbeWaveFile(WaveFileInfo& info, fs::IFile& file)
{
    // Clears what an earlier probe left in `info`, and makes the bytes a short file lacks read as
    // zero.
    info.headerBytes.fill(0);
    info.dataOffset = 0;
    info.dataSize = 0;

    uint64_t fileSize = 0;
    if (!file.GetSize(fileSize) || fileSize == 0 || !file.Seek(0, fs::kSeekBegin))
        return false;
    uint8_t* b = info.headerBytes.data();
    const uint32_t n = ReadFully(file, b, kWaveInfoHeaderBytes);

    if (n < 12 || !HasId(b, 0, "RIFF") || !HasId(b, 8, "WAVE"))
        return false;

    // A writer may have added the pad byte of an odd last chunk without
    // counting it; a file may carry a few stray bytes after the RIFF chunk,
    // never fewer bytes than the RIFF chunk claims.
    uint64_t riffSize = ReadLe32(b, kRiffSizeOffset);
    // Keeps the pad byte out of the 16-byte allowance below. With a RIFF size of 101 and 126 bytes
    // in the file, 102 + 16 just reaches the 118 available, where 101 + 16 would not.
    if ((riffSize & 1) != 0 && (fileSize & 1) == 0)
        ++riffSize;
    if (fileSize < 8)
        return false;
    const uint64_t available = fileSize - 8;
    // The RIFF size leaves out its own id and size field, 8 bytes. A file of 1008 bytes therefore
    // passes with an even RIFF size from 984 to 1000.
    if (riffSize > available || riffSize + 16 < available)
        return false;

    // 36 bytes are the RIFF header (12), the chunk header (8) and the smallest fmt body (16), so
    // the tag read below comes from the file and not from the zero fill.
    if (n < 20 || !HasId(b, 12, "fmt ") || n < 36)
        return false;

    const uint32_t fmtSize = ReadLe32(b, kFmtSizeOffset);
    switch (GetFormatTag(info))
    {
    case kWaveFormatPcm:
    case kWaveFormatIeeeFloat:
        if (!(fmtSize == 16 || (fmtSize == 18 && ReadLe16(b, kExtensionSizeOffset) == 0)))
            return false;
        break;
    case kWaveFormatMpeg:
    case kWaveFormatExtensible:
        // The whole fmt chunk must have been read, 20 + 40 = 60 bytes here and 20 + 30 = 50 for
        // the Layer III tag, or later field reads would see the zero fill.
        if (fmtSize != 40 || n < 60)
            return false;
        break;
    case kWaveFormatMpegLayer3:
        if (fmtSize != 30 || n < 50)
            return false;
        break;
    default:
        return false;
    }

    uint64_t pos = 20 + static_cast<uint64_t>(fmtSize);
    for (;;)
    {
        // Chunks start at even offsets: one at 36 with a 5-byte body ends at 49, and the next is
        // looked for at 50.
        pos = (pos + 1) & ~uint64_t{1};
        // Every step moves at least 8 bytes on; past the end the read
        // comes back short and ends the walk.
        if (pos > fileSize || !file.Seek(static_cast<int64_t>(pos), fs::kSeekBegin))
            return false;
        uint8_t chunk[8];
        if (ReadFully(file, chunk, sizeof(chunk)) != sizeof(chunk))
            return false;
        const uint32_t chunkSize = ReadLe32(chunk, 4);
        if (HasId(chunk, 0, "data"))
        {
            info.dataOffset = pos + 8;
            // Kept as claimed, even when the file ends sooner; the codec parts limit it to the
            // bytes present.
            info.dataSize = chunkSize;
            return true;
        }
        // The 64-bit sum lets a chunk size near 4 GiB run past the end of the file instead of
        // wrapping back to an earlier chunk.
        pos += 8 + static_cast<uint64_t>(chunkSize);
    }
}

} // namespace RIFF
