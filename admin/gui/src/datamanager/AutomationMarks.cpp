/*
 * Finds which rows lose their used-in-automation mark when connection members go away.
 * TakeAutomationMarks runs before the change and records the marked entries;
 * RefreshUsedInAutomation runs after it, has the devices recompute, and tells the tree of the
 * recorded entries that are no longer marked. The record holds plain pointers, so the entries in
 * it must still exist at the second call.
 */
#include "datamanager/AutomationMarks.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/SlotEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "models/DevAboSlotTreeModel.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QList>

namespace OrvAdmin::Ui::detail
{
AutomationMarks TakeAutomationMarks(const std::set<DeviceEntry*>& devices)
{
    AutomationMarks marks;
    for (DeviceEntry* device : devices)
    {
        // Relies on a device being marked whenever something below it is; entries under an
        // unmarked device are not looked at.
        if (!device->usedInAutomation)
            continue; // nothing of it is marked
        marks.devices.push_back(device);
        for (AbonentEntry& abonent : device->abonents)
        {
            if (abonent.usedInAutomation)
                marks.abonents.push_back(&abonent);
            for (auto* list : {&abonent.channelSlots, &abonent.freeSlots})
                for (SlotEntry& slot : *list)
                {
                    if (slot.usedInAutomation)
                        marks.slots.push_back(&slot);
                    // A slot's three nodes carry marks of their own, so they are checked even when
                    // the slot itself is unmarked.
                    for (SlotIoNodeEntry* node : {&slot.inNode, &slot.outNode, &slot.ioNode})
                        if (node->usedInAutomation)
                            marks.nodes.push_back(node);
                }
        }
    }
    return marks;
}

void RefreshUsedInAutomation(const AutomationMarks& marks, DevAboSlotTreeModel& tree)
{
    // Limits each row update to the one role that can have changed here.
    static const QList<int> kRoles{static_cast<int>(Role::IcomSelfUsedInAutomation)};
    // All devices recompute before any row is compared, because the tests below read the new marks
    // against the recorded old ones. An entry that gains a mark is not in the record and is not
    // told here.
    for (DeviceEntry* device : marks.devices)
        device->UpdateUsedInAutomation();
    for (SlotIoNodeEntry* node : marks.nodes)
        if (!node->usedInAutomation)
            tree.OnSlotIoNodeEntryChanged(*node, kRoles);
    for (SlotEntry* slot : marks.slots)
        if (!slot->usedInAutomation)
            tree.OnSlotEntryChanged(*slot, kRoles);
    for (AbonentEntry* abonent : marks.abonents)
        if (!abonent->usedInAutomation)
            tree.OnAbonentEntryChanged(*abonent, kRoles);
    for (DeviceEntry* device : marks.devices)
        if (!device->usedInAutomation)
            tree.OnDeviceEntryChanged(*device, kRoles);
}
} // namespace OrvAdmin::Ui::detail
