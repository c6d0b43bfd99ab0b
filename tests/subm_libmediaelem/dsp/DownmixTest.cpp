/*
 * Tests the downmix of interleaved frames to one floating-point channel holding their mean.
 * ReferenceDownmix repeats the arithmetic in the destination's precision, so the large test can
 * ask for identical bytes; it then checks the values again against a separately computed mean. The
 * remaining tests pin worked examples and the cases in which nothing is written.
 */
#include "dsp/Downmix.h"

#include "MaskTestReference.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
using masktest::AllTypes;
using masktest::Block;
using masktest::FloatTypes;
using masktest::SampleType;

// The downmix arithmetic in the destination's precision T: raw values
// converted to T, added in channel order, times (scale / C) divided in T.
template <class T>
T ReferenceDownmix(const SampleType& s, const uint8_t* frame, uint32_t c)
{
    // The additions round in T, so the result depends on their order and on T itself; summing in
    // double and narrowing at the end could differ in the last bit.
    T sum = 0;
    for (uint32_t ch = 0; ch < c; ++ch)
        sum += static_cast<T>(masktest::RawValue(s, frame + ch * s.bytes));
    // Scale and channel count are merged into one factor before the multiplication. For two 16-bit
    // channels it is 1 / 32768 / 2, or 1 / 65536.
    const T k = static_cast<T>(1.0 / masktest::FullScale(s)) / static_cast<T>(c);
    return sum * k;
}

TEST(DspDownmixToMono, MatchesReferenceForEveryTypeAndChannelCount)
{
    std::mt19937 rng(8088);
    for (const SampleType& d : FloatTypes())
        for (const SampleType& s : AllTypes())
            for (uint32_t c = 0; c <= 40; ++c)
                for (uint64_t count : {uint64_t{0}, uint64_t{1}, uint64_t{2 + rng() % 30}})
                {
                    const size_t srcOffset = rng() % 24;
                    const size_t dstOffset = rng() % 24;
                    Block src(count * c * s.bytes, srcOffset);
                    Block dst(count * d.bytes, dstOffset);
                    masktest::FillRandom(s, src.Data(), count * c, rng);
                    masktest::FillRandom(d, dst.Data(), count, rng);
                    const std::vector<uint8_t> srcBefore = src.Copy();
                    std::vector<uint8_t> expected = dst.Copy();
                    // With zero channels there is no mean: the call succeeds and the destination
                    // keeps its random contents.
                    for (uint64_t f = 0; f < count && c > 0; ++f)
                    {
                        const uint8_t* frame = srcBefore.data() + f * c * s.bytes;
                        uint8_t* out = expected.data() + f * d.bytes;
                        // The destination's width picks the precision of the reference, not the
                        // source's, so f64 samples are added as floats when the output is f32.
                        if (c == 1)
                            masktest::Convert(d, s, frame, out); // one channel: a plain conversion
                        else if (d.bits == 32)
                            masktest::StoreFloat(d, ReferenceDownmix<float>(s, frame, c), out);
                        else
                            masktest::StoreFloat(d, ReferenceDownmix<double>(s, frame, c), out);
                    }

                    SCOPED_TRACE(masktest::Describe(d, s, count, c, 0, dstOffset));
                    ASSERT_TRUE(dsp::DownmixToMono(dst.Data(), d.bits, d.isFloat, src.Data(), s.bits, s.isFloat,
                                                   count, c));
                    ASSERT_EQ(dst.Copy(), expected);
                    ASSERT_EQ(src.Copy(), srcBefore);
                    ASSERT_TRUE(dst.PrefixIntact());
                    ASSERT_TRUE(src.PrefixIntact());

                    // And the result is the mean within the rounding of C
                    // additions and the factor in the destination's precision.
                    const double eps = d.bits == 32 ? FLT_EPSILON : DBL_EPSILON;
                    std::vector<uint8_t> got = dst.Copy();
                    for (uint64_t f = 0; f < count && c > 0; ++f)
                    {
                        // The mean is summed in long double, which is at least as precise as the
                        // double result it judges.
                        long double mean = 0, magnitude = 0;
                        for (uint32_t ch = 0; ch < c; ++ch)
                        {
                            const double v = masktest::Normalised(s, srcBefore.data() + (f * c + ch) * s.bytes);
                            mean += v;
                            // The error grows with the size of the samples, not of their mean: 0.5
                            // and -0.5 average to 0, yet each may carry rounding.
                            magnitude += std::fabs(v);
                        }
                        mean /= c;
                        magnitude /= c;
                        const double value = masktest::RawValue(d, got.data() + f * d.bytes);
                        // The tiny constant keeps the tolerance above zero for a frame of silence.
                        ASSERT_NEAR(value, static_cast<double>(mean),
                                    (c + 3) * eps * static_cast<double>(magnitude) + 1e-300);
                    }
                }
}

