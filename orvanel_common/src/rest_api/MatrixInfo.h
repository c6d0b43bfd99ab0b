#pragma once
// One commutator matrix of the server, as the matrix configuration
// notification lists them (a VX-632 matrix panel names its matrix by this id).

#include <optional>
#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct MatrixInfo
{
    std::wstring ID;
    std::optional<std::wstring> Name;

    // "ID" empty and "Name" unset when missing or not a string; never
    // throws. Returns true.
    bool FromJson(const JSON::Value& value);
    // "ID" always, "Name" when set.
    void ToJson(JSON::Value& value) const;

    bool operator==(const MatrixInfo& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
