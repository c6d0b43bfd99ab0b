/*
 * Turns the exceptions of the JSON accessors into plain results, so callers need no try block for
 * malformed input. The array readers share ReadScalars and differ just in accessor and container,
 * while the member forms find the member first and hand it to the matching array reader. The
 * 16-bit scalar goes through ReadOptional, which treats a missing member and a refused value
 * alike.
 */
#include "metrics/JsonArrayHelpers.h"

#include "json/JsonException.h"
#include "json/JsonMembers.h"

namespace JSON
{
namespace
{
// Clears `out` and inserts read(element) for every element; false at the
// first element the accessor refuses.
template <class Container, class Read> bool ReadScalars(const Value& array, Container& out, Read read)
{
    out.clear();
    try
    {
        const std::size_t n = array.GetArraySize();
        // Inserting at the end appends to a vector and is a mere position hint for a set, so one
        // call serves both: 3, 1, 3 gives the set {1, 3}.
        for (std::size_t i = 0; i < n; ++i)
            out.insert(out.end(), read(array.GetElement(i)));
        return true;
    }
    catch (const Exception&)
    {
        // Exceptions of other types, such as std::bad_alloc from growing the container, still
        // reach the caller.
        return false;
    }
}

// The member of `object`, or null when it is missing or `object` is not an
// object.
const Value* FindMember(const Value& object, std::wstring_view key)
{
    try
    {
        return object.FindItem(key);
    }
    catch (const Exception&)
    {
        return nullptr;
    }
}

template <class T, class Read> std::optional<T> ReadOptional(const Value& object, std::wstring_view key, Read read)
{
    const Value* member = FindMember(object, key);
    if (member == nullptr)
        return std::nullopt;
    try
    {
        return read(*member);
    }
    catch (const Exception&)
    {
        return std::nullopt;
    }
}
} // namespace

bool ReadInt64Array(const Value& array, std::vector<std::int64_t>& out)
{
    return ReadScalars(array, out, [](const Value& v) { return v.GetInt64(); });
}

bool ReadFloatArray(const Value& array, std::vector<float>& out)
{
    return ReadScalars(array, out, [](const Value& v) { return v.GetFloat(); });
}

bool ReadUInt32Set(const Value& array, std::set<std::uint32_t>& out)
{
    return ReadScalars(array, out, [](const Value& v) { return v.GetUInt32(); });
}

bool ReadInt64ArrayMember(const Value& object, std::wstring_view key, std::vector<std::int64_t>& out)
{
    // Needed although the array reader clears too: that reader is not called when the member is
    // missing, and old contents would stay.
    out.clear();
    const Value* member = FindMember(object, key);
    return member != nullptr && ReadInt64Array(*member, out);
}

bool ReadFloatArrayMember(const Value& object, std::wstring_view key, std::vector<float>& out)
{
    out.clear();
    const Value* member = FindMember(object, key);
    return member != nullptr && ReadFloatArray(*member, out);
}

std::optional<std::uint32_t> GetOptionalUInt32(const Value& object, std::wstring_view key)
{
    return JSON::GetOptional<std::uint32_t>(object, key);
}

std::optional<std::uint16_t> GetOptionalUInt16(const Value& object, std::wstring_view key)
{
    return ReadOptional<std::uint16_t>(object, key, [](const Value& v) { return v.GetUInt16(); });
}
} // namespace JSON
