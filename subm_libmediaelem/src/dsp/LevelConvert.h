#pragma once
// Level conversion between decibels and linear amplitude.

#include <cmath>

namespace dsp
{
// 10 to the power (dB / 20): 0 dB is 1.0, -6.02 dB about 0.5.
inline double DbToAmplitude(double db)
{
    return std::pow(10.0, db * 0.05);
}

// The gain of a level in dB, in single precision throughout (the product
// and the power), for callers that keep their levels as floats.
inline float DbToGain(float db)
{
    return std::pow(10.0f, db * 0.05f);
}

// The gain of a level in dB, in double precision.
inline double DbToGain(double db)
{
    return std::pow(10.0, db * 0.05);
}
} // namespace dsp
