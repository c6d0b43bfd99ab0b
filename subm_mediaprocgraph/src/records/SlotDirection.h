#pragma once
// Tests on a slot's input/output kind: bit 0 marks an input, bit 1 an output.

#include <cstdint>

namespace RestApi
{
constexpr bool HasInput(std::int32_t kind)
{
    return (kind & 1) != 0;
}
constexpr bool HasOutput(std::int32_t kind)
{
    return (kind & 2) != 0;
}
constexpr bool IsInputOutput(std::int32_t kind)
{
    return HasInput(kind) && HasOutput(kind);
}
constexpr bool IsInputOnly(std::int32_t kind)
{
    return HasInput(kind) && !HasOutput(kind);
}
constexpr bool IsOutputOnly(std::int32_t kind)
{
    return HasOutput(kind) && !HasInput(kind);
}
} // namespace RestApi
