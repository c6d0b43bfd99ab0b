#include "rtp/RtpOldOrderPcm24.h"

#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define ORV_RTP_X86 1
#endif

#include "dsp/SampleRules.h"

namespace Network::detail
{
namespace
{
std::int32_t LoadMsbFirst24(const std::uint8_t* p)
{
    const std::uint32_t u = std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8;
    return static_cast<std::int32_t>(u) >> 8;
}

void StoreMsbFirst24(std::uint8_t* p, std::int32_t level)
{
    const auto u = static_cast<std::uint32_t>(level);
    p[0] = static_cast<std::uint8_t>(u >> 16);
    p[1] = static_cast<std::uint8_t>(u >> 8);
    p[2] = static_cast<std::uint8_t>(u);
}

void SwapPortable(std::uint8_t* p, std::uint64_t n)
{
    for (std::uint64_t i = 0; i < n; ++i, p += 3)
        std::swap(p[0], p[2]);
}

void ToFloatPortable(float* d, const std::uint8_t* s, std::uint64_t n)
{
    for (std::uint64_t i = 0; i < n; ++i)
        d[i] = dsp::ConvertSample<dsp::F32, dsp::S24>(LoadMsbFirst24(s + 3 * i));
}

void FromFloatPortable(std::uint8_t* d, const float* s, std::uint64_t n)
{
    for (std::uint64_t i = 0; i < n; ++i)
        StoreMsbFirst24(d + 3 * i, dsp::detail::FloatToLevel<dsp::S24, float>(s[i]));
}

#ifdef ORV_RTP_X86
bool HasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

// Twelve bytes (four samples) stored from the low bytes of `v`: a sixteen-
// byte store would overlap the next sixteen-byte load and stall it.
__attribute__((target("ssse3"))) void Store12(std::uint8_t* p, __m128i v)
{
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
    const std::int32_t tail = _mm_cvtsi128_si32(_mm_srli_si128(v, 8));
    std::memcpy(p + 8, &tail, sizeof tail);
}

// Each step loads sixteen bytes of which it uses twelve: it runs while the
// sixteen lie inside the run.
__attribute__((target("ssse3"))) std::uint64_t SwapSsse3(std::uint8_t* p, std::uint64_t n)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 12, 13, 14, 15);
    std::uint64_t i = 0;
    for (; i * 3 + 16 <= n * 3; i += 4)
        Store12(p + 3 * i, _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 3 * i)), order));
    return i;
}

__attribute__((target("ssse3"))) std::uint64_t ToFloatSsse3(float* d, const std::uint8_t* s, std::uint64_t n)
{
    // Sample k's bytes b0 b1 b2 into the top three bytes of lane k, most
    // significant first; the arithmetic shift then sign-extends.
    const __m128i lanes = _mm_setr_epi8(-1, 2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9);
    const __m128 step = _mm_set1_ps(1.0f / 8388608.0f);
    std::uint64_t i = 0;
    for (; i * 3 + 16 <= n * 3; i += 4)
    {
        const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 3 * i));
        const __m128i level = _mm_srai_epi32(_mm_shuffle_epi8(raw, lanes), 8);
        _mm_storeu_ps(d + i, _mm_mul_ps(_mm_cvtepi32_ps(level), step));
    }
    return i;
}

__attribute__((target("ssse3"))) std::uint64_t FromFloatSsse3(std::uint8_t* d, const float* s, std::uint64_t n)
{
    // The media library's float-to-level rule, four at a time: scale,
    // limit, NaN to zero, truncate.
    const __m128 scale = _mm_set1_ps(8388608.0f);
    const __m128 lo = _mm_set1_ps(-8388608.0f);
    const __m128 hi = _mm_set1_ps(8388607.0f);
    // Lane k's low three bytes, most significant first, into bytes 3k..3k+2.
    const __m128i bytes = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    std::uint64_t i = 0;
    for (; i + 4 <= n; i += 4)
    {
        const __m128 y = _mm_mul_ps(_mm_loadu_ps(s + i), scale);
        const __m128 ordered = _mm_cmpord_ps(y, y);
        const __m128 limited = _mm_min_ps(_mm_max_ps(y, lo), hi);
        const __m128i level = _mm_cvttps_epi32(_mm_and_ps(limited, ordered));
        Store12(d + 3 * i, _mm_shuffle_epi8(level, bytes));
    }
    return i;
}
#endif
} // namespace

void SwapOuterBytes(std::uint8_t* bytes, std::uint64_t samples)
{
    std::uint64_t done = 0;
#ifdef ORV_RTP_X86
    if (HasSsse3())
        done = SwapSsse3(bytes, samples);
#endif
    SwapPortable(bytes + 3 * done, samples - done);
}

void ConvertMsbFirst24ToFloat(float* destination, const std::uint8_t* source, std::uint64_t samples)
{
    std::uint64_t done = 0;
#ifdef ORV_RTP_X86
    if (HasSsse3())
        done = ToFloatSsse3(destination, source, samples);
#endif
    ToFloatPortable(destination + done, source + 3 * done, samples - done);
}

void ConvertFloatToMsbFirst24(std::uint8_t* destination, const float* source, std::uint64_t samples)
{
    std::uint64_t done = 0;
#ifdef ORV_RTP_X86
    if (HasSsse3())
        done = FromFloatSsse3(destination, source, samples);
#endif
    FromFloatPortable(destination + 3 * done, source + done, samples - done);
}
} // namespace Network::detail
