#pragma once
// The QML object of one trunk of the trunk list: the trunk's editable data
// and its link status. Its `modified` is what the trunk view shows; it
// follows the data object.

#include "objects/IUiDataEditor.h"
#include "objects/OrvEditableObject.h"
#include "entries/ObjectEntry.h"

#include "entryobjects/TrunkDataObject.h"
#include "entryobjects/TrunkStatusObject.h"
#include "entries/TrunkStateEntry.h"
#include "uirecords/TrunkData.h"

#include <array>

namespace OrvAdmin::Ui
{
class TrunkStateObject : public OrvAdmin::Ui::OrvEditableObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(OrvAdmin::Ui::TrunkStatusObject* statusObj READ statusObj CONSTANT)
    Q_PROPERTY(OrvAdmin::Ui::TrunkDataObject* dataObj READ dataObj CONSTANT)

public:
    TrunkStateObject(IUiDataEditor& editor, TrunkStateEntry& entry);
    ~TrunkStateObject() override;

    // Makes the state object of `entry` for the entry's `GetObject`.
    static ObjectEntry::ObjectFactory Factory(IUiDataEditor& editor, TrunkStateEntry& entry);
    // The entry's object, made on first request.
    static TrunkStateObject* ObjectOf(IUiDataEditor& editor, TrunkStateEntry& entry);

    // The entry's stored title and id; empty while not valid.
    Q_INVOKABLE QString getTitle() const override;
    QString getId() const override;
    EntryBase* getEntryPtr() const override;
    EntryType getType() const override { return EntryType::TrunkState; }

    TrunkStatusObject* statusObj() const { return m_status; }
    TrunkDataObject* dataObj() const { return m_data; }

    // Applies the data object; a started request clears `modified`.
    Q_INVOKABLE int applyChanges(bool resetOnFailure) override;
    // After the trunk list stored a server change: the data object takes
    // the entry's values, the link states of both sides are announced again,
    // and `modified` clears.
    Q_INVOKABLE void resetChanges() override;
    void checkModified() override;
    // After the trunk list laid a server change over the entry (`before`
    // and `linksBefore` are what it replaced): only what changed is taken
    // and announced, the link states included; unapplied edits of anything
    // else stay, and `modified` with them.
    void Refresh(const TrunkData& before, const std::array<TrunkLinkStates, 2>& linksBefore);

public Q_SLOTS:
    void setModifiedSlot(bool modified);

private:
    const TrunkStateEntry* Entry() const;

    TrunkStateEntry* m_entry;
    TrunkStatusObject* m_status;
    TrunkDataObject* m_data;
};
} // namespace OrvAdmin::Ui
