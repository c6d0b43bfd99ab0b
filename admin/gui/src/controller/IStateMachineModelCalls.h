#pragma once
// What the GUI controller asks of the automation state machines model. GUI thread only.

#include <string>

#include "controller/IDataManagerCalls.h"

namespace RestApi
{
struct AutomationStateMachine;
}

namespace OrvAdmin::Ui
{
class IStateMachineModelCalls
{
public:
    virtual ~IStateMachineModelCalls() = default;
    // Replaces the rows; an empty list clears. Never null.
    virtual void LoadStateMachines(SharedRecords<RestApi::AutomationStateMachine> machines) = 0;
    virtual void OnStateMachineCreated(const RestApi::AutomationStateMachine& machine, bool flag) = 0;
    virtual void OnStateMachineChanged(const RestApi::AutomationStateMachine& machine) = 0;
    virtual void OnStateMachineDeleted(const std::wstring& machineId) = 0;
};
} // namespace OrvAdmin::Ui
