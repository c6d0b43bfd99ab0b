// The scalar sample rules: every one of the 36 (destination, source) pairs
// against the double-precision reference, the documented edge values, and
// the blocked run path against the per-sample rule.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "DspReference.h"
#include "dsp/SampleRules.h"

namespace
{
using namespace dsptest;

// Per-sample conversion through the dispatcher (the path the blocks must equal).
void ConvertOneDispatched(const RefType& d, std::uint8_t* out, const RefType& s, const std::uint8_t* in)
{
    // For an unsupported pair the lambda is not called and out keeps its bytes. The result is
    // ignored here because the callers pass only entries of kTypes.
    dsp::DispatchSamplePair(d.bits, d.isFloat, s.bits, s.isFloat, [&](auto dt, auto st) {
        using D = decltype(dt);
        using S = decltype(st);
        // The tags matter only for their types: Load decodes the bytes, ConvertSample applies the
        // rule and Store encodes the result. Callers may pass odd addresses.
        D::Store(out, dsp::ConvertSample<D, S>(S::Load(in)));
    });
}

// Interesting source samples of a type: every value for 8 and 16 bits, the
// limits and their neighbours plus random ones for 24 and 32 bits, and the
// float specials plus random values for the float types.
std::vector<std::uint8_t> SourceSamples(const RefType& s, std::mt19937& rng)
{
    // The samples are packed without gaps, so callers get their number by dividing the size by the
    // type's byte count.
    std::vector<std::uint8_t> out;
    // Writes the low bytes of the two's complement value, lowest first, so -1 becomes FF FF FF for
    // 24 bits.
    auto pushInt = [&](std::int64_t v) {
        const auto u = static_cast<std::uint64_t>(v);
        for (std::size_t b = 0; b < s.bytes; ++b)
            out.push_back(static_cast<std::uint8_t>(u >> (8 * b)));
    };
    if (!s.isFloat)
    {
        if (s.bits <= 16)
        {
            // The loop counts raw bit patterns, not signed values. For s16 the upper half stands
            // for the negatives: 65535 is stored as FF FF, which is -1.
            for (std::int64_t v = 0; v < (std::int64_t{1} << s.bits); ++v)
                pushInt(v);
            return out;
        }
        // Computed in 64 bits because 2^31, the value for s32, does not fit a 32-bit signed
        // integer.
        const std::int64_t full = std::int64_t{1} << (s.bits - 1);
        // The values around 255 and 256 sit on the step of a conversion that drops 8 bits. From
        // s24 to s16, 255 gives 0 and 256 gives 1, while -1, -255 and -256 all give -1.
        for (std::int64_t v : {-full, -full + 1, std::int64_t{-256}, std::int64_t{-255}, std::int64_t{-1},
                               std::int64_t{0}, std::int64_t{1}, std::int64_t{255}, std::int64_t{256}, full - 256,
                               full - 1})
            pushInt(v);
        // Kept as an offset, not a pointer, because the resize may move the storage.
        const std::size_t before = out.size();
        out.resize(before + 20000 * s.bytes);
        FillRandom(s, out.data() + before, 20000, rng);
        return out;
    }
    const double denormal = std::numeric_limits<double>::denorm_min();
    // The list is written in double and narrowed for f32, where some entries change: the
    // neighbours of 1.0 round to 1.0, the denormal becomes 0 and 1.0e300 becomes infinity. 0.5 /
    // 2147483648 is half an s32 step and must truncate to 0.
    const double specials[] = {0.0,
                               -0.0,
                               1.0,
                               -1.0,
                               std::nextafter(1.0, 0.0),
                               std::nextafter(1.0, 2.0),
                               std::nextafter(-1.0, 0.0),
                               std::nextafter(-1.0, -2.0),
                               0.5,
                               -0.5,
                               0.999,
                               0.99999,
                               -0.00002,
                               -0.004,
                               -0.0039,
                               2.0,
                               -2.0,
                               65536.0,
                               -65536.0,
                               100000.0,
                               1.0e9,
                               1.0e10,
                               -1.0e10,
                               1.0e300,
                               -1.0e300,
                               0.1,
                               1.0 / 32768.0,
                               -1.0 / 8388608.0,
                               0.5 / 2147483648.0,
                               denormal,
                               -denormal,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(),
                               -std::numeric_limits<double>::quiet_NaN()};
    for (double v : specials)
    {
        std::uint8_t b[8];
        if (s.bits == 32)
        {
            const float f = static_cast<float>(v);
            std::memcpy(b, &f, 4);
        }
        else
        {
            std::memcpy(b, &v, 8);
        }
        // For f32 only the first 4 bytes of b are filled, and s.bytes limits the copy to them.
        out.insert(out.end(), b, b + s.bytes);
    }
    const std::size_t before = out.size();
    out.resize(before + 20000 * s.bytes);
    FillRandom(s, out.data() + before, 20000, rng);
    return out;
}

// The parameter holds two indices into kTypes, destination first and source second.
class DspRulesPair : public ::testing::TestWithParam<std::pair<int, int>>
{
};

TEST_P(DspRulesPair, EverySampleMatchesTheReference)
{
    const RefType& d = kTypes[GetParam().first];
    const RefType& s = kTypes[GetParam().second];
    // Each pair gets its own seed, so running one pair alone uses the same samples as running them
    // all.
    std::mt19937 rng(1234u + static_cast<unsigned>(GetParam().first * 6 + GetParam().second));
    const std::vector<std::uint8_t> src = SourceSamples(s, rng);
    const std::size_t n = src.size() / s.bytes;

    // The whole set as one run (blocked path plus tail) ...
    std::vector<std::uint8_t> run(n * d.bytes);
    // ConvertRun needs its types at compile time, so the run-time pair goes through the dispatcher
    // to pick the instantiation.
    dsp::DispatchSamplePair(d.bits, d.isFloat, s.bits, s.isFloat, [&](auto dt, auto st) {
        dsp::ConvertRun<decltype(dt), decltype(st)>(run.data(), src.data(), n);
    });
    std::size_t failures = 0;
    // Stopping after five failures keeps one broken rule from printing tens of thousands of
    // messages.
    for (std::size_t i = 0; i < n && failures < 5; ++i)
    {
        const auto expected = RefConvertOne(d, s, &src[i * s.bytes]);
        std::vector<std::uint8_t> single(d.bytes);
        ConvertOneDispatched(d, single.data(), s, &src[i * s.bytes]);
        const std::vector<std::uint8_t> fromRun(run.begin() + static_cast<std::ptrdiff_t>(i * d.bytes),
                                                run.begin() + static_cast<std::ptrdiff_t>((i + 1) * d.bytes));
        // The comparison is on bytes, so a NaN can match itself and 0.0 differs from -0.0. Testing
        // both results shows an error in the per-sample rule as well as one in the run path alone.
        if (single != expected || fromRun != expected)
        {
            ++failures;
            ADD_FAILURE() << PairName(d, s) << " sample " << i << " value " << RefValue(s, &src[i * s.bytes]);
        }
    }
}

std::vector<std::pair<int, int>> AllPairs()
{
    std::vector<std::pair<int, int>> pairs;
    // The bound must match the size of kTypes. The destination is the outer loop, so pair (d, s)
    // is at position d * 6 + s.
    for (int d = 0; d < 6; ++d)
        for (int s = 0; s < 6; ++s)
            pairs.emplace_back(d, s);
    return pairs;
}

// Test names must be unique and use only letters, digits and underscores; PairName gives names
// such as s16_from_f32.
INSTANTIATE_TEST_SUITE_P(DspRules, DspRulesPair, ::testing::ValuesIn(AllPairs()),
                         [](const auto& info) { return PairName(kTypes[info.param.first], kTypes[info.param.second]); });

// The values the rules state for particular samples.
struct EdgeCase
{
    // Both type fields are indices into kTypes.
    int dst;
    int src;
    double in; // integer level (raw byte value for u8) or float value
    // Uses the same convention as the input. A double holds every 32-bit integer level exactly, so
    // one field type serves all six sample types.
    double out;
};

// These must follow the order of kTypes, since the table below uses them as indices.
constexpr int kRuleU8 = 0, kRuleS16 = 1, kS24 = 2, kS32 = 3, kRuleF32 = 4, kRuleF64 = 5;

// Turns a table value into sample bytes. For u8 no 128 is added, so the table has to give the raw
// byte.
std::vector<std::uint8_t> Encode(const RefType& t, double v)
{
    std::vector<std::uint8_t> b(t.bytes);
    if (t.isFloat && t.bits == 32)
    {
        const float f = static_cast<float>(v);
        std::memcpy(b.data(), &f, 4);
    }
    else if (t.isFloat)
    {
        std::memcpy(b.data(), &v, 8);
    }
    else
    {
        // The step through a signed integer is needed: converting a negative double straight to an
        // unsigned type is undefined, while signed to unsigned wraps to the two's complement
        // pattern.
        const auto u = static_cast<std::uint64_t>(static_cast<std::int64_t>(v));
        for (std::size_t i = 0; i < t.bytes; ++i)
            b[i] = static_cast<std::uint8_t>(u >> (8 * i));
    }
    return b;
}

TEST(DspRules, DocumentedEdgeValues)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Integer sources round down while float sources truncate towards zero, which shows for small
    // negatives. From s16 to u8, -1 is floor(-1 / 256) = -1 and gives 127, but the float -0.004 is
    // -0.512 steps, truncates to 0 and gives 128. Float values at or past full scale are limited,
    // so 1.0 gives 32767 in s16.
    const EdgeCase cases[] = {
        {kRuleS16, kRuleU8, 0, -32768},           {kRuleS16, kRuleU8, 128, 0},
        {kRuleS16, kRuleU8, 255, 32512},          {kRuleU8, kRuleS16, -32768, 0},
        {kRuleU8, kRuleS16, -1, 127},             {kRuleU8, kRuleS16, 0, 128},
        {kRuleU8, kRuleS16, 255, 128},            {kRuleU8, kRuleS16, 256, 129},
        {kRuleU8, kRuleS16, 32767, 255},          {kRuleS16, kS32, -1, -1},
        {kRuleS16, kS32, 65535, 0},           {kRuleS16, kS32, 2147483647, 32767},
        {kRuleS16, kS24, 8388607, 32767},     {kRuleS16, kS24, -8388608, -32768},
        {kRuleS16, kS24, 255, 0},             {kRuleS16, kS24, -8383948, -32750},
        {kS24, kRuleS16, 32767, 8388352},     {kS24, kRuleS16, -32768, -8388608},
        {kS24, kRuleS16, 0x1234, 0x123400},   {kS24, kRuleU8, 0, -8388608},
        {kS24, kRuleU8, 128, 0},              {kS24, kRuleU8, 255, 8323072},
        {kS32, kS24, -8388608, -2147483648.0},
        {kRuleF32, kRuleS16, -32768, -1.0},       {kRuleF32, kRuleS16, 32767, 0.999969482421875},
        {kRuleF32, kRuleU8, 0, -1.0},             {kRuleF32, kRuleU8, 255, 0.9921875},
        {kRuleF32, kS32, 2147483647, 1.0},    {kRuleF32, kS32, -2147483648.0, -1.0},
        {kRuleF32, kS24, -8383948, static_cast<float>(-8383948.0 / 8388608.0)},
        {kRuleS16, kRuleF32, 1.0, 32767},         {kRuleS16, kRuleF32, -1.0, -32768},
        {kRuleS16, kRuleF32, 0.5, 16384},         {kRuleS16, kRuleF32, -0.5, -16384},
        {kRuleS16, kRuleF32, 2.0, 32767},         {kRuleS16, kRuleF32, 100000.0, 32767},
        {kRuleS16, kRuleF32, -100000.0, -32768},  {kRuleS16, kRuleF32, inf, 32767},
        {kRuleS16, kRuleF32, -inf, -32768},       {kRuleS16, kRuleF64, 0.99999, 32767},
        {kRuleS16, kRuleF64, -0.00002, 0},        {kRuleU8, kRuleF32, 1.0, 255},
        {kRuleU8, kRuleF32, -1.0, 0},             {kRuleU8, kRuleF32, 0.5, 192},
        {kRuleU8, kRuleF32, -0.5, 64},            {kRuleU8, kRuleF32, -0.004, 128},
        {kRuleU8, kRuleF32, -0.0039, 128},        {kRuleU8, kRuleF32, 0.999, 255},
        {kRuleU8, kRuleF32, 1.0e9, 255},          {kS24, kRuleF64, 1.0, 8388607},
        {kS24, kRuleF64, -1.0, -8388608},     {kS32, kRuleF64, 1.0, 2147483647},
        {kS32, kRuleF64, 0.5, 1073741824},    {kS32, kRuleF64, -1.0, -2147483648.0},
        {kS32, kRuleF64, -inf, -2147483648.0}, {kRuleF32, kRuleF64, 1.0e300, inf},
        {kRuleF32, kRuleF64, 0.1, static_cast<double>(0.1f)},
    };
    for (const EdgeCase& c : cases)
    {
        const RefType& d = kTypes[c.dst];
        const RefType& s = kTypes[c.src];
        const auto in = Encode(s, c.in);
        std::vector<std::uint8_t> out(d.bytes);
        ConvertOneDispatched(d, out.data(), s, in.data());
        // The expected value goes through Encode too, so the check is on exact bytes.
        EXPECT_EQ(out, Encode(d, c.out)) << PairName(d, s) << " of " << c.in;
    }
}

