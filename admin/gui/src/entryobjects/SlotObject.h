#pragma once
// The QML face of one channel or free slot of an abonent in the intercom
// tree. It keeps no edit buffer: every value is read from the slot entry
// (and the abonent and device above it) on each read, and the related
// objects (the slot's member, its partner, its places in connections, its
// abonent) are the entries' own objects, made on first request. Two
// actions: releasing the slot from its connection, and collapsing the slot
// in the tree.

#include "objects/OrvBaseObject.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

namespace OrvAdmin::Ui
{
class AbonentObject;
class IcomAbonentObject;
class IUiDataEditor;
class SlotEntry;
class SlotInConnectionObject;

class SlotObject : public OrvAdmin::Ui::OrvBaseObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    // Constant for the object's life; defaults once the slot is gone.
    Q_PROPERTY(bool isServiceConnection READ isServiceConnection CONSTANT)
    Q_PROPERTY(quint64 parentDeviceEntryPtr READ parentDeviceEntryPtr CONSTANT)
    Q_PROPERTY(quint64 parentAbonentEntryPtr READ parentAbonentEntryPtr CONSTANT)
    Q_PROPERTY(QString deviceId READ deviceId CONSTANT)
    Q_PROPERTY(QString title READ getTitle CONSTANT)
    Q_PROPERTY(OrvAdmin::Ui::SlotType slotType READ slotType CONSTANT)
    Q_PROPERTY(bool occupied READ occupied NOTIFY occupiedChanged)
    Q_PROPERTY(QString abonentId READ abonentId CONSTANT)
    Q_PROPERTY(OrvanelCommon::Ui::DeviceType deviceType READ deviceType CONSTANT)
    Q_PROPERTY(bool isVx612Like READ isVx612Like CONSTANT)
    Q_PROPERTY(bool canSetPageNames READ canSetPageNames CONSTANT)
    Q_PROPERTY(bool collapsed READ collapsed WRITE setCollapsed NOTIFY collapsedChanged)

public:
    // `entry` outlives the object or, when it dies first, turns it not
    // valid before it goes; `editor` outlives both.
    SlotObject(IUiDataEditor& editor, SlotEntry& entry);

    EntryBase* getEntryPtr() const override;
    QString getId() const override;
    EntryType getType() const override { return EntryType::Slot; }

    bool isServiceConnection() const;
    quint64 parentDeviceEntryPtr() const;
    quint64 parentAbonentEntryPtr() const;
    QString deviceId() const;
    SlotType slotType() const { return m_slotType; }
    // A slot that is gone counts as taken: nothing may be placed on it.
    bool occupied() const;
    QString abonentId() const;
    OrvanelCommon::Ui::DeviceType deviceType() const;
    bool isVx612Like() const;
    bool canSetPageNames() const;
    bool collapsed() const;

    // The selector layout's title when the slot has one, else the slot's
    // key position.
    Q_INVOKABLE QString getTitle() const override;
    // Sends the slot's member back to a permanent free slot: one connections
    // change holding the member's connection with every member's id and
    // type. -1 when not valid or the slot has no single member.
    Q_INVOKABLE int removeSlotAssignment();
    Q_INVOKABLE OrvAdmin::Ui::IcomAbonentObject* getSelfIcomAbonentObject();
    Q_INVOKABLE OrvAdmin::Ui::IcomAbonentObject* getPartnerIcomAbonentObject();
    Q_INVOKABLE OrvAdmin::Ui::SlotInConnectionObject* getSomePartnerSlotInConnectionObject();
    Q_INVOKABLE OrvAdmin::Ui::SlotInConnectionObject* checkGetSlotInConnectionObject();
    // The slot numbers the member holds (1 for a slot without copies); 0
    // without member.
    Q_INVOKABLE int getSlotsCount() const;
    Q_INVOKABLE OrvAdmin::Ui::AbonentObject* getAbonentObject();
    Q_INVOKABLE QList<OrvAdmin::Ui::AbonentObject*> getAbonentObjects();
    // The page of a channel slot; empty or 0 for a free slot.
    Q_INVOKABLE QString getChannelPageName() const;
    Q_INVOKABLE int getChannelPageIdx() const;
    Q_INVOKABLE bool isSelectorLayout() const;
    Q_INVOKABLE bool isSelectorLayoutAssigned() const;

    // The property's write, which QML reaches only as such: through the
    // editor, which changes the entry and the tree; the signal follows only
    // when the entry took the value.
    void setCollapsed(bool collapsed);

Q_SIGNALS:
    // From the data manager: a member joined a connection on the slot.
    void occupiedChanged();
    // From the slot entry: its connection links changed.
    void connectionsChanged();
    void collapsedChanged();

private:
    // The entry while the object is valid; null afterwards.
    SlotEntry* Slot() const;

    IUiDataEditor* m_editor;
    SlotEntry* m_entry;
    const SlotType m_slotType;
};
} // namespace OrvAdmin::Ui
