// Zero fills by mask and by frame range, and the mask channel count.

#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "DspReference.h"
#include "dsp/SilenceFill.h"

namespace
{
using namespace dsptest;

// The model zeroes just the selected samples in a copy of the block, so one comparison catches
// both a missed sample and a stray write.
TEST(DspSilence, ChannelFillsMatchTheModelForEveryTypeAndUpTo40Channels)
{
    std::mt19937 rng(555);
    // Some masks set bits at or above C, which must select nothing; 0x80000000 takes effect only
    // once C reaches 32.
    const std::uint32_t masks[] = {0u, 1u, 2u, 5u, 0x80000000u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0xAAAAAAAAu};
    for (const RefType& t : kTypes)
        for (bool planar : {false, true})
            for (std::uint32_t C = 0; C <= 40; ++C)
                for (std::uint32_t mask : masks)
                    for (std::uint64_t count : {0u, 1u, 5u})
                    {
                        // With count 0 or C 0 the block has no bytes, and the call is still
                        // expected to return true.
                        ExactBuffer block(count * C * t.bytes);
                        for (auto& b : block.bytes)
                            b = static_cast<std::uint8_t>(rng() | 1u); // never already zero
                        std::vector<std::uint8_t> expected = block.bytes;
                        for (std::uint64_t f = 0; f < count; ++f)
                            for (std::uint32_t c = 0; c < C && c < 32; ++c)
                                if (mask & (1u << c))
                                {
                                    // For C 3 and count 5, channel 2 of frame 1 is sample 2 * 5 +
                                    // 1 = 11 when planar and 1 * 3 + 2 = 5 when interleaved.
                                    const std::uint64_t i = planar ? c * count + f : f * C + c;
                                    std::fill_n(&expected[i * t.bytes], t.bytes, 0);
                                }
                        const bool ok = planar ? dsp::SilenceChannelsPlanar(block.data(), t.bits, t.isFloat, count, C, mask)
                                               : dsp::SilenceChannels(block.data(), t.bits, t.isFloat, count, C, mask);
                        EXPECT_TRUE(ok);
                        ASSERT_EQ(block.bytes, expected)
                            << t.name << (planar ? " planar" : " interleaved") << " C " << C << " mask " << mask;
                    }
}

TEST(DspSilence, DocumentedChannelFills)
{
    std::vector<std::int16_t> b16 = {1, 2, 3, 4, 5, 6};
    EXPECT_TRUE(dsp::SilenceChannels(b16.data(), 16, false, 2, 3, 2));
    EXPECT_EQ(b16, (std::vector<std::int16_t>{1, 0, 3, 4, 0, 6}));

    std::vector<std::uint8_t> b8(4, 128);
    EXPECT_TRUE(dsp::SilenceChannels(b8.data(), 8, false, 2, 2, 1));
    EXPECT_EQ(b8, (std::vector<std::uint8_t>{0, 128, 0, 128})); // byte 0, not the zero level

    std::vector<std::uint8_t> bad(4, 7);
    // 12-bit integers and 16-bit floats are refused: the result is false and the bytes stay at 7.
    EXPECT_FALSE(dsp::SilenceChannels(bad.data(), 12, false, 2, 2, 3));
    EXPECT_FALSE(dsp::SilenceChannelsPlanar(bad.data(), 16, true, 2, 2, 3));
    EXPECT_EQ(bad, std::vector<std::uint8_t>(4, 7));
}

TEST(DspSilence, RangeFills)
{
    struct RangeCase
    {
        bool planar;
        int bits;
        std::uint64_t offset, count, length;
        std::uint32_t C;
        std::vector<int> zeroed; // sample indices that become zero
    };
    // Ranges are clipped to length: offset 3 and count 10 in 5 frames leave frames 3 and 4, which
    // are samples 6 to 9 with two channels. Each plane is length samples long, so the first planar
    // row clears 1, 2 and then 5, 6.
    const RangeCase cases[] = {
        {false, 16, 3, 10, 5, 2, {6, 7, 8, 9}},
        {false, 16, 5, 1, 5, 2, {}},
        {false, 24, 0, 2, 2, 1, {0, 1}},
        {true, 16, 1, 2, 4, 2, {1, 2, 5, 6}},
        {true, 32, 0, 4, 4, 2, {0, 1, 2, 3, 4, 5, 6, 7}},
        {true, 8, 3, 9, 4, 3, {3, 7, 11}},
        {true, 64, 4, 1, 4, 2, {}},
        {true, 16, 0, 3, 4, 0, {}},
    };
    for (const RangeCase& c : cases)
    {
        const std::size_t bytes = static_cast<std::size_t>(c.bits / 8);
        ExactBuffer block(c.length * c.C * bytes);
        std::fill(block.bytes.begin(), block.bytes.end(), 0x5A);
        std::vector<std::uint8_t> expected = block.bytes;
        for (int i : c.zeroed)
            std::fill_n(&expected[static_cast<std::size_t>(i) * bytes], bytes, 0);
        if (c.planar)
            dsp::SilenceRangePlanar(block.data(), c.bits, false, c.offset, c.count, c.length, c.C);
        else
            dsp::SilenceRange(block.data(), c.bits, false, c.offset, c.count, c.length, c.C);
        EXPECT_EQ(block.bytes, expected) << (c.planar ? "planar" : "interleaved") << " offset " << c.offset;
    }
}

TEST(DspSilence, CountMaskChannels)
{
    struct CountCase
    {
        std::uint32_t C, mask, expected;
    };
    // Bits at or above C do not count, so mask 7 with two channels gives 2. Above 32 channels the
    // answer is 0, although the channel fills still clear the first 32.
    const CountCase cases[] = {{2, 7, 2},  {32, 0xFFFFFFFFu, 32}, {33, 1, 0},          {0, 5, 0},
                               {8, 0x100, 0}, {31, 0xFFFFFFFFu, 31}, {40, 0xFFFFFFFFu, 0}, {1, 1, 1}};
    for (const CountCase& c : cases)
    {
        EXPECT_EQ(dsp::CountMaskChannels(c.C, c.mask), c.expected) << c.C << " " << c.mask;
        EXPECT_EQ(dsp::CountSelectedChannels(c.C, c.mask), c.expected);
    }
}
} // namespace
