#pragma once
// The QML face of one input/output node of a slot in the intercom tree:
// navigation from the node to its member, its slot and its places in
// connections, read from the node entry on each call.

#include "objects/OrvBaseObject.h"

#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class IcomAbonentObject;
class IUiDataEditor;
class SlotInConnectionObject;
class SlotIoNodeEntry;
class SlotObject;

class SlotIoNodeObject : public OrvAdmin::Ui::OrvBaseObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    // `entry` outlives the object or, when it dies first, turns it not
    // valid before it goes; `editor` outlives both.
    SlotIoNodeObject(IUiDataEditor& editor, SlotIoNodeEntry& entry);

    EntryBase* getEntryPtr() const override;
    QString getId() const override;
    EntryType getType() const override { return EntryType::SlotIoNode; }

    // Each gives the empty text or null while not valid or when the node
    // has no such link.
    Q_INVOKABLE QString getTitle() const override;
    Q_INVOKABLE OrvAdmin::Ui::IcomAbonentObject* getSelfIcomAbonentObject();
    Q_INVOKABLE OrvAdmin::Ui::SlotObject* getParentSlotObject();
    // The node's place in a connection when it has exactly one.
    Q_INVOKABLE OrvAdmin::Ui::SlotInConnectionObject* checkGetSlotInConnectionObject();
    Q_INVOKABLE OrvAdmin::Ui::SlotInConnectionObject* getSomePartnerSlotInConnectionObject();

private:
    // The entry while the object is valid; null afterwards.
    SlotIoNodeEntry* Node() const;

    IUiDataEditor* m_editor;
    SlotIoNodeEntry* m_entry;
};
} // namespace OrvAdmin::Ui
