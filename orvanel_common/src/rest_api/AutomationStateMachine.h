#pragma once
// An automation state machine of the server: the variables it watches, the
// conditions and events that switch it on and off, and the actions it fires
// then. The variable, condition and action texts are read by the parsers of
// rest_api/AutomationTexts.h; the condition texts ("StartConditionOn",
// "ConditionOn", "ConditionOff") are the server's and are carried unchanged.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "rest_api/AutomationTypes.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct AutomationStateMachine
{
    using TextSet = std::set<std::wstring>;
    using TextList = std::vector<std::wstring>;

    std::optional<std::wstring> id;
    std::optional<bool> enabled;
    std::optional<std::wstring> userName;
    std::optional<OrvanelCommon::AutomatonType> type;
    std::optional<bool> startActionsEnabled;
    std::optional<std::wstring> comment;
    std::optional<std::wstring> startConditionOn;
    std::optional<TextSet> startOnVarIds; // variable texts
    std::optional<std::wstring> conditionOn;
    std::optional<TextSet> onVarIds;
    std::optional<std::wstring> conditionOff;
    std::optional<TextSet> offVarIds;
    std::optional<TextList> eventsOnId; // condition texts
    std::optional<TextList> eventsOffId;
    std::optional<TextList> actionsOnId; // action texts
    std::optional<TextList> actionsOffId;
    std::optional<std::wstring> errorStr;           // run-time error reported by the server
    std::optional<std::wstring> validationErrorStr; // validation error reported by the server
    std::optional<std::uint32_t> triggerCounter;

    // Every member is unset when its key is missing or unreadable, but the
    // variable sets: they are replaced only by arrays (duplicates collapse)
    // and otherwise keep what the record holds. "Type": a text without a row
    // reads as Full. The lists are read from a present key (up to the first
    // element that is not a text; a value that is not an array gives an
    // empty list). Throws JSON::Exception when `value` is not an object
    // or a set element is not a text. Returns true.
    bool FromJson(const JSON::Value& value);
    // Makes `value` an object and adds every member that is set (sets in
    // ascending order, lists in their order, also when empty): a machine
    // with nothing set is written as {}.
    void ToJson(JSON::Value& value) const;

    bool operator==(const AutomationStateMachine& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
