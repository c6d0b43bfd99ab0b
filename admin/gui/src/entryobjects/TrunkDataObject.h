#pragma once
// A trunk's record as the trunk view edits it: the common values in a copy
// of the stored record, the two ends in their side objects. Apply sends the
// whole trunk, the side edits included.

#include "objects/OrvEditableObject.h"
#include "uirecords/TrunkData.h"

#include "entryobjects/TrunkDataSideXObject.h"
#include "entryobjects/TrunkDataSideYObject.h"

#include <QtCore/QString>

namespace OrvAdmin::Ui
{
class TrunkStateEntry;

class TrunkDataObject : public OrvAdmin::Ui::OrvEditableObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString uniqueId READ uniqueId WRITE setUniqueId NOTIFY uniqueIdChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged)
    // Unsigned on the wire; qint64 here, so that the bridge's check sees
    // what QML wrote (objects/UnsignedValueCheck.h).
    Q_PROPERTY(qint64 numOfChannels READ numOfChannels WRITE setNumOfChannels NOTIFY numOfChannelsChanged)
    Q_PROPERTY(bool trunkEnabled READ trunkEnabled WRITE setTrunkEnabled NOTIFY trunkEnabledChanged)
    Q_PROPERTY(OrvanelCommon::Ui::TrunkOperationMode operationMode READ operationMode WRITE setOperationMode NOTIFY
                   operationModeChanged)
    Q_PROPERTY(OrvAdmin::Ui::TrunkDataSideYObject* sideY READ sideY CONSTANT)
    Q_PROPERTY(OrvAdmin::Ui::TrunkDataSideXObject* sideX READ sideX CONSTANT)

public:
    // `entry` may be null (then nothing compares equal to the buffer).
    TrunkDataObject(IUiDataEditor& editor, const TrunkStateEntry* entry, QObject* parent);
    ~TrunkDataObject() override;

    // The entry's stored title and id, not the edited ones.
    Q_INVOKABLE QString getTitle() const override;
    QString getId() const override;
    EntryBase* getEntryPtr() const override;
    EntryType getType() const override { return EntryType::TrunkData; }

    QString uniqueId() const { return m_buffer.uniqueId; }
    QString title() const { return m_buffer.title; }
    QString comment() const { return m_buffer.comment; }
    qint64 numOfChannels() const { return m_buffer.numOfChannels; }
    bool trunkEnabled() const { return m_buffer.trunkEnabled; }
    OrvanelCommon::Ui::TrunkOperationMode operationMode() const { return m_buffer.operationMode; }
    TrunkDataSideYObject* sideY() const { return m_sideY; }
    TrunkDataSideXObject* sideX() const { return m_sideX; }

    // The edit buffer; its side parts hold the side objects' edits only
    // after an apply.
    const TrunkData& buffer() const { return m_buffer; }

    // Takes the side objects' edits into the buffer and sends the whole
    // trunk. `modified` clears only when a request started: a refused send
    // keeps the edits marked.
    Q_INVOKABLE int applyChanges(bool resetOnFailure) override;
    // The common values, then both sides, back from the entry; `modified`
    // stays (the state object clears its own).
    Q_INVOKABLE void resetChanges() override;
    void checkModified() override;
    // After the trunk list laid a server change over the entry (`before` is
    // the record it replaced): the common values and the sides' values that
    // changed are taken and announced, every other edit stays, and
    // `modified` tells whether any edit is left.
    void Refresh(const TrunkData& before);

public Q_SLOTS:
    void setUniqueId(const QString& id);
    // A side's report: true marks this object and is passed on; false is
    // ignored, since other edits may stand.
    void setModifiedSlot(bool modified);
    void setTitle(const QString& title);
    void setComment(const QString& comment);
    // A number outside 0 to 4294967295 is refused (requestFailed(-1, ...))
    // and changes nothing.
    void setNumOfChannels(qint64 channels);
    void setTrunkEnabled(bool enabled);
    void setOperationMode(OrvanelCommon::Ui::TrunkOperationMode mode);

Q_SIGNALS:
    void uniqueIdChanged();
    // Whether the record differs from the stored one after a common value
    // changed; true after a side edit. The state object follows it.
    void setModified(bool modified);
    void titleChanged();
    void commentChanged();
    void numOfChannelsChanged();
    void trunkEnabledChanged();
    void operationModeChanged();

private:
    const TrunkStateEntry* Entry() const { return valid() ? m_entry : nullptr; }
    bool DiffersFromEntry() const;
    template <class T> void SetField(T TrunkData::*member, const T& value, void (TrunkDataObject::*changed)());

    const TrunkStateEntry* m_entry;
    TrunkData m_buffer;
    TrunkDataSideYObject* m_sideY;
    TrunkDataSideXObject* m_sideX;
};
} // namespace OrvAdmin::Ui
