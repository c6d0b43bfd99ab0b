#pragma once
// The state of the running device audio tests: the wave files the server has
// opened for them and the measured channels.

#include <optional>
#include <string>
#include <vector>

#include "rest_api/QualityMeterResult.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct DeviceDiagnosticTestsState
{
    std::optional<std::vector<std::wstring>> OpenedWaveFiles;
    std::optional<std::vector<QualityMeterResult>> QualityMeterResults;

    // Each list: key present, set and filled from the array (reading stops
    // at a file name that is not a text; a result element that is not an
    // object reads as an empty result); key missing, unset. Throws
    // JSON::Exception ("access object{} item for non-object object") before
    // any change when `value` is not an object. Returns true.
    bool FromJson(const JSON::Value& value);
    // An object ({} for an empty state) holding the lists that are set.
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceDiagnosticTestsState& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
