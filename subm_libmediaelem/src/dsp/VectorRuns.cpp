#include "dsp/VectorRuns.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dsp::detail
{
#if defined(__SSE2__)
namespace
{
// Float to integer level of a destination of full scale F, four at a time,
// exactly as the scalar rule: the product v * F (exact: F is a power of two
// and the destinations here are at most 24 bits wide), limited to
// [-F, F - 1], NaN to zero, truncated. MAXPS/MINPS return their second
// operand when the first is NaN, so the NaN mask is taken from the product
// before limiting; for every other value they equal the scalar comparisons.
struct FloatToLevel4
{
    __m128 scale;
    __m128 lo;
    __m128 hi;

    explicit FloatToLevel4(float fullScale)
        : scale(_mm_set1_ps(fullScale)), lo(_mm_set1_ps(-fullScale)), hi(_mm_set1_ps(fullScale - 1.0f))
    {
    }

    __m128i operator()(__m128 v) const
    {
        const __m128 y = _mm_mul_ps(v, scale);
        const __m128 ordered = _mm_cmpord_ps(y, y);
        const __m128 limited = _mm_min_ps(_mm_max_ps(y, lo), hi);
        return _mm_cvttps_epi32(_mm_and_ps(limited, ordered));
    }
};

// Eight 16-bit levels from eight floats; the levels are already within the
// 16-bit range, so the saturating pack only narrows.
inline __m128i FloatToS16x8(const FloatToLevel4& cvt, __m128 a, __m128 b)
{
    return _mm_packs_epi32(cvt(a), cvt(b));
}

// Four packed 24-bit samples (exactly 12 bytes read) as sign-extended levels.
inline __m128i LoadS24x4(const std::uint8_t* p)
{
    std::int32_t tail;
    std::memcpy(&tail, p + 8, sizeof tail);
    const __m128i x = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_cvtsi32_si128(tail));
    // Dword k of each shifted copy starts at byte 3k of the group.
    const __m128i ab = _mm_unpacklo_epi32(x, _mm_srli_si128(x, 3));
    const __m128i cd = _mm_unpacklo_epi32(_mm_srli_si128(x, 6), _mm_srli_si128(x, 9));
    const __m128i g = _mm_unpacklo_epi64(ab, cd);
    return _mm_srai_epi32(_mm_slli_epi32(g, 8), 8);
}

// The three low bytes of four levels, packed into exactly 12 bytes.
inline void StoreS24x4(std::uint8_t* p, __m128i v)
{
    const __m128i m = _mm_and_si128(v, _mm_set1_epi32(0x00FFFFFF));
    // Per 64-bit half: level 2k in bytes 0-2, level 2k+1 in bytes 3-5.
    const __m128i pairs = _mm_or_si128(_mm_and_si128(m, _mm_set1_epi64x(0x0000000000FFFFFF)),
                                       _mm_and_si128(_mm_srli_epi64(m, 8), _mm_set1_epi64x(0x0000FFFFFF000000)));
    const __m128i packed = _mm_or_si128(_mm_move_epi64(pairs), _mm_slli_si128(_mm_srli_si128(pairs, 8), 6));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), packed);
    const std::int32_t tail = _mm_cvtsi128_si32(_mm_srli_si128(packed, 8));
    std::memcpy(p + 8, &tail, sizeof tail);
}

inline __m128 LoadF32x4(const std::uint8_t* p)
{
    return _mm_loadu_ps(reinterpret_cast<const float*>(p));
}
inline void StoreF32x4(std::uint8_t* p, __m128 v)
{
    _mm_storeu_ps(reinterpret_cast<float*>(p), v);
}
inline __m128i LoadI128(const std::uint8_t* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void StoreI128(std::uint8_t* p, __m128i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
} // namespace

std::uint64_t VectorRunS16FromF32(void* dst, const void* src, std::uint64_t n)
{
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* s = static_cast<const std::uint8_t*>(src);
    const FloatToLevel4 cvt(32768.0f);
    std::uint64_t i = 0;
    for (; i + 16 <= n; i += 16)
    {
        const std::uint8_t* p = s + i * 4;
        StoreI128(d + i * 2, FloatToS16x8(cvt, LoadF32x4(p), LoadF32x4(p + 16)));
        StoreI128(d + i * 2 + 16, FloatToS16x8(cvt, LoadF32x4(p + 32), LoadF32x4(p + 48)));
    }
    for (; i + 8 <= n; i += 8)
        StoreI128(d + i * 2, FloatToS16x8(cvt, LoadF32x4(s + i * 4), LoadF32x4(s + i * 4 + 16)));
    return i;
}

std::uint64_t VectorRunS24FromF32(void* dst, const void* src, std::uint64_t n)
{
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* s = static_cast<const std::uint8_t*>(src);
    const FloatToLevel4 cvt(8388608.0f);
    std::uint64_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        StoreS24x4(d + i * 3, cvt(LoadF32x4(s + i * 4)));
        StoreS24x4(d + i * 3 + 12, cvt(LoadF32x4(s + i * 4 + 16)));
    }
    for (; i + 4 <= n; i += 4)
        StoreS24x4(d + i * 3, cvt(LoadF32x4(s + i * 4)));
    return i;
}

