#include "entries/EntryCasts.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/MatrixButtonEntry.h"

namespace OrvAdmin::Ui
{
namespace
{
// Entries are held by the data manager, which changes them: a cast hands
// back the entry as the caller may use it.
template <class T> T* As(const EntryBase* entry)
{
    return const_cast<T*>(static_cast<const T*>(entry));
}
} // namespace

AbonentEntry* ToAbonentEntry(const EntryBase* entry, bool follow)
{
    if (entry == nullptr)
        return nullptr;
    if (entry->type == EntryType::Abonent)
        return As<AbonentEntry>(entry);
    if (!follow)
        return nullptr;
    switch (entry->type)
    {
    case EntryType::Device:
    {
        auto* device = As<DeviceEntry>(entry);
        return device->abonents.size() == 1 ? &device->abonents.front() : nullptr;
    }
    case EntryType::Slot:
        return As<SlotEntry>(entry)->abonent;
    case EntryType::SlotIoNode:
        return As<SlotIoNodeEntry>(entry)->GetSlot()->abonent;
    case EntryType::SlotInConnection:
        return As<SlotInConnectionEntry>(entry)->ioNode->GetSlot()->abonent;
    default:
        return nullptr;
    }
}

DeviceEntry* ToDeviceEntry(const EntryBase* entry, bool follow)
{
    if (entry == nullptr)
        return nullptr;
    if (entry->type == EntryType::Device)
        return As<DeviceEntry>(entry);
    if (!follow)
        return nullptr;
    switch (entry->type)
    {
    case EntryType::Abonent:
    case EntryType::Slot:
    case EntryType::SlotIoNode:
    case EntryType::SlotInConnection:
        return ToAbonentEntry(entry, true)->device;
    default:
        return nullptr;
    }
}

SlotEntry* ToSlotEntry(const EntryBase* entry, bool follow)
{
    if (entry == nullptr)
        return nullptr;
    if (entry->type == EntryType::Slot)
        return As<SlotEntry>(entry);
    if (!follow)
        return nullptr;
    if (entry->type == EntryType::SlotIoNode)
        return As<SlotIoNodeEntry>(entry)->GetSlot();
    if (entry->type == EntryType::SlotInConnection)
        return As<SlotInConnectionEntry>(entry)->ioNode->GetSlot();
    return nullptr;
}

SlotIoNodeEntry* ToSlotIoNodeEntry(const EntryBase* entry, bool follow)
{
    if (entry == nullptr)
        return nullptr;
    if (entry->type == EntryType::SlotIoNode)
        return As<SlotIoNodeEntry>(entry);
    if (!follow)
        return nullptr;
    if (entry->type == EntryType::Slot)
        return As<SlotEntry>(entry)->GetMainIoNode();
    if (entry->type == EntryType::SlotInConnection)
        return As<SlotInConnectionEntry>(entry)->ioNode;
    return nullptr;
}

SlotInConnectionEntry* ToSlotInConnectionEntry(const EntryBase* entry, bool follow)
{
    if (entry == nullptr)
        return nullptr;
    if (entry->type == EntryType::SlotInConnection)
        return As<SlotInConnectionEntry>(entry);
    if (!follow)
        return nullptr;
    if (entry->type == EntryType::Slot)
        return As<SlotEntry>(entry)->GetSingleSlotInConnection();
    if (entry->type == EntryType::SlotIoNode)
        return As<SlotIoNodeEntry>(entry)->GetSingleSlotInConnection();
    return nullptr;
}

IcomAbonentEntry* ToIcomAbonentEntry(const EntryBase* entry, bool follow)
{
    if (entry == nullptr)
        return nullptr;
    if (entry->type == EntryType::IcomAbonent)
        return As<IcomAbonentEntry>(entry);
    if (!follow)
        return nullptr;
    if (entry->type == EntryType::Slot)
        return As<SlotEntry>(entry)->GetIcomAbonentEntry();
    if (entry->type == EntryType::SlotIoNode)
        return As<SlotIoNodeEntry>(entry)->GetIcomAbonentEntry();
    if (entry->type == EntryType::SlotInConnection)
        return As<SlotInConnectionEntry>(entry)->GetIcomAbonentEntry();
    return nullptr;
}

MatrixButtonEntry* ToMatrixButtonEntry(const EntryBase* entry)
{
    return entry != nullptr && entry->type == EntryType::MatrixButton ? As<MatrixButtonEntry>(entry) : nullptr;
}

IntercomBaseEntry* ToIntercomBaseEntry(const EntryBase* entry)
{
    return const_cast<IntercomBaseEntry*>(dynamic_cast<const IntercomBaseEntry*>(entry));
}
} // namespace OrvAdmin::Ui
