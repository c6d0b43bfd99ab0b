#pragma once
// The noise gate of an abonent as the REST records carry it
// ("NoiseGateParams"): switched on or off, the level below which the input
// counts as silent, and how long the gate stays open after falling below it.

namespace JSON
{
class Value;
}

namespace RestApi
{
struct NoiseGateParams
{
    bool Enabled = false;
    float ThresholdDb = -60.0f; // dB
    float DelayMs = 2000.0f;    // milliseconds

    // "Enabled", "ThresholdDb", "DelayMs" into the object `value`, always all
    // three.
    void ToJson(JSON::Value& value) const;
    // Each member present and readable replaces its field; the others keep
    // their current values. Returns true: nothing it reads is an error.
    bool FromJson(const JSON::Value& value);

    // A NaN level or delay is never equal.
    bool operator==(const NoiseGateParams& other) const;
    bool operator!=(const NoiseGateParams& other) const { return !(*this == other); }
};
} // namespace RestApi
