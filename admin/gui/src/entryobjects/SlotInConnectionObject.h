#pragma once
// The QML face of one place of a slot node in a connection: navigation to
// the member it stands for, the slot that holds it and a place of the
// member's partner, read from the entry on each call.

#include "objects/OrvBaseObject.h"

#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class IcomAbonentObject;
class IUiDataEditor;
class SlotInConnectionEntry;
class SlotObject;

class SlotInConnectionObject : public OrvAdmin::Ui::OrvBaseObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    // `entry` outlives the object or, when it dies first, turns it not
    // valid before it goes; `editor` outlives both.
    SlotInConnectionObject(IUiDataEditor& editor, SlotInConnectionEntry& entry);

    EntryBase* getEntryPtr() const override;
    QString getId() const override;
    EntryType getType() const override { return EntryType::SlotInConnection; }

    // Each gives the empty text or null while not valid or when the entry
    // has no such link.
    Q_INVOKABLE QString getTitle() const override;
    Q_INVOKABLE OrvAdmin::Ui::IcomAbonentObject* getSelfIcomAbonentObject();
    Q_INVOKABLE OrvAdmin::Ui::SlotObject* getParentSlotObject();
    Q_INVOKABLE OrvAdmin::Ui::SlotInConnectionObject* getSomePartnerSlotInConnectionObject();

private:
    // The entry while the object is valid; null afterwards.
    SlotInConnectionEntry* Place() const;

    IUiDataEditor* m_editor;
    SlotInConnectionEntry* m_entry;
};
} // namespace OrvAdmin::Ui
