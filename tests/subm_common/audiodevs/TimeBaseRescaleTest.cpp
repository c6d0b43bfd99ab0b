// Exact rescaling of tick counts between time bases: the documented cases,
// invalid ratios, the overflow edges, and large values and terms whose
// intermediate products do not fit in 64 bits, checked against the defining
// inequality.

#include "audiodevs/TimeBaseRescale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Also what an overflow leaves in the result, for negative values too.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
// The modes the sweeps run through. A mode added here also needs its case in ExpectRounded, which
// takes anything but Up, Down and Nearest as rounding toward zero.
constexpr RescaleRounding kModes[] = {RescaleRounding::TowardZero, RescaleRounding::Up, RescaleRounding::Down,
                                      RescaleRounding::Nearest};

// One call and its outcome. The result is compared for refused rows as well, where `expected` is
// kMax.
struct FixedCase
{
    std::string name;
    int64_t value;
    Fraction from;
    Fraction to;
    RescaleRounding mode;
    bool ok;
    int64_t expected;
};

TEST(TimeBaseRescale, FixedCases)
{
    // One sample lasts 1000000 / 48000 = 20.83 us, so the rows below expect 20 or 21 by mode. Up
    // and Down follow the number line and not the magnitude: -20.83 goes up to -20 and down to
    // -21.
    const Fraction k48k{1, 48000};
    const Fraction kUs{1, 1000000};
    // Three times this is 2^64 - 1, which is odd and does not fit int64_t; halving it leaves 1/2
    // over, so the mode alone decides whether the result fits.
    const int64_t kEdge = 6148914691236517205; // (2^64 - 1) / 3
    const int64_t kTwo33 = int64_t(1) << 33;
    // Negative results are held to the magnitude kMax too: -(kMax / 2 + 1) is -2^62 and doubles to
    // exactly kMin, yet that row expects a refusal. Only equal ratios, such as 2/96000 and
    // 1/48000, are expected to return kMin, as a copy. The 48 to 44.1 kHz row has the factor 147 /
    // 160 and divides kMax by 160 first, because kMax × 147 would overflow in the expected value
    // itself.
    const std::vector<FixedCase> cases = {
        {"one second of 48 kHz in ms, toward zero", 48000, k48k, {1, 1000}, RescaleRounding::TowardZero, true, 1000},
        {"one second of 48 kHz in ms, up", 48000, k48k, {1, 1000}, RescaleRounding::Up, true, 1000},
        {"one second of 48 kHz in ms, down", 48000, k48k, {1, 1000}, RescaleRounding::Down, true, 1000},
        {"one second of 48 kHz in ms, nearest", 48000, k48k, {1, 1000}, RescaleRounding::Nearest, true, 1000},
        {"one sample in us, toward zero", 1, k48k, kUs, RescaleRounding::TowardZero, true, 20},
        {"one sample in us, up", 1, k48k, kUs, RescaleRounding::Up, true, 21},
        {"one sample in us, down", 1, k48k, kUs, RescaleRounding::Down, true, 20},
        {"one sample in us, nearest", 1, k48k, kUs, RescaleRounding::Nearest, true, 21},
        {"minus one sample in us, toward zero", -1, k48k, kUs, RescaleRounding::TowardZero, true, -20},
        {"minus one sample in us, up", -1, k48k, kUs, RescaleRounding::Up, true, -20},
        {"minus one sample in us, down", -1, k48k, kUs, RescaleRounding::Down, true, -21},
        {"minus one sample in us, nearest", -1, k48k, kUs, RescaleRounding::Nearest, true, -21},
        {"unknown mode code rounds toward zero", 1, k48k, kUs, static_cast<RescaleRounding>(7), true, 20},
        {"unknown mode code rounds negative toward zero", -1, k48k, kUs, static_cast<RescaleRounding>(7), true, -20},
        {"half goes away from zero", 3, {1, 2}, {1, 1}, RescaleRounding::Nearest, true, 2},
        {"negative half goes away from zero", -3, {1, 2}, {1, 1}, RescaleRounding::Nearest, true, -2},
        {"below half goes toward zero", 5, {1, 3}, {1, 1}, RescaleRounding::Nearest, true, 2},
        {"equal ratios copy the smallest value", kMin, {2, 96000}, k48k, RescaleRounding::Up, true, kMin},
        {"equal ratios copy the largest value", kMax, k48k, {2, 96000}, RescaleRounding::Down, true, kMax},
        {"doubling the largest half fits", kMax / 2, {1, 1}, {1, 2}, RescaleRounding::Up, true, kMax - 1},
        {"doubling one more overflows", kMax / 2 + 1, {1, 1}, {1, 2}, RescaleRounding::Up, false, kMax},
        {"quadrupling 2^62 overflows", int64_t(1) << 62, {1, 1}, {1, 4}, RescaleRounding::TowardZero, false, kMax},
        {"negative overflow reports the largest value",
         -(kMax / 2 + 1),
         {1, 1},
         {1, 2},
         RescaleRounding::Down,
         false,
         kMax},
        {"largest value in microseconds overflows", kMax, k48k, kUs, RescaleRounding::Up, false, kMax},
        // 3 × kEdge / 2 = kMax + 1/2: the rounded-down magnitude just fits.
        {"edge rounded toward zero fits", kEdge, {3, 1}, {2, 1}, RescaleRounding::TowardZero, true, kMax},
        {"edge rounded down fits", kEdge, {3, 1}, {2, 1}, RescaleRounding::Down, true, kMax},
        {"edge rounded up overflows", kEdge, {3, 1}, {2, 1}, RescaleRounding::Up, false, kMax},
        {"edge rounded to nearest overflows", kEdge, {3, 1}, {2, 1}, RescaleRounding::Nearest, false, kMax},
        {"negative edge rounded up fits", -kEdge, {3, 1}, {2, 1}, RescaleRounding::Up, true, -kMax},
        {"negative edge rounded down overflows", -kEdge, {3, 1}, {2, 1}, RescaleRounding::Down, false, kMax},
        {"smallest value halves", kMin, {1, 2}, {1, 1}, RescaleRounding::Down, true, kMin / 2},
        {"largest value at 44.1 to 48 kHz overflows", kMax, {1, 44100}, k48k, RescaleRounding::Down, false, kMax},
        {"largest value from 48 to 44.1 kHz shrinks",
         kMax,
         k48k,
         {1, 44100},
         RescaleRounding::Down,
         true,
         kMax / 160 * 147 + (kMax % 160) * 147 / 160},
        // Factors 2^33 / (2^32 - 1): the value is below the divisor, so all of
        // it is remainder, and remainder × 2^33 exceeds 63 bits although the
        // result, 2^33 - 2 - 2^33 / (2^32 - 1) ≈ 2^33 - 2.0000000005, is small.
        {"large terms with a small result do not overflow, down",
         (int64_t(1) << 32) - 2,
         {1u << 31, 4294967295u},
         {1, 4},
         RescaleRounding::Down,
         true,
         kTwo33 - 3},
        {"large terms with a small result do not overflow, up",
         (int64_t(1) << 32) - 2,
         {1u << 31, 4294967295u},
         {1, 4},
         RescaleRounding::Up,
         true,
         kTwo33 - 2},
    };
    for (const FixedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // No row expects 12345, so a call that returns without writing the result is caught.
        int64_t result = 12345;
        EXPECT_EQ(RescaleByRatio(c.value, c.from, c.to, result, c.mode), c.ok);
        EXPECT_EQ(result, c.expected);
    }
}

