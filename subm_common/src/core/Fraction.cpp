#include "core/Fraction.h"


bool IsSameRatio(const Fraction& a, const Fraction& b)
{
    return uint64_t(a.numerator) * b.denominator == uint64_t(b.numerator) * a.denominator;
}

bool IsDifferentRatio(const Fraction& a, const Fraction& b)
{
    return !IsSameRatio(a, b);
}

Fraction Inverse(const Fraction& value)
{
    return Fraction{value.denominator, value.numerator};
}

double ToDouble(const Fraction& value)
{
    if (value.denominator == 0)
        return 0.0;
    return static_cast<double>(value.numerator) / static_cast<double>(value.denominator);
}