TEST(DspRules, TwentyFourBitBytesAreLittleEndianAndPacked)
{
    // 16-bit 32767 widened: bytes 00 FF 7F; -32768: 00 00 80.
    std::uint8_t b[3];
    dsp::S24::Store(b, dsp::ConvertSample<dsp::S24, dsp::S16>(32767));
    EXPECT_EQ((std::vector<int>{b[0], b[1], b[2]}), (std::vector<int>{0x00, 0xFF, 0x7F}));
    dsp::S24::Store(b, dsp::ConvertSample<dsp::S24, dsp::S16>(-32768));
    EXPECT_EQ((std::vector<int>{b[0], b[1], b[2]}), (std::vector<int>{0x00, 0x00, 0x80}));
    const std::uint8_t neg[3] = {0x34, 0x12, 0x80};
    // The bytes read as 0x801234 with the top bit set, so Load must extend the sign by subtracting
    // 2^24, giving -8383948.
    EXPECT_EQ(dsp::S24::Load(neg), 0x801234 - 0x1000000);
    // -8383948 / 65536 is about -127.93, which rounds down to -128 and is stored as byte 0.
    EXPECT_EQ((dsp::ConvertSample<dsp::U8, dsp::S24>(dsp::S24::Load(neg))), 0x00);
}

