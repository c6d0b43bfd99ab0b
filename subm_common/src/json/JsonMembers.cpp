/*
 * Looks up members of a JSON object by key and returns the caller's fall-back when one cannot be
 * read. The keyed readers all go through ReadOr, which finds the member, runs a typed getter of
 * Value on it and turns a JSON Exception from either step into the fall-back. The checks of kind
 * and range therefore lie in Value's getters.
 */
#include "json/JsonMembers.h"

namespace JSON
{
namespace
{
// Calls read(member) when the member exists and reads; otherwise the fall-back.
template <class T, class Read>
T ReadOr(const Value& object, std::wstring_view key, T fallback, Read read)
{
    try
    {
        // FindItem throws when `object` is not an object and returns null for an absent key; both
        // end at the fall-back.
        const Value* member = object.FindItem(key);
        if (member != nullptr)
            return read(*member);
    }
    catch (const Exception&)
    {
    }
    return fallback;
}
} // namespace

std::int32_t GetInt32Or(const Value& object, std::wstring_view key, std::int32_t defaultValue)
{
    return ReadOr(object, key, defaultValue, [](const Value& v) { return v.GetInt32(); });
}

std::uint32_t GetUInt32Or(const Value& object, std::wstring_view key, std::uint32_t defaultValue)
{
    // -1 gives the default: the getter compares the 64 bits as unsigned, so a negative is out of
    // range.
    return ReadOr(object, key, defaultValue, [](const Value& v) { return v.GetUInt32(); });
}

std::uint16_t GetUInt16Or(const Value& object, std::wstring_view key, std::uint16_t defaultValue)
{
    return ReadOr(object, key, defaultValue, [](const Value& v) { return v.GetUInt16(); });
}

std::uint64_t GetUInt64Or(const Value& object, std::wstring_view key, std::uint64_t defaultValue)
{
    // The getter has no range check: a stored -1 reads as 18446744073709551615, not as the
    // default.
    return ReadOr(object, key, defaultValue, [](const Value& v) { return v.GetUInt64(); });
}

std::int64_t GetInt64Or(const Value& object, std::wstring_view key, std::int64_t defaultValue)
{
    return ReadOr(object, key, defaultValue, [](const Value& v) { return v.GetInt64(); });
}

double GetDoubleOr(const Value& object, std::wstring_view key, double defaultValue)
{
    return ReadOr(object, key, defaultValue, [](const Value& v) { return v.GetDouble(); });
}

float GetFloatOr(const Value& object, std::wstring_view key, float defaultValue)
{
    return ReadOr(object, key, defaultValue, [](const Value& v) { return v.GetFloat(); });
}

bool GetBoolOr(const Value& object, std::wstring_view key, bool defaultValue)
{
    // Numbers count too: 0 is false, 2 is true. A literal other than true gives false, a string
    // the default.
    return ReadOr(object, key, defaultValue, [](const Value& v) { return v.GetBool(); });
}

std::wstring GetWStringOr(const Value& object, std::wstring_view key, std::wstring_view defaultValue)
{
    // ReadOr hands back a pointer into `object`, so the text is copied once, on return.
    const std::wstring* text =
        ReadOr<const std::wstring*>(object, key, nullptr, [](const Value& v) { return &v.GetString(); });
    return text != nullptr ? *text : std::wstring(defaultValue);
}

Value GetMemberOr(const Value& object, std::wstring_view key, const Value& defaultValue)
{
    const Value* member = ReadOr<const Value*>(object, key, nullptr, [](const Value& v) { return &v; });
    return member != nullptr ? *member : defaultValue;
}

template <>
std::optional<std::wstring> GetOptional<std::wstring>(const Value& object, std::wstring_view key)
{
    const std::wstring* text =
        ReadOr<const std::wstring*>(object, key, nullptr, [](const Value& v) { return &v.GetString(); });
    if (text == nullptr)
        return std::nullopt;
    return *text;
}

template <>
std::optional<std::uint32_t> GetOptional<std::uint32_t>(const Value& object, std::wstring_view key)
{
    // T is spelled out because std::nullopt would deduce std::nullopt_t, which cannot hold a
    // number.
    return ReadOr<std::optional<std::uint32_t>>(object, key, std::nullopt,
                                                [](const Value& v) { return v.GetUInt32(); });
}

template <>
std::optional<bool> GetOptional<bool>(const Value& object, std::wstring_view key)
{
    return ReadOr<std::optional<bool>>(object, key, std::nullopt, [](const Value& v) { return v.GetBool(); });
}

bool ReadWStringArray(const Value& array, std::vector<std::wstring>& out)
{
    out.clear();
    try
    {
        // Throws for a non-array before anything is appended. With ["a", 1, "b"], GetString throws
        // at index 1 and `out` keeps "a".
        const std::size_t n = array.GetArraySize();
        for (std::size_t i = 0; i < n; ++i)
            out.push_back(array.GetElement(i).GetString());
        return true;
    }
    catch (const Exception&)
    {
        return false;
    }
}

bool ReadWStringArrayMember(const Value& object, std::wstring_view key, std::vector<std::wstring>& out)
{
    // Needed for the early return below, which never reaches the clearing in ReadWStringArray.
    out.clear();
    const Value* member = ReadOr<const Value*>(object, key, nullptr, [](const Value& v) { return &v; });
    if (member == nullptr)
        return false;
    return ReadWStringArray(*member, out);
}
} // namespace JSON
