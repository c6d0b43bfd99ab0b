#pragma once
// Bezier evaluation shared by the polynomial resampler engines: de Casteljau
// in double precision, and the one-sixth factor that turns the slope across
// two neighbours into a cubic control point (one sixth rounded to single
// precision, as the engines have always used it).

namespace dsp
{

inline constexpr double kBezierSixth = static_cast<double>(1.0f / 6.0f);

// Cubic Bezier through p0 (t = 0) and p3 (t = 1) with control points p1, p2.
inline double CubicBezier(double p0, double p1, double p2, double p3, double t)
{
    const double a = p0 + (p1 - p0) * t;
    const double b = p1 + (p2 - p1) * t;
    const double c = p2 + (p3 - p2) * t;
    const double ab = a + (b - a) * t;
    const double bc = b + (c - b) * t;
    return ab + (bc - ab) * t;
}

// Quadratic Bezier through p0 (s = 0) and p2 (s = 1) with control point p1.
inline double QuadBezier(double p0, double p1, double p2, double s)
{
    const double a = p0 + (p1 - p0) * s;
    const double b = p1 + (p2 - p1) * s;
    return a + (b - a) * s;
}

// The cubic between the two middle samples of four, with control points from
// the slopes across their neighbours: P1 = x1 + (x2 - x0) / 6,
// P2 = x2 + (x1 - x3) / 6. The differences are taken in the samples' own
// precision, the rest in double.
template <class S> inline double CubicThroughMiddle(S x0, S x1, S x2, S x3, double t)
{
    const double p1 = static_cast<double>(x1) + static_cast<double>(static_cast<S>(x2 - x0)) * kBezierSixth;
    const double p2 = static_cast<double>(x2) + static_cast<double>(static_cast<S>(x1 - x3)) * kBezierSixth;
    return CubicBezier(x1, p1, p2, x2, t);
}

} // namespace dsp
