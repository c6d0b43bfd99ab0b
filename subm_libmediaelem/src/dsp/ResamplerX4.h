#pragma once
// Fourfold interpolation of one channel: every input sample gives four output
// samples from a 12-tap polyphase FIR filter with four phases. Together the
// phases form one symmetric 48-tap low-pass filter, so the four outputs of an
// input sample x lie 5.875, 5.625, 5.375 and 5.125 input samples before x.

#include <array>
#include <cstdint>

namespace dsp
{

class ResamplerX4
{
public:
    static constexpr unsigned kPhases = 4;
    static constexpr unsigned kTaps = 12;
    static constexpr unsigned kHistory = 16;

    // Tap k of each phase, in units of 1/8192, multiplies the (k + 1)-th
    // newest input sample (tap 0 the sample just written).
    // Phases 0 and 3, and 1 and 2, mirror each other.
    static constexpr std::array<std::array<std::int32_t, kTaps>, kPhases> kTapTable = {{
        {14, 90, -161, 272, -487, 1125, 7964, -838, 390, -218, 122, -68},
        {-239, 240, -424, 730, -1364, 3810, 6388, -1641, 832, -477, 271, -155},
        {-155, 271, -477, 832, -1641, 6388, 3810, -1364, 730, -424, 240, -239},
        {-68, 122, -218, 390, -838, 7964, 1125, -487, 272, -161, 90, 14},
    }};

    ResamplerX4();
    virtual ~ResamplerX4() = default;

    ResamplerX4(const ResamplerX4&) = default;
    ResamplerX4& operator=(const ResamplerX4&) = default;

    // Clears the history and the write position.
    void Reset();

    // Takes one input sample and writes its four output samples, each rounded
    // to single precision.
    void Process(double output[kPhases], double input);

private:
    std::array<double, kHistory> m_history{};
    unsigned m_writePos = 0;
};

} // namespace dsp
