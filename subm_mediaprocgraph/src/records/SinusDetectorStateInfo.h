#pragma once
// The state of a sine-detector check as an abonent state reports it (its
// "State" object): when the check started and last changed state, the state,
// how often the sine was found dirty and the samples of the last problem.

#include <cstdint>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct SinusDetectorStateInfo
{
    std::int64_t StartTimeTotalMs = 0;
    std::int64_t StateChangedTimeTotalMs = 0;
    // 0 Inactive, 1 Starting, 2 Terminating, 3 Dirty, 4 Pure, 5 NotConnected.
    std::int32_t State = 0;
    std::int32_t DirtySinusCounter = 0;
    std::int64_t LastProblemSamples = 0;

    // "StartTimeTotalMs", "StateChangedTimeTotalMs", "State" (its text;
    // empty for a state without one), "DirtySinusCounter",
    // "LastProblemSamples" into the object `value`.
    void ToJson(JSON::Value& value) const;
    // Every field from its member; 0 for a missing number, Inactive for a
    // missing state or a state text without a row.
    void FromJson(const JSON::Value& value);

    friend bool operator==(const SinusDetectorStateInfo&, const SinusDetectorStateInfo&) = default;
};
} // namespace RestApi
