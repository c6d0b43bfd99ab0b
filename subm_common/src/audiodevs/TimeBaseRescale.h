#pragma once
// Exact conversion of tick counts between time bases. A time base is a
// Fraction read as numerator / denominator seconds per tick: {1, 48000} is
// one sample at 48 kHz, {1, 1000000} one microsecond. The media library's
// time and position helpers use it.

#include "core/Fraction.h"

#include <cstdint>

// How an inexact result is rounded; travels as a 32-bit code.
enum class RescaleRounding : uint32_t
{
    TowardZero = 0,
    Up = 1,      // toward plus infinity
    Down = 2,    // toward minus infinity
    Nearest = 3, // an exact half goes away from zero
};

// result = value × (from.numerator / from.denominator) /
//          (to.numerator / to.denominator), rounded by `rounding` (a code
// outside the table rounds toward zero).
// False with result 0 when a term of either ratio is 0 (also for value 0);
// equal ratios copy the value. False with result INT64_MAX when the
// magnitude of the rounded result does not fit in 63 bits, whatever the
// sign (so -2^63 is refused too, except when copied unchanged). The
// arithmetic is exact for every value and every pair of 32-bit ratios: an
// in-range result is never refused and never wrong.
[[nodiscard]] bool RescaleByRatio(int64_t value, const Fraction& from, const Fraction& to, int64_t& result, RescaleRounding rounding);
