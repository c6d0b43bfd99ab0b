#pragma once
// What the editor asks of an automation state machine object when it builds
// a state machine change request.

namespace RestApi
{
struct AutomationStateMachine;
}

namespace OrvAdmin::Ui
{
class IAutomationStateMachineEdits
{
public:
    virtual ~IAutomationStateMachineEdits() = default;

    // Writes every buffered value that differs from the entry (every value
    // for a new state machine); true when it wrote anything.
    virtual bool fillChangeRequest(RestApi::AutomationStateMachine& request) = 0;
};
} // namespace OrvAdmin::Ui
