#include "audiodevs/TimeBaseRescale.h"

#include <limits>
#include <numeric>

namespace
{
// 128-bit integers hold every intermediate product of a 63-bit magnitude and
// a product of two 32-bit terms, and the rounding increment on top of it.
// Splitting the magnitude into quotient and remainder in 64 bits instead
// either overflows on large terms or has to refuse results that fit.
__extension__ typedef unsigned __int128 UInt128;
} // namespace

bool RescaleByRatio(int64_t value, const Fraction& from, const Fraction& to, int64_t& result, RescaleRounding rounding)
{
    result = 0;
    if (from.numerator == 0 || from.denominator == 0 || to.numerator == 0 || to.denominator == 0)
        return false;
    if (value == 0)
        return true;
    if (IsSameRatio(from, to))
    {
        result = value;
        return true;
    }

    uint64_t f = uint64_t(from.numerator) * to.denominator;
    uint64_t h = uint64_t(from.denominator) * to.numerator;
    const uint64_t divisor = std::gcd(f, h);
    f /= divisor;
    h /= divisor;

    const bool negative = value < 0;
    // The magnitude of INT64_MIN is 2^63, which fits in 64 unsigned bits.
    const uint64_t magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const UInt128 product = UInt128(magnitude) * f;
    UInt128 quotient = product / h;
    const UInt128 remainder = product % h;
    if (remainder != 0)
    {
        bool roundAway = false;
        switch (rounding)
        {
        case RescaleRounding::TowardZero:
            break;
        case RescaleRounding::Up:
            roundAway = !negative;
            break;
        case RescaleRounding::Down:
            roundAway = negative;
            break;
        case RescaleRounding::Nearest:
            roundAway = remainder * 2 >= h;
            break;
        }
        if (roundAway)
            ++quotient;
    }

    constexpr uint64_t kLargest = uint64_t(std::numeric_limits<int64_t>::max());
    if (quotient > kLargest)
    {
        result = std::numeric_limits<int64_t>::max();
        return false;
    }
    const int64_t signedMagnitude = static_cast<int64_t>(quotient);
    result = negative ? -signedMagnitude : signedMagnitude;
    return true;
}
