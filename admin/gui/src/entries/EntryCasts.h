#pragma once
// Casts between the entry kinds. Without follow an entry of the target kind
// gives itself and any other null; with follow the links to the related
// entry are walked (a device to its only abonent, a slot to its main node,
// a place in a connection to its member, ...). A null entry gives null.

namespace OrvAdmin::Ui
{
class AbonentEntry;
class DeviceEntry;
class EntryBase;
class IcomAbonentEntry;
class IntercomBaseEntry;
class MatrixButtonEntry;
class SlotEntry;
class SlotInConnectionEntry;
class SlotIoNodeEntry;

AbonentEntry* ToAbonentEntry(const EntryBase* entry, bool follow);
DeviceEntry* ToDeviceEntry(const EntryBase* entry, bool follow);
SlotEntry* ToSlotEntry(const EntryBase* entry, bool follow);
SlotIoNodeEntry* ToSlotIoNodeEntry(const EntryBase* entry, bool follow);
SlotInConnectionEntry* ToSlotInConnectionEntry(const EntryBase* entry, bool follow);
IcomAbonentEntry* ToIcomAbonentEntry(const EntryBase* entry, bool follow);
MatrixButtonEntry* ToMatrixButtonEntry(const EntryBase* entry);
IntercomBaseEntry* ToIntercomBaseEntry(const EntryBase* entry);
} // namespace OrvAdmin::Ui
