/*
 * Tests the conversion of interleaved frames into one plane per channel, with a change of sample
 * type on the way. The large test fills both blocks at random, converts a copy of the source with
 * the masktest reference, and compares the whole destination with the result. Two smaller tests
 * pin a stereo example and the return values for unsupported types.
 */
#include "dsp/ConvertingDeinterleave.h"

#include "MaskTestReference.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
using masktest::AllTypes;
using masktest::Block;
using masktest::SampleType;

// Every type pair and channel count (no channel limit) against the
// reference: plane c of the destination holds channel c of the source.
TEST(DspDeinterleave, MatchesReferenceForEveryTypeAndChannelCount)
{
    std::vector<uint32_t> channelCounts;
    for (uint32_t n = 0; n <= 40; ++n)
        channelCounts.push_back(n);
    // No mask is involved, so widths beyond 32 channels must be converted in full.
    channelCounts.push_back(64);
    std::mt19937 rng(31337);
    for (const SampleType& d : AllTypes())
        for (const SampleType& s : AllTypes())
            for (uint32_t n : channelCounts)
                for (uint64_t count : {uint64_t{0}, uint64_t{1}, uint64_t{2 + rng() % 40}})
                {
                    // Separate byte offsets mean that source and destination need not be aligned
                    // alike.
                    const size_t srcOffset = rng() % 24;
                    const size_t dstOffset = rng() % 24;
                    Block src(count * n * s.bytes, srcOffset);
                    Block dst(count * n * d.bytes, dstOffset);
                    masktest::FillRandom(s, src.Data(), count * n, rng);
                    masktest::FillRandom(d, dst.Data(), count * n, rng);
                    const std::vector<uint8_t> srcBefore = src.Copy();
                    std::vector<uint8_t> expected = dst.Copy();
                    // The same frame and channel are looked up twice, interleaved in the source
                    // and planar in the destination. Each destination sample is covered, so none
                    // of the random fill may survive.
                    for (uint32_t c = 0; c < n; ++c)
                        for (uint64_t f = 0; f < count; ++f)
                            masktest::Convert(d, s, srcBefore.data() + masktest::Index(false, count, n, f, c) * s.bytes,
                                              expected.data() + masktest::Index(true, count, n, f, c) * d.bytes);

                    SCOPED_TRACE(masktest::Describe(d, s, count, n, 0, dstOffset));
                    ASSERT_TRUE(dsp::DeinterleaveSamples(dst.Data(), d.bits, d.isFloat, src.Data(), count, n, s.bits,
                                                         s.isFloat));
                    ASSERT_EQ(dst.Copy(), expected);
                    ASSERT_EQ(src.Copy(), srcBefore);
                    ASSERT_TRUE(dst.PrefixIntact());
                    ASSERT_TRUE(src.PrefixIntact());
                }
}

TEST(DspDeinterleave, StereoFramesBecomeTwoPlanes)
{
    // Three frames of two channels: the left values 10, 20, 30 form the first plane and the right
    // ones the second.
    const int16_t src[6] = {10, -10, 20, -20, 30, -30};
    int16_t dst[6] = {};
    ASSERT_TRUE(dsp::DeinterleaveSamples(dst, 16, false, src, 3, 2, 16, false));
    EXPECT_EQ(std::vector<int16_t>(dst, dst + 6), (std::vector<int16_t>{10, 20, 30, -10, -20, -30}));
}

TEST(DspDeinterleave, UnsupportedTypesWriteNothing)
{
    struct Case
    {
        int32_t dstBits;
        bool dstFloat;
        int32_t srcBits;
        bool srcFloat;
        bool result;
    };
    // An unknown destination type is refused with false; an unknown source type gives true
    // although nothing is written.
    const Case cases[] = {
        {64, false, 16, false, false},
        {16, true, 16, false, false},
        {16, false, 12, false, true},
        {16, false, 64, false, true},
    };
    // With one channel both layouts coincide, so a shortcut for that case must obey the same type
    // rules.
    for (const Case& c : cases)
        for (uint32_t n : {1u, 3u})
        {
            // 48 bytes hold two frames of three channels at 8 bytes a sample.
            std::vector<uint8_t> src(48, 0x33);
            std::vector<uint8_t> dst(48, 0xEE);
            EXPECT_EQ(dsp::DeinterleaveSamples(dst.data(), c.dstBits, c.dstFloat, src.data(), 2, n, c.srcBits,
                                               c.srcFloat),
                      c.result);
            EXPECT_EQ(dst, std::vector<uint8_t>(48, 0xEE));
        }
}
} // namespace
