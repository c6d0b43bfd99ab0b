#pragma once
// The noise gate of an abonent ("NoiseGateParams").

#include <cstdint>
#include <optional>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct NoiseGateParams
{
    bool Enabled = false;
    float ThresholdDb = -60.0f; // dB
    float DelayMs = 2000.0f;    // milliseconds

    // Each member keeps its value when its key is missing or unreadable. Returns true.
    bool FromJson(const JSON::Value& value);
    // All three members always.
    void ToJson(JSON::Value& value) const;

    bool operator==(const NoiseGateParams& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
