#pragma once
// Independent reference of the sample rules for the conversion-layer tests,
// written in double precision from the rules themselves: every integer
// sample is a normalised value level / 2^(bits-1) (exact in double); an
// integer destination takes floor(value * F) from an integer source (the
// arithmetic shift) and the limited, truncated product from a float source;
// float destinations take the value, rounded once for f32. NaN gives the
// zero level (the layer's choice; the rules leave it open).
//
// It shares no code with the layer: no shifts, no kernels, no dispatch.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace dsptest
{
struct RefType
{
    int bits;
    bool isFloat;
    std::size_t bytes;
    const char* name;
};

inline const RefType kTypes[6] = {{8, false, 1, "u8"},  {16, false, 2, "s16"}, {24, false, 3, "s24"},
                                  {32, false, 4, "s32"}, {32, true, 4, "f32"},  {64, true, 8, "f64"}};

// Types the layer must refuse.
inline const RefType kBadTypes[] = {{64, false, 8, "i64"}, {16, true, 2, "f16"}, {12, false, 2, "i12"},
                                    {8, true, 1, "f8"},    {24, true, 3, "f24"}, {0, false, 0, "zero"}};

inline std::string PairName(const RefType& d, const RefType& s)
{
    return std::string(d.name) + "_from_" + s.name;
}

// Value of one sample: the float itself, or the normalised integer level.
inline double RefValue(const RefType& t, const std::uint8_t* p)
{
    if (t.isFloat)
    {
        if (t.bits == 32)
        {
            float f;
            std::memcpy(&f, p, 4);
            return static_cast<double>(f);
        }
        double d;
        std::memcpy(&d, p, 8);
        return d;
    }
    std::uint64_t u = 0;
    for (std::size_t i = 0; i < t.bytes; ++i)
        u |= std::uint64_t{p[i]} << (8 * i);
    const double full = std::ldexp(1.0, t.bits - 1);
    if (t.bits == 8)
        return (static_cast<double>(u) - 128.0) / full;
    const double signedValue = static_cast<double>(u) >= full ? static_cast<double>(u) - 2.0 * full
                                                              : static_cast<double>(u);
    return signedValue / full;
}

// The destination sample of value x (from a source of kind srcFloat).
inline void RefStore(const RefType& d, double x, bool srcFloat, std::uint8_t* out)
{
    if (d.isFloat)
    {
        if (d.bits == 32)
        {
            const float f = static_cast<float>(x);
            std::memcpy(out, &f, 4);
        }
        else
        {
            std::memcpy(out, &x, 8);
        }
        return;
    }
    const double full = std::ldexp(1.0, d.bits - 1);
    double level;
    if (!srcFloat)
    {
        level = std::floor(x * full);
    }
    else
    {
        const double p = x * full;
        if (std::isnan(p))
            level = 0.0;
        else if (p >= full - 1.0)
            level = full - 1.0;
        else if (p <= -full)
            level = -full;
        else
            level = std::trunc(p);
    }
    std::uint64_t u;
    if (d.bits == 8)
        u = static_cast<std::uint64_t>(level + 128.0);
    else
        u = level < 0 ? static_cast<std::uint64_t>(level + 2.0 * full) : static_cast<std::uint64_t>(level);
    for (std::size_t i = 0; i < d.bytes; ++i)
        out[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// Equal types are copied bit for bit (a float NaN keeps its exact payload).
inline void RefConvert(const RefType& d, std::uint8_t* out, const RefType& s, const std::uint8_t* in)
{
    if (d.bits == s.bits && d.isFloat == s.isFloat)
    {
        std::memcpy(out, in, d.bytes);
        return;
    }
    RefStore(d, RefValue(s, in), s.isFloat, out);
}

inline std::vector<std::uint8_t> RefConvertOne(const RefType& d, const RefType& s, const std::uint8_t* in)
{
    std::vector<std::uint8_t> out(d.bytes);
    RefConvert(d, out.data(), s, in);
    return out;
}

// Random samples: integers over their whole range; floats mostly within
// [-1.25, 1.25] with some exact limits, specials and raw bit patterns (NaN,
// infinities, huge and tiny values).
inline void FillRandom(const RefType& t, std::uint8_t* p, std::size_t samples, std::mt19937& rng)
{
    for (std::size_t i = 0; i < samples; ++i)
    {
        std::uint8_t* q = p + i * t.bytes;
        if (!t.isFloat)
        {
            for (std::size_t b = 0; b < t.bytes; ++b)
                q[b] = static_cast<std::uint8_t>(rng());
            continue;
        }
        double v;
        const unsigned kind = rng() % 16;
        if (kind == 0)
        {
            for (std::size_t b = 0; b < t.bytes; ++b)
                q[b] = static_cast<std::uint8_t>(rng());
            continue;
        }
        static const double kSpecial[] = {1.0, -1.0, 0.5, -0.5, 2.0, -2.0, 1e10, -1e10, INFINITY, -INFINITY, NAN, 0.0};
        if (kind == 1)
            v = kSpecial[rng() % (sizeof kSpecial / sizeof kSpecial[0])];
        else
            v = std::uniform_real_distribution<double>(-1.25, 1.25)(rng);
        if (t.bits == 32)
        {
            const float f = static_cast<float>(v);
            std::memcpy(q, &f, 4);
        }
        else
        {
            std::memcpy(q, &v, 8);
        }
    }
}

// A heap buffer of exactly the bytes an operation may touch, so that the
// address sanitizer reports any access past it.
struct ExactBuffer
{
    explicit ExactBuffer(std::size_t n) : bytes(n) {}
    std::uint8_t* data() { return bytes.empty() ? nullptr : bytes.data(); }
    std::vector<std::uint8_t> bytes;
};
} // namespace dsptest
