#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "formats/CompressedPcmFrameHeader.h"

using media::CodecType;
using media::CompressedPcmFrameHeader;
using Bytes = std::vector<std::uint8_t>;

namespace
{
CompressedPcmFrameHeader::ChannelMask Mask(std::size_t channels, std::initializer_list<std::size_t> present)
{
    CompressedPcmFrameHeader::ChannelMask mask(channels);
    for (const std::size_t i : present)
        mask.set(i);
    return mask;
}

std::optional<CompressedPcmFrameHeader> Read(const Bytes& bytes)
{
    return CompressedPcmFrameHeader::Read(bytes.data(), bytes.size());
}

TEST(CompressedPcmFrameHeaderTest, BuildersWriteTheWireBytes)
{
    CompressedPcmFrameHeader::ChannelMask all255(255);
    all255.set();
    Bytes all255Bytes = {0x0E, 0xFF};
    all255Bytes.insert(all255Bytes.end(), 31, 0xFF);
    all255Bytes.push_back(0x7F);

    struct Case
    {
        const char* what;
        CompressedPcmFrameHeader header;
        Bytes bytes;
    };
    const Case cases[] = {
        {"silence", CompressedPcmFrameHeader::MakeSilence(CodecType::PCM16Fixed, 2, 960), {0x07, 0x02, 0x03, 0xC0}},
        {"silence, most samples",
         CompressedPcmFrameHeader::MakeSilence(CodecType::PCM32Fixed, 255, 65535),
         {0x0F, 0xFF, 0xFF, 0xFF}},
        {"full", CompressedPcmFrameHeader::MakeFull(CodecType::PCM32Float, 6), {0x11, 0x06}},
        {"full, 16 bit", CompressedPcmFrameHeader::MakeFull(CodecType::PCM16Fixed, 1), {0x05, 0x01}},
        {"masked",
         CompressedPcmFrameHeader::MakeMasked(CodecType::PCM24Fixed, Mask(10, {0, 9})),
         {0x0A, 0x0A, 0x01, 0x02}},
        {"masked, one whole byte",
         CompressedPcmFrameHeader::MakeMasked(CodecType::PCM32Fixed, Mask(8, {1, 7})),
         {0x0E, 0x08, 0x82}},
        {"masked, 255 channels", CompressedPcmFrameHeader::MakeMasked(CodecType::PCM32Fixed, all255), all255Bytes},
        // The builders take what they are given: another type is code 0,
        // and only the low 8 bits of a count fit.
        {"full, 64-bit float", CompressedPcmFrameHeader::MakeFull(CodecType::PCM64Float, 2), {0x01, 0x02}},
        {"full, 258 channels", CompressedPcmFrameHeader::MakeFull(CodecType::PCM16Fixed, 258), {0x05, 0x02}},
        {"masked, 257 channels",
         CompressedPcmFrameHeader::MakeMasked(CodecType::PCM16Fixed, Mask(257, {0, 1, 256})),
         {0x06, 0x01, 0x01}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.header.ToBytes(), c.bytes) << c.what;
        EXPECT_EQ(c.header.GetSize(), c.bytes.size()) << c.what;

        // Read back, the header writes the same bytes again.
        const std::optional<CompressedPcmFrameHeader> read = Read(c.bytes);
        ASSERT_TRUE(read.has_value()) << c.what;
        EXPECT_EQ(read->GetKind(), c.header.GetKind()) << c.what;
        EXPECT_EQ(read->GetPcmCodecType(), c.header.GetPcmCodecType()) << c.what;
        EXPECT_EQ(read->GetChannels(), c.header.GetChannels()) << c.what;
        EXPECT_EQ(read->GetSilenceSamples(), c.header.GetSilenceSamples()) << c.what;
        EXPECT_EQ(read->ToBytes(), c.bytes) << c.what;
    }

    const auto masked = Read({0x0A, 0x0A, 0x01, 0x02});
    ASSERT_TRUE(masked.has_value());
    EXPECT_EQ(masked->GetChannelMask(), Mask(10, {0, 9}));
    EXPECT_EQ(masked->GetMaskedHeaderSize(), 4u);
    EXPECT_EQ(masked->GetPcmCodecType(), CodecType::PCM24Fixed);
}

TEST(CompressedPcmFrameHeaderTest, WriteNeedsRoomForTheWholeHeader)
{
    const CompressedPcmFrameHeader header = CompressedPcmFrameHeader::MakeMasked(CodecType::PCM16Fixed, Mask(9, {8}));
    std::uint8_t out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_EQ(header.Write(out, 3), 0u);
    EXPECT_EQ(out[0], 0xAA);
    EXPECT_EQ(header.Write(out, 4), 4u);
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{0x06, 0x09, 0x00, 0x01}));
    EXPECT_EQ(header.Write(nullptr, 10), 0u);

    // The empty header is no frame.
    EXPECT_EQ(CompressedPcmFrameHeader().GetSize(), 0u);
    EXPECT_EQ(CompressedPcmFrameHeader().Write(out, 4), 0u);
    EXPECT_TRUE(CompressedPcmFrameHeader().ToBytes().empty());
}

