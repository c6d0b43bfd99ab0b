#pragma once
// Two quadratic Bezier halves between the middle samples of a four-sample
// history, joined at the midpoint h of their inner control points.

#include <array>
#include <cstdint>

#include "dsp/BezierCurves.h"
#include "dsp/ResamplerHistory.h"

namespace dsp
{

struct AudioResamplerEngineBez2
{
    struct ChannelState
    {
        std::array<float, 4> x{}; // x0 .. x3
        bool valid = false;       // m, o, h belong to the current history
        double m = 0.0;
        double o = 0.0;
        double h = 0.0;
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
            // The control points are formed in single precision.
            const float m = (s.x[2] - s.x[0]) * 0.125f + s.x[1];
            const float o = (s.x[1] - s.x[3]) * 0.125f + s.x[2];
            s.m = m;
            s.o = o;
            s.h = s.m + (s.o - s.m) * 0.5;
            s.valid = true;
        }
        if (t <= 0.5)
            return static_cast<float>(QuadBezier(s.x[1], s.m, s.h, 2.0 * t));
        return static_cast<float>(QuadBezier(s.h, s.o, s.x[2], 2.0 * (t - 0.5)));
    }
};

} // namespace dsp
