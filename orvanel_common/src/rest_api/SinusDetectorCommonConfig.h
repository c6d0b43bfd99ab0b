#pragma once
// The server-wide settings of the sine detector: the test generator's
// frequency and level and the detection threshold.

#include <cstdint>
#include <optional>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct SinusDetectorCommonConfig
{
    std::optional<std::uint32_t> SinusDetectorGenFreq; // Hz
    std::optional<double> SinusDetectorThreshold;
    std::optional<float> SinusGendBFS; // dBFS

    // Each member unset when missing or unreadable; never throws. Returns true.
    bool FromJson(const JSON::Value& value);
    // An object holding the members that are set; {} when none is, so a
    // request body always has a text form.
    void ToJson(JSON::Value& value) const;

    bool operator==(const SinusDetectorCommonConfig& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
