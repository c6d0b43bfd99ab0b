#pragma once
// An automation state machine as its entry and its editor hold it, and one
// condition, action or event kind the server offers to the editor.

#include "qtsupport/UiEnums.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <vector>

namespace RestApi
{
struct AutomationStateMachine;
}
namespace OrvanelCommon::Automation
{
struct CapabilityDescriptor;
}

namespace OrvAdmin::Ui
{
struct AutomationStateMachineData
{
    AutomationStateMachineData() = default;
    // Every member the record lacks takes its fixed value; the variable id
    // sets are not taken.
    explicit AutomationStateMachineData(const RestApi::AutomationStateMachine& record);

    QString id;
    bool enabled = false;
    QString userName;
    OrvanelCommon::Ui::AutomatonType automatonType = OrvanelCommon::Ui::AutomatonType::ConditionOperated;
    bool startActionsEnabled = false;
    QString comment;
    QString startConditionOn;
    QString conditionOn;
    QString conditionOff;
    QStringList eventsOnId;
    QStringList eventsOffId;
    QStringList actionsOn;
    QStringList actionsOff;
    // What the server reports about the machine's run, not configuration:
    // left out of the comparison, so that a report never marks an edit.
    QString errorStr;
    QString validationErrorStr;
    std::uint32_t triggerCounter = 0;

    bool operator==(const AutomationStateMachineData& other) const;
    bool operator!=(const AutomationStateMachineData& other) const { return !(*this == other); }
};

struct AutomationCapabilityItem
{
    AutomationCapabilityItem() = default;
    // A capability whose parameters name an abonent but neither a device nor
    // an automation gets UiDeviceId in front, so that the editor offers the
    // device first and then one of its abonents.
    explicit AutomationCapabilityItem(const OrvanelCommon::Automation::CapabilityDescriptor& record);
    AutomationCapabilityItem(QString name, QString title, QString description,
                             std::vector<OrvanelCommon::Ui::AutomationParameterType> parameterTypes);

    QString name;
    QString title;
    QString description;
    std::vector<OrvanelCommon::Ui::AutomationParameterType> parameterTypes;
};
} // namespace OrvAdmin::Ui
