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
} // namespace dsp
