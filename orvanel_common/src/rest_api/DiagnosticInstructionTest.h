#pragma once
// A device audio test that the operator judges by ear or by hand: only its
// instruction ("Description").

#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct DiagnosticInstructionTest
{
    std::wstring Description;

    // "Description" when it is a text; otherwise the entry keeps what it
    // holds (also when `value` is not an object). Returns true.
    bool FromJson(const JSON::Value& value);
    void ToJson(JSON::Value& value) const;

    bool operator==(const DiagnosticInstructionTest& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
