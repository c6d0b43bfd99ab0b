#pragma once
// An automation state machine and the connection members it names. Its QML
// object turns not valid when the entry dies (the automation list drops its
// entries at every reload and logout).

#include "entries/EntryBase.h"
#include "entries/ObjectEntry.h"
#include "uirecords/AutomationData.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <map>

namespace RestApi
{
struct AutomationStateMachine;
}

namespace OrvAdmin::Ui
{
class AutomationStateMachineEntry : public EntryBase, public ObjectEntry
{
public:
    AutomationStateMachineEntry(const RestApi::AutomationStateMachine& record, std::uint64_t index);

    AutomationStateMachineData data;
    // The position in its owner's list, which is its row in the models;
    // the owner renumbers the ones behind an erased element.
    std::uint64_t index;
    // Abonent id to the id of the connection in which the machine watches or
    // sets that abonent's state; the automation model marks those members.
    std::map<QString, QString> referencedIds;

    // Derived values (EntryDerived.cpp).
    // Enabled, and neither the server nor its validation reports an error.
    bool IsRunningWithoutErrors() const;
    // Whether the machine is active (enabled) as a bool, or as the text
    // "Active"/"Inactive".
    QVariant GetActiveValue(bool asText) const;
};
} // namespace OrvAdmin::Ui
