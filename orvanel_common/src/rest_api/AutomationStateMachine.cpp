#include "rest_api/AutomationStateMachine.h"

#include "json/JsonValue.h"
#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
using AutomatonTypeTexts = EnumTexts<&OrvanelCommon::AutomatonTypeToStr, &OrvanelCommon::AutomatonTypeFromStr>;
} // namespace

const RecordFields& AutomationStateMachine::Fields()
{
    using F = FieldsOf<AutomationStateMachine>;
    using M = AutomationStateMachine;
    static constexpr FieldDesc kFields[] = {
        F::Field<&M::id>(L"Id"),
        F::Field<&M::enabled>(L"Enabled"),
        F::Field<&M::userName>(L"UserName"),
        F::OptEnumOr<&M::type, AutomatonTypeTexts>(L"Type", OrvanelCommon::AutomatonType::Full),
        F::Field<&M::startActionsEnabled>(L"StartActionsEnabled"),
        F::Field<&M::comment>(L"Comment"),
        F::Field<&M::startConditionOn>(L"StartConditionOn"),
        F::Field<&M::startOnVarIds>(L"StartOnVarIds"),
        F::Field<&M::conditionOn>(L"ConditionOn"),
        F::Field<&M::onVarIds>(L"OnVarIds"),
        F::Field<&M::conditionOff>(L"ConditionOff"),
        F::Field<&M::offVarIds>(L"OffVarIds"),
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
