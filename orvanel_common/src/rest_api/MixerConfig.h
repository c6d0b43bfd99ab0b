#pragma once
// The test-signal settings of the server's mixer and its per-device cycle
// statistics switch. Every member is optional: a request sends only what it
// changes.

#include <cstdint>
#include <optional>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct MixerConfig
{
    // Frequencies (Hz) and levels (dBFS) of the two test signals.
    std::optional<std::uint32_t> sine1Freq;
    std::optional<std::uint32_t> sine2Freq;
    std::optional<std::int32_t> sine1dBFS;
    std::optional<std::int32_t> sine2dBFS;
    std::optional<bool> applyNominalLevel;
    std::optional<bool> channelsCycleStatisticsEnabled;

    // Unset when missing or unreadable. Never throws. Returns true.
    bool FromJson(const JSON::Value& value);
    // The set members; a record with none set is written as {}.
    void ToJson(JSON::Value& value) const;

    bool operator==(const MixerConfig& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