// Comparisons with NaN are false, so limits alone would let it through to an integer conversion,
// which C++ leaves undefined. A conversion rule therefore has to handle NaN explicitly. The zero
// level is 128 for u8 and 0 for the signed types.
TEST(DspRules, NanGivesTheZeroLevelOfIntegerTypes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ((dsp::ConvertSample<dsp::U8, dsp::F32>(nan)), 128);
    EXPECT_EQ((dsp::ConvertSample<dsp::S16, dsp::F32>(nan)), 0);
    EXPECT_EQ((dsp::ConvertSample<dsp::S24, dsp::F64>(std::nan(""))), 0);
    EXPECT_EQ((dsp::ConvertSample<dsp::S32, dsp::F64>(std::nan(""))), 0);
}

// A level survives the trip when the float's significand can hold it: 24 bits for f32, 53 for f64.
// The last value, 2^24 + 1, needs 25 bits and is rounded to 2^24 in f32.
TEST(DspRules, RoundTrips)
{
    // The counter is an int because a 16-bit one could not go past 32767 to end the loop.
    for (int v = -32768; v <= 32767; ++v)
    {
        const auto s = static_cast<std::int16_t>(v);
        ASSERT_EQ((dsp::ConvertSample<dsp::S16, dsp::F32>(dsp::ConvertSample<dsp::F32, dsp::S16>(s))), s);
    }
    // The odd step varies the low bits while sampling the 24-bit range instead of trying all 16
    // million levels.
    for (std::int32_t v = -8388608; v <= 8388607; v += 97)
        ASSERT_EQ((dsp::ConvertSample<dsp::S24, dsp::F64>(dsp::ConvertSample<dsp::F64, dsp::S24>(v))), v);
    // 32 bits through f32 lose what does not fit 24 significant bits.
    EXPECT_NE((dsp::ConvertSample<dsp::S32, dsp::F32>(dsp::ConvertSample<dsp::F32, dsp::S32>(0x01000001))),
              0x01000001);
}

