#pragma once
// The used-in-automation marks of member devices around a change that takes
// connection members away (a deleted connection, a member that leaves one):
// the marked entries are taken before, and afterwards the devices work their
// marks out again and the rows whose mark went are told.

#include <set>
#include <vector>

namespace OrvAdmin::Ui
{
class AbonentEntry;
class DevAboSlotTreeModel;
class DeviceEntry;
class SlotEntry;
class SlotIoNodeEntry;

namespace detail
{
// The entries of member devices that carry the used-in-automation mark
// before members go.
struct AutomationMarks
{
    std::vector<DeviceEntry*> devices;
    std::vector<AbonentEntry*> abonents;
    std::vector<SlotEntry*> slots;
    std::vector<SlotIoNodeEntry*> nodes;
};

AutomationMarks TakeAutomationMarks(const std::set<DeviceEntry*>& devices);

// The members that went took their automation names with them: the marked
// devices work their marks out again, and the rows of every marked entry
// whose mark went are told.
void RefreshUsedInAutomation(const AutomationMarks& marks, DevAboSlotTreeModel& tree);
} // namespace detail
} // namespace OrvAdmin::Ui
