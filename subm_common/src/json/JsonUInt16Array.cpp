/*
 * Copies JSON integers into a vector of 16-bit numbers. The keyed functions find the member and
 * pass it to ReadUInt16Array; each tests a value's type before calling an accessor that would
 * throw on the wrong one.
 */
#include "json/JsonUInt16Array.h"

namespace JSON
{
void GetUInt16ArrayOr(const Value& object, std::wstring_view key, std::vector<std::uint16_t>& out)
{
    // What was read stays either way; whether all of it was is not asked.
    (void)ReadUInt16ArrayMember(object, key, out);
}

bool ReadUInt16ArrayMember(const Value& object, std::wstring_view key, std::vector<std::uint16_t>& out)
{
    out.clear();
    if (object.GetType() != Value::kObject)
        return false;
    const Value* member = object.FindItem(key);
    if (member == nullptr)
        return false;
    return ReadUInt16Array(*member, out);
}

bool ReadUInt16Array(const Value& array, std::vector<std::uint16_t>& out)
{
    out.clear();
    if (array.GetType() != Value::kArray)
        return false;
    const std::size_t n = array.GetArraySize();
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const Value& element = array.GetElement(i);
        // A floating number is refused even when whole, such as 2.0.
        if (element.GetType() != Value::kInteger)
            return false;
        const std::int64_t number = element.GetInt64();
        // Checked at 64 bits, since the cast would turn 65536 into 0. [1, 70000, 3] leaves just 1
        // in `out`.
        if (number < 0 || number > 0xFFFF)
            return false;
        out.push_back(static_cast<std::uint16_t>(number));
    }
    return true;
}
} // namespace JSON
