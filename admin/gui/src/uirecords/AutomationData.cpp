/*
 * Turns the server's automation records into values the editor can hold without optionals: absent
 * texts become empty, absent flags false, and enumerations pass through the shared tables. The
 * state machine keeps configuration and run reports side by side, but its comparison looks at
 * configuration alone. A capability's parameters are converted in order, with an interface-only
 * one put in front where the choice of an abonent needs a device first.
 */
#include "uirecords/AutomationData.h"

#include "qtsupport/QtText.h"
#include "uirecords/ConversionHelpers.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/AutomationCapabilities.h"
#include "rest_api/AutomationStateMachine.h"

#include <algorithm>
#include <utility>

namespace OrvAdmin::Ui
{
// A type the record lacks becomes ConditionOperated, while a type the table lacks takes the
// table's own default, so the two cases can end differently.
AutomationStateMachineData::AutomationStateMachineData(const RestApi::AutomationStateMachine& record)
    : id(TextOr(record.id)),
      enabled(record.enabled.value_or(false)),
      userName(TextOr(record.userName)),
      automatonType(ToUi(OrvanelCommon::Ui::AutomatonTypeTable(), record.type,
                         OrvanelCommon::Ui::AutomatonType::ConditionOperated)),
      startActionsEnabled(record.startActionsEnabled.value_or(false)),
      comment(TextOr(record.comment)),
      startConditionOn(TextOr(record.startConditionOn)),
      conditionOn(TextOr(record.conditionOn)),
      conditionOff(TextOr(record.conditionOff)),
      eventsOnId(ListOr(record.eventsOnId)),
      eventsOffId(ListOr(record.eventsOffId)),
      actionsOn(ListOr(record.actionsOnId)),
      actionsOff(ListOr(record.actionsOffId)),
      errorStr(TextOr(record.errorStr)),
      validationErrorStr(TextOr(record.validationErrorStr)),
      triggerCounter(record.triggerCounter.value_or(0))
{
}

bool AutomationStateMachineData::operator==(const AutomationStateMachineData& other) const
{
    // A configuration member added to the record must be added here too, or an edit of it compares
    // equal. Two records that differ only in triggerCounter, 4 against 5, are equal.
    return id == other.id && enabled == other.enabled && userName == other.userName &&
           automatonType == other.automatonType && startActionsEnabled == other.startActionsEnabled &&
           comment == other.comment && startConditionOn == other.startConditionOn &&
           conditionOn == other.conditionOn && conditionOff == other.conditionOff &&
           eventsOnId == other.eventsOnId && eventsOffId == other.eventsOffId && actionsOn == other.actionsOn &&
           actionsOff == other.actionsOff;
}

AutomationCapabilityItem::AutomationCapabilityItem(const OrvanelCommon::Automation::CapabilityDescriptor& record)
    : name(QtCommon::ToQString(record.id)),
      title(QtCommon::ToQString(record.userName)),
      description(QtCommon::ToQString(record.description))
{
    using Rest = OrvanelCommon::AutomationParamType;
    const auto& params = record.parameters;
    const auto holds = [&params](Rest type) { return std::find(params.begin(), params.end(), type) != params.end(); };
    parameterTypes.reserve(params.size() + 1);
    // Has to run before the loop so that the device comes first. {AbonentId} gives UiDeviceId and
    // then the converted AbonentId; {DeviceId, AbonentId} gives just its two converted entries.
    if (holds(Rest::AbonentId) && !holds(Rest::AutomationId) && !holds(Rest::DeviceId))
        parameterTypes.push_back(OrvanelCommon::Ui::AutomationParameterType::UiDeviceId);
    for (const Rest type : params)
        parameterTypes.push_back(OrvanelCommon::Ui::AutomationParameterTypeTable().Convert(type));
}

AutomationCapabilityItem::AutomationCapabilityItem(QString name_, QString title_, QString description_,
                                                   std::vector<OrvanelCommon::Ui::AutomationParameterType> types)
    : name(std::move(name_)),
      title(std::move(title_)),
      description(std::move(description_)),
      parameterTypes(std::move(types))
{
}
} // namespace OrvAdmin::Ui
