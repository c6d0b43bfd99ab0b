// The automation operations of the client: the server's automation
// capabilities and its state machines.

#include "rest_api/AutomationCapabilities.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_client/OperationGuards.h"
#include "rest_client/RequestBodies.h"

namespace RestApi
{
using detail::Missing;

int RestClient::GetAutomationCapabilities()
{
    return detail::StartRecordRead<OrvanelCommon::Automation::AutomationCapabilities>(
        *this, 16, L"/api/automation/capabilities", true, L"Automation capabilities received");
}

int RestClient::GetAutomationStateMachines()
{
    return detail::StartListRead<AutomationStateMachine>(*this, 15, L"/api/automation/state_machines", true,
                                                         L"Automation state machines received");
}

int RestClient::ChangeAutomationStateMachine(SharedRecord<AutomationStateMachine> machine)
{
    if (Missing(machine))
        return -1;
    return detail::SendRecord<AutomationStateMachine>(
        *this, 76, L"PUT", L"/api/automation/state_machine", std::move(machine),
        [](const AutomationStateMachine& m)
        { return L"Automation state machine changed: " + m.id.value_or(std::wstring()); });
}

int RestClient::CreateAutomationStateMachine(SharedRecord<AutomationStateMachine> machine)
{
    if (Missing(machine))
        return -1;
    return detail::SendRecord<AutomationStateMachine>(
        *this, 77, L"POST", L"/api/automation/state_machine", std::move(machine),
        [](const AutomationStateMachine& m)
        { return L"Automation state machine created: " + m.userName.value_or(std::wstring()); });
}

int RestClient::DeleteAutomationStateMachine(const std::wstring& machineId)
{
    // An empty id would address the collection itself.
    if (Missing(machineId))
        return -1;
    return detail::SendToItem(*this, 78, L"DELETE", L"/api/automation/state_machine/", machineId, L"",
                              L"Automation state machine removed: ");
}
} // namespace RestApi
