/*
 * Carries an automation state machine between JSON and a record of optional members. One field
 * table drives reading, writing and comparing, and the three variable sets have a custom reader
 * because they alone keep their old content when the key brings no array. Reading into a record
 * that was used before can thus mix old sets with new values, so start from a fresh record when
 * that is not wanted.
 */
#include "rest_api/AutomationStateMachine.h"

#include "records/RecordFields.h"
#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace RestApi
{
namespace
{
using M = AutomationStateMachine;
using AutomatonTypeTexts = EnumTexts<&OrvanelCommon::AutomatonTypeToStr, &OrvanelCommon::AutomatonTypeFromStr>;

// Template arguments need arrays with linkage, not literals; each must spell the same key as its
// row below.
constexpr wchar_t kStartOnVarIds[] = L"StartOnVarIds";
constexpr wchar_t kOnVarIds[] = L"OnVarIds";
constexpr wchar_t kOffVarIds[] = L"OffVarIds";

// Only an array replaces the set; a missing key, or one of another type,
// keeps what the record holds. An element that is not a text throws.
template <std::optional<M::TextSet> M::*Member, const wchar_t* Key>
bool ReadVariableSet(const JSON::Value& value, M& machine)
{
    // Filled apart from the record, so an element that throws leaves this member as it was. An
    // array holding "a", "b", "a" ends up as the two texts "a" and "b".
    M::TextSet set;
    if (ReadTextSet(value, Key, set))
        machine.*Member = std::move(set);
    return true;
}
} // namespace

const RecordFields& AutomationStateMachine::Fields()
{
    using F = FieldsOf<AutomationStateMachine>;
    // The custom rows pass no writer: the sets need special care in reading only.
    static constexpr FieldDesc kFields[] = {
        F::Field<&M::id>(L"Id"),
        F::Field<&M::enabled>(L"Enabled"),
        F::Field<&M::userName>(L"UserName"),
        F::OptEnumOr<&M::type, AutomatonTypeTexts>(L"Type", OrvanelCommon::AutomatonType::Full),
        F::Field<&M::startActionsEnabled>(L"StartActionsEnabled"),
        F::Field<&M::comment>(L"Comment"),
        F::Field<&M::startConditionOn>(L"StartConditionOn"),
        F::Custom<&M::startOnVarIds, &ReadVariableSet<&M::startOnVarIds, kStartOnVarIds>, nullptr>(L"StartOnVarIds"),
        F::Field<&M::conditionOn>(L"ConditionOn"),
        F::Custom<&M::onVarIds, &ReadVariableSet<&M::onVarIds, kOnVarIds>, nullptr>(L"OnVarIds"),
        F::Field<&M::conditionOff>(L"ConditionOff"),
        F::Custom<&M::offVarIds, &ReadVariableSet<&M::offVarIds, kOffVarIds>, nullptr>(L"OffVarIds"),
        F::Field<&M::eventsOnId>(L"EventsOnId"),
        F::Field<&M::eventsOffId>(L"EventsOffId"),
        F::Field<&M::actionsOnId>(L"ActionsOnId"),
        F::Field<&M::actionsOffId>(L"ActionsOffId"),
        F::Field<&M::errorStr>(L"ErrorStr"),
        F::Field<&M::validationErrorStr>(L"ValidationErrorStr"),
        F::Field<&M::triggerCounter>(L"TriggerCounter"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject, /*readNeedsObject=*/true);
    return kRecord;
}

bool AutomationStateMachine::FromJson(const JSON::Value& value)
{
    (void)ReadRecord(*this, value);
    return true;
}

void AutomationStateMachine::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool AutomationStateMachine::operator==(const AutomationStateMachine& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
