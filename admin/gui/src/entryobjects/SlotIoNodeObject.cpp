#include "entryobjects/SlotIoNodeObject.h"

#include "entries/SlotEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomAbonentObjects.h"
#include "entryobjects/SlotInConnectionObject.h"
#include "entryobjects/SlotObject.h"
#include "entryobjects/SlotObjects.h"

namespace OrvAdmin::Ui
{
SlotIoNodeObject::SlotIoNodeObject(IUiDataEditor& editor, SlotIoNodeEntry& entry) : m_editor(&editor), m_entry(&entry)
{
}

SlotIoNodeEntry* SlotIoNodeObject::Node() const { return valid() ? m_entry : nullptr; }

EntryBase* SlotIoNodeObject::getEntryPtr() const { return Node(); }

QString SlotIoNodeObject::getId() const
{
    const SlotIoNodeEntry* node = Node();
    return node != nullptr ? node->GetId() : QString();
}

QString SlotIoNodeObject::getTitle() const
{
    const SlotIoNodeEntry* node = Node();
    return node != nullptr ? node->GetTitle() : QString();
}

IcomAbonentObject* SlotIoNodeObject::getSelfIcomAbonentObject()
{
    const SlotIoNodeEntry* node = Node();
    IcomAbonentEntry* member = node != nullptr ? node->GetIcomAbonentEntry() : nullptr;
    return member != nullptr ? GetIcomAbonentObject(*m_editor, *member) : nullptr;
}

SlotObject* SlotIoNodeObject::getParentSlotObject()
{
    const SlotIoNodeEntry* node = Node();
    return node != nullptr ? GetSlotObject(*m_editor, *node->GetSlot()) : nullptr;
}

SlotInConnectionObject* SlotIoNodeObject::checkGetSlotInConnectionObject()
{
    const SlotIoNodeEntry* node = Node();
    SlotInConnectionEntry* place = node != nullptr ? node->GetSingleSlotInConnection() : nullptr;
    return place != nullptr ? GetSlotInConnectionObject(*m_editor, *place) : nullptr;
}

SlotInConnectionObject* SlotIoNodeObject::getSomePartnerSlotInConnectionObject()
{
    const SlotIoNodeEntry* node = Node();
    SlotInConnectionEntry* place = node != nullptr ? node->GetSomePartnerSlotInConnection() : nullptr;
    return place != nullptr ? GetSlotInConnectionObject(*m_editor, *place) : nullptr;
}
} // namespace OrvAdmin::Ui

// The meta-object needs the classes the invokables return complete.
#include "moc_SlotIoNodeObject.cpp"
