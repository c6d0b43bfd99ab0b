#pragma once
// The sine-detector settings of an abonent ("SinDetectorConfig").

#include <cstdint>
#include <optional>

#include "intercom/TestMode.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct AbonentSinDetectorConfig
{
    std::optional<bool> Active;
    std::optional<bool> ActiveTextLog;
    std::optional<OrvanelCommon::ETestMode> GeneratorMode;
    std::optional<bool> DeleteDetector;

    // Each member from its key, unset when missing or unreadable (an unknown test mode text too). Returns true.
    bool FromJson(const JSON::Value& value);
    // An object holding each set member ({} when none is).
    void ToJson(JSON::Value& value) const;

    bool operator==(const AbonentSinDetectorConfig& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
