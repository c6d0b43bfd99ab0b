/*
 * Keeps two samples per channel and blends them by t, so t = 0 gives the same value as
 * PassThrough.
 */
#pragma once
// Linear interpolation between the two newest input samples.

#include <array>
#include <cstdint>

#include "dsp/ResamplerHistory.h"

namespace dsp
{

struct AudioResamplerEngineLin
{
    struct ChannelState
    {
        std::array<float, 2> x{}; // x0, x1
    };

    static constexpr std::uint64_t kDelayFrames = 1;
    static constexpr std::uint64_t kDelayStart = 0;
    static constexpr double kInitialPhase = 2.0;
    static constexpr bool kBlockPassThroughOff = false;

    static void Clear(ChannelState& s) { s.x.fill(0.0f); }
    static void Push(ChannelState& s, float v) { PushHistory(s.x, v); }
    static float PassThrough(const ChannelState& s) { return s.x[0]; }
    static float Interpolate(ChannelState& s, double t)
    {
        // The difference is formed in float before the blend runs in double; with samples 1 and 3,
        // t = 0.25 gives 1 + 2 * 0.25 = 1.5.
        const float d = s.x[1] - s.x[0];
        return static_cast<float>(static_cast<double>(s.x[0]) + static_cast<double>(d) * t);
    }
};

} // namespace dsp
