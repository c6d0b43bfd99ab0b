#pragma once
// What the probe of a RIFF WAVE file keeps of its header: the first 60 bytes
// (enough for every fmt chunk the reader accepts, read at their file offsets
// with the layout of PcmWaveHeader.h) and where the data chunk's body lies.

#include "files/PcmWaveHeader.h"

#include <array>
#include <cstdint>

namespace fs
{
class IFile;
}

namespace RIFF
{

inline constexpr uint32_t kWaveInfoHeaderBytes = 60;

// The sample rates a readable WAVE stream may have. A rate outside them
// comes from a damaged or hostile header: a file of a few hertz, converted to
// a device's rate, would make tens of thousands of frames of each one it
// holds.
inline constexpr uint32_t kMinWaveSampleFreq = 1000;
inline constexpr uint32_t kMaxWaveSampleFreq = 384000;
// More channels than any multichannel format carries: a header claiming
// more is refused rather than read in blocks of gigabytes.
inline constexpr uint32_t kMaxWaveChannels = 256;

struct WaveFileInfo
{
    // The first bytes of the file as read; zero past the end of a short file.
    std::array<uint8_t, kWaveInfoHeaderBytes> headerBytes{};
    // File offset of the first byte of the data chunk's body.
    uint64_t dataOffset = 0;
    // The data chunk's size field.
    uint64_t dataSize = 0;
};

enum class WaveFormatKind
{
    Unsupported = 0,
    Pcm = 1,
    MpegLayer12 = 2,
    MpegLayer3 = 3,
};

// Integer or float PCM (also as an extensible fmt chunk with the audio base
// sub-format GUID), MPEG Layer I/II or Layer III, or Unsupported.
WaveFormatKind GetFormatKind(const WaveFileInfo& info);
// Tag 3, or the extensible tag with a sub-format whose first field is 3.
bool IsFloatFormat(const WaveFileInfo& info);
uint16_t GetFormatTag(const WaveFileInfo& info);
uint16_t GetBitsPerSample(const WaveFileInfo& info);
uint16_t GetNumChans(const WaveFileInfo& info);
uint32_t GetSampleFreq(const WaveFileInfo& info);
// ((bits per sample + 7) / 8) x channels.
uint32_t GetFrameBytes(const WaveFileInfo& info);

// Why the stream the header describes cannot be read, as a fixed text; null
// when it can: a sample rate outside kMinWaveSampleFreq to
// kMaxWaveSampleFreq, no channels or more than kMaxWaveChannels, or, for
// PCM, a block alignment other than channels x bytes per sample (the frames
// would be cut at other places than the header's own writer put them).
const wchar_t* CheckWaveStreamFormat(const WaveFileInfo& info);

// Reads and checks the header of `file` and finds its data chunk. False for
// anything that is not a WAVE file of a supported fmt chunk: a RIFF size that
// does not fit the file size (the file may run at most 16 bytes past the RIFF
// chunk), a chunk before "fmt ", an fmt chunk of the wrong size for its tag,
// or no "data" chunk. Chunks between fmt and data are skipped unread, each
// with its pad byte when its size is odd. The file position is left anywhere.
bool ProbeWaveFile(WaveFileInfo& info, fs::IFile& file);

} // namespace RIFF
