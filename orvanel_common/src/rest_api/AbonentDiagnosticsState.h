#pragma once
// The diagnostics settings of an abonent ("DiagnosticsState").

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

struct AbonentDiagnosticsState
{
    std::optional<OrvanelCommon::ETestMode> DiagnosticsTestMode;
    std::optional<std::uint32_t> SineFreq; // Hz
    std::optional<float> SinedBFS;
    std::optional<bool> InputRtpStreamTest;
    std::optional<bool> EnableQualityMeter;

    // Each member from its key, unset when missing or unreadable (an unknown test mode text too). Returns true.
    bool FromJson(const JSON::Value& value);
    // An object holding each set member ({} when none is).
    void ToJson(JSON::Value& value) const;

    bool operator==(const AbonentDiagnosticsState& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
