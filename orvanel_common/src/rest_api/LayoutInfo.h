#pragma once
// The identity of an operator's matrix layout (also an element of the layout
// list answer).

#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct LayoutInfo
{
    std::wstring Id;
    std::wstring Title;

    // Each text empty when missing or not a string; never throws. Returns true.
    bool FromJson(const JSON::Value& value);
    // Both keys always.
    void ToJson(JSON::Value& value) const;

    bool operator==(const LayoutInfo& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
