#pragma once
// Reading lists of small unsigned numbers (channel mappings and the like)
// from JSON without throwing, reporting whether the whole list was read.

#include <cstdint>
#include <string_view>
#include <vector>

namespace JSON
{
class Value;
}

namespace media
{
// Clears `out` and appends every element of the array as a 16-bit unsigned
// number. False when `array` is not an array, or at the first element that
// is not an integer from 0 to 65535; `out` keeps the elements before it.
bool JsonReadUInt16Array(const JSON::Value& array, std::vector<uint16_t>& out);
// Clears `out`; false when `object` is not an object or has no member `key`;
// otherwise JsonReadUInt16Array on the member.
bool JsonReadUInt16ArrayItem(const JSON::Value& object, std::wstring_view key, std::vector<uint16_t>& out);
} // namespace media
