/*
 * Checks a four-term orthonormal polynomial basis over x = 0..3 and the least-squares fits made
 * with it. Each test builds its own basis and keeps it alive beside the polynomials that receive
 * its address. Expected values come from independent double arithmetic: a Lagrange cubic, a mean
 * and a regression line. The order of calls matters, as Evaluate reflects the last Fit.
 */
#include "dsp/ApproximatingPolynom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <memory>
#include <random>

namespace
{
using Poly = dsp::lsq::ApproximatingPolynom<float, 4, 4>;
using Basis = dsp::lsq::Basis<float, 4, 4>;

Basis MakeBasis()
{
    Basis b;
    dsp::lsq::BuildBasis<float, 4, 4>(b);
    return b;
}

// Coefficients are in ascending powers, so x = 2 gives c0 + 2 * c1 + 4 * c2 + 8 * c3.
double EvalCoefficients(const dsp::lsq::BasisPolynom<float, 4>& p, double x)
{
    double sum = 0.0;
    double power = 1.0;
    for (int k = 0; k < 4; ++k, power *= x)
        sum += p.coefficients[k] * power;
    return sum;
}

// Lagrange cubic through (0, v0) .. (3, v3), in double.
double ReferenceCubic(const float v[4], double x)
{
    double sum = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        double w = 1.0;
        for (int k = 0; k < 4; ++k)
            if (k != i)
                w *= (x - k) / static_cast<double>(i - k);
        sum += v[i] * w;
    }
    return sum;
}

TEST(ApproximatingPolynom, BasisIsOrthonormalAndItsCoefficientsGiveItsValues)
{
    const Basis b = MakeBasis();
    for (int i = 0; i < 4; ++i)
    {
        for (int k = 0; k < 4; ++k)
        {
            double dot = 0.0;
            for (int j = 0; j < 4; ++j)
                dot += static_cast<double>(b[i].values[j]) * b[k].values[j];
            EXPECT_NEAR(dot, i == k ? 1.0 : 0.0, 1e-6) << i << "," << k;
        }
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(EvalCoefficients(b[i], j), b[i].values[j], 1e-6) << "P" << i << " at " << j;
        for (int k = i + 1; k < 4; ++k)
            EXPECT_EQ(b[i].coefficients[k], 0.0f) << "P" << i << " above its degree";
    }
    // Scales -3, -1, 1, 3 to unit length: their squares add up to 20, and 0.05 is 1 / 20.
    const double r = std::sqrt(0.05);
    const double expected[4][4] = {
        {0.5, 0.5, 0.5, 0.5}, {-3 * r, -r, r, 3 * r}, {0.5, -0.5, -0.5, 0.5}, {-r, 3 * r, -3 * r, r}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(b[i].values[j], expected[i][j], 1e-6);
    // 0.2 is 1 / 5, where 5 is the sum of the squares of x - 1.5 over the four points.
    EXPECT_DOUBLE_EQ(b[1].alpha, std::sqrt(0.2));
    EXPECT_DOUBLE_EQ(b[3].beta, b[3].alpha / b[2].alpha);
}

TEST(ApproximatingPolynom, FitsByTermCount)
{
    const Basis b = MakeBasis();
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> dist(-2.0f, 2.0f);
    for (int trial = 0; trial < 50; ++trial)
    {
        float v[4];
        for (float& x : v)
            x = dist(rng);
        const double mean = (static_cast<double>(v[0]) + v[1] + v[2] + v[3]) / 4.0;
        // Least-squares line over x = 0..3 (mean x 1.5, sum of squares 5).
        double slope = 0.0;
        // For the values 1, 2, 3, 4 the sum is -1.5 - 1 + 1.5 + 6 = 5, which gives slope 1.
        for (int j = 0; j < 4; ++j)
            slope += (j - 1.5) * v[j];
        slope /= 5.0;

        struct Case
        {
            std::uint32_t count;
            std::uint32_t used;
        };
        // A count of 0 means all four terms, and 7 is cut down to 4. Four terms pass through every
        // point; fewer give the mean or the line.
        for (const Case c : {Case{0, 4}, Case{4, 4}, Case{7, 4}, Case{1, 1}, Case{2, 2}})
        {
            Poly poly(&b);
            poly.Fit(v, c.count);
            ASSERT_EQ(poly.Count(), c.used);
            for (double x : {0.0, 0.5, 1.0, 1.37, 2.0, 2.99, 3.0})
            {
                double expected = 0.0;
                if (c.used == 4)
                    expected = ReferenceCubic(v, x);
                else if (c.used == 1)
                    expected = mean;
                else
                    expected = mean + slope * (x - 1.5);
                EXPECT_NEAR(poly.Evaluate(static_cast<float>(x)), expected, 2e-5) << "count " << c.count << " x " << x;
            }
        }
    }
}

TEST(ApproximatingPolynom, RefitWithFewerTermsDropsHigherOnes)
{
    const Basis b = MakeBasis();
    Poly poly(&b);
    const float cubic[4] = {0.0f, 1.0f, 8.0f, 27.0f};
    // Four terms reproduce the cube exactly, 1.5^3 = 3.375. Higher terms left over from this fit
    // would pull the next result away from 2.
    poly.Fit(cubic, 0);
    EXPECT_NEAR(poly.Evaluate(1.5f), 3.375f, 1e-4);
    const float flat[4] = {2.0f, 2.0f, 2.0f, 2.0f};
    poly.Fit(flat, 1);
    EXPECT_NEAR(poly.Evaluate(2.5f), 2.0f, 1e-6);
}

TEST(ApproximatingPolynom, EdgeCases)
{
    const Basis b = MakeBasis();
    Poly poly(&b);
    // An unfitted polynomial evaluates to exactly zero.
    EXPECT_EQ(poly.Evaluate(1.5f), 0.0f) << "before any fit";

    const float ramp[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    poly.Fit(ramp, 0);
    EXPECT_NEAR(poly.Evaluate(1.5f), 2.5f, 1e-6);

    // Through the interface, as the owner would use it.
    std::unique_ptr<dsp::lsq::IApproximatingPolynom<float>> iface = std::make_unique<Poly>(&b);
    // A null input throws, yet the object already carries the new count, so a caller that catches
    // the exception should fit again before evaluating.
    EXPECT_THROW(iface->Fit(nullptr, 3), std::exception);
    EXPECT_EQ(static_cast<Poly&>(*iface).Count(), 3u) << "the count is stored before the check";
}
} // namespace
