#pragma once
// Bez3 on the fourfold-upsampled signal: each pushed sample goes through a
// ResamplerX4, whose four outputs fill a ring of 16 values (four pushes);
// the cubic then spans one quarter of an input frame.

#include <array>
#include <cstdint>

#include "dsp/BezierCurves.h"
#include "dsp/ResamplerX4.h"

namespace dsp
{

struct AudioResamplerEngineBez3f
{
    struct ChannelState
    {
        ResamplerX4 x4;
        std::array<double, 16> ring{};
        unsigned index = 0; // next ring slot written; a multiple of 4
    };

    static constexpr std::uint64_t kDelayFrames = 3;
    static constexpr std::uint64_t kDelayStart = 1;
    static constexpr double kInitialPhase = 3.0;
    static constexpr bool kBlockPassThroughOff = true;

    static void Clear(ChannelState& s)
    {
        s.x4.Reset();
        s.ring.fill(0.0);
        s.index = 0;
    }
    static void Push(ChannelState& s, float v)
    {
        s.x4.Process(&s.ring[s.index], v);
        s.index = (s.index + 4) & 15u;
    }
    // The quarter-frame point just before the interpolator's t = 0 value:
    // the outputs of the sample pushed two pushes before the newest.
    static float PassThrough(const ChannelState& s) { return static_cast<float>(s.ring[(s.index + 4) & 15u]); }
    static float Interpolate(ChannelState& s, double t)
    {
        const unsigned c = s.index + 4;
        const unsigned k = t >= 0.75 ? 3u : t >= 0.5 ? 2u : t >= 0.25 ? 1u : 0u;
        const double u = 4.0 * (t - k * 0.25);
        const unsigned d = c + k;
        return static_cast<float>(CubicThroughMiddle(s.ring[d & 15u], s.ring[(d + 1) & 15u], s.ring[(d + 2) & 15u],
                                                     s.ring[(d + 3) & 15u], u));
    }
};

} // namespace dsp