// A run equals single conversions whatever its length and alignment.
TEST(DspRules, RunsEqualSingleSamplesAtAnyStartAndLength)
{
    std::mt19937 rng(77);
    for (const auto& [di, si] : AllPairs())
    {
        // The lambda below uses these references; C++17 does not let a lambda capture the
        // structured bindings di and si.
        const RefType& d = kTypes[di];
        const RefType& s = kTypes[si];
        for (std::size_t start : {0u, 1u, 3u})
            for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 33u, 1000u})
            {
                std::vector<std::uint8_t> src((start + n) * s.bytes + 1);
                FillRandom(s, src.data() + 1, start + n, rng); // +1: odd addresses
                // The fill marks the bytes that must stay untouched: the leading one and the
                // samples before start.
                std::vector<std::uint8_t> run((start + n) * d.bytes + 1, 0xA5);
                // Copied before the run is converted, so both buffers begin with the same fill.
                std::vector<std::uint8_t> single = run;
                dsp::DispatchSamplePair(d.bits, d.isFloat, s.bits, s.isFloat, [&](auto dt, auto st) {
                    dsp::ConvertRun<decltype(dt), decltype(st)>(run.data() + 1 + start * d.bytes,
                                                                src.data() + 1 + start * s.bytes, n);
                });
                for (std::size_t i = start; i < start + n; ++i)
                    ConvertOneDispatched(d, single.data() + 1 + i * d.bytes, s, src.data() + 1 + i * s.bytes);
                // Comparing whole buffers also checks that nothing was written before the start.
                // The run ends at the end of the vector, so there is no fill behind it.
                ASSERT_EQ(run, single) << PairName(d, s) << " start " << start << " n " << n;
            }
    }
}

