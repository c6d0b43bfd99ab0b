#pragma once
// A ratio of two unsigned 32-bit numbers (frame rates, sample-rate ratios).

#include <cstdint>

struct Fraction
{
    uint32_t numerator = 0;
    uint32_t denominator = 0;
};

// a.numerator / a.denominator == b.numerator / b.denominator, compared by
// cross-multiplying in 64 bits (exact; 0/0 matches everything).
[[nodiscard]] bool IsSameRatio(const Fraction& a, const Fraction& b);
bool IsDifferentRatio(const Fraction& a, const Fraction& b);

// Numerator and denominator swapped.
Fraction Inverse(const Fraction& value);

// The ratio as a double; 0.0 when the denominator is 0.
double ToDouble(const Fraction& value);
