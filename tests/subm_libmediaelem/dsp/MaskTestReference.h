#pragma once

// Test-side model of the six PCM sample types, written without the library's
// conversion code: every expected sample is derived here in double precision
// straight from the value rules, so a fault in the shared rules cannot hide
// itself by appearing on both sides of a comparison.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ORV_TEST_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define ORV_TEST_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define ORV_TEST_POISON(p, n) ((void)(p), (void)(n))
#define ORV_TEST_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace masktest
{
struct SampleType
{
    int bits;
    bool isFloat;
    size_t bytes;
    const char* name;
};

inline const std::vector<SampleType>& AllTypes()
{
    static const std::vector<SampleType> kTypes = {
        {8, false, 1, "u8"},   {16, false, 2, "s16"}, {24, false, 3, "s24"},
        {32, false, 4, "s32"}, {32, true, 4, "f32"},  {64, true, 8, "f64"},
    };
    return kTypes;
}

inline const std::vector<SampleType>& FloatTypes()
{
    static const std::vector<SampleType> kTypes = {{32, true, 4, "f32"}, {64, true, 8, "f64"}};
    return kTypes;
}

// Reads a little-endian two's-complement integer of the type (8 bits: the
// signed level, value - 128).
inline int64_t IntLevel(const SampleType& t, const uint8_t* p)
{
    uint64_t u = 0;
    for (size_t i = 0; i < t.bytes; ++i)
        u |= static_cast<uint64_t>(p[i]) << (8 * i);
    if (t.bits == 8)
        return static_cast<int64_t>(u) - 128;
    const uint64_t sign = uint64_t{1} << (t.bits - 1);
    return static_cast<int64_t>(u ^ sign) - static_cast<int64_t>(sign);
}

inline double FullScale(const SampleType& t)
{
    return t.isFloat ? 1.0 : std::ldexp(1.0, t.bits - 1);
}

// The raw value of a sample: the integer level, or the float value widened.
inline double RawValue(const SampleType& t, const uint8_t* p)
{
    if (t.isFloat)
    {
        if (t.bits == 32)
        {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        double d;
        std::memcpy(&d, p, 8);
        return d;
    }
    return static_cast<double>(IntLevel(t, p));
}

// The normalised value, exact in double for every type.
inline double Normalised(const SampleType& t, const uint8_t* p)
{
    return RawValue(t, p) / FullScale(t);
}

inline void StoreInt(const SampleType& t, int64_t level, uint8_t* out)
{
    uint64_t u = static_cast<uint64_t>(t.bits == 8 ? level + 128 : level);
    for (size_t i = 0; i < t.bytes; ++i)
        out[i] = static_cast<uint8_t>(u >> (8 * i));
}

inline void StoreFloat(const SampleType& t, double v, uint8_t* out)
{
    if (t.bits == 32)
    {
        const float f = static_cast<float>(v);
        std::memcpy(out, &f, 4);
    }
    else
        std::memcpy(out, &v, 8);
}

// One sample converted by the value rules: integers narrow by dropping low
// bits (rounding towards minus infinity) and widen exactly; floats become
// integers by truncation with saturation; integers become floats exactly in
// double and are rounded once for single precision.
inline void Convert(const SampleType& d, const SampleType& s, const uint8_t* src, uint8_t* out)
{
    if (d.isFloat)
    {
        StoreFloat(d, Normalised(s, src), out);
        return;
    }
    const double f = FullScale(d);
    double level;
    if (s.isFloat)
        level = std::clamp(std::trunc(RawValue(s, src) * f), -f, f - 1.0);
    else
        level = std::floor(Normalised(s, src) * f);
    StoreInt(d, static_cast<int64_t>(level), out);
}

// Random sample bytes of a type: any bit pattern for integers; for floats
// values inside and beyond full scale, with the exact limits mixed in, and
// never a NaN.
inline void FillRandom(const SampleType& t, uint8_t* p, size_t samples, std::mt19937& rng)
{
    if (!t.isFloat)
    {
        for (size_t i = 0; i < samples * t.bytes; ++i)
            p[i] = static_cast<uint8_t>(rng());
        return;
    }
    std::uniform_real_distribution<double> dist(-1.25, 1.25);
    for (size_t i = 0; i < samples; ++i)
    {
        double v = dist(rng);
        switch (rng() % 16)
        {
        case 0: v = 1.0; break;
        case 1: v = -1.0; break;
        case 2: v = 1.0e6 * v; break;
        case 3: v = std::nextafter(1.0, 0.0); break;
        default: break;
        }
        StoreFloat(t, v, p + i * t.bytes);
    }
}

// A block of sample bytes in its own heap allocation that ends exactly where
// the block ends, placed after a prefix of `offset` bytes (so that blocks
// also start at odd addresses). An access past the end runs off the
// allocation, which AddressSanitizer reports. Before the block, the
// allocator's left red zone (offset 0) or the poisoned prefix does the same;
// AddressSanitizer cannot poison the few prefix bytes that share an 8-byte
// granule with the block's start, so the prefix also holds a pattern whose
// change shows a stray write there (a stray read shows as a wrong result).
class Block
{
public:
    Block(size_t bytes, size_t offset) : m_bytes(bytes), m_offset(offset)
    {
        m_alloc = static_cast<uint8_t*>(std::malloc(offset + bytes == 0 ? 1 : offset + bytes));
        std::memset(m_alloc, 0xA5, offset);
        ORV_TEST_POISON(m_alloc, offset);
    }
    ~Block()
    {
        ORV_TEST_UNPOISON(m_alloc, m_offset);
        std::free(m_alloc);
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    uint8_t* Data() { return m_alloc + m_offset; }
    size_t Size() const { return m_bytes; }
    std::vector<uint8_t> Copy() const
    {
        return std::vector<uint8_t>(m_alloc + m_offset, m_alloc + m_offset + m_bytes);
    }
    void Assign(const std::vector<uint8_t>& bytes) { std::memcpy(Data(), bytes.data(), m_bytes); }

    bool PrefixIntact()
    {
        ORV_TEST_UNPOISON(m_alloc, m_offset);
        bool intact = true;
        for (size_t i = 0; i < m_offset; ++i)
            intact = intact && m_alloc[i] == 0xA5;
        ORV_TEST_POISON(m_alloc, m_offset);
        return intact;
    }

private:
    uint8_t* m_alloc;
    size_t m_bytes;
    size_t m_offset;
};

// Element index of (frame, channel) in a block of `channels` channels and
// `count` frames.
inline size_t Index(bool planar, uint64_t count, uint32_t channels, uint64_t frame, uint32_t channel)
{
    return planar ? static_cast<size_t>(channel * count + frame) : static_cast<size_t>(frame * channels + channel);
}

// The channels that a mask selects among n, in ascending order (none when n
// is 0 or above 32).
inline std::vector<uint32_t> Selected(uint32_t n, uint32_t mask)
{
    std::vector<uint32_t> out;
    if (n == 0 || n > 32)
        return out;
    for (uint32_t c = 0; c < n; ++c)
        if ((mask >> c) & 1u)
            out.push_back(c);
    return out;
}

inline std::string Describe(const SampleType& d, const SampleType& s, uint64_t count, uint32_t n, uint32_t mask,
                            size_t offset)
{
    return std::string(d.name) + " from " + s.name + ", count " + std::to_string(count) + ", N " +
           std::to_string(n) + ", mask " + std::to_string(mask) + ", offset " + std::to_string(offset);
}

// Masks worth covering for n channels: none, all, single low and high
// channels, bits beyond n, and random patterns.
inline std::vector<uint32_t> MasksFor(uint32_t n, std::mt19937& rng)
{
    std::vector<uint32_t> masks = {0u, 0xFFFFFFFFu, 1u, 0x80000001u, static_cast<uint32_t>(rng()),
                                   static_cast<uint32_t>(rng())};
    if (n > 0 && n <= 32)
        masks.push_back(1u << (n - 1));
    if (n < 32)
        masks.push_back(~((1u << n) - 1u) | 2u);
    return masks;
}
} // namespace masktest
