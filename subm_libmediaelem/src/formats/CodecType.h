#pragma once
// The codec type of an audio stream: one of the 22 PCM sample layouts or a
// coded format. Values travel in JSON as their names ("PCM16Fixed", "OPUS").
//
// In the PCM names "M" means most significant byte first, "P" planar (the
// channels stored one after another) and "U" unsigned 8-bit samples with 128
// as zero; every other integer sample is signed two's complement.

#include <cstdint>
#include <string>

namespace media
{
enum class CodecType : uint32_t
{
    Undefined = 0,
    PCM8FixedU = 1,
    PCM8FixedUP = 2,
    PCM16Fixed = 3,
    PCM16FixedM = 4,
    PCM16FixedP = 5,
    PCM16FixedPM = 6,
    PCM24Fixed = 7,
    PCM24FixedM = 8,
    PCM24FixedP = 9,
    PCM24FixedPM = 10,
    PCM32Fixed = 11,
    PCM32FixedM = 12,
    PCM32FixedP = 13,
    PCM32FixedPM = 14,
    PCM32Float = 15,
    PCM32FloatM = 16,
    PCM32FloatP = 17,
    PCM32FloatPM = 18,
    PCM64Float = 19,
    PCM64FloatM = 20,
    PCM64FloatP = 21,
    PCM64FloatPM = 22,
    MP2 = 23,
    MP3 = 24,
    AAC = 25,
    AC3 = 26,
    OPUS = 27,
    CompressedPCM = 28,
    G726 = 29,
    AC_OTHER = 30,
};

// The highest value that names a codec.
inline constexpr uint32_t kMaxCodecType = 30;
// The highest PCM value.
inline constexpr uint32_t kMaxPcmCodecType = 22;

// The range checks are inline: buffers and processing elements ask them
// several times per block.
// 1 <= t <= 30.
constexpr bool IsValidCodecType(CodecType t)
{
    return static_cast<uint32_t>(t) >= 1 && static_cast<uint32_t>(t) <= kMaxCodecType;
}
// 1 <= t <= 22.
constexpr bool IsPcmCodecType(CodecType t)
{
    return static_cast<uint32_t>(t) >= 1 && static_cast<uint32_t>(t) <= kMaxPcmCodecType;
}
// 23 <= t <= 30.
constexpr bool IsCompressedCodecType(CodecType t)
{
    return static_cast<uint32_t>(t) > kMaxPcmCodecType && static_cast<uint32_t>(t) <= kMaxCodecType;
}
// 15 <= t <= 22.
constexpr bool IsFloatPcmCodecType(CodecType t)
{
    return static_cast<uint32_t>(t) >= static_cast<uint32_t>(CodecType::PCM32Float) &&
           static_cast<uint32_t>(t) <= kMaxPcmCodecType;
}
// PCM types whose channels are interleaved sample by sample.
bool IsInterleavedPcmCodecType(CodecType t);
// PCM types whose channels are stored one block after another.
bool IsPlanarPcmCodecType(CodecType t);

// The multi-byte PCM types stored least significant byte first: the odd
// types 3 to 21.
bool IsLsbFirstPcmCodecType(CodecType t);
// The least-significant-byte-first twin of a most-significant-byte-first PCM
// type (the even types 4 to 22 give the odd type below them); every other
// value, coded types included, unchanged. Width, float or fixed point and
// layout stay.
CodecType ToLsbFirstPcmCodecType(CodecType t);

// The floating-point working type a processing chain uses for `t`:
// PCM8FixedU, PCM16Fixed, PCM24Fixed and PCM32Float give PCM32Float,
// PCM64Float and every other value give PCM64Float.
CodecType GetFloatCodecTypeFor(CodecType t);

// The name of `t`; the empty text for a value without a name, "Undefined"
// while the library's static tables are not built.
std::wstring CodecTypeToString(CodecType t);
// Exact, case-sensitive match against the names; Undefined when no name
// matches or the static tables are not built.
CodecType CodecTypeFromString(const std::wstring& text);
} // namespace media
