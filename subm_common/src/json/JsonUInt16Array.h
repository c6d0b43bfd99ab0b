#pragma once
// Reading an array member of small unsigned numbers (channel mappings and
// the like) without ever throwing.

#include <cstdint>
#include <string_view>
#include <vector>

#include "json/JsonValue.h"

namespace JSON
{
// Clears `out`, then appends the elements of the array member `key` in order
// as unsigned 16-bit numbers, up to the first element that is not an integer
// from 0 to 65535 (that element and all after it are dropped). A missing
// member, a member that is not an array and an `object` that is not an
// object leave `out` empty.
void GetUInt16ArrayOr(const Value& object, std::wstring_view key, std::vector<std::uint16_t>& out);

// Clears `out`, then appends the elements of `array` the same way. True when
// `array` is an array and every element was taken.
[[nodiscard]] bool ReadUInt16Array(const Value& array, std::vector<std::uint16_t>& out);

// Clears `out`, then ReadUInt16Array on the member `key`. False when
// `object` is not an object or has no such member.
[[nodiscard]] bool ReadUInt16ArrayMember(const Value& object, std::wstring_view key, std::vector<std::uint16_t>& out);
} // namespace JSON
