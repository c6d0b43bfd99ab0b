#include "entryobjects/SlotInConnectionObject.h"

#include "entries/SlotEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomAbonentObjects.h"
#include "entryobjects/SlotObject.h"
#include "entryobjects/SlotObjects.h"

namespace OrvAdmin::Ui
{
SlotInConnectionObject::SlotInConnectionObject(IUiDataEditor& editor, SlotInConnectionEntry& entry)
    : m_editor(&editor), m_entry(&entry)
{
}

SlotInConnectionEntry* SlotInConnectionObject::Place() const { return valid() ? m_entry : nullptr; }

EntryBase* SlotInConnectionObject::getEntryPtr() const { return Place(); }

QString SlotInConnectionObject::getId() const
{
    const SlotInConnectionEntry* place = Place();
    return place != nullptr ? place->id : QString();
}

QString SlotInConnectionObject::getTitle() const
{
    const SlotInConnectionEntry* place = Place();
    return place != nullptr ? place->GetTitle() : QString();
}

IcomAbonentObject* SlotInConnectionObject::getSelfIcomAbonentObject()
{
    const SlotInConnectionEntry* place = Place();
    IcomAbonentEntry* member = place != nullptr ? place->GetIcomAbonentEntry() : nullptr;
    return member != nullptr ? GetIcomAbonentObject(*m_editor, *member) : nullptr;
}

SlotObject* SlotInConnectionObject::getParentSlotObject()
{
    const SlotInConnectionEntry* place = Place();
    return place != nullptr ? GetSlotObject(*m_editor, *place->ioNode->GetSlot()) : nullptr;
}

SlotInConnectionObject* SlotInConnectionObject::getSomePartnerSlotInConnectionObject()
{
    const SlotInConnectionEntry* place = Place();
    SlotInConnectionEntry* partner = place != nullptr ? place->GetSomePartnerSlotInConnection() : nullptr;
    return partner != nullptr ? GetSlotInConnectionObject(*m_editor, *partner) : nullptr;
}
} // namespace OrvAdmin::Ui

// The meta-object needs the classes the invokables return complete.
#include "moc_SlotInConnectionObject.cpp"
