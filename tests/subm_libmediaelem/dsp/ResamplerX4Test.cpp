#include "dsp/ResamplerX4.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace
{
// The filter written down independently: phases 0 and 1 as designed, phases
// 2 and 3 their mirror images.
std::array<std::array<double, 12>, 4> ReferenceTaps()
{
    const std::array<int, 12> p0 = {14, 90, -161, 272, -487, 1125, 7964, -838, 390, -218, 122, -68};
    const std::array<int, 12> p1 = {-239, 240, -424, 730, -1364, 3810, 6388, -1641, 832, -477, 271, -155};
    std::array<std::array<double, 12>, 4> taps{};
    for (int k = 0; k < 12; ++k)
    {
        taps[0][k] = p0[k] / 8192.0;
        taps[1][k] = p1[k] / 8192.0;
        taps[2][k] = p1[11 - k] / 8192.0;
        taps[3][k] = p0[11 - k] / 8192.0;
    }
    return taps;
}

// Direct convolution over the whole input: output p of input n is the sum of
// the 12 newest inputs (n, n-1, ...) times the phase's taps.
std::vector<std::array<double, 4>> ReferenceUpsample(const std::vector<double>& input)
{
    const auto taps = ReferenceTaps();
    std::vector<std::array<double, 4>> out(input.size());
    for (size_t n = 0; n < input.size(); ++n)
        for (int p = 0; p < 4; ++p)
        {
            double sum = 0.0;
            for (int k = 0; k < 12; ++k)
                if (n >= static_cast<size_t>(k))
                    sum += input[n - k] * taps[p][k];
            out[n][p] = static_cast<float>(sum);
        }
    return out;
}

TEST(ResamplerX4, ImpulseGivesEachTapInTurnThenSilence)
{
    const auto taps = ReferenceTaps();
    dsp::ResamplerX4 x4;
    // A dirty history first: Reset must clear it.
    for (int i = 0; i < 20; ++i)
    {
        double out[4];
        x4.Process(out, 0.7 * i);
    }
    x4.Reset();
    for (int call = 0; call < 16; ++call)
    {
        double out[4];
        x4.Process(out, call == 0 ? 1.0 : 0.0);
        for (int p = 0; p < 4; ++p)
        {
            const double expected = call < 12 ? static_cast<float>(taps[p][call]) : 0.0;
            EXPECT_EQ(out[p], expected) << "call " << call << " phase " << p;
        }
    }
}

TEST(ResamplerX4, ConstantInputSettlesOnPhaseGains)
{
    dsp::ResamplerX4 x4;
    double out[4] = {};
    for (int i = 0; i < 12; ++i)
        x4.Process(out, 1.0);
    // The phases' DC gains: 8205/8192 for the outer, 7971/8192 for the inner.
    EXPECT_DOUBLE_EQ(out[0], 1.0015869140625);
    EXPECT_DOUBLE_EQ(out[1], 0.9730224609375);
    EXPECT_DOUBLE_EQ(out[2], 0.9730224609375);
    EXPECT_DOUBLE_EQ(out[3], 1.0015869140625);
}

TEST(ResamplerX4, MatchesConvolutionOverManyRingWraps)
{
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    std::vector<double> input(200);
    for (double& v : input)
        v = dist(rng);
    const auto expected = ReferenceUpsample(input);

    dsp::ResamplerX4 x4;
    for (size_t n = 0; n < input.size(); ++n)
    {
        double out[4];
        x4.Process(out, input[n]);
        for (int p = 0; p < 4; ++p)
        {
            // Both sides round to single precision; allow one float step.
            ASSERT_NEAR(out[p], expected[n][p], 2.5e-7) << "sample " << n << " phase " << p;
            EXPECT_EQ(out[p], static_cast<double>(static_cast<float>(out[p])));
        }
    }
}

} // namespace
