#pragma once
// A matrix group of the operator views: a named, coloured group to which
// abonents are assigned (an abonent's "GroupId").

#include <cstdint>
#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct Group
{
    std::wstring Id;
    std::wstring Name;
    // RGB: red * 65536 + green * 256 + blue (#FF8000 is 16744448).
    std::int32_t Color = 0;

    // Never throws: a missing or unreadable member gives an empty text or
    // 0, also when `value` is not an object. Returns true.
    bool FromJson(const JSON::Value& value);
    // All three keys always.
    void ToJson(JSON::Value& value) const;

    bool operator==(const Group& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