// Zero is a success and not a refusal: 0 × 48000 / 44100 is exact, so even Up must not move it to
// 1.
TEST(TimeBaseRescale, ZeroValueGivesZeroInEveryMode)
{
    for (const RescaleRounding mode : kModes)
    {
        SCOPED_TRACE(int(mode));
        int64_t result = 12345;
        EXPECT_TRUE(RescaleByRatio(0, {1, 44100}, {1, 48000}, result, mode));
        EXPECT_EQ(result, 0);
    }
}

// Both a zero term and an overflow return false; the result tells them apart, 0 here and kMax for
// an overflow.
TEST(TimeBaseRescale, ZeroTermIsRefusedWithZeroResult)
{
    // Each of the four terms in turn is 0; the value does not matter, not
    // even 0, and equal-looking ratios are not copied through.
    const Fraction valid{1, 48000};
    // In the last pair both cross products are 0 and so equal: a shortcut for equal ratios taken
    // before the zero check would return true.
    const std::vector<std::pair<Fraction, Fraction>> ratios = {
        {{0, 48000}, valid}, {{1, 0}, valid}, {valid, {0, 48000}}, {valid, {1, 0}}, {{0, 0}, {0, 0}},
    };
    for (const auto& [from, to] : ratios)
        for (const int64_t value : {int64_t(0), int64_t(5), int64_t(-5), kMax, kMin})
            for (const RescaleRounding mode : kModes)
            {
                SCOPED_TRACE(std::to_string(from.numerator) + "/" + std::to_string(from.denominator) + " -> " +
                             std::to_string(to.numerator) + "/" + std::to_string(to.denominator) + " value " +
                             std::to_string(value) + " mode " + std::to_string(int(mode)));
                int64_t result = 12345;
                EXPECT_FALSE(RescaleByRatio(value, from, to, result, mode));
                EXPECT_EQ(result, 0);
            }
}

// __extension__ keeps GCC and Clang from warning about the non-standard 128-bit type under
// -pedantic. With terms below 2^32, |v| × F is at most 2^63 × (2^32 - 1)^2, which stays below
// 2^127 and so fits the signed type too.
__extension__ typedef unsigned __int128 UInt128;
__extension__ typedef __int128 Int128;

