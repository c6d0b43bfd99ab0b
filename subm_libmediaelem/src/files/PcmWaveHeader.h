#pragma once
// The RIFF WAVE header that the WAVE writers put in front of interleaved
// samples, and the field layout that the header shares with the probed
// header of a WAVE file (WaveFileInfo). All numbers are little-endian.
//
// Integer PCM, 44 bytes:
//   0 "RIFF"            4 RIFF size (data size + 36)   8 "WAVE"
//  12 "fmt "           16 fmt size (16)               20 format tag
//  22 channels         24 sample rate                 28 byte rate
//  32 block align      34 bits per sample             36 "data"
//  40 data size        44 sample data
//
// Float (format tag 3), 58 bytes: every WAVE file that is not integer PCM
// carries the fmt chunk's extension size and a fact chunk with its frame
// count, and readers warn about one without them.
//   0 "RIFF"            4 RIFF size (data size + 50)   8 "WAVE"
//  12 "fmt "           16 fmt size (18)               20 ... 34 as above
//  36 extension size (0)                              38 "fact"
//  42 fact size (4)    46 frames per channel          50 "data"
//  54 data size        58 sample data

#include <array>
#include <cstddef>
#include <cstdint>

namespace RIFF
{

inline constexpr uint32_t kPcmWaveHeaderSize = 44;
inline constexpr uint32_t kFloatWaveHeaderSize = 58;

// Format tags of the fmt chunk.
inline constexpr uint16_t kWaveFormatPcm = 1;
inline constexpr uint16_t kWaveFormatIeeeFloat = 3;
inline constexpr uint16_t kWaveFormatMpeg = 0x50;
inline constexpr uint16_t kWaveFormatMpegLayer3 = 0x55;
inline constexpr uint16_t kWaveFormatExtensible = 0xFFFE;

// File offsets of the header fields.
inline constexpr size_t kRiffSizeOffset = 4;
inline constexpr size_t kFmtSizeOffset = 16;
inline constexpr size_t kFormatTagOffset = 20;
inline constexpr size_t kNumChansOffset = 22;
inline constexpr size_t kSampleFreqOffset = 24;
inline constexpr size_t kByteRateOffset = 28;
inline constexpr size_t kBlockAlignOffset = 32;
inline constexpr size_t kBitsPerSampleOffset = 34;
inline constexpr size_t kDataSizeOffset = 40;
// Of the float header.
inline constexpr size_t kExtensionSizeOffset = 36;
inline constexpr size_t kFactFramesOffset = 46;

struct PcmWaveHeader
{
    std::array<uint8_t, kFloatWaveHeaderSize> bytes{};
    // The bytes of the header: 44, or 58 for float samples.
    uint32_t size = kPcmWaveHeaderSize;
};

// The header's length for a format tag: 58 for float (3), else 44.
uint32_t WaveHeaderSize(uint16_t formatTag);

// Fills the whole header for the tag: RIFF size = file size - 8, fmt size 16
// (18 for float), block align = channels x bytes per sample (kept to 16
// bits), byte rate = block align x sample rate, bits per sample = bytes per
// sample x 8, data size = file size - the header's length, and for float the
// fact chunk's frames = data size / block align (32-bit arithmetic
// throughout).
void InitPcmWaveHeader(PcmWaveHeader& header, uint32_t fileSize, uint16_t numChans, uint32_t sampleFreq,
                       uint16_t bytesPerSample, uint16_t formatTag);

// Data size = block align x n, RIFF size = data size + the header's length -
// 8, and for float the fact chunk's frames = n (32-bit arithmetic).
void SetNumSamples(PcmWaveHeader& header, uint32_t numSamples);

// The largest data size the header can describe: its RIFF size is a 32-bit
// field as well.
uint32_t GetMaxDataSize(const PcmWaveHeader& header);

uint16_t GetFormatTag(const PcmWaveHeader& header);
uint16_t GetNumChans(const PcmWaveHeader& header);
uint32_t GetSampleFreq(const PcmWaveHeader& header);
uint16_t GetBlockAlign(const PcmWaveHeader& header);
uint16_t GetBitsPerSample(const PcmWaveHeader& header);
uint32_t GetDataSize(const PcmWaveHeader& header);
// ((bits per sample + 7) / 8) x channels.
uint32_t GetFrameBytes(const PcmWaveHeader& header);
// The writers' headers have no extensible fmt chunk: float is tag 3.
bool IsFloatFormat(const PcmWaveHeader& header);

namespace impl
{
// Little-endian field access on a header's bytes; the caller keeps the
// offset inside the buffer.
uint16_t ReadLe16(const uint8_t* bytes, size_t offset);
uint32_t ReadLe32(const uint8_t* bytes, size_t offset);
void WriteLe16(uint8_t* bytes, size_t offset, uint16_t value);
void WriteLe32(uint8_t* bytes, size_t offset, uint32_t value);

// The fmt fields read from the first bytes of a WAVE header (at least 36),
// at the offsets above: the 44-byte header and the probed bytes of a file
// share them.
uint16_t ReadFormatTag(const uint8_t* header);
uint16_t ReadNumChans(const uint8_t* header);
uint32_t ReadSampleFreq(const uint8_t* header);
uint16_t ReadBitsPerSample(const uint8_t* header);
// ((bits per sample + 7) / 8) x channels.
uint32_t ReadFrameBytes(const uint8_t* header);
} // namespace impl

} // namespace RIFF
