#pragma once
// Where the audio frames of an MP3 or MP2 file lie between the tags such
// files carry: ID3v2 tags at the start (several may follow one another),
// and at the end an ID3v1 tag, before it a Lyrics3v2 tag and before that an
// APEv2 tag. The tags are skipped, not read.

#include <cstdint>

namespace media
{
class IFileByteReader;

struct MpegTagLayout
{
    uint64_t dataStart = 0;  // first byte after the ID3v2 tags
    uint64_t dataLength = 0; // the file less all tags found
    uint64_t id3v1Size = 0;  // 128 or 0
    uint64_t id3v2Size = 0;  // all leading ID3v2 tags
    uint64_t lyricsSize = 0;
    uint64_t apeSize = 0;
};

// False when the reader is not open or the tags leave no audio bytes.
[[nodiscard]] bool ScanMpegTags(IFileByteReader& reader, uint64_t fileSize, MpegTagLayout& layout);
} // namespace media