TEST(DspRules, DispatcherNamesTheSixTypesAndRefusesOthers)
{
    for (const RefType& t : kTypes)
    {
        std::size_t bytes = 0;
        // The tag's type carries the size, so reading kBytes shows that the dispatcher chose the
        // right type and not just that it accepted the pair of arguments.
        EXPECT_TRUE(dsp::DispatchSampleType(t.bits, t.isFloat, [&](auto tag) { bytes = decltype(tag)::kBytes; }));
        EXPECT_EQ(bytes, t.bytes) << t.name;
        // BytesPerSample must agree with the tag's own size, since buffers may be sized by one and
        // walked by the other.
        EXPECT_EQ(dsp::BytesPerSample(t.bits, t.isFloat), t.bytes);
    }
    for (const RefType& t : kBadTypes)
    {
        // Shared by the three calls below: a refusal must return its code without running the
        // callback.
        bool called = false;
        EXPECT_FALSE(dsp::DispatchSampleType(t.bits, t.isFloat, [&](auto) { called = true; })) << t.name;
        EXPECT_FALSE(called);
        // Only one side is unsupported in each call, so the result has to name that side.
        EXPECT_EQ(dsp::DispatchSamplePair(t.bits, t.isFloat, 16, false, [&](auto, auto) { called = true; }),
                  dsp::PairDispatch::BadDestination);
        EXPECT_EQ(dsp::DispatchSamplePair(16, false, t.bits, t.isFloat, [&](auto, auto) { called = true; }),
                  dsp::PairDispatch::BadSource);
        EXPECT_FALSE(called);
    }
}
} // namespace
