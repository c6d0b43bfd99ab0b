/*
 * Checks dsp::MixSamples, which adds a packed block of selected channels into an interleaved
 * destination with one gain per side. The main test repeats the mix one sample at a time with
 * ReferenceMix and compares the destination bytes exactly, so a change in rounding fails as surely
 * as a wrong channel. The other tests compare a full mask with two partial ones, work through
 * small sums by hand, and pin down which arguments are refused or do nothing. The source holds
 * only the selected channels, while the destination holds all of them, so the two sides have
 * different strides.
 */
#include "dsp/MaskedMix.h"

#include "MaskTestReference.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <vector>

namespace
{
using masktest::AllTypes;
using masktest::Block;
using masktest::FloatTypes;
using masktest::SampleType;

// The first factor scales what the destination already holds, the second the source after division
// by its full scale.
struct Gains
{
    double dst;
    double src;
};

// The pairs cover a plain add, a replacement (old content times 0), a sign change on either side
// and a factor that has no exact binary form.
const Gains kGains[] = {{1.0, 1.0}, {0.0, 1.0}, {0.5, -2.0}, {0.7071067811865476, 0.3}, {-1.25, 3.0}};

// One mixed sample by the mixing arithmetic: both products in double, the
// f64 source rounded to single precision first for an f32 destination, the
// sum rounded once to the destination.
void ReferenceMix(const SampleType& d, const SampleType& s, const uint8_t* src, uint8_t* dst, const Gains& g)
{
    double value = masktest::RawValue(s, src);
    if (s.isFloat && s.bits == 64 && d.bits == 32)
        value = static_cast<float>(value);
    const double term = value / masktest::FullScale(s) * g.src;
    // The old destination value is read and then overwritten in place, so a sample must pass
    // through here once only; a second pass would apply both gains again.
    masktest::StoreFloat(d, masktest::RawValue(d, dst) * g.dst + term, dst);
}

TEST(DspMixSamples, MatchesReferenceForEveryTypeMaskAndGain)
{
    // The fixed seed makes a failing case come back on the next run. The masks, counts, offsets
    // and samples share this generator, so an added or removed draw changes all later cases.
    std::mt19937 rng(1999);
    for (const SampleType& d : FloatTypes())
        for (const SampleType& s : AllTypes())
            for (uint32_t c = 0; c <= 40; ++c)
                for (uint32_t mask : masktest::MasksFor(c, rng))
                    for (const Gains& g : kGains)
                    {
                        // About one run in six has no frames and must still succeed; the others
                        // have 1 to 7.
                        const uint64_t count = rng() % 6 == 0 ? 0 : 1 + rng() % 7;
                        // The loop goes past 32 channels, more than a 32-bit mask can name.
                        // MixSamples accepts such a count and leaves the destination alone, as the
                        // 33-channel row in the refusal table shows.
                        const std::vector<uint32_t> sel = masktest::Selected(c, mask);
                        const size_t k = sel.size();
                        // Source and destination offsets are drawn separately, so the two sides
                        // need not share an alignment.
                        const size_t srcOffset = rng() % 24;
                        const size_t dstOffset = rng() % 24;
                        Block src(count * k * s.bytes, srcOffset);
                        Block dst(count * c * d.bytes, dstOffset);
                        masktest::FillRandom(s, src.Data(), count * k, rng);
                        masktest::FillRandom(d, dst.Data(), count * c, rng);
                        // The expected block starts as a copy of the destination because the mix
                        // reads the old samples, and because unselected channels must keep their
                        // exact bytes.
                        std::vector<uint8_t> expected = dst.Copy();
                        const std::vector<uint8_t> srcBefore = src.Copy();
                        // Source frames are k samples apart, destination frames c. With c = 3 and
                        // mask 5, sel is {0, 2} and k is 2, so source sample 3 (frame 1, j = 1)
                        // lands in destination sample 1 * 3 + 2 = 5.
                        for (uint64_t f = 0; f < count; ++f)
                            for (size_t j = 0; j < k; ++j)
                                ReferenceMix(d, s, srcBefore.data() + (f * k + j) * s.bytes,
                                             expected.data() + (f * c + sel[j]) * d.bytes, g);

                        SCOPED_TRACE(masktest::Describe(d, s, count, c, mask, dstOffset) + ", gains " +
                                     std::to_string(g.dst) + " " + std::to_string(g.src));
                        ASSERT_TRUE(dsp::MixSamples(dst.Data(), d.bits, d.isFloat, src.Data(), s.bits, s.isFloat,
                                                    count, c, mask, g.dst, g.src));
                        ASSERT_EQ(dst.Copy(), expected);
                        ASSERT_EQ(src.Copy(), srcBefore);
                        ASSERT_TRUE(dst.PrefixIntact());
                        ASSERT_TRUE(src.PrefixIntact());
                    }
}

// The whole-block pass taken for a full mask gives exactly what the masked
// walk gives when the same channels are mixed in two complementary halves.
TEST(DspMixSamples, FullMaskPassEqualsMaskedWalk)
{
    std::mt19937 rng(6502);
    for (const SampleType& d : FloatTypes())
        for (const SampleType& s : AllTypes())
            for (uint32_t c : {2u, 3u, 7u, 32u})
            {
                const uint64_t count = 9;
                // Shifting a 32-bit one by 32 is undefined, so the 32-channel mask is written out.
                // For c = 7 the shift gives 127.
                const uint32_t all = c == 32 ? 0xFFFFFFFFu : (1u << c) - 1u;
                const uint32_t half = static_cast<uint32_t>(rng()) & all & ~1u; // never all: bit 0 stays out
                // half can come out as 0, for instance with c = 2 when the random bit 1 is clear.
                // The first partial call then selects nothing and must still return true, and rest
                // is the full mask.
                const uint32_t rest = all & ~half;
                std::vector<uint8_t> src(count * c * s.bytes);
                masktest::FillRandom(s, src.data(), count * c, rng);
                std::vector<uint8_t> whole(count * c * d.bytes);
                masktest::FillRandom(d, whole.data(), count * c, rng);
                std::vector<uint8_t> split = whole;

                // The packed sources of the two halves.
                std::vector<uint8_t> srcHalf, srcRest;
                // Walking frame by frame with rising channel numbers gives the packed order
                // MixSamples reads. With c = 3 and half = 4, srcHalf receives channel 2 of each
                // frame and srcRest channels 0 and 1.
                for (uint64_t f = 0; f < count; ++f)
                    for (uint32_t ch = 0; ch < c; ++ch)
                    {
                        const uint8_t* p = src.data() + (f * c + ch) * s.bytes;
                        auto& to = (half >> ch) & 1u ? srcHalf : srcRest;
                        to.insert(to.end(), p, p + s.bytes);
                    }
                SCOPED_TRACE(masktest::Describe(d, s, count, c, half, 0));
                ASSERT_TRUE(dsp::MixSamples(whole.data(), d.bits, d.isFloat, src.data(), s.bits, s.isFloat, count, c,
                                            all, 0.75, -1.5));
                // The two masks share no bit, so a destination sample is scaled by 0.75 once over
                // both calls, just as in the single full call.
                ASSERT_TRUE(dsp::MixSamples(split.data(), d.bits, d.isFloat, srcHalf.data(), s.bits, s.isFloat, count,
                                            c, half, 0.75, -1.5));
                ASSERT_TRUE(dsp::MixSamples(split.data(), d.bits, d.isFloat, srcRest.data(), s.bits, s.isFloat, count,
                                            c, rest, 0.75, -1.5));
                ASSERT_EQ(whole, split);
            }
}

TEST(DspMixSamples, WorkedExamples)
{
    // Channels 0 and 2 of three take a 16-bit pair; channel 1 is untouched.
    {
        // Full scale is 32768, so the pair reads as 0.5 and -0.5. These sums are exact in single
        // precision, which allows a comparison without tolerance.
        const int16_t src[2] = {16384, -16384};
        float dst[3] = {0.25f, 0.5f, 0.25f};
        ASSERT_TRUE(dsp::MixSamples(dst, 32, true, src, 16, false, 1, 3, 5, 1.0, 1.0));
        EXPECT_EQ(std::vector<float>(dst, dst + 3), (std::vector<float>{0.75f, 0.5f, -0.25f}));
    }
    // No limit at full scale.
    {
        const float src[1] = {1.0f};
        float dst[1] = {0.8f};
        ASSERT_TRUE(dsp::MixSamples(dst, 32, true, src, 32, true, 1, 1, 1, 1.0, 0.5));
        EXPECT_EQ(dst[0], static_cast<float>(static_cast<double>(0.8f) + 0.5));
        EXPECT_GT(dst[0], 1.0f);
    }
    // The 8-bit zero level adds nothing, whatever the gain.
    {
        const uint8_t src[1] = {128};
        double dst[1] = {0.125};
        ASSERT_TRUE(dsp::MixSamples(dst, 64, true, src, 8, false, 1, 1, 1, 1.0, 1000.0));
        EXPECT_EQ(dst[0], 0.125);
    }
    // A double source into a single-precision destination.
    {
        const double src[1] = {0.1};
        float dst[1] = {5.0f};
        // A destination gain of 0 wipes out the 5.0, leaving the source rounded to single
        // precision.
        ASSERT_TRUE(dsp::MixSamples(dst, 32, true, src, 64, true, 1, 1, 1, 0.0, 1.0));
        EXPECT_EQ(dst[0], 0.1f);
    }
}

TEST(DspMixSamples, RefusalsAndEmptySelections)
{
    struct Case
    {
        int32_t dstBits;
        bool dstFloat;
        int32_t srcBits;
        bool srcFloat;
        uint32_t c;
        uint32_t mask;
        bool result;
    };
    // Only the destination type makes a row return false. An unknown source type, an unusable
    // channel count or an empty selection returns true and writes nothing.
    const Case cases[] = {
        {32, false, 16, false, 2, 3, false}, // integer destination
        {16, false, 16, false, 2, 3, false},
        {24, true, 16, false, 2, 3, false},
        {32, true, 12, false, 2, 3, true}, // unknown source type
        {64, true, 64, false, 2, 3, true},
        {32, true, 16, false, 33, 3, true}, // too many channels
        {32, true, 16, false, 0, 3, true},
        {32, true, 16, false, 2, 0, true}, // nothing selected
        {64, true, 16, false, 2, 4, true}, // only bits beyond the channels
    };
    for (const Case& c : cases)
    {
        // 64 bytes suffice for the two-channel rows, but two frames of 33 floats would take 264,
        // so that row relies on the call returning before it touches the buffers.
        std::vector<uint8_t> src(64, 0x40);
        std::vector<uint8_t> dst(64, 0x3C);
        EXPECT_EQ(dsp::MixSamples(dst.data(), c.dstBits, c.dstFloat, src.data(), c.srcBits, c.srcFloat, 2, c.c, c.mask,
                                  1.0, 1.0),
                  c.result);
        EXPECT_EQ(dst, std::vector<uint8_t>(64, 0x3C));
    }
    // The audio buffer's name for the same operation.
    const int16_t src[2] = {16384, -16384};
    // Selected channels become 0.25 * 0.5 + 0.5 * 2 = 1.125 and 0.125 - 1 = -0.875. Channel 1
    // keeps 0.5, since the destination gain applies to selected channels only.
    float a[3] = {0.25f, 0.5f, 0.25f};
    float b[3] = {0.25f, 0.5f, 0.25f};
    ASSERT_TRUE(dsp::MixSelectedChannels(a, 32, true, src, 16, false, 1, 3, 5, 0.5, 2.0));
    ASSERT_TRUE(dsp::MixSamples(b, 32, true, src, 16, false, 1, 3, 5, 0.5, 2.0));
    EXPECT_EQ(std::vector<float>(a, a + 3), std::vector<float>(b, b + 3));
}
} // namespace
