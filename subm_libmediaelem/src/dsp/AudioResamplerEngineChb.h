#pragma once
// Least-squares polynomial on Chebyshev (Gram) polynomials through an
// N-sample history, evaluated between its two middle samples. With as many
// terms as samples it is the interpolating polynomial (for <4,4> the cubic).

#include <array>
#include <cstdint>

#include "dsp/ApproximatingPolynom.h"
#include "dsp/ResamplerHistory.h"

namespace dsp
{

template <unsigned N, unsigned M> struct AudioResamplerEngineChb
{
    static_assert(N >= 2 && N % 2 == 0, "the output lies between the two middle samples");

    struct ChannelState
    {
        lsq::Basis<float, N, M> basis;
        lsq::ApproximatingPolynom<float, N, M> poly{&basis};
        std::array<float, N> x{};
        bool valid = false; // the fit belongs to the current history

        ChannelState() { lsq::BuildBasis<float, N, M>(basis); }
        // The polynomial points at its own state's basis, never at the one
        // it was copied from (states move when the channel vector grows).
        ChannelState(const ChannelState& other) : basis(other.basis), poly(other.poly), x(other.x), valid(other.valid)
        {
            poly.SetBasis(&basis);
        }
        ChannelState& operator=(const ChannelState& other)
        {
            basis = other.basis;
            poly = other.poly;
            poly.SetBasis(&basis);
            x = other.x;
            valid = other.valid;
            return *this;
        }
        ~ChannelState() = default;
    };

    static constexpr std::uint64_t kDelayFrames = N - 1;
    static constexpr std::uint64_t kDelayStart = N / 2 - 1;
    static constexpr double kInitialPhase = N / 2 + 1.0;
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
    static float PassThrough(const ChannelState& s) { return s.x[N / 2 - 1]; }
    static float Interpolate(ChannelState& s, double t)
    {
        if (!s.valid)
        {
            s.poly.Fit(s.x.data(), 0);
            s.valid = true;
        }
        return s.poly.Evaluate(static_cast<float>(t + (N / 2 - 1)));
    }
};

} // namespace dsp
