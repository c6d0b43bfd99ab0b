#pragma once
// A device audio test that sweeps a sine over a frequency band: the
// operator's instruction, the band, the generator level and the tolerances
// of the response.

#include <cstdint>
#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct DiagnosticFrequencyResponseTest
{
    // The reference frequency the response is measured against; always this
    // one, so it is written but never read or held.
    static constexpr std::uint32_t kRefSinGenFreq = 1000; // Hz

    std::wstring Description;
    float FrequencyResponseUpperTolerance = 0.0f; // dB
    float FrequencyResponseLowerTolerance = 0.0f; // dB
    std::uint32_t SinGenFreqLow = 0;              // Hz
    std::uint32_t SinGenFreqHigh = 0;             // Hz
    float SinGendBFS = 0.0f;                      // generator level, dBFS

    // Each member when present and readable; otherwise the entry keeps what
    // it holds (also when `value` is not an object). "RefSinGenFreq" is not
    // read. Returns true.
    bool FromJson(const JSON::Value& value);
    // Every key, "RefSinGenFreq" as 1000.
    void ToJson(JSON::Value& value) const;

    bool operator==(const DiagnosticFrequencyResponseTest& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
