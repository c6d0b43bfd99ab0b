#pragma once
// The kinds of media metadata user attributes with their names, and a walk
// over a JSON value that holds either one item or an array of items.

#include <cstdint>
#include <functional>
#include <string>

namespace JSON
{
class Value;
}

namespace media
{
inline constexpr uint32_t kUserAttributeCategories = 1;
inline constexpr uint32_t kUserAttributeArtists = 2;
inline constexpr uint32_t kUserAttributeAuthors = 3;

// 1 "Categories", 2 "Artists", 3 "Authors"; the empty text for any other
// id.
std::wstring GetUserAttributeName(uint32_t id);

// For an array, calls `callback` with every element in order (never for an
// empty array); for any other value, once with the value itself.
void ForEachJsonItem(const JSON::Value& value, const std::function<void(const JSON::Value&)>& callback);
} // namespace media
