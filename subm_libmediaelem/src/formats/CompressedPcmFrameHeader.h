#pragma once
// The header at the start of every compressed-PCM frame.
//
// Byte 0: bits 0-1 the frame kind (1 all channels present, 2 some channels
// present and a channel mask follows, 3 silence without samples; 0 is not a
// frame), bits 2-4 the sample format code (1 PCM16Fixed, 2 PCM24Fixed,
// 3 PCM32Fixed, 4 PCM32Float, 0 any other type), bits 5-7 reserved (written
// as 0, ignored on reading). Byte 1: the stream's channel count n.
// Kind 2 continues with ceil(n / 8) mask bytes (channel i is bit i mod 8 of
// mask byte i div 8; unused bits of the last byte are 0); kind 3 continues
// with the silent samples per channel, 16 bits, most significant byte first.
// Header lengths: kind 1 two bytes, kind 2 2 + ceil(n / 8), kind 3 four.

#include <array>
#include <boost/dynamic_bitset.hpp>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/CodecType.h"

namespace media
{
class CompressedPcmFrameHeader
{
public:
    // One bit per channel of the stream, channel 0 first.
    using ChannelMask = boost::dynamic_bitset<std::uint8_t>;

    static constexpr std::uint8_t kKindNone = 0;
    static constexpr std::uint8_t kKindFull = 1;
    static constexpr std::uint8_t kKindMasked = 2;
    static constexpr std::uint8_t kKindSilence = 3;

    static constexpr std::size_t kFullHeaderSize = 2;
    static constexpr std::size_t kSilenceHeaderSize = 4;
    // A masked header for 255 channels.
    static constexpr std::size_t kMaxHeaderSize = 2 + 32;

    // Kind 0: not a frame.
    CompressedPcmFrameHeader() = default;

    // Kind 1; byte 1 takes the low 8 bits of `channels`. The builders do not
    // check their inputs: a type outside the four gives the format code 0.
    static CompressedPcmFrameHeader MakeFull(CodecType pcmCodecType, std::uint32_t channels);
    // Kind 2; byte 1 takes the low 8 bits of the mask's bit count, and the
    // header keeps its own copy of the mask.
    static CompressedPcmFrameHeader MakeMasked(CodecType pcmCodecType, const ChannelMask& mask);
    // Kind 3 with the silent samples per channel.
    static CompressedPcmFrameHeader MakeSilence(CodecType pcmCodecType, std::uint32_t channels, std::uint16_t samples);

    // Reads the header at the start of `size` received bytes. Empty when the
    // bytes are no header: no data, kind 0, or fewer bytes than the kind's
    // header needs. The sample format code is not judged here: an unknown
    // code reads as PCM type Undefined, which the decoder refuses.
    static std::optional<CompressedPcmFrameHeader> Read(const std::uint8_t* data, std::size_t size);

    // The sample format code of a PCM type: 1 for PCM16Fixed, 2 PCM24Fixed,
    // 3 PCM32Fixed, 4 PCM32Float, 0 for every other type.
    static std::uint8_t SampleFormatCodeOf(CodecType pcmCodecType);
    // The reverse; Undefined for codes other than 1 to 4.
    static CodecType PcmCodecTypeOfCode(std::uint8_t code);

    std::uint8_t GetKind() const { return static_cast<std::uint8_t>(m_bytes[0] & 0x03u); }
    std::uint8_t GetSampleFormatCode() const { return static_cast<std::uint8_t>((m_bytes[0] >> 2) & 0x07u); }
    CodecType GetPcmCodecType() const { return PcmCodecTypeOfCode(GetSampleFormatCode()); }
    // Byte 1.
    std::uint32_t GetChannels() const { return m_bytes[1]; }
    // Bytes 2 and 3 of a silence header; 0 for the other kinds.
    std::uint16_t GetSilenceSamples() const;
    // The mask of a masked header (as many bits as byte 1 says when read);
    // empty for the other kinds.
    const ChannelMask& GetChannelMask() const { return m_mask; }

    // 2 + (byte 1 + 7) / 8: the length of a masked header for byte 1's
    // channel count.
    std::size_t GetMaskedHeaderSize() const { return 2 + (static_cast<std::size_t>(m_bytes[1]) + 7) / 8; }
    // The length of this header by its kind; 0 for kind 0.
    std::size_t GetSize() const;

    // Writes the header to `out`; the bytes written, or 0 (nothing written)
    // for kind 0 or when `capacity` is smaller than GetSize().
    std::size_t Write(std::uint8_t* out, std::size_t capacity) const;
    std::vector<std::uint8_t> ToBytes() const;

private:
    // Bytes 0 to 3; bytes 2 and 3 are used by the silence header only.
    std::array<std::uint8_t, 4> m_bytes{};
    ChannelMask m_mask;
};
} // namespace media
