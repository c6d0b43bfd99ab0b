/*
 * Declares an object with two sources of values: the connection's type and origin are read from
 * the stored entry, while the properties with a WRITE function read and write an edit buffer.
 * Their setters change the buffer and the modified flag, and the edits leave the object when an
 * apply method goes to the editor and fillChangeRequest writes them out. The refresh methods bring
 * stored values back into the buffer, with checkModified to follow. setApplyBlocked and
 * setApplyAutoMuteEnabled go past the buffer and send a single value.
 */
#pragma once
// The QML face of one intercom connection, a two-party connection or a
// group: its own settings (name, description, blocking, auto-mute, SIP
// numbers, transmission and telephone-hybrid modes, the role mutes, a
// group's custom attributes) in an edit buffer that `applyChanges` sends as
// one connections change, the values only the server decides, and the
// objects of its members.

#include "objects/IIcomConnectionEdits.h"
#include "objects/OrvEditableObject.h"
#include "qtsupport/UiEnums.h"
#include "uirecords/IcomConnectionData.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

#include <cstddef>

// Enough for the pointers in this header; moc needs the full type for the property, which
// Q_MOC_INCLUDE below brings in.
class QStringListModel;

namespace OrvAdmin::Ui
{
class IcomAbonentObject;
class IcomConnectionEntry;
class SipNumbersObject;

// QML gets these objects from C++ and cannot create one, as the constructor needs the editor and
// an entry. While an edit is unsent, a buffered getter and the entry disagree: after setName,
// name() gives the new text and the entry still has the old one.
class IcomConnectionObject : public OrvAdmin::Ui::OrvEditableObject, public IIcomConnectionEdits
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE(<QtCore/QStringListModel>)

    // Read from the entry; defaults once it is gone.
    Q_PROPERTY(bool isServiceConnection READ isServiceConnection CONSTANT)
    Q_PROPERTY(QString userCreated READ userCreated CONSTANT)
    Q_PROPERTY(QString dateCreated READ dateCreated CONSTANT)
    Q_PROPERTY(OrvanelCommon::Ui::IntercomConnectionType connectionType READ connectionType CONSTANT)
    Q_PROPERTY(OrvanelCommon::Ui::IntercomCommutationType commutationType READ commutationType CONSTANT)
    Q_PROPERTY(OrvanelCommon::Ui::IntercomConnectionSubtype subtype READ subtype CONSTANT)
    Q_PROPERTY(bool isDynamic READ isDynamic CONSTANT)
    Q_PROPERTY(QString dynamicConnectionCreatorAbonentId READ dynamicConnectionCreatorAbonentId CONSTANT)
    Q_PROPERTY(QObject* sipNumbersObj READ sipNumbersObj CONSTANT)
    Q_PROPERTY(QStringListModel* customAttributesModel READ customAttributesModel CONSTANT)

