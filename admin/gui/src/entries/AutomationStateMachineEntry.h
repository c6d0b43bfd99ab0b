#pragma once
// An automation state machine and the connection members it names. Its QML
// object turns not valid when the entry dies (the automation list drops its
// entries at every reload and logout).

#include "entries/EntryBase.h"
#include "entries/ObjectEntry.h"
#include "uirecords/AutomationData.h"

#include <QtCore/QString>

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
    const std::uint64_t index;
    // Abonent id to the id of the connection in which the machine watches or
    // sets that abonent's state; the automation model marks those members.
    std::map<QString, QString> referencedIds;
};
} // namespace OrvAdmin::Ui
