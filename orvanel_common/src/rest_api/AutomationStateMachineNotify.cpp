/*
 * Reads and writes the notifications about automation state machines. Creation and change share
 * one base and differ in the type name they pass to it, while deletion derives from Notify
 * directly, since it carries an id instead of a whole machine. Each field table starts with the
 * rows of Notify, so the common part is handled along with the notification's own member.
 */
#include "rest_api/AutomationStateMachineNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
// The name goes straight to Notify; the derived constructors pass literals, which last for the
// whole program.
AutomationStateMachineNotify::AutomationStateMachineNotify(const wchar_t* typeName) : Notify(typeName) {}

const RecordFields& AutomationStateMachineNotify::Fields()
{
    using F = FieldsOf<AutomationStateMachineNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&AutomationStateMachineNotify::stateMachine>(L"StateMachine"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void AutomationStateMachineNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool AutomationStateMachineNotify::FromJson(const JSON::Value& value)
{
    // The helper's result is ignored, so true does not prove that a machine was present.
    ReadRecord(*this, value);
    return true;
}

AutomationStateMachineCreateNotify::AutomationStateMachineCreateNotify()
    : AutomationStateMachineNotify(L"AutomationStateMachineCreateNotify")
{
}

AutomationStateMachineChangeNotify::AutomationStateMachineChangeNotify()
    : AutomationStateMachineNotify(L"AutomationStateMachineChangeNotify")
{
}

AutomationStateMachineDeleteNotify::AutomationStateMachineDeleteNotify() : Notify(L"AutomationStateMachineDeleteNotify")
{
}

const RecordFields& AutomationStateMachineDeleteNotify::Fields()
{
    using F = FieldsOf<AutomationStateMachineDeleteNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&AutomationStateMachineDeleteNotify::stateMachineId>(L"StateMachineId"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void AutomationStateMachineDeleteNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool AutomationStateMachineDeleteNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