std::uint64_t VectorRunF32FromS24(void* dst, const void* src, std::uint64_t n)
{
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* s = static_cast<const std::uint8_t*>(src);
    // Levels below 2^23 convert to float exactly, and the power-of-two step
    // keeps the product exact: the scalar rule's result.
    const __m128 step = _mm_set1_ps(1.0f / 8388608.0f);
    std::uint64_t i = 0;
    for (; i + 8 <= n; i += 8)
    {
        StoreF32x4(d + i * 4, _mm_mul_ps(_mm_cvtepi32_ps(LoadS24x4(s + i * 3)), step));
        StoreF32x4(d + i * 4 + 16, _mm_mul_ps(_mm_cvtepi32_ps(LoadS24x4(s + i * 3 + 12)), step));
    }
    for (; i + 4 <= n; i += 4)
        StoreF32x4(d + i * 4, _mm_mul_ps(_mm_cvtepi32_ps(LoadS24x4(s + i * 3)), step));
    return i;
}

std::uint64_t VectorInterleave2S16FromF32(void* dst, const void* s0, const void* s1, std::uint64_t frames)
{
    auto* d = static_cast<std::uint8_t*>(dst);
    const auto* a = static_cast<const std::uint8_t*>(s0);
    const auto* b = static_cast<const std::uint8_t*>(s1);
    const FloatToLevel4 cvt(32768.0f);
    std::uint64_t f = 0;
    for (; f + 8 <= frames; f += 8)
    {
        const __m128i left = FloatToS16x8(cvt, LoadF32x4(a + f * 4), LoadF32x4(a + f * 4 + 16));
        const __m128i right = FloatToS16x8(cvt, LoadF32x4(b + f * 4), LoadF32x4(b + f * 4 + 16));
        StoreI128(d + f * 4, _mm_unpacklo_epi16(left, right));
        StoreI128(d + f * 4 + 16, _mm_unpackhi_epi16(left, right));
    }
    return f;
}

std::uint64_t VectorDeinterleave2S16FromF32(void* d0, void* d1, const void* src, std::uint64_t frames)
{
    auto* a = static_cast<std::uint8_t*>(d0);
    auto* b = static_cast<std::uint8_t*>(d1);
    const auto* s = static_cast<const std::uint8_t*>(src);
    const FloatToLevel4 cvt(32768.0f);
    std::uint64_t f = 0;
    for (; f + 8 <= frames; f += 8)
    {
        const std::uint8_t* p = s + f * 8;
        const __m128 x0 = LoadF32x4(p);
        const __m128 x1 = LoadF32x4(p + 16);
        const __m128 x2 = LoadF32x4(p + 32);
        const __m128 x3 = LoadF32x4(p + 48);
        const __m128 left0 = _mm_shuffle_ps(x0, x1, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 right0 = _mm_shuffle_ps(x0, x1, _MM_SHUFFLE(3, 1, 3, 1));
        const __m128 left1 = _mm_shuffle_ps(x2, x3, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 right1 = _mm_shuffle_ps(x2, x3, _MM_SHUFFLE(3, 1, 3, 1));
        StoreI128(a + f * 2, FloatToS16x8(cvt, left0, left1));
        StoreI128(b + f * 2, FloatToS16x8(cvt, right0, right1));
    }
    return f;
}

std::uint64_t VectorDeinterleave2F32FromS16(void* d0, void* d1, const void* src, std::uint64_t frames)
{
    auto* a = static_cast<std::uint8_t*>(d0);
    auto* b = static_cast<std::uint8_t*>(d1);
    const auto* s = static_cast<const std::uint8_t*>(src);
    const __m128 step = _mm_set1_ps(1.0f / 32768.0f);
    std::uint64_t f = 0;
    for (; f + 8 <= frames; f += 8)
    {
        // Each 32-bit lane holds one frame: left in the low half, right in
        // the high half; arithmetic shifts sign-extend either.
        for (int h = 0; h < 2; ++h)
        {
            const __m128i x = LoadI128(s + (f + 4 * h) * 4);
            const __m128i left = _mm_srai_epi32(_mm_slli_epi32(x, 16), 16);
            const __m128i right = _mm_srai_epi32(x, 16);
            StoreF32x4(a + (f + 4 * h) * 4, _mm_mul_ps(_mm_cvtepi32_ps(left), step));
            StoreF32x4(b + (f + 4 * h) * 4, _mm_mul_ps(_mm_cvtepi32_ps(right), step));
        }
    }
    return f;
}
#else
// No vector form on this processor: the callers' scalar loops do all.
std::uint64_t VectorRunS16FromF32(void*, const void*, std::uint64_t)
{
    return 0;
}
std::uint64_t VectorRunS24FromF32(void*, const void*, std::uint64_t)
{
    return 0;
}
std::uint64_t VectorRunF32FromS24(void*, const void*, std::uint64_t)
{
    return 0;
}
std::uint64_t VectorInterleave2S16FromF32(void*, const void*, const void*, std::uint64_t)
{
    return 0;
}
std::uint64_t VectorDeinterleave2S16FromF32(void*, void*, const void*, std::uint64_t)
{
    return 0;
}
std::uint64_t VectorDeinterleave2F32FromS16(void*, void*, const void*, std::uint64_t)
{
    return 0;
}
#endif
} // namespace dsp::detail
