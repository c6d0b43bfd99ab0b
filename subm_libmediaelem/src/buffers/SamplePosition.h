#pragma once
// A position on a sample timeline: a count of samples per channel and the
// sample frequency of that timeline (0 = unset).

#include "buffers/SampleCounter.h"

#include <cstdint>

namespace media
{
class MediaTimestamp;

class SamplePosition
{
public:
    SamplePosition() = default;
    SamplePosition(SampleCounter count, uint32_t sampleFreq) : count(count), sampleFreq(sampleFreq) {}

    void Clear()
    {
        count = 0;
        sampleFreq = 0;
    }

    SamplePosition operator+(SampleCounter n) const { return SamplePosition(count + n, sampleFreq); }

    // count × 1,000,000 (1,000) / sampleFreq rounded toward plus infinity;
    // 0 when the frequency is unset or the result does not fit.
    int64_t ToMicroseconds() const;
    int64_t ToMilliseconds() const;
    // count / sampleFreq; 0.0 when the frequency is unset.
    double ToSeconds() const;

    // Takes the other position over into this one's frequency (rounded
    // toward minus infinity). False, count unchanged, when either frequency
    // is unset or the result does not fit.
    bool AssignRescaled(const SamplePosition& other);
    // The timestamp converted to samples at this frequency (rounded toward
    // minus infinity). False, count unchanged, when the frequency or a term
    // of the time base is 0 or the result does not fit.
    bool AssignFromTimestamp(const MediaTimestamp& timestamp);
    // count = sampleFreq × seconds, truncated toward zero. False, count
    // unchanged, when the frequency is unset or the product is not a finite
    // number within the 64-bit range.
    bool SetSeconds(double seconds);

    friend bool operator==(const SamplePosition&, const SamplePosition&) = default;

    SampleCounter count;
    uint32_t sampleFreq = 0;
};
} // namespace media