// Checks `result` against the definition: with exact = |v| × F / H, the
// magnitude lies within one unit on the side the mode asks for.
void ExpectRounded(int64_t value, const Fraction& from, const Fraction& to, RescaleRounding mode, int64_t result)
{
    const UInt128 f = UInt128(from.numerator) * to.denominator;
    const UInt128 h = UInt128(from.denominator) * to.numerator;
    const bool negative = value < 0;
    // Subtracting from an unsigned 0 gives the magnitude of kMin as well, 2^63, where -value would
    // overflow.
    const UInt128 scaled = UInt128(negative ? uint64_t(0) - uint64_t(value) : uint64_t(value)) * f;
    // A negative value may round to 0, as -1 from 1/48000 to 1/44100 (-0.92) does with Up, so the
    // sign has to match only when the result is not 0.
    ASSERT_EQ(result < 0, negative && result != 0);
    const UInt128 magnitude = result < 0 ? uint64_t(0) - uint64_t(result) : uint64_t(result);
    // diff = exact - magnitude, in units of 1/h.
    const Int128 diff = Int128(scaled) - Int128(magnitude * h);
    // Away from zero the magnitude may only be too large, otherwise only too small. For -1 sample
    // in us, Down gives -21 and diff = 1000000 - 21 × 48000 = -8000, while TowardZero gives -20
    // and diff = 40000; both are within h = 48000.
    const bool awayFromZero = (mode == RescaleRounding::Up && !negative) || (mode == RescaleRounding::Down && negative);
    switch (mode)
    {
    // For 3 halves, scaled is 3 and h is 2. Result 2 gives diff -1, and -2 >= -2 passes; result 1
    // gives diff 1, and 2 < 2 fails.
    case RescaleRounding::Nearest:
        // Within half a unit; an exact half belongs to the larger magnitude.
        EXPECT_TRUE(2 * diff < Int128(h) && 2 * diff >= -Int128(h));
        break;
    default:
        if (awayFromZero)
            EXPECT_TRUE(diff <= 0 && -diff < Int128(h));
        else
            EXPECT_TRUE(diff >= 0 && diff < Int128(h));
    }
}

// Results are judged by the inequality in ExpectRounded and not by stored numbers, so a ratio or
// value can be added without working out its outcome.
TEST(TimeBaseRescale, LargeValuesAndTermsAreExact)
{
    // Terms near 2^32 make the reduced factors near 2^64, where any 64-bit
    // partial product overflows.
    const std::vector<std::pair<Fraction, Fraction>> ratios = {
        {{1, 4294967291u}, {1, 4294967279u}},
        {{4294967279u, 4294967291u}, {4294967295u, 4294967291u}},
        {{1, 48000}, {1, 44100}},
        {{1, 44100}, {1, 48000}},
        {{1001, 30000}, {1, 90000}},
        {{1, 90000}, {1001, 30000}},
        {{4294967295u, 1}, {1, 1}},
        {{1, 1}, {4294967295u, 1}},
        {{1u << 31, 4294967295u}, {1, 4}},
    };
    std::vector<int64_t> values = {1, -1, 7, -7, kMax, kMin, kMin + 1, kMax / 3, -(kMax / 3), 123456789012345678};
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 rng(20261213);
    // The shift of 0 to 62 bits spreads the magnitudes from a full 64-bit word down to the top two
    // bits, and odd i flips the sign.
    for (int i = 0; i < 40; ++i)
        values.push_back(static_cast<int64_t>(rng() >> (rng() % 63)) * ((i & 1) != 0 ? -1 : 1));

    for (const auto& [from, to] : ratios)
        for (const int64_t value : values)
            for (const RescaleRounding mode : kModes)
            {
                SCOPED_TRACE(std::to_string(value) + " " + std::to_string(from.numerator) + "/" +
                             std::to_string(from.denominator) + " -> " + std::to_string(to.numerator) + "/" +
                             std::to_string(to.denominator) + " mode " + std::to_string(int(mode)));
                int64_t result = 0;
                if (RescaleByRatio(value, from, to, result, mode))
                    ExpectRounded(value, from, to, mode, result);
                else
                {
                    // Only a result that cannot be represented is refused:
                    // the exact magnitude is at least the largest value.
                    EXPECT_EQ(result, kMax);
                    const UInt128 f = UInt128(from.numerator) * to.denominator;
                    const UInt128 h = UInt128(from.denominator) * to.numerator;
                    const UInt128 magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
                    // The bound has to hold for every mode: an exact kMax + 1/2 is refused by Up
                    // but fits with TowardZero. FixedCases pins which modes refuse at that edge.
                    EXPECT_TRUE(magnitude * f >= UInt128(kMax) * h);
                }
            }
}
} // namespace
