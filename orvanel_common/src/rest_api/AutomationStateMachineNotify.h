#pragma once
// An automation state machine was created, changed or removed: {"Type": ...,
// "StateMachine": {state machine}} or {"Type": ..., "StateMachineId": id}.

#include <string>

#include "rest_api/AutomationStateMachine.h"
#include "rest_api/Notify.h"

namespace RestApi
{
// The common base of the creation and the change notification; the type
// name tells which of the two it is.
struct AutomationStateMachineNotify : Notify
{
    explicit AutomationStateMachineNotify(const wchar_t* typeName);

    void ToJson(JSON::Value& value) const override;
    // A missing "StateMachine" reads as a state machine with all reading
    // defaults.
    bool FromJson(const JSON::Value& value) override;

    AutomationStateMachine stateMachine;

    static const RecordFields& Fields();
};

struct AutomationStateMachineCreateNotify : AutomationStateMachineNotify
{
    AutomationStateMachineCreateNotify();
};

struct AutomationStateMachineChangeNotify : AutomationStateMachineNotify
{
    AutomationStateMachineChangeNotify();
};

struct AutomationStateMachineDeleteNotify : Notify
{
    AutomationStateMachineDeleteNotify();

    void ToJson(JSON::Value& value) const override;
    // "StateMachineId" (the empty text when missing or not a text).
    bool FromJson(const JSON::Value& value) override;

    std::wstring stateMachineId;

    static const RecordFields& Fields();
};
} // namespace RestApi
