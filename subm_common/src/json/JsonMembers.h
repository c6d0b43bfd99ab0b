#pragma once
// Reading members of an object with a fall-back, and reading or writing array
// members through an element function. None of the readers throws: a missing
// member, a member of the wrong kind or size, and an `object` that is not an
// object all give the fall-back result.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "json/JsonValue.h"

namespace JSON
{
std::int32_t GetInt32Or(const Value& object, std::wstring_view key, std::int32_t defaultValue);
std::uint32_t GetUInt32Or(const Value& object, std::wstring_view key, std::uint32_t defaultValue);
// 0 to 65535; a larger number gives the default.
std::uint16_t GetUInt16Or(const Value& object, std::wstring_view key, std::uint16_t defaultValue);
std::uint64_t GetUInt64Or(const Value& object, std::wstring_view key, std::uint64_t defaultValue);
// Integers only: 2.5 gives the default.
std::int64_t GetInt64Or(const Value& object, std::wstring_view key, std::int64_t defaultValue);
// Integers and floating numbers.
double GetDoubleOr(const Value& object, std::wstring_view key, double defaultValue);
float GetFloatOr(const Value& object, std::wstring_view key, float defaultValue);
[[nodiscard]] bool GetBoolOr(const Value& object, std::wstring_view key, bool defaultValue);
std::wstring GetWStringOr(const Value& object, std::wstring_view key, std::wstring_view defaultValue);
Value GetMemberOr(const Value& object, std::wstring_view key, const Value& defaultValue);

// The member read with the typed getter; empty when it is missing or cannot
// be read. Defined for std::wstring, uint32_t and bool.
template <class T>
std::optional<T> GetOptional(const Value& object, std::wstring_view key);
template <>
std::optional<std::wstring> GetOptional<std::wstring>(const Value& object, std::wstring_view key);
template <>
std::optional<std::uint32_t> GetOptional<std::uint32_t>(const Value& object, std::wstring_view key);
template <>
std::optional<bool> GetOptional<bool>(const Value& object, std::wstring_view key);

// As GetOptional, with the caller's optional in place of an empty one.
template <class T>
std::optional<T> GetOptionalOr(const Value& object, std::wstring_view key, const std::optional<T>& defaultValue)
{
    std::optional<T> value = GetOptional<T>(object, key);
    return value.has_value() ? value : defaultValue;
}

// Clears `out` and appends the text of every element; false at the first
// element that is not a string (the texts before it stay) or when `array` is
// not an array.
[[nodiscard]] bool ReadWStringArray(const Value& array, std::vector<std::wstring>& out);
// Clears `out`; false when the key is missing or `object` is not an object;
// otherwise ReadWStringArray on the member.
[[nodiscard]] bool ReadWStringArrayMember(const Value& object, std::wstring_view key, std::vector<std::wstring>& out);

// Reads an array through an element reader (see Value::ReadArrayPush).
template <class T>
[[nodiscard]] bool ReadArrayWith(const Value& array, std::vector<T>& out,
                   const std::type_identity_t<std::function<T(const Value&)>>& reader)
{
    return Value::ReadArrayPush(array, out, reader);
}

// Writes `items` as the array member `key` (see Value::SetArray).
template <class T>
bool SetArray(Value& object, std::wstring_view key, const std::vector<T>& items,
              const std::type_identity_t<std::function<void(Value&, const T&)>>& writer)
{
    return Value::SetArray<T>(object, key, items, writer);
}
} // namespace JSON