TEST(DspDownmixToMono, WorkedExamples)
{
    float out = -7.0f;
    const int16_t opposite[2] = {16384, -16384};
    ASSERT_TRUE(dsp::DownmixToMono(&out, 32, true, opposite, 16, false, 1, 2));
    EXPECT_EQ(out, 0.0f);

    // The sum 65534 does not fit in 16 bits, so it has to be formed in float; 65534 / 65536 is the
    // expected value.
    const int16_t loud[2] = {32767, 32767};
    ASSERT_TRUE(dsp::DownmixToMono(&out, 32, true, loud, 16, false, 1, 2));
    EXPECT_EQ(out, 0.999969482421875f);

    // Bytes are centred on 128 first: 127 + (-128) = -1, and -1 / 256 is -0.00390625.
    const uint8_t bytes[2] = {255, 0};
    ASSERT_TRUE(dsp::DownmixToMono(&out, 32, true, bytes, 8, false, 1, 2));
    EXPECT_EQ(out, -0.00390625f);

    // One third is not exact in float, but three times the rounded factor rounds back to 1.
    const float ones[3] = {1.0f, 1.0f, 1.0f};
    ASSERT_TRUE(dsp::DownmixToMono(&out, 32, true, ones, 32, true, 1, 3));
    EXPECT_EQ(out, 1.0f);

    // 1.0e300 exceeds the float range and becomes infinity before the mean is taken. In double the
    // sum 2.0e300 still fits, so the mean is exact.
    const double huge[2] = {1.0e300, 1.0e300};
    ASSERT_TRUE(dsp::DownmixToMono(&out, 32, true, huge, 64, true, 1, 2));
    EXPECT_EQ(out, std::numeric_limits<float>::infinity());
    double wide = 0;
    ASSERT_TRUE(dsp::DownmixToMono(&wide, 64, true, huge, 64, true, 1, 2));
    EXPECT_EQ(wide, 1.0e300);
}

TEST(DspDownmixToMono, RefusalsWriteNothing)
{
    struct Case
    {
        int32_t dstBits;
        bool dstFloat;
        int32_t srcBits;
        bool srcFloat;
        uint32_t c;
        bool result;
    };
    // The first row of three has integer or 16-bit float destinations, which are refused. The
    // second has unknown sources and a zero channel count, which return true and still write
    // nothing.
    const Case cases[] = {
        {16, false, 16, false, 2, false}, {32, false, 16, false, 2, false}, {16, true, 16, false, 2, false},
        {32, true, 12, false, 2, true},   {64, true, 8, true, 2, true},     {32, true, 16, false, 0, true},
    };
    for (const Case& c : cases)
    {
        // 32 bytes hold two stereo frames at 8 bytes a sample.
        std::vector<uint8_t> src(32, 0x40);
        std::vector<uint8_t> dst(32, 0x3C);
        EXPECT_EQ(dsp::DownmixToMono(dst.data(), c.dstBits, c.dstFloat, src.data(), c.srcBits, c.srcFloat, 2, c.c),
                  c.result);
        EXPECT_EQ(dst, std::vector<uint8_t>(32, 0x3C));
    }
}
} // namespace
