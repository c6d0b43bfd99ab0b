#include "entries/AutomationStateMachineEntry.h"

#include "qtsupport/QtText.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/AutomationTexts.h"

#include <optional>
#include <string>
#include <variant>

namespace OrvAdmin::Ui
{
namespace
{
namespace Automation = OrvanelCommon::Automation;
using References = std::map<QString, QString>;

// A later pair for the same abonent replaces the earlier one.
void Add(References& references, const std::wstring& abonentId, const std::wstring& connectionId)
{
    references.insert_or_assign(QtCommon::ToQString(abonentId), QtCommon::ToQString(connectionId));
}

void AddVariable(References& references, const Automation::VariableData& variable)
{
    if (const auto* state = std::get_if<Automation::AbonentStateVariable>(&variable))
        Add(references, state->abonentId, state->automationId);
}

template <class Texts> void AddVariables(References& references, const std::optional<Texts>& texts)
{
    if (!texts)
        return;
    for (const std::wstring& text : *texts)
        if (const Automation::Variable variable = Automation::ParseVariable(text); variable.valid)
            AddVariable(references, variable.data);
}

void AddConditions(References& references, const std::optional<std::vector<std::wstring>>& texts)
{
    if (!texts)
        return;
    for (const std::wstring& text : *texts)
        if (const Automation::Condition condition = Automation::ParseCondition(text); condition.valid)
            AddVariable(references, condition.data);
}

void AddActions(References& references, const std::optional<std::vector<std::wstring>>& texts)
{
    if (!texts)
        return;
    for (const std::wstring& text : *texts)
        if (const Automation::Action action = Automation::ParseAction(text); action.valid)
            if (const auto* state = std::get_if<Automation::SetAbonentStateAction>(&action.data))
                Add(references, state->abonentId, state->automationId);
}
} // namespace

AutomationStateMachineEntry::AutomationStateMachineEntry(const RestApi::AutomationStateMachine& record,
                                                         std::uint64_t position)
    : EntryBase(EntryType::AutomationStateMachine), data(record), index(position)
{
    AddVariables(referencedIds, record.startOnVarIds);
    AddVariables(referencedIds, record.onVarIds);
    AddVariables(referencedIds, record.offVarIds);
    AddConditions(referencedIds, record.eventsOnId);
    AddConditions(referencedIds, record.eventsOffId);
    AddActions(referencedIds, record.actionsOnId);
    AddActions(referencedIds, record.actionsOffId);
}
} // namespace OrvAdmin::Ui
