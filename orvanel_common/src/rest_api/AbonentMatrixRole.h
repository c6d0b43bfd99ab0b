#pragma once
// The roles of an abonent in one operator matrix (a member of "Matrices").

#include <cstdint>
#include <optional>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct AbonentMatrixRole
{
    bool IsSource = false;
    bool IsDestination = false;

    // Both flags, false when missing or unreadable. Returns true.
    bool FromJson(const JSON::Value& value);
    // Both flags always.
    void ToJson(JSON::Value& value) const;

    bool operator==(const AbonentMatrixRole& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
