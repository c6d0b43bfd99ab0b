#include "entryobjects/SlotObject.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/SlotEntry.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomAbonentObjects.h"
#include "entryobjects/SlotInConnectionObject.h"
#include "entryobjects/SlotObjects.h"
#include "intercom/RtpStreamWire.h"
#include "intercom/SlotAssignment.h"
#include "objects/IUiDataEditor.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_client/IRestClient.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace OrvAdmin::Ui
{
SlotObject::SlotObject(IUiDataEditor& editor, SlotEntry& entry)
    : m_editor(&editor), m_entry(&entry), m_slotType(entry.slotType)
{
}

SlotEntry* SlotObject::Slot() const { return valid() ? m_entry : nullptr; }

EntryBase* SlotObject::getEntryPtr() const { return Slot(); }

QString SlotObject::getId() const
{
    const SlotEntry* slot = Slot();
    return slot != nullptr ? slot->GetId() : QString();
}

bool SlotObject::isServiceConnection() const
{
    const SlotEntry* slot = Slot();
    return slot != nullptr && slot->IsServiceConnection();
}

quint64 SlotObject::parentDeviceEntryPtr() const
{
    const SlotEntry* slot = Slot();
    return slot != nullptr ? static_cast<quint64>(EntryAddress(slot->abonent->device)) : 0;
}

quint64 SlotObject::parentAbonentEntryPtr() const
{
    const SlotEntry* slot = Slot();
    return slot != nullptr ? static_cast<quint64>(EntryAddress(slot->abonent)) : 0;
}

QString SlotObject::deviceId() const
{
    const SlotEntry* slot = Slot();
    return slot != nullptr ? slot->abonent->device->data.deviceId : QString();
}

bool SlotObject::occupied() const
{
    const SlotEntry* slot = Slot();
    return slot == nullptr || slot->HasAnyConnections();
}

QString SlotObject::abonentId() const
{
    const SlotEntry* slot = Slot();
    return slot != nullptr ? slot->abonent->data.abonentId : QString();
}

OrvanelCommon::Ui::DeviceType SlotObject::deviceType() const
{
    const SlotEntry* slot = Slot();
    return slot != nullptr ? slot->abonent->device->data.deviceType : OrvanelCommon::Ui::DeviceType::None;
}

bool SlotObject::isVx612Like() const
{
    const SlotEntry* slot = Slot();
    return slot != nullptr && slot->abonent->device->isVx612Like;
}

bool SlotObject::canSetPageNames() const
{
    const SlotEntry* slot = Slot();
    if (slot == nullptr)
        return false;
    const auto wireType = OrvanelCommon::Ui::DeviceTypeTable().Find(slot->abonent->device->data.deviceType);
    return OrvanelCommon::CanSetPageNames(static_cast<std::int32_t>(wireType));
}

bool SlotObject::collapsed() const
{
    const SlotEntry* slot = Slot();
    return slot != nullptr && slot->collapsed;
}

void SlotObject::setCollapsed(bool collapsed)
{
    SlotEntry* slot = Slot();
    if (slot == nullptr || slot->collapsed == collapsed)
        return;
    m_editor->SetSlotCollapsed(*slot, collapsed);
    // The editor may have refused, or the slot may be gone by now.
    if (Slot() != nullptr && slot->collapsed == collapsed)
        Q_EMIT collapsedChanged();
}

QString SlotObject::getTitle() const
{
    const SlotEntry* slot = Slot();
    if (slot == nullptr)
        return {};
    return slot->selectorLayout ? slot->selectorLayout->GetTitle() : slot->prefix;
}

int SlotObject::removeSlotAssignment()
{
    const SlotEntry* slot = Slot();
    const IcomAbonentEntry* member = slot != nullptr ? slot->GetIcomAbonentEntry() : nullptr;
    if (member == nullptr)
        return -1;
    auto connections = std::make_shared<std::vector<RestApi::OrvIntercomConnection>>();
    RestApi::OrvIntercomConnection::AbonentInfo* own = member->FillRestConnection(connections->emplace_back(), false);
    if (own == nullptr)
        return -1;
    // A member without slot numbers goes back to a permanent free slot.
    own->slot = OrvanelCommon::SlotAssignment::FromFreeSlotType(OrvanelCommon::FreeChannelSlotType::Permanent);
    return m_editor->GetRestClient().ChangeOrvIntercomConnections(std::move(connections));
}

IcomAbonentObject* SlotObject::getSelfIcomAbonentObject()
{
    const SlotEntry* slot = Slot();
    IcomAbonentEntry* member = slot != nullptr ? slot->GetIcomAbonentEntry() : nullptr;
    return member != nullptr ? GetIcomAbonentObject(*m_editor, *member) : nullptr;
}

IcomAbonentObject* SlotObject::getPartnerIcomAbonentObject()
{
    const SlotEntry* slot = Slot();
    IcomAbonentEntry* partner = slot != nullptr ? slot->GetPartnerIcomAbonentEntry() : nullptr;
    return partner != nullptr ? GetIcomAbonentObject(*m_editor, *partner) : nullptr;
}

SlotInConnectionObject* SlotObject::getSomePartnerSlotInConnectionObject()
{
    const SlotEntry* slot = Slot();
    SlotInConnectionEntry* place = slot != nullptr ? slot->GetSomePartnerSlotInConnection() : nullptr;
    return place != nullptr ? GetSlotInConnectionObject(*m_editor, *place) : nullptr;
}

SlotInConnectionObject* SlotObject::checkGetSlotInConnectionObject()
{
    const SlotEntry* slot = Slot();
    SlotInConnectionEntry* place = slot != nullptr ? slot->GetSingleSlotInConnection() : nullptr;
    return place != nullptr ? GetSlotInConnectionObject(*m_editor, *place) : nullptr;
}

int SlotObject::getSlotsCount() const
{
    const SlotEntry* slot = Slot();
    const IcomAbonentEntry* member = slot != nullptr ? slot->GetIcomAbonentEntry() : nullptr;
    return member != nullptr ? static_cast<int>(member->data.slotNumbers.size()) : 0;
}

AbonentObject* SlotObject::getAbonentObject()
{
    const SlotEntry* slot = Slot();
    return slot != nullptr ? GetAbonentObject(*m_editor, *slot->abonent) : nullptr;
}

QList<AbonentObject*> SlotObject::getAbonentObjects()
{
    QList<AbonentObject*> objects;
    if (AbonentObject* abonent = getAbonentObject())
        objects.push_back(abonent);
    return objects;
}

QString SlotObject::getChannelPageName() const
{
    const SlotEntry* slot = Slot();
    return slot != nullptr && m_slotType == SlotType::Channel ? slot->groupDescription : QString();
}

int SlotObject::getChannelPageIdx() const
{
    const SlotEntry* slot = Slot();
    if (slot == nullptr || m_slotType != SlotType::Channel)
        return 0;
    // A device without paged screens has all its channels on one page.
    const std::uint64_t perPage = slot->abonent->slotsPerPage;
    return perPage != 0 ? static_cast<int>(slot->number / perPage) : 0;
}

bool SlotObject::isSelectorLayout() const
{
    const SlotEntry* slot = Slot();
    return slot != nullptr && slot->abonent->device->isVx616S;
}

bool SlotObject::isSelectorLayoutAssigned() const
{
    const SlotEntry* slot = Slot();
    return slot != nullptr && slot->selectorLayout != nullptr;
}
} // namespace OrvAdmin::Ui

// The meta-object needs the classes the invokables return complete.
#include "moc_SlotObject.cpp"
