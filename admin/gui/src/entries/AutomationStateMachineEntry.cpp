/*
 * Turns the texts stored in an automation state machine into a map from abonent id to automation
 * id. `AddReferences` runs a list through the reader for its kind; the reader parses a text and
 * passes the result to `FromVariable` or `FromAction`, which pick out the abonent-state case.
 * Texts that do not parse or concern something else add nothing. The map does not follow later
 * edits of the lists, so `UpdateReferences` must be called after them.
 */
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

// Serves conditions as well as variables, since a parsed condition carries the same kind of data.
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
template <class Texts, class Read> void AddReferences(References& references, const Texts& texts, Read read)
{
    // Texts naming abonent A with automation 1 and then with 2 leave A mapped to 2.
    for (const auto& text : texts)
        if (const Reference reference = read(text))
            references.insert_or_assign(QtCommon::ToQString(reference->first), QtCommon::ToQString(reference->second));
}

Reference ReadVariable(const std::wstring& text)
{
    // `valid` is checked before the data is used, here and in the two readers below.
    const Automation::Variable variable = Automation::ParseVariable(text);
    return variable.valid ? FromVariable(variable.data) : std::nullopt;
}

Reference ReadCondition(const QString& text)
{
    const Automation::Condition condition = Automation::ParseCondition(QtCommon::ToStdWString(text));
    return condition.valid ? FromVariable(condition.data) : std::nullopt;
}

Reference ReadAction(const QString& text)
{
    const Automation::Action action = Automation::ParseAction(QtCommon::ToStdWString(text));
    return action.valid ? FromAction(action.data) : std::nullopt;
}

// An absent list counts as an empty one.
template <class T> T ValueOr(const std::optional<T>& value)
{
    return value ? *value : T();
}
} // namespace

AutomationStateMachineEntry::AutomationStateMachineEntry(const RestApi::AutomationStateMachine& record,
                                                         std::uint64_t position)
    : EntryBase(EntryType::AutomationStateMachine),
      data(record),
      index(position),
      startOnVarIds(ValueOr(record.startOnVarIds)),
      onVarIds(ValueOr(record.onVarIds)),
      offVarIds(ValueOr(record.offVarIds))
{
    // Runs in the body because it reads `data` and the three sets, which must be filled first.
    UpdateReferences();
}

void AutomationStateMachineEntry::UpdateReferences()
{
    // Without this, abonents no longer named would stay in the map.
    referencedIds.clear();
    // The order of these calls decides conflicts: an abonent named in both an on variable and an
    // off action keeps the action's automation id. Within a variable set, "later" means later in
    // the sorted order of the texts.
    AddReferences(referencedIds, startOnVarIds, ReadVariable);
    AddReferences(referencedIds, onVarIds, ReadVariable);
    AddReferences(referencedIds, offVarIds, ReadVariable);
    AddReferences(referencedIds, data.eventsOnId, ReadCondition);
    AddReferences(referencedIds, data.eventsOffId, ReadCondition);
    AddReferences(referencedIds, data.actionsOn, ReadAction);
    AddReferences(referencedIds, data.actionsOff, ReadAction);
}
} // namespace OrvAdmin::Ui
