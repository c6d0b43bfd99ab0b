#pragma once
// Cubic Bezier between the middle samples of a four-sample history, its
// control points set by the slopes across the neighbours.

#include <array>
#include <cstdint>

#include "dsp/BezierCurves.h"
#include "dsp/ResamplerHistory.h"

namespace dsp
{

struct AudioResamplerEngineBez3
{
    struct ChannelState
    {
        std::array<float, 4> x{}; // x0 .. x3
        bool valid = false;       // p1, p2 belong to the current history
        double p1 = 0.0;
        double p2 = 0.0;
    };

    static constexpr std::uint64_t kDelayFrames = 3;
    static constexpr std::uint64_t kDelayStart = 1;
    static constexpr double kInitialPhase = 3.0;
    static constexpr bool kBlockPassThroughOff = false;

    static void Clear(ChannelState& s)
    {
        s.x.fill(0.0f);
        s.valid = false;
    }
    static void Push(ChannelState& s, float v)
    {
        PushHistory(s.x, v);
        s.valid = false;
    }
    static float PassThrough(const ChannelState& s) { return s.x[1]; }
    static float Interpolate(ChannelState& s, double t)
    {
        if (!s.valid)
        {
            const float d20 = s.x[2] - s.x[0];
            const float d13 = s.x[1] - s.x[3];
            s.p1 = static_cast<double>(s.x[1]) + static_cast<double>(d20) * kBezierSixth;
            s.p2 = static_cast<double>(s.x[2]) + static_cast<double>(d13) * kBezierSixth;
            s.valid = true;
        }
        return static_cast<float>(CubicBezier(s.x[1], s.p1, s.p2, s.x[2], t));
    }
};

} // namespace dsp