    // The edit buffer.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(bool blocked READ blocked WRITE setBlocked NOTIFY blockedChanged)
    Q_PROPERTY(bool autoMuteEnabled READ autoMuteEnabled WRITE setAutoMuteEnabled NOTIFY autoMuteEnabledChanged)
    Q_PROPERTY(QString automationId READ automationId WRITE setAutomationId NOTIFY automationIdChanged)
    Q_PROPERTY(OrvanelCommon::Ui::SourceTransmissionMode sourceTransmissionMode READ sourceTransmissionMode WRITE
                   setSourceTransmissionMode NOTIFY sourceTransmissionModeChanged)
    Q_PROPERTY(OrvanelCommon::Ui::IntercomOperationMode igsDefaultMode READ igsDefaultMode WRITE setIgsDefaultMode
                   NOTIFY igsDefaultModeChanged)
    Q_PROPERTY(OrvanelCommon::Ui::TelHybridConferenceMode telHybridConferenceMode READ telHybridConferenceMode WRITE
                   setTelHybridConferenceMode NOTIFY telHybridConferenceModeChanged)
    Q_PROPERTY(OrvanelCommon::Ui::TelephoneHybridCallAutoHangup telHybridCallAutoHangup READ telHybridCallAutoHangup
                   WRITE setTelHybridCallAutoHangup NOTIFY telHybridCallAutoHangupChanged)
    Q_PROPERTY(OrvanelCommon::Ui::TelephoneHybridAirSwitchMode telHybridAirSwitchMode READ telHybridAirSwitchMode WRITE
                   setTelHybridAirSwitchMode NOTIFY telHybridAirSwitchModeChanged)
    Q_PROPERTY(bool isIfbDestination READ isIfbDestination WRITE setIsIfbDestination NOTIFY isIfbDestinationChanged)
    Q_PROPERTY(bool enableMasterRoleMute READ enableMasterRoleMute WRITE setEnableMasterRoleMute NOTIFY
                   enableMasterRoleMuteChanged)
    Q_PROPERTY(int masterRoleMuteValueDb READ masterRoleMuteValueDb WRITE setMasterRoleMuteValueDb NOTIFY
                   masterRoleMuteValueDbChanged)
    Q_PROPERTY(bool enableReplicationMasterRoleMute READ enableReplicationMasterRoleMute WRITE
                   setEnableReplicationMasterRoleMute NOTIFY enableReplicationMasterRoleMuteChanged)
    Q_PROPERTY(int replicationMasterRoleMuteValueDb READ replicationMasterRoleMuteValueDb WRITE
                   setReplicationMasterRoleMuteValueDb NOTIFY replicationMasterRoleMuteValueDbChanged)
    Q_PROPERTY(bool enableProgramRoleMute READ enableProgramRoleMute WRITE setEnableProgramRoleMute NOTIFY
                   enableProgramRoleMuteChanged)
    Q_PROPERTY(int programRoleMuteValueDb READ programRoleMuteValueDb WRITE setProgramRoleMuteValueDb NOTIFY
                   programRoleMuteValueDbChanged)
    Q_PROPERTY(
        bool enableIgsRoleMute READ enableIgsRoleMute WRITE setEnableIgsRoleMute NOTIFY enableIgsRoleMuteChanged)
    Q_PROPERTY(int igsRoleMuteValueDb READ igsRoleMuteValueDb WRITE setIgsRoleMuteValueDb NOTIFY igsRoleMuteValueDbChanged)
    Q_PROPERTY(
        bool enableIgoRoleMute READ enableIgoRoleMute WRITE setEnableIgoRoleMute NOTIFY enableIgoRoleMuteChanged)
    Q_PROPERTY(int igoRoleMuteValueDb READ igoRoleMuteValueDb WRITE setIgoRoleMuteValueDb NOTIFY igoRoleMuteValueDbChanged)
    Q_PROPERTY(
        bool enableIgeRoleMute READ enableIgeRoleMute WRITE setEnableIgeRoleMute NOTIFY enableIgeRoleMuteChanged)
    Q_PROPERTY(int igeRoleMuteValueDb READ igeRoleMuteValueDb WRITE setIgeRoleMuteValueDb NOTIFY igeRoleMuteValueDbChanged)
    Q_PROPERTY(
        bool enableIgdRoleMute READ enableIgdRoleMute WRITE setEnableIgdRoleMute NOTIFY enableIgdRoleMuteChanged)
    Q_PROPERTY(int igdRoleMuteValueDb READ igdRoleMuteValueDb WRITE setIgdRoleMuteValueDb NOTIFY igdRoleMuteValueDbChanged)
    Q_PROPERTY(bool enableThRoleMute READ enableThRoleMute WRITE setEnableThRoleMute NOTIFY enableThRoleMuteChanged)
    Q_PROPERTY(int thRoleMuteValueDb READ thRoleMuteValueDb WRITE setThRoleMuteValueDb NOTIFY thRoleMuteValueDbChanged)
    Q_PROPERTY(bool showLastActiveAbonentInGroup READ showLastActiveAbonentInGroup WRITE setShowLastActiveAbonentInGroup
                   NOTIFY showLastActiveAbonentInGroupChanged)
    Q_PROPERTY(bool ignoreIgsAsLastActiveEnabled READ ignoreIgsAsLastActiveEnabled WRITE setIgnoreIgsAsLastActiveEnabled
                   NOTIFY ignoreIgsAsLastActiveEnabledChanged)

public:
    IcomConnectionObject(IUiDataEditor& editor, IcomConnectionEntry& entry);
    ~IcomConnectionObject() override;

    // The buffered name, also once the entry is gone.
    Q_INVOKABLE QString getTitle() const override;
    // Null once the entry is gone; getId then gives an empty string, while getTitle still has its
    // text.
    EntryBase* getEntryPtr() const override;
    QString getId() const override;
    EntryType getType() const override { return EntryType::IcomConnection; }

    // The connection's own edits; `applyConnectionAndAbonentsChanges` adds
    // those of its modified members.
    Q_INVOKABLE int applyChanges(bool resetOnFailure) override;
    // Puts the stored values back without sending anything. Edits of the members stay;
    // resetConnectionAndAbonentsChanges drops those as well.
    Q_INVOKABLE void resetChanges() override;
    // Call it after a change to the buffer or to the entry: it compares the two and sets the
    // modified flag. Once the entry is gone it does nothing, so the flag keeps its last value.
    void checkModified() override;

