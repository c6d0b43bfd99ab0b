#pragma once
// The sine detector's state on one abonent: an element of the abonent-states
// list and the payload of the state notifications.

#include <string>

#include "records/SinusDetectorStateInfo.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

// "StartTimeTotalMs", "StateChangedTimeTotalMs", "State" (text),
// "DirtySinusCounter", "LastProblemSamples": the media graph's record,
// reporting success as the record tables expect of a nested record.
struct SinusDetectorState : SinusDetectorStateInfo
{
    bool FromJson(const JSON::Value& value)
    {
        SinusDetectorStateInfo::FromJson(value);
        return true;
    }
};

struct SinusDetectorAbonentState
{
    std::wstring AbonentId;
    SinusDetectorState State;

    // "AbonentId" keeps the id held when missing or not a text; "State" is
    // read only when present. Throws JSON::Exception ("access object{} item
    // for non-object object") when `value` is not an object. Returns true.
    bool FromJson(const JSON::Value& value);
    // "AbonentId" and "State" (all five members) always.
    void ToJson(JSON::Value& value) const;

    bool operator==(const SinusDetectorAbonentState& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
