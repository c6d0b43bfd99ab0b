/*
 * Sorts codec types by layout, byte order and working type, and converts them to and from names.
 * The byte-order functions calculate with the numeric values, so they depend on the order of the
 * enumeration, while the layout tests list their types one by one. The name functions depend on a
 * static table that may not exist yet.
 */
#include "formats/CodecType.h"

#include "formats/StaticTableAccess.h"

namespace media
{
namespace
{
uint32_t Value(CodecType t)
{
    return static_cast<uint32_t>(t);
}
} // namespace

bool IsInterleavedPcmCodecType(CodecType t)
{
    switch (t)
    {
    case CodecType::PCM8FixedU:
    case CodecType::PCM16Fixed:
    case CodecType::PCM16FixedM:
    case CodecType::PCM24Fixed:
    case CodecType::PCM24FixedM:
    case CodecType::PCM32Fixed:
    case CodecType::PCM32FixedM:
    case CodecType::PCM32Float:
    case CodecType::PCM32FloatM:
    case CodecType::PCM64Float:
    case CodecType::PCM64FloatM:
        return true;
    default:
        return false;
    }
}

bool IsPlanarPcmCodecType(CodecType t)
{
    switch (t)
    {
    case CodecType::PCM8FixedUP:
    case CodecType::PCM16FixedP:
    case CodecType::PCM16FixedPM:
    case CodecType::PCM24FixedP:
    case CodecType::PCM24FixedPM:
    case CodecType::PCM32FixedP:
    case CodecType::PCM32FixedPM:
    case CodecType::PCM32FloatP:
    case CodecType::PCM32FloatPM:
    case CodecType::PCM64FloatP:
    case CodecType::PCM64FloatPM:
        return true;
    default:
        return false;
    }
}

bool IsLsbFirstPcmCodecType(CodecType t)
{
    // From 3 on, odd means least significant byte first. The bounds keep out the single-byte type
    // 1 and the coded type 23, both odd.
    return Value(t) >= Value(CodecType::PCM16Fixed) && Value(t) <= kMaxPcmCodecType && Value(t) % 2 == 1;
}

CodecType ToLsbFirstPcmCodecType(CodecType t)
{
    // PCM24FixedPM (10) becomes PCM24FixedP (9). Starting at 4 keeps PCM8FixedUP (2) from turning
    // into the interleaved type 1.
    if (Value(t) >= Value(CodecType::PCM16FixedM) && Value(t) <= kMaxPcmCodecType && Value(t) % 2 == 0)
        return static_cast<CodecType>(Value(t) - 1);
    return t;
}

CodecType GetFloatCodecTypeFor(CodecType t)
{
    switch (t)
    {
    case CodecType::PCM8FixedU:
    case CodecType::PCM16Fixed:
    case CodecType::PCM24Fixed:
    case CodecType::PCM32Float:
        return CodecType::PCM32Float;
    default:
        // PCM32Fixed lands here too: a 32-bit float cannot hold every 32-bit integer exactly.
        return CodecType::PCM64Float;
    }
}

std::wstring CodecTypeToString(CodecType t)
{
    const auto* names = impl::GetCodecTypeNames();
    if (names == nullptr)
        return L"Undefined";
    return names->ToStr(t);
}

CodecType CodecTypeFromString(const std::wstring& text)
{
    const auto* names = impl::GetCodecTypeNames();
    // Without the table even a correct name reads as Undefined.
    if (names == nullptr)
        return CodecType::Undefined;
    return names->FindEnum(text).value_or(CodecType::Undefined);
}
} // namespace media