    // Writes every buffered value that differs from the entry into the
    // connection record the editor built; true when it wrote anything.
    bool fillChangeRequest(RestApi::OrvIntercomConnection& request) override;
    // Answers from the flag without comparing again, so it is only as fresh as the last update of
    // that flag.
    bool hasPendingEdits() const override { return modified(); }

    // The connection's edits with those of its modified members, in one
    // request; with `resetOnFailure` a failure of it resets the edits of
    // every object it carried.
    Q_INVOKABLE int applyConnectionAndAbonentsChanges(bool resetOnFailure = false);
    // Sends nothing. Members whose object does not exist are skipped, since a member's edits live
    // in its object.
    Q_INVOKABLE void resetConnectionAndAbonentsChanges();
    // Deletes the connection on the server.
    Q_INVOKABLE void removeConnection();
    Q_INVOKABLE int abonentsCount() const;
    // The ids come in no particular order; use getAllIcomAbonentObjects where member order counts.
    // If an abonent sits in two members, its id is in the set once, so the set can be smaller than
    // abonentsCount.
    Q_INVOKABLE QSet<QString> getAbonentIds() const;
    // The members' objects in member order, made where they do not exist.
    Q_INVOKABLE QList<OrvAdmin::Ui::IcomAbonentObject*> getAllIcomAbonentObjects() const;
    // One value to the server at once; -1 when it equals the entry's.
    Q_INVOKABLE int setApplyBlocked(bool blocked);
    Q_INVOKABLE int setApplyAutoMuteEnabled(bool enabled);
    // A group with a telephone hybrid on air and a reporter among its
    // members.
    Q_INVOKABLE bool isTelHybridGroup() const;
    // True when at least one member's abonent has a device of type SipProxy; members without an
    // abonent entry do not count.
    Q_INVOKABLE bool containSipAbonent() const;

    // The getters down to dynamicConnectionCreatorAbonentId read the entry at each call. Their
    // properties are CONSTANT, so a QML binding does not re-evaluate when the entry goes away,
    // while a fresh read gives the default.
    bool isServiceConnection() const;
    QString userCreated() const;
    QString dateCreated() const;
    OrvanelCommon::Ui::IntercomConnectionType connectionType() const;
    OrvanelCommon::Ui::IntercomCommutationType commutationType() const;
    OrvanelCommon::Ui::IntercomConnectionSubtype subtype() const;
    bool isDynamic() const;
    QString dynamicConnectionCreatorAbonentId() const;
    // Typed as QObject*, so the forward declaration of SipNumbersObject is enough here and QML
    // finds its members at run time. It stays available after the entry is gone, unlike the custom
    // attributes model.
    QObject* sipNumbersObj() const;
    // Null for a two-party connection and once the entry is gone.
    QStringListModel* customAttributesModel() const;

    // The getters from here on read the buffer, so they show unsent edits and still work once the
    // entry is gone.
    QString name() const { return m_buffer.name; }
    QString description() const { return m_buffer.description; }
    bool blocked() const { return m_buffer.blocked; }
    bool autoMuteEnabled() const { return m_buffer.autoMuteEnabled; }
    QString automationId() const { return m_buffer.automationId; }
    OrvanelCommon::Ui::SourceTransmissionMode sourceTransmissionMode() const { return m_buffer.sourceTransmissionMode; }
    OrvanelCommon::Ui::IntercomOperationMode igsDefaultMode() const { return m_buffer.igsDefaultMode; }
    OrvanelCommon::Ui::TelHybridConferenceMode telHybridConferenceMode() const
    {
        return m_buffer.telHybridConferenceMode;
    }
    OrvanelCommon::Ui::TelephoneHybridCallAutoHangup telHybridCallAutoHangup() const
    {
        return m_buffer.telHybridCallAutoHangup;
    }
    OrvanelCommon::Ui::TelephoneHybridAirSwitchMode telHybridAirSwitchMode() const
    {
        return m_buffer.telHybridAirSwitchMode;
    }
    // Derived from the buffered matrices and not held as a field, which is why its setter and its
    // refresh work on the whole map.
    bool isIfbDestination() const { return m_buffer.IfbDestination(); }
    // The role-mute getters name their fields directly, while the setters reach them through
    // IcomRoleMutes(). A table row that pointed to another field would make a property write one
    // value and read a different one.
    bool enableMasterRoleMute() const { return m_buffer.enableMasterRoleMute; }
    int masterRoleMuteValueDb() const { return m_buffer.masterRoleMuteValueDb; }
    bool enableReplicationMasterRoleMute() const { return m_buffer.enableReplicationMasterRoleMute; }
    int replicationMasterRoleMuteValueDb() const { return m_buffer.replicationMasterRoleMuteValueDb; }
    bool enableProgramRoleMute() const { return m_buffer.enableProgramRoleMute; }
    int programRoleMuteValueDb() const { return m_buffer.programRoleMuteValueDb; }
    bool enableIgsRoleMute() const { return m_buffer.enableIgsRoleMute; }
    int igsRoleMuteValueDb() const { return m_buffer.igsRoleMuteValueDb; }
    bool enableIgoRoleMute() const { return m_buffer.enableIgoRoleMute; }
    int igoRoleMuteValueDb() const { return m_buffer.igoRoleMuteValueDb; }
    bool enableIgeRoleMute() const { return m_buffer.enableIgeRoleMute; }
    int igeRoleMuteValueDb() const { return m_buffer.igeRoleMuteValueDb; }
    bool enableIgdRoleMute() const { return m_buffer.enableIgdRoleMute; }
    int igdRoleMuteValueDb() const { return m_buffer.igdRoleMuteValueDb; }
    bool enableThRoleMute() const { return m_buffer.enableThRoleMute; }
    int thRoleMuteValueDb() const { return m_buffer.thRoleMuteValueDb; }
    bool showLastActiveAbonentInGroup() const { return m_buffer.showLastActiveAbonentInGroup; }
    bool ignoreIgsAsLastActiveEnabled() const { return m_buffer.ignoreIgsAsLastActiveEnabled; }

