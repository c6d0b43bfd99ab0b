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
#include <set>
#include <string>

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
    // The variable ids its three conditions read ("StartOnVarIds",
    // "OnVarIds", "OffVarIds"); with the event and action lists of `data`
    // the seven lists its references come from.
    std::set<std::wstring> startOnVarIds;
    std::set<std::wstring> onVarIds;
    std::set<std::wstring> offVarIds;
    // Abonent id to the automation id of the connection in which the machine
    // watches or sets that abonent's state; the automation model marks those
    // members.
    std::map<QString, QString> referencedIds;

    // Works `referencedIds` out again from the seven lists as they are now:
    // start, on and off variables, on and off events, on and off actions, a
    // later pair of an abonent replacing an earlier one.
    void UpdateReferences();

    // Derived values (EntryDerived.cpp).
    // Enabled, and neither the server nor its validation reports an error.
    bool IsRunningWithoutErrors() const;
    // Whether the machine is active (enabled) as a bool, or as the text
    // "Active"/"Inactive".
    QVariant GetActiveValue(bool asText) const;
};
} // namespace OrvAdmin::Ui
