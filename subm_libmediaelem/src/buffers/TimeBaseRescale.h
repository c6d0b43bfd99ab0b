#pragma once
// Exact conversion of tick counts between time bases. A time base is a
// Fraction read as numerator / denominator seconds per tick: {1, 48000} is
// one sample at 48 kHz, {1, 1000000} one microsecond.

#include "Fraction.h"

#include <cstdint>

namespace media
{
enum class RescaleRounding : uint32_t
{
    TowardZero = 0,
    Up = 1,      // toward plus infinity
    Down = 2,    // toward minus infinity
    Nearest = 3, // an exact half goes away from zero
};

// result = value × (from.numerator / from.denominator) /
//          (to.numerator / to.denominator), rounded by `rounding`.
// False with result 0 when a term of either ratio is 0 (also for value 0);
// false with result INT64_MAX when the magnitude of the exact result does
// not fit in 63 bits (whatever the sign). The arithmetic is exact for every
// value and every pair of 32-bit ratios.
bool RescaleByRatio(int64_t value, const Fraction& from, const Fraction& to, int64_t& result, RescaleRounding rounding);
} // namespace media