    // After the data manager stored changed values into the entry; it runs
    // `checkModified` once they are all done. Each overwrites a local edit
    // of its value.
    void refreshName();
    void refreshDescription();
    void refreshBlocked();
    void refreshAutoMuteEnabled();
    void refreshAutomationId();
    void refreshSourceTransmissionMode();
    void refreshIgsDefaultMode();
    // The three telephone-hybrid refreshes also recompute the member menus, even when the buffered
    // value did not change.
    void refreshTelHybridConferenceMode();
    void refreshTelHybridCallAutoHangup();
    void refreshTelHybridAirSwitchMode();
    // Takes over the stored matrices as a whole, so it also drops a buffered difference in another
    // matrix.
    void refreshIsIfbDestination();
    // One method for each value lets a single stored change come in alone: a new level leaves an
    // unsent edit of its switch in place.
    void refreshEnableMasterRoleMute();
    void refreshMasterRoleMuteValueDb();
    void refreshEnableReplicationMasterRoleMute();
    void refreshReplicationMasterRoleMuteValueDb();
    void refreshEnableProgramRoleMute();
    void refreshProgramRoleMuteValueDb();
    void refreshEnableIgsRoleMute();
    void refreshIgsRoleMuteValueDb();
    void refreshEnableIgoRoleMute();
    void refreshIgoRoleMuteValueDb();
    void refreshEnableIgeRoleMute();
    void refreshIgeRoleMuteValueDb();
    void refreshEnableIgdRoleMute();
    void refreshIgdRoleMuteValueDb();
    void refreshEnableThRoleMute();
    void refreshThRoleMuteValueDb();
    void refreshShowLastActiveAbonentInGroup();
    void refreshIgnoreIgsAsLastActiveEnabled();
    void refreshSipNumbers();
    // Matches the rows to the editor's present group attributes, so it matters after a change of
    // that set as well as after new values. It can run checkModified itself.
    void refreshCustomAttributes();

public Q_SLOTS:
    // The property setters change the buffer and the modified flag only, and setting a value back
    // to the stored one can clear the flag again. They are the WRITE functions of the properties,
    // so a renamed one needs its Q_PROPERTY line changed too.
    void setName(const QString& name);
    void setDescription(const QString& description);
    void setBlocked(bool blocked);
    void setAutoMuteEnabled(bool enabled);
    void setAutomationId(const QString& automationId);
    void setSourceTransmissionMode(OrvanelCommon::Ui::SourceTransmissionMode mode);
    void setIgsDefaultMode(OrvanelCommon::Ui::IntercomOperationMode mode);
    void setTelHybridConferenceMode(OrvanelCommon::Ui::TelHybridConferenceMode mode);
    void setTelHybridCallAutoHangup(OrvanelCommon::Ui::TelephoneHybridCallAutoHangup mode);
    void setTelHybridAirSwitchMode(OrvanelCommon::Ui::TelephoneHybridAirSwitchMode mode);
    void setIsIfbDestination(bool destination);
    // The role-mute setters differ only in the table row they pick. Switch and level are
    // independent, so a level can be edited while its mute is off.
    void setEnableMasterRoleMute(bool enable);
    void setMasterRoleMuteValueDb(int valueDb);
    void setEnableReplicationMasterRoleMute(bool enable);
    void setReplicationMasterRoleMuteValueDb(int valueDb);
    void setEnableProgramRoleMute(bool enable);
    void setProgramRoleMuteValueDb(int valueDb);
    void setEnableIgsRoleMute(bool enable);
    void setIgsRoleMuteValueDb(int valueDb);
    void setEnableIgoRoleMute(bool enable);
    void setIgoRoleMuteValueDb(int valueDb);
    void setEnableIgeRoleMute(bool enable);
    void setIgeRoleMuteValueDb(int valueDb);
    void setEnableIgdRoleMute(bool enable);
    void setIgdRoleMuteValueDb(int valueDb);
    void setEnableThRoleMute(bool enable);
    void setThRoleMuteValueDb(int valueDb);
    void setShowLastActiveAbonentInGroup(bool show);
    void setIgnoreIgsAsLastActiveEnabled(bool ignore);
    // The SIP numbers object's edits set the flag directly.
    void setModifiedSlot(bool modified);

Q_SIGNALS:
    // The property signals come from setters and from refreshes alike, so a handler cannot take
    // one as proof of a user's edit.
    void nameChanged();
    void descriptionChanged();
    void blockedChanged();
    void autoMuteEnabledChanged();
    void automationIdChanged();
    void sourceTransmissionModeChanged();
    void igsDefaultModeChanged();
    void telHybridConferenceModeChanged();
    void telHybridCallAutoHangupChanged();
    void telHybridAirSwitchModeChanged();
    void isIfbDestinationChanged();
    // The signals from here to thRoleMuteValueDbChanged go in pairs, one row of kRoleMuteSignals
    // for each pair; setters and refreshes emit them through that table and not by name.
    void enableMasterRoleMuteChanged();
    void masterRoleMuteValueDbChanged();
    void enableReplicationMasterRoleMuteChanged();
    void replicationMasterRoleMuteValueDbChanged();
    void enableProgramRoleMuteChanged();
    void programRoleMuteValueDbChanged();
    void enableIgsRoleMuteChanged();
    void igsRoleMuteValueDbChanged();
    void enableIgoRoleMuteChanged();
    void igoRoleMuteValueDbChanged();
    void enableIgeRoleMuteChanged();
    void igeRoleMuteValueDbChanged();
    void enableIgdRoleMuteChanged();
    void igdRoleMuteValueDbChanged();
    void enableThRoleMuteChanged();
    void thRoleMuteValueDbChanged();
    void showLastActiveAbonentInGroupChanged();
    void ignoreIgsAsLastActiveEnabledChanged();
    // The connection's links changed (the entry emits it).
    void connectionsChanged();
    // Declared for the views; the commutation type never changes.
    void commutationTypeChanged();

private:
    using Signal = void (IcomConnectionObject::*)();

