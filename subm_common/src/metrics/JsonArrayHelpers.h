#pragma once
// Array and scalar member helpers shared by the metric snapshots and the
// JSON records of the REST interface. The record-array readers and writers
// (Value::SetArray, Value::ReadArrayMember, Value::ReadArrayPush,
// ReadArrayWith, ReadWStringArray) live with the JSON value itself; these are
// the ones the metrics layer added.
//
// Readers never throw for bad input: they answer false (or the fall-back)
// and keep what they read before the failure.

#include <cstdint>
#include <exception>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace JSON
{
// Clear `out`, then append every element read with the value's accessor;
// false when `array` is not an array or at the first element of the wrong
// kind (or, for the unsigned set, out of range); earlier elements stay.
[[nodiscard]] bool ReadInt64Array(const Value& array, std::vector<std::int64_t>& out);
[[nodiscard]] bool ReadFloatArray(const Value& array, std::vector<float>& out);
// Duplicates collapse and the set is ordered ascending.
[[nodiscard]] bool ReadUInt32Set(const Value& array, std::set<std::uint32_t>& out);

// Member forms: clear `out`; false when the key is missing or `object` is not
// an object; otherwise the array reader's result on the member.
[[nodiscard]] bool ReadInt64ArrayMember(const Value& object, std::wstring_view key, std::vector<std::int64_t>& out);
[[nodiscard]] bool ReadFloatArrayMember(const Value& object, std::wstring_view key, std::vector<float>& out);

// The member when it is present, an integer and fits; empty otherwise (also
// when `object` is not an object).
std::optional<std::uint32_t> GetOptionalUInt32(const Value& object, std::wstring_view key);
std::optional<std::uint16_t> GetOptionalUInt16(const Value& object, std::wstring_view key);
} // namespace JSON

namespace metrics
{
// Reads an array of records that read themselves (`bool T::FromJson(const
// JSON::Value&)`): clears `out`, then for each element appends a
// default-constructed T and lets it read the element. Stops with false at
// the first element that answers false, keeping the elements read so far,
// the failed one included. Any exception inside (not an array, a required
// member of an element missing) also ends the read with false.
template <class T> bool ReadJsonArray(const JSON::Value& array, std::vector<T>& out)
{
    out.clear();
    try
    {
        const std::size_t n = array.GetArraySize();
        for (std::size_t i = 0; i < n; ++i)
        {
            out.emplace_back();
            if (!out.back().FromJson(array.GetElement(i)))
                return false;
        }
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
} // namespace metrics
