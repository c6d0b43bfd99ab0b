/*
 * Checks that DbToAmplitude raises ten to dB / 20 within a relative error of 1e-12, and maps minus
 * infinity to exactly zero.
 */
#include "dsp/LevelConvert.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(DspLevel, DecibelsToAmplitude)
{
    const struct
    {
        double db;
        double amplitude;
    } cases[] = {{0.0, 1.0}, {20.0, 10.0}, {-20.0, 0.1}, {-40.0, 0.01}, {6.0205999132796239, 2.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(dsp::DbToAmplitude(c.db), c.amplitude, 1e-12 * c.amplitude) << c.db;
    EXPECT_EQ(dsp::DbToAmplitude(-INFINITY), 0.0);
}
} // namespace
