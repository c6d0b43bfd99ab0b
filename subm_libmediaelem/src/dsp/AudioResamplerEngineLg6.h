/*
 * Computes each output as a weighted sum of the six held samples, with the weights rebuilt from t
 * on every call. The node positions and reciprocal differences are fixed at construction, so
 * Interpolate multiplies instead of dividing, and Clear needs to wipe only the samples.
 */
#pragma once
// Lagrange interpolation through six samples at the nodes -2 .. 3, between
// the nodes 0 and 1.

#include <array>
#include <cstdint>

#include "dsp/ResamplerHistory.h"

namespace dsp
{

struct AudioResamplerEngineLg6
{
    static constexpr unsigned kPoints = 6;

    struct ChannelState
    {
        std::array<float, kPoints> y{}; // y0 .. y5
        std::array<double, kPoints> nodes{};
        // recip[i][k] = 1 / (node i - node k), unused on the diagonal.
        std::array<std::array<double, kPoints>, kPoints> recip{};

        ChannelState()
        {
            for (unsigned i = 0; i < kPoints; ++i)
                nodes[i] = static_cast<double>(i) - 2.0;
            for (unsigned i = 0; i < kPoints; ++i)
                for (unsigned k = 0; k < kPoints; ++k)
                    recip[i][k] = i == k ? 0.0 : 1.0 / (nodes[i] - nodes[k]);
        }
    };

    static constexpr std::uint64_t kDelayFrames = 5;
    static constexpr std::uint64_t kDelayStart = 2;
    static constexpr double kInitialPhase = 4.0;
    static constexpr bool kBlockPassThroughOff = false;

    static void Clear(ChannelState& s) { s.y.fill(0.0f); }
    static void Push(ChannelState& s, float v) { PushHistory(s.y, v); }
    static float PassThrough(const ChannelState& s) { return s.y[2]; }
    static float Interpolate(ChannelState& s, double t)
    {
        double sum = 0.0;
        for (unsigned i = 0; i < kPoints; ++i)
        {
            // The product is 1 at node i and 0 at the other nodes, so t = 0 gives y[2] and t = 1
            // gives y[3]. At t = 0.5 the weights are 3, -25, 150, 150, -25 and 3, each over 256.
            double weight = 1.0;
            for (unsigned k = 0; k < kPoints; ++k)
                if (k != i)
                    weight *= (t - s.nodes[k]) * s.recip[i][k];
            sum += static_cast<double>(s.y[i]) * weight;
        }
        return static_cast<float>(sum);
    }
};

} // namespace dsp