TEST(CompressedPcmFrameHeaderTest, SampleFormatCodes)
{
    const std::pair<std::uint8_t, CodecType> byte0[] = {
        {0x05, CodecType::PCM16Fixed},
        {0x09, CodecType::PCM24Fixed},
        {0x0D, CodecType::PCM32Fixed},
        {0x11, CodecType::PCM32Float},
        {0x01, CodecType::Undefined},
        {0x15, CodecType::Undefined},
        {0x1D, CodecType::Undefined},
        {0x19, CodecType::Undefined},
        // The reserved bits do not matter.
        {0xE5, CodecType::PCM16Fixed},
    };
    for (const auto& [b0, type] : byte0)
    {
        const auto header = Read({b0, 0x02});
        ASSERT_TRUE(header.has_value()) << int(b0);
        EXPECT_EQ(header->GetPcmCodecType(), type) << int(b0);
    }
    for (std::uint32_t t = 0; t <= 40; ++t)
    {
        const auto type = static_cast<CodecType>(t);
        const std::uint8_t code = CompressedPcmFrameHeader::SampleFormatCodeOf(type);
        const bool framed = type == CodecType::PCM16Fixed || type == CodecType::PCM24Fixed ||
                            type == CodecType::PCM32Fixed || type == CodecType::PCM32Float;
        EXPECT_EQ(code != 0, framed) << t;
        EXPECT_EQ(CompressedPcmFrameHeader::PcmCodecTypeOfCode(code), framed ? type : CodecType::Undefined) << t;
    }
}

TEST(CompressedPcmFrameHeaderTest, RefusesTruncatedAndEmptyHeaders)
{
    const Bytes refused[] = {
        {},
        {0x05},
        {0x00, 0x02},             // kind 0
        {0x1C, 0x02, 0x03, 0xC0}, // kind 0 with a format code
        {0x07, 0x02, 0x03},       // silence without its low count byte
        {0x0A, 0x0A, 0x01},       // ten channels need two mask bytes
        {0x0A, 0x09},
        {0x06, 0xFF, 0xFF},
    };
    for (const Bytes& bytes : refused)
        EXPECT_FALSE(Read(bytes).has_value()) << testing::PrintToString(bytes);
    EXPECT_FALSE(CompressedPcmFrameHeader::Read(nullptr, 4).has_value());

    // A masked header for no channels has no mask bytes.
    const auto none = Read({0x06, 0x00});
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->GetSize(), 2u);
    EXPECT_EQ(none->GetChannelMask().size(), 0u);
}

TEST(CompressedPcmFrameHeaderTest, EveryByteCombinationReadsSafely)
{
    // Whatever two leading bytes arrive, followed by mask bytes with every
    // bit set and cut at every length up to the longest header: the reader
    // never needs more than it was given, and what it read is written back
    // as the bytes it consumed, less the reserved and stray mask bits.
    Bytes data(CompressedPcmFrameHeader::kMaxHeaderSize, 0xFF);
    for (unsigned b0 = 0; b0 < 256; ++b0)
        for (unsigned b1 = 0; b1 < 256; ++b1)
        {
            data[0] = static_cast<std::uint8_t>(b0);
            data[1] = static_cast<std::uint8_t>(b1);
            for (std::size_t size = 0; size <= data.size(); ++size)
            {
                const Bytes bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size));
                const auto header = Read(bytes);
                if (!header)
                    continue;
                ASSERT_LE(header->GetSize(), size);
                ASSERT_NE(header->GetKind(), CompressedPcmFrameHeader::kKindNone);
                Bytes expected(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(header->GetSize()));
                expected[0] &= 0x1F;
                if (header->GetKind() == CompressedPcmFrameHeader::kKindMasked && b1 % 8 != 0)
                    expected.back() = static_cast<std::uint8_t>((1u << (b1 % 8)) - 1);
                ASSERT_EQ(header->ToBytes(), expected) << b0 << " " << b1 << " " << size;
                if (header->GetKind() == CompressedPcmFrameHeader::kKindMasked)
                {
                    ASSERT_EQ(header->GetChannelMask().size(), b1);
                    ASSERT_EQ(header->GetChannelMask().count(), b1);
                }
            }
        }
}
} // namespace
