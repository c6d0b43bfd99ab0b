#pragma once
// The six PCM sample types of the conversion layer and the bit-exact rule
// that turns one sample of any type into a sample of any other type.
//
// Every kernel of the layer (copies, interleaving, channel transfers, mask
// selection and insertion) converts each sample by ConvertSample<D, S> and by
// nothing else, so the rules live here once. The layer names a type at run
// time by a width in bits and a float flag; DispatchSampleType and
// DispatchSamplePair map such a pair once per call to a template instance,
// so no kernel decides a type per sample. The few hand-vectorised runs of
// VectorRuns.h are the same rule written with vector instructions and give
// ConvertSample's result bit for bit.
//
// All multi-byte samples are little-endian (the only byte order the layer
// supports; it never swaps bytes). Loads and stores go through memcpy so that
// blocks need no particular alignment.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "dsp/VectorRuns.h"

namespace dsp
{
// 8-bit unsigned, offset binary: 128 is the zero level.
struct U8
{
    using Value = std::uint8_t;
    static constexpr int kBits = 8;
    static constexpr bool kFloat = false;
    static constexpr std::size_t kBytes = 1;
    static Value Load(const void* p) { return *static_cast<const std::uint8_t*>(p); }
    static void Store(void* p, Value v) { *static_cast<std::uint8_t*>(p) = v; }
    using Unit = std::uint8_t;
    static Value Get(const Unit* p, std::size_t i) { return p[i]; }
    static void Put(Unit* p, std::size_t i, Value v) { p[i] = v; }
};

// A sample stored as one native little-endian word of its value type.
template <class V, int Bits, bool Float>
struct WordSample
{
    using Value = V;
    static constexpr int kBits = Bits;
    static constexpr bool kFloat = Float;
    static constexpr std::size_t kBytes = sizeof(V);
    static Value Load(const void* p)
    {
        Value v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static void Store(void* p, Value v) { std::memcpy(p, &v, sizeof v); }
    // Element access for the run loops: an unaligned typed pointer, which the
    // compiler vectorises like an aligned one.
    typedef Value Unit __attribute__((aligned(1)));
    static Value Get(const Unit* p, std::size_t i) { return p[i]; }
    static void Put(Unit* p, std::size_t i, Value v) { p[i] = v; }
};

struct S16 : WordSample<std::int16_t, 16, false>
{
};

// 24-bit two's complement packed in three bytes, least significant first;
// held in an int32_t sign-extended from bit 23.
struct S24
{
    using Value = std::int32_t;
    static constexpr int kBits = 24;
    static constexpr bool kFloat = false;
    static constexpr std::size_t kBytes = 3;
    static Value Load(const void* p)
    {
        const auto* b = static_cast<const std::uint8_t*>(p);
        const std::uint32_t u = std::uint32_t{b[0]} << 8 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 24;
        return static_cast<std::int32_t>(u) >> 8; // arithmetic: sign-extends bit 23
    }
    static void Store(void* p, Value v)
    {
        auto* b = static_cast<std::uint8_t*>(p);
        const auto u = static_cast<std::uint32_t>(v);
        b[0] = static_cast<std::uint8_t>(u);
        b[1] = static_cast<std::uint8_t>(u >> 8);
        b[2] = static_cast<std::uint8_t>(u >> 16);
    }
    using Unit = std::uint8_t;
    static Value Get(const Unit* p, std::size_t i) { return Load(p + 3 * i); }
    static void Put(Unit* p, std::size_t i, Value v) { Store(p + 3 * i, v); }
};

struct S32 : WordSample<std::int32_t, 32, false>
{
};

struct F32 : WordSample<float, 32, true>
{
};

struct F64 : WordSample<double, 64, true>
{
};

template <class T>
concept SampleTag = std::is_same_v<T, U8> || std::is_same_v<T, S16> || std::is_same_v<T, S24> ||
                    std::is_same_v<T, S32> || std::is_same_v<T, F32> || std::is_same_v<T, F64>;

namespace detail
{
// Signed level of an integer sample: the 8-bit type without its offset.
template <class S>
constexpr std::int32_t Level(typename S::Value v)
{
    if constexpr (std::is_same_v<S, U8>)
        return static_cast<std::int32_t>(v) - 128;
    else
        return static_cast<std::int32_t>(v);
}

// Integer sample of type D from a signed level of D's width.
template <class D>
constexpr typename D::Value FromLevel(std::int32_t level)
{
    if constexpr (std::is_same_v<D, U8>)
        return static_cast<std::uint8_t>(level + 128);
    else
        return static_cast<typename D::Value>(level);
}

// 2^-(bits-1) for an integer type: the weight of one step of its level.
template <class S>
constexpr double kStep = 1.0 / static_cast<double>(std::uint64_t{1} << (S::kBits - 1));

// Full scale F = 2^(bits-1) of an integer type (128 for the 8-bit type).
template <class D>
constexpr double kFullScale = static_cast<double>(std::uint64_t{1} << (D::kBits - 1));

// Float to integer level of D: the product v * F, limited to [-F, F - 1],
// truncated towards zero. NaN (left open by the rules) gives the zero level.
// The product of an f32 sample and F is exact in single precision for the 8-,
// 16- and 24-bit destinations and their limits are representable, so that
// case stays in float (twice the vector width) with the same results; the
// 32-bit destination needs double, where 2147483647 is exact.
template <class D, class V>
constexpr std::int32_t FloatToLevel(V v)
{
    using W = std::conditional_t<std::is_same_v<V, float> && D::kBits <= 24, float, double>;
    constexpr W lo = static_cast<W>(-kFullScale<D>);
    constexpr W hi = static_cast<W>(kFullScale<D> - 1.0);
    W y = static_cast<W>(v) * static_cast<W>(kFullScale<D>);
    y = y < lo ? lo : y;
    y = y > hi ? hi : y;
    y = y == y ? y : W{0}; // NaN
    return static_cast<std::int32_t>(y);
}
} // namespace detail

// One sample of source type S converted to destination type D.
template <SampleTag D, SampleTag S>
constexpr typename D::Value ConvertSample(typename S::Value v)
{
    if constexpr (std::is_same_v<D, S>)
    {
        return v;
    }
    else if constexpr (!D::kFloat && !S::kFloat)
    {
        // Narrowing keeps the high bits (arithmetic shift, no rounding);
        // widening appends zero bits below.
        const std::int32_t level = detail::Level<S>(v);
        if constexpr (D::kBits < S::kBits)
            return detail::FromLevel<D>(level >> (S::kBits - D::kBits));
        else
            return detail::FromLevel<D>(
                static_cast<std::int32_t>(static_cast<std::uint32_t>(level) << (D::kBits - S::kBits)));
    }
    else if constexpr (D::kFloat && !S::kFloat)
    {
        // Exact in double for every integer type. For an f32 destination the
        // single rounding of the double product equals rounding the level to
        // float and then scaling by the exact power of two (no overflow or
        // underflow is possible), which the compiler vectorises better.
        const std::int32_t level = detail::Level<S>(v);
        if constexpr (std::is_same_v<D, F64>)
            return static_cast<double>(level) * detail::kStep<S>;
        else
            return static_cast<float>(level) * static_cast<float>(detail::kStep<S>);
    }
    else if constexpr (!D::kFloat && S::kFloat)
    {
        return detail::FromLevel<D>(detail::FloatToLevel<D>(v));
    }
    else
    {
        // f32 <-> f64: exact widening, or IEEE round to nearest even; no limit.
        return static_cast<typename D::Value>(v);
    }
}

namespace detail
{
// Converts n samples between two non-overlapping runs. Inlined with a
// constant n it becomes the vectorised body of ConvertRun.
template <SampleTag D, SampleTag S, std::size_t n>
[[gnu::always_inline]] inline void ConvertUnits(typename D::Unit* __restrict d, const typename S::Unit* __restrict s)
{
    if constexpr (std::is_same_v<D, S24> != std::is_same_v<S, S24>)
    {
        // Three-byte groups do not vectorise; split the block so that the
        // arithmetic runs vectorised on 32-bit levels held in registers and
        // only the byte packing or unpacking stays scalar.
        std::int32_t level[n];
        if constexpr (std::is_same_v<S, S24>)
        {
            for (std::size_t j = 0; j < n; ++j)
                level[j] = S24::Get(s, j);
            for (std::size_t j = 0; j < n; ++j)
                d[j] = ConvertSample<D, S24>(level[j]);
        }
        else
        {
            for (std::size_t j = 0; j < n; ++j)
                level[j] = ConvertSample<S24, S>(s[j]);
            for (std::size_t j = 0; j < n; ++j)
                S24::Put(d, j, level[j]);
        }
        return;
    }
    // Indexed directly rather than through Get/Put: behind those helpers the
    // compiler loses the no-alias guarantee for byte-sized destinations and
    // falls back to scalar code.
    for (std::size_t j = 0; j < n; ++j)
    {
        typename S::Value v;
        if constexpr (std::is_same_v<S, S24>)
            v = static_cast<std::int32_t>(std::uint32_t{s[3 * j]} << 8 | std::uint32_t{s[3 * j + 1]} << 16 |
                                          std::uint32_t{s[3 * j + 2]} << 24) >>
                8;
        else
            v = s[j];
        const typename D::Value r = ConvertSample<D, S>(v);
        if constexpr (std::is_same_v<D, S24>)
        {
            const auto u = static_cast<std::uint32_t>(r);
            d[3 * j] = static_cast<std::uint8_t>(u);
            d[3 * j + 1] = static_cast<std::uint8_t>(u >> 8);
            d[3 * j + 2] = static_cast<std::uint8_t>(u >> 16);
        }
        else
        {
            d[j] = r;
        }
    }
}

inline constexpr std::size_t kRunBlock = 16;

// The hand-vectorised prefix of a run for the pairs that have one (see
// VectorRuns.h); 0 samples for the others.
template <SampleTag D, SampleTag S>
inline std::uint64_t VectorRunPrefix(void* dst, const void* src, std::uint64_t n)
{
    if constexpr (std::is_same_v<D, S16> && std::is_same_v<S, F32>)
        return VectorRunS16FromF32(dst, src, n);
    else if constexpr (std::is_same_v<D, S24> && std::is_same_v<S, F32>)
        return VectorRunS24FromF32(dst, src, n);
    else if constexpr (std::is_same_v<D, F32> && std::is_same_v<S, S24>)
        return VectorRunF32FromS24(dst, src, n);
    else
        return 0;
}
} // namespace detail

// Converts `n` consecutive samples (the run of a block of any layout). Equal
// types are a byte copy. Source and destination must not overlap.
template <SampleTag D, SampleTag S>
inline void ConvertRun(void* dst, const void* src, std::uint64_t n)
{
    if constexpr (std::is_same_v<D, S>)
    {
        if (n != 0)
            std::memcpy(dst, src, static_cast<std::size_t>(n * D::kBytes));
    }
    else
    {
        auto* d = static_cast<typename D::Unit*>(dst);
        const auto* s = static_cast<const typename S::Unit*>(src);
        constexpr std::size_t dStep = std::is_same_v<D, S24> ? 3 : 1; // units per sample
        constexpr std::size_t sStep = std::is_same_v<S, S24> ? 3 : 1;
        std::uint64_t i = detail::VectorRunPrefix<D, S>(dst, src, n);
        for (; i + detail::kRunBlock <= n; i += detail::kRunBlock)
            detail::ConvertUnits<D, S, detail::kRunBlock>(d + i * dStep, s + i * sStep);
        for (; i < n; ++i)
            D::Put(d, static_cast<std::size_t>(i), ConvertSample<D, S>(S::Get(s, static_cast<std::size_t>(i))));
    }
}

// Element i of a block of type T.
template <SampleTag T>
inline std::uint8_t* At(void* block, std::uint64_t i)
{
    return static_cast<std::uint8_t*>(block) + i * T::kBytes;
}
template <SampleTag T>
inline const std::uint8_t* At(const void* block, std::uint64_t i)
{
    return static_cast<const std::uint8_t*>(block) + i * T::kBytes;
}

// Writes all-zero bytes over `n` samples of `bytesPerSample` bytes: zero for
// the integer types, +0.0 for the floats, and the byte 0 (the most negative
// level, not the zero level 128) for the 8-bit type.
inline void ZeroBytes(void* p, std::uint64_t n, std::size_t bytesPerSample)
{
    if (n != 0)
        std::memset(p, 0, static_cast<std::size_t>(n * bytesPerSample));
}

// Run-time name of a sample type.
enum class SampleType
{
    U8,
    S16,
    S24,
    S32,
    F32,
    F64,
    Unsupported
};

constexpr SampleType GetSampleType(int bits, bool isFloat)
{
    if (isFloat)
        return bits == 32 ? SampleType::F32 : bits == 64 ? SampleType::F64 : SampleType::Unsupported;
    switch (bits)
    {
    case 8:
        return SampleType::U8;
    case 16:
        return SampleType::S16;
    case 24:
        return SampleType::S24;
    case 32:
        return SampleType::S32;
    default:
        return SampleType::Unsupported;
    }
}

// Bytes per sample of a supported type, 0 for an unsupported one.
constexpr std::size_t BytesPerSample(int bits, bool isFloat)
{
    switch (GetSampleType(bits, isFloat))
    {
    case SampleType::U8:
        return 1;
    case SampleType::S16:
        return 2;
    case SampleType::S24:
        return 3;
    case SampleType::S32:
    case SampleType::F32:
        return 4;
    case SampleType::F64:
        return 8;
    default:
        return 0;
    }
}

// Calls fn(T{}) with the tag of the type (bits, isFloat); false without a call
// for an unsupported type.
template <class Fn>
inline bool DispatchSampleType(int bits, bool isFloat, Fn&& fn)
{
    switch (GetSampleType(bits, isFloat))
    {
    case SampleType::U8:
        fn(U8{});
        return true;
    case SampleType::S16:
        fn(S16{});
        return true;
    case SampleType::S24:
        fn(S24{});
        return true;
    case SampleType::S32:
        fn(S32{});
        return true;
    case SampleType::F32:
        fn(F32{});
        return true;
    case SampleType::F64:
        fn(F64{});
        return true;
    default:
        return false;
    }
}

// Result of a two-type dispatch: the layer treats an unsupported destination
// (nothing called, failure) differently from an unsupported source (nothing
// called, but most entry points still report success).
enum class PairDispatch
{
    Done,
    BadDestination,
    BadSource
};

// Calls fn(D{}, S{}) for the (destination, source) pair: 36 instances, chosen
// once per call.
template <class Fn>
inline PairDispatch DispatchSamplePair(int dstBits, bool dstFloat, int srcBits, bool srcFloat, Fn&& fn)
{
    if (GetSampleType(dstBits, dstFloat) == SampleType::Unsupported)
        return PairDispatch::BadDestination;
    bool srcOk = true;
    DispatchSampleType(dstBits, dstFloat, [&](auto d) {
        srcOk = DispatchSampleType(srcBits, srcFloat, [&](auto s) { fn(d, s); });
    });
    return srcOk ? PairDispatch::Done : PairDispatch::BadSource;
}
} // namespace dsp
