#include "formats/CompressedPcmFrameHeader.h"

namespace media
{
namespace
{
std::uint8_t MakeByte0(std::uint8_t kind, CodecType pcmCodecType)
{
    return static_cast<std::uint8_t>(kind | (CompressedPcmFrameHeader::SampleFormatCodeOf(pcmCodecType) << 2));
}
} // namespace

std::uint8_t CompressedPcmFrameHeader::SampleFormatCodeOf(CodecType pcmCodecType)
{
    switch (pcmCodecType)
    {
    case CodecType::PCM16Fixed:
        return 1;
    case CodecType::PCM24Fixed:
        return 2;
    case CodecType::PCM32Fixed:
        return 3;
    case CodecType::PCM32Float:
        return 4;
    default:
        return 0;
    }
}

CodecType CompressedPcmFrameHeader::PcmCodecTypeOfCode(std::uint8_t code)
{
    switch (code)
    {
    case 1:
        return CodecType::PCM16Fixed;
    case 2:
        return CodecType::PCM24Fixed;
    case 3:
        return CodecType::PCM32Fixed;
    case 4:
        return CodecType::PCM32Float;
    default:
        return CodecType::Undefined;
    }
}

CompressedPcmFrameHeader CompressedPcmFrameHeader::MakeFull(CodecType pcmCodecType, std::uint32_t channels)
{
    CompressedPcmFrameHeader header;
    header.m_bytes[0] = MakeByte0(kKindFull, pcmCodecType);
    header.m_bytes[1] = static_cast<std::uint8_t>(channels & 0xFFu);
    return header;
}

CompressedPcmFrameHeader CompressedPcmFrameHeader::MakeMasked(CodecType pcmCodecType, const ChannelMask& mask)
{
    CompressedPcmFrameHeader header;
    header.m_bytes[0] = MakeByte0(kKindMasked, pcmCodecType);
    header.m_bytes[1] = static_cast<std::uint8_t>(mask.size() & 0xFFu);
    header.m_mask = mask;
    return header;
}

CompressedPcmFrameHeader CompressedPcmFrameHeader::MakeSilence(CodecType pcmCodecType, std::uint32_t channels,
                                                               std::uint16_t samples)
{
    CompressedPcmFrameHeader header;
    header.m_bytes[0] = MakeByte0(kKindSilence, pcmCodecType);
    header.m_bytes[1] = static_cast<std::uint8_t>(channels & 0xFFu);
    header.m_bytes[2] = static_cast<std::uint8_t>(samples >> 8);
    header.m_bytes[3] = static_cast<std::uint8_t>(samples & 0xFFu);
    return header;
}

std::optional<CompressedPcmFrameHeader> CompressedPcmFrameHeader::Read(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size < 2)
        return std::nullopt;
    CompressedPcmFrameHeader header;
    // The reserved bits are dropped, so a header read and written again is
    // in the form this side writes.
    header.m_bytes[0] = static_cast<std::uint8_t>(data[0] & 0x1Fu);
    header.m_bytes[1] = data[1];
    switch (header.GetKind())
    {
    case kKindFull:
        return header;
    case kKindMasked:
    {
        const std::size_t needed = header.GetMaskedHeaderSize();
        if (size < needed)
            return std::nullopt;
        // Only the stream's channels are taken; stray bits beyond the last
        // channel are ignored.
        const std::size_t channels = header.m_bytes[1];
        header.m_mask.resize(channels);
        for (std::size_t i = 0; i < channels; ++i)
            if ((data[2 + i / 8] >> (i % 8)) & 1u)
                header.m_mask.set(i);
        return header;
    }
    case kKindSilence:
        if (size < kSilenceHeaderSize)
            return std::nullopt;
        header.m_bytes[2] = data[2];
        header.m_bytes[3] = data[3];
        return header;
    default:
        return std::nullopt;
    }
}

std::uint16_t CompressedPcmFrameHeader::GetSilenceSamples() const
{
    if (GetKind() != kKindSilence)
        return 0;
    return static_cast<std::uint16_t>((m_bytes[2] << 8) | m_bytes[3]);
}

std::size_t CompressedPcmFrameHeader::GetSize() const
{
    switch (GetKind())
    {
    case kKindFull:
        return kFullHeaderSize;
    case kKindMasked:
        return GetMaskedHeaderSize();
    case kKindSilence:
        return kSilenceHeaderSize;
    default:
        return 0;
    }
}

std::size_t CompressedPcmFrameHeader::Write(std::uint8_t* out, std::size_t capacity) const
{
    const std::size_t size = GetSize();
    if (size == 0 || out == nullptr || capacity < size)
        return 0;
    out[0] = m_bytes[0];
    out[1] = m_bytes[1];
    switch (GetKind())
    {
    case kKindMasked:
    {
        // As many mask bits as byte 1 announces, so that a reader finds the
        // header length it computes from byte 1 (a mask of 256 or more
        // channels cannot be announced in full).
        const std::size_t channels = m_bytes[1];
        for (std::size_t i = 2; i < size; ++i)
            out[i] = 0;
        for (std::size_t i = 0; i < channels && i < m_mask.size(); ++i)
            if (m_mask.test(i))
                out[2 + i / 8] = static_cast<std::uint8_t>(out[2 + i / 8] | (1u << (i % 8)));
        break;
    }
    case kKindSilence:
        out[2] = m_bytes[2];
        out[3] = m_bytes[3];
        break;
    default:
        break;
    }
    return size;
}

std::vector<std::uint8_t> CompressedPcmFrameHeader::ToBytes() const
{
    std::vector<std::uint8_t> bytes(GetSize());
    Write(bytes.data(), bytes.size());
    return bytes;
}
} // namespace media
