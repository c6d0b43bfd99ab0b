#include "entries/AutomationStateMachineEntry.h"

#include "qtsupport/QtText.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/AutomationTexts.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace OrvAdmin::Ui
{
namespace
{
namespace Automation = OrvanelCommon::Automation;
using References = std::map<QString, QString>;
// The abonent and the connection an abonent-state text names.
using Reference = std::optional<std::pair<std::wstring, std::wstring>>;

Reference FromVariable(const Automation::VariableData& variable)
{
    if (const auto* state = std::get_if<Automation::AbonentStateVariable>(&variable))
        return std::make_pair(state->abonentId, state->automationId);
    return std::nullopt;
}

Reference FromAction(const Automation::ActionData& action)
{
    if (const auto* state = std::get_if<Automation::SetAbonentStateAction>(&action))
        return std::make_pair(state->abonentId, state->automationId);
    return std::nullopt;
}

// A later pair for the same abonent replaces the earlier one.
template <class Texts, class Read>
void AddReferences(References& references, const std::optional<Texts>& texts, Read read)
{
    if (!texts)
        return;
    for (const std::wstring& text : *texts)
        if (const Reference reference = read(text))
            references.insert_or_assign(QtCommon::ToQString(reference->first), QtCommon::ToQString(reference->second));
}

Reference ReadVariable(const std::wstring& text)
{
    const Automation::Variable variable = Automation::ParseVariable(text);
    return variable.valid ? FromVariable(variable.data) : std::nullopt;
}

Reference ReadCondition(const std::wstring& text)
{
    const Automation::Condition condition = Automation::ParseCondition(text);
    return condition.valid ? FromVariable(condition.data) : std::nullopt;
}

Reference ReadAction(const std::wstring& text)
{
    const Automation::Action action = Automation::ParseAction(text);
    return action.valid ? FromAction(action.data) : std::nullopt;
}
} // namespace

AutomationStateMachineEntry::AutomationStateMachineEntry(const RestApi::AutomationStateMachine& record,
                                                         std::uint64_t position)
    : EntryBase(EntryType::AutomationStateMachine), data(record), index(position)
{
    AddReferences(referencedIds, record.startOnVarIds, ReadVariable);
    AddReferences(referencedIds, record.onVarIds, ReadVariable);
    AddReferences(referencedIds, record.offVarIds, ReadVariable);
    AddReferences(referencedIds, record.eventsOnId, ReadCondition);
    AddReferences(referencedIds, record.eventsOffId, ReadCondition);
    AddReferences(referencedIds, record.actionsOnId, ReadAction);
    AddReferences(referencedIds, record.actionsOffId, ReadAction);
}
} // namespace OrvAdmin::Ui