    // The entry's record; null once the entry is gone.
    const IcomConnectionData* Stored() const;
    // Both templates are defined in the .cpp, so only code there can use them. They differ in the
    // flag: SetBuffered calls checkModified after a change, RefreshMember leaves that to its
    // caller.
    template <class T> void SetBuffered(T IcomConnectionBaseData::*member, const T& value, Signal changed);
    template <class T> void RefreshMember(T IcomConnectionBaseData::*member, Signal changed);
    // The role is a table index and must be below kIcomRoleMuteCount; the access to the signal
    // table does not check it.
    void SetRoleMuteEnabled(std::size_t role, bool enable);
    void SetRoleMuteValue(std::size_t role, int valueDb);
    // Recomputes the panel menus of every member object of this
    // connection's abonents: which abilities a panel offers follows the
    // telephone-hybrid modes.
    void resetSpecialAbilities();

    // Not owned, and not cleared by this class: after the entry is gone it still holds the old
    // address, so test valid() or use Stored() before following it.
    IcomConnectionEntry* m_entry;
    // Holds the base part of the record only; what IcomConnectionData adds to it cannot be edited
    // through this buffer.
    IcomConnectionBaseData m_buffer;
    // These rows are a second edit buffer next to m_buffer, so checkModified and fillChangeRequest
    // have to look at both.
    QStringListModel* m_customAttributesModel;
    // The group custom attributes the rows were filled for: row i belongs to
    // key i.
    QStringList m_customAttributeKeys;
    // Works on m_buffer.sipNumbers through the lambdas given to it. Declared last, so the members
    // those lambdas use are initialised before it is built.
    SipNumbersObject* m_sipNumbers;
};
} // namespace OrvAdmin::Ui
