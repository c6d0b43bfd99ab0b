#pragma once
// A device audio test that measures a sine through a channel: the
// operator's instruction, the generator level and the pass thresholds.

#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct DiagnosticLevelTest
{
    std::wstring Description;
    float SinGendBFS = 0.0f;             // generator level, dBFS
    float ThdNPercentTolerance = 0.0f;   // THD+N tolerance, percent
    float TruePeakUpperTolerance = 0.0f; // dB
    float TruePeakLowerTolerance = 0.0f; // dB

    // Each member when present and readable; otherwise the entry keeps what
    // it holds (also when `value` is not an object). Returns true.
    bool FromJson(const JSON::Value& value);
    // All five keys; the floats as their exact double values.
    void ToJson(JSON::Value& value) const;

    bool operator==(const DiagnosticLevelTest& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
