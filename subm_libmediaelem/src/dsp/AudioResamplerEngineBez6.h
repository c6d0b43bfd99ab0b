#pragma once
// Cubic Bezier between the middle samples of a six-sample history; the
// tangents blend the local slope with its differences to the neighbouring
// slopes, which follows curved signals more closely than Bez3.

#include <array>
#include <cstdint>

#include "dsp/BezierCurves.h"
#include "dsp/ResamplerHistory.h"

namespace dsp
{

struct AudioResamplerEngineBez6
{
    struct ChannelState
    {
        std::array<float, 6> y{}; // y0 .. y5
        bool valid = false;       // p1, p2 belong to the current history
        double p1 = 0.0;
        double p2 = 0.0;
    };

    static constexpr std::uint64_t kDelayFrames = 5;
    static constexpr std::uint64_t kDelayStart = 2;
    static constexpr double kInitialPhase = 4.0;
    static constexpr bool kBlockPassThroughOff = false;

    static void Clear(ChannelState& s)
    {
        s.y.fill(0.0f);
        s.valid = false;
    }
    static void Push(ChannelState& s, float v)
    {
        PushHistory(s.y, v);
        s.valid = false;
    }
    static float PassThrough(const ChannelState& s) { return s.y[2]; }
    static float Interpolate(ChannelState& s, double t)
    {
        if (!s.valid)
        {
            const double d0 = static_cast<float>(s.y[2] - s.y[0]);
            const double d1 = static_cast<float>(s.y[3] - s.y[1]);
            const double d2 = static_cast<float>(s.y[4] - s.y[2]);
            const double d3 = static_cast<float>(s.y[5] - s.y[3]);
            const double t2 = d1 + 0.45 * ((d1 - d0) + (d1 - d2));
            const double t3 = d2 + 0.45 * ((d2 - d3) + (d2 - d1));
            s.p1 = static_cast<double>(s.y[2]) + t2 * kBezierSixth;
            s.p2 = static_cast<double>(s.y[3]) - t3 * kBezierSixth;
            s.valid = true;
        }
        return static_cast<float>(CubicBezier(s.y[2], s.p1, s.p2, s.y[3], t));
    }
};

} // namespace dsp
