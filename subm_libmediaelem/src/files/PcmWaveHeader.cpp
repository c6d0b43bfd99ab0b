/*
 * Builds and reads WAVE headers as raw bytes, going through little-endian helpers so that the
 * result does not depend on the machine's byte order. Initialising a header picks its length from
 * the format tag, and that stored length later decides where the data size lies and whether a fact
 * chunk exists. Updating the sample count reads the block align back from the bytes, so a header
 * must be initialised first. The fmt readers take a plain byte pointer, which lets them serve
 * headers held elsewhere.
 */
#include "files/PcmWaveHeader.h"

#include <cstring>

namespace RIFF
{

namespace impl
{
uint16_t ReadLe16(const uint8_t* bytes, size_t offset)
{
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

uint32_t ReadLe32(const uint8_t* bytes, size_t offset)
{
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or
    // more would not fit when shifted by 24.
    return static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<uint32_t>(bytes[offset + 2]) << 16) | (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

void WriteLe16(uint8_t* bytes, size_t offset, uint16_t value)
{
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void WriteLe32(uint8_t* bytes, size_t offset, uint32_t value)
{
    // Lowest byte first: 44100 (0xAC44) is stored as 44 AC 00 00.
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint16_t ReadFormatTag(const uint8_t* header)
{
    return ReadLe16(header, kFormatTagOffset);
}

uint16_t ReadNumChans(const uint8_t* header)
{
    return ReadLe16(header, kNumChansOffset);
}

uint32_t ReadSampleFreq(const uint8_t* header)
{
    return ReadLe32(header, kSampleFreqOffset);
}

uint16_t ReadBitsPerSample(const uint8_t* header)
{
    return ReadLe16(header, kBitsPerSampleOffset);
}

uint32_t ReadFrameBytes(const uint8_t* header)
{
    // Rounds the bits up to whole bytes and does not use the stored block align: 12 bits in 2
    // channels give (19 / 8) * 2 = 4.
    return ((ReadBitsPerSample(header) + 7u) / 8u) * ReadNumChans(header);
}
} // namespace impl

using impl::ReadLe16;
using impl::ReadLe32;
using impl::WriteLe16;
using impl::WriteLe32;

namespace
{
bool HasFactChunk(const PcmWaveHeader& header)
{
    return header.size == kFloatWaveHeaderSize;
}

// The data chunk's size field ends the header.
size_t DataSizeOffset(const PcmWaveHeader& header)
{
    // Gives 40 for the 44-byte header and 54 for the 58-byte one.
    return header.size - 4;
}
} // namespace

uint32_t WaveHeaderSize(uint16_t formatTag)
{
    // Every tag other than 3 gets the short header, the extensible tag included.
    return formatTag == kWaveFormatIeeeFloat ? kFloatWaveHeaderSize : kPcmWaveHeaderSize;
}

void InitPcmWaveHeader(PcmWaveHeader& header, uint32_t fileSize, uint16_t numChans, uint32_t sampleFreq,
                       uint16_t bytesPerSample, uint16_t formatTag)
{
    header.bytes.fill(0);
    // Set before anything else is written, because HasFactChunk and DataSizeOffset work from it.
    header.size = WaveHeaderSize(formatTag);
    uint8_t* b = header.bytes.data();
    const auto blockAlign = static_cast<uint16_t>(numChans * bytesPerSample);
    // The file size must include the header. With 1044 bytes, 2 channels and 2 bytes per sample,
    // the data size is 1000, the RIFF size 1036 and the block align 4.
    const uint32_t dataSize = fileSize - header.size;
    std::memcpy(b, "RIFF", 4);
    WriteLe32(b, kRiffSizeOffset, fileSize - 8);
    std::memcpy(b + 8, "WAVE", 4);
    std::memcpy(b + 12, "fmt ", 4);
    WriteLe32(b, kFmtSizeOffset, HasFactChunk(header) ? 18 : 16);
    WriteLe16(b, kFormatTagOffset, formatTag);
    WriteLe16(b, kNumChansOffset, numChans);
    WriteLe32(b, kSampleFreqOffset, sampleFreq);
    WriteLe32(b, kByteRateOffset, blockAlign * sampleFreq);
    WriteLe16(b, kBlockAlignOffset, blockAlign);
    WriteLe16(b, kBitsPerSampleOffset, static_cast<uint16_t>(bytesPerSample * 8));
    // The 18-byte fmt chunk ends at 20 + 18 = 38, where the fact chunk starts; its 12 bytes lead
    // to "data" at 50.
    if (HasFactChunk(header))
    {
        WriteLe16(b, kExtensionSizeOffset, 0);
        std::memcpy(b + 38, "fact", 4);
        WriteLe32(b, 42, 4);
        // With no channels or no bytes per sample the block align is 0, and the frame count
        // becomes 0 instead of a division by zero.
        WriteLe32(b, kFactFramesOffset, blockAlign != 0 ? dataSize / blockAlign : 0);
    }
    std::memcpy(b + DataSizeOffset(header) - 4, "data", 4);
    WriteLe32(b, DataSizeOffset(header), dataSize);
}

void SetNumSamples(PcmWaveHeader& header, uint32_t numSamples)
{
    uint8_t* b = header.bytes.data();
    // `numSamples` counts frames, not single channel values: 1000 at block align 4 make 4000 data
    // bytes and a RIFF size of 4036. The caller keeps the product within GetMaxDataSize, as
    // nothing here limits it.
    const uint32_t dataSize = GetBlockAlign(header) * numSamples;
    WriteLe32(b, DataSizeOffset(header), dataSize);
    WriteLe32(b, kRiffSizeOffset, dataSize + (header.size - 8));
    if (HasFactChunk(header))
        WriteLe32(b, kFactFramesOffset, numSamples);
}

uint32_t GetMaxDataSize(const PcmWaveHeader& header)
{
    // For the 44-byte header this is 4294967295 - 36 = 4294967259.
    return 0xFFFFFFFFu - (header.size - 8);
}

uint16_t GetFormatTag(const PcmWaveHeader& header)
{
    return impl::ReadFormatTag(header.bytes.data());
}

uint16_t GetNumChans(const PcmWaveHeader& header)
{
    return impl::ReadNumChans(header.bytes.data());
}

uint32_t GetSampleFreq(const PcmWaveHeader& header)
{
    return impl::ReadSampleFreq(header.bytes.data());
}

uint16_t GetBlockAlign(const PcmWaveHeader& header)
{
    return ReadLe16(header.bytes.data(), kBlockAlignOffset);
}

uint16_t GetBitsPerSample(const PcmWaveHeader& header)
{
    return impl::ReadBitsPerSample(header.bytes.data());
}

uint32_t GetDataSize(const PcmWaveHeader& header)
{
    return ReadLe32(header.bytes.data(), DataSizeOffset(header));
}

uint32_t GetFrameBytes(const PcmWaveHeader& header)
{
    return impl::ReadFrameBytes(header.bytes.data());
}

bool IsFloatFormat(const PcmWaveHeader& header)
{
    return GetFormatTag(header) == kWaveFormatIeeeFloat;
}

} // namespace RIFF
