#pragma once
// A count of ticks in a time base (numerator / denominator seconds per
// tick; a zero term means unset).

#include "core/Fraction.h"

#include <cstdint>

namespace media
{
class SamplePosition;

class MediaTimestamp
{
public:
    MediaTimestamp() = default;
    MediaTimestamp(int64_t ticks, const Fraction& timeBase) : ticks(ticks), timeBase(timeBase) {}

    void Clear()
    {
        ticks = 0;
        timeBase = Fraction{};
    }

    // Ticks in microseconds, rounded toward plus infinity; 0 when a term of
    // the time base is 0 or the result does not fit.
    int64_t ToMicroseconds() const;
    // ticks × numerator / denominator; 0.0 when a term is 0.
    double ToSeconds() const;

    // Takes the other timestamp over into this time base (rounded toward
    // minus infinity; copied when the ratios are equal). False, ticks
    // unchanged, when a term of either time base is 0 or the result does not
    // fit.
    bool AssignRescaled(const MediaTimestamp& other);
    // The sample position converted into this time base (rounded toward
    // minus infinity). False, ticks unchanged, when a term anywhere is 0 or
    // the result does not fit.
    bool AssignFromSamplePosition(const SamplePosition& position);
    // ticks = seconds / (numerator / denominator), truncated toward zero.
    // False, ticks unchanged, when a term is 0 or the quotient is not a
    // finite number within the 64-bit range.
    bool SetSeconds(double seconds);

    int64_t ticks = 0;
    Fraction timeBase;
};
} // namespace media
