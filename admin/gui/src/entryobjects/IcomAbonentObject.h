#pragma once
// The QML face of one member of an intercom connection: how one abonent
// takes part in it (state, gains, operation, tap, VOX, speak-control and
// state-control modes, role, free-slot type, call indications, the slot
// name on the panel and the special abilities of the panel's two menus).
// Panels edit a member through the buffered setters and `applyChanges`, or
// one value at a time through the setApply... invokables, which go to the
// server at once. The object also derives, for the property panels, which
// operation modes, connection states and VOX modes the member may take.

#include "objects/IIcomAbonentEdits.h"
#include "objects/OrvEditableObject.h"
#include "qtsupport/UiEnums.h"
#include "uirecords/IcomAbonentData.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstddef>
#include <optional>

namespace OrvAdmin::Ui
{
class AbonentEntry;
class AbonentObject;
class DeviceEntry;
class DeviceObject;
class IcomAbonentEntry;
class IcomConnectionEntry;
class IcomConnectionObject;
class SlotObject;

class IcomAbonentObject : public OrvAdmin::Ui::OrvEditableObject, public IIcomAbonentEdits
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    // Read from the entry on each read; defaults once it is gone.
    Q_PROPERTY(quint64 parentIcomConnectionEntryPtr READ parentIcomConnectionEntryPtr CONSTANT)
    Q_PROPERTY(QString connectionId READ connectionId CONSTANT)
    Q_PROPERTY(QString abonentId READ abonentId CONSTANT)
    Q_PROPERTY(OrvanelCommon::Ui::AbonentType abonentType READ abonentType CONSTANT)
    Q_PROPERTY(OrvanelCommon::Ui::IntercomConnectionType connectionType READ connectionType CONSTANT)
    Q_PROPERTY(OrvanelCommon::Ui::DeviceType deviceType READ deviceType CONSTANT)

    // The edit buffer.
    Q_PROPERTY(OrvanelCommon::Ui::IntercomConnectionState connectionState READ connectionState WRITE
                   setConnectionState NOTIFY connectionStateChanged)
    Q_PROPERTY(float inGain READ inGain WRITE setInGain NOTIFY inGainChanged)
    Q_PROPERTY(float outGain READ outGain WRITE setOutGain NOTIFY outGainChanged)
    Q_PROPERTY(OrvanelCommon::Ui::IntercomOperationMode operationMode READ operationMode WRITE setOperationMode NOTIFY
                   operationModeChanged)
    Q_PROPERTY(OrvanelCommon::Ui::IntercomRole role READ role WRITE setRole NOTIFY roleChanged)
    Q_PROPERTY(OrvanelCommon::Ui::IntercomTapMode tapMode READ tapMode WRITE setTapMode NOTIFY tapModeChanged)
    Q_PROPERTY(OrvanelCommon::Ui::IntercomVoxMode voxMode READ voxMode WRITE setVoxMode NOTIFY voxModeChanged)
    Q_PROPERTY(OrvanelCommon::Ui::IntercomSpeakControlMode speakControlMode READ speakControlMode WRITE
                   setSpeakControlMode NOTIFY speakControlModeChanged)
    Q_PROPERTY(OrvanelCommon::Ui::IntercomStateControlMode stateControlMode READ stateControlMode WRITE
                   setStateControlMode NOTIFY stateControlModeChanged)
    Q_PROPERTY(OrvanelCommon::Ui::EFreeChannelSlotType freeChannelSlotType READ freeChannelSlotType WRITE
                   setFreeChannelSlotType NOTIFY freeChannelSlotTypeChanged)
    Q_PROPERTY(bool missedCallIndicationEnabled READ missedCallIndicationEnabled WRITE setMissedCallIndicationEnabled
                   NOTIFY missedCallIndicationEnabledChanged)
    Q_PROPERTY(bool incomingCallIndicationEnabled READ incomingCallIndicationEnabled WRITE
                   setIncomingCallIndicationEnabled NOTIFY incomingCallIndicationEnabledChanged)
    Q_PROPERTY(bool activeConnectionIndicationEnabled READ activeConnectionIndicationEnabled WRITE
                   setActiveConnectionIndicationEnabled NOTIFY activeConnectionIndicationEnabledChanged)
    Q_PROPERTY(bool partnerSignalDependentStateIndication READ partnerSignalDependentStateIndication WRITE
                   setPartnerSignalDependentStateIndication NOTIFY partnerSignalDependentStateIndicationChanged)

    // Derived for the property panels.
    Q_PROPERTY(bool canChangeSpeakControlMode READ canChangeSpeakControlMode NOTIFY canChangeSpeakControlModeChanged)
    Q_PROPERTY(bool canChangeStateControlMode READ canChangeStateControlMode NOTIFY canChangeStateControlModeChanged)
    Q_PROPERTY(QList<OrvanelCommon::Ui::IntercomOperationMode> allowedOperationModes READ allowedOperationModes NOTIFY
                   allowedOperationModesChanged)
    Q_PROPERTY(QList<OrvanelCommon::Ui::IntercomConnectionState> allowedConnectionStates READ allowedConnectionStates
                   NOTIFY allowedConnectionStatesChanged)
    Q_PROPERTY(QList<OrvanelCommon::Ui::IntercomVoxMode> allowedVoxModes READ allowedVoxModes NOTIFY
                   allowedVoxModesChanged)

    // The panel menus: maps of "displayText", "value" and "checkedAbility".
    Q_PROPERTY(QVariantList leftMenuValues READ leftMenuValues WRITE setLeftMenuValues NOTIFY leftMenuValuesChanged)
    Q_PROPERTY(
        QVariantList rightMenuValues READ rightMenuValues WRITE setRightMenuValues NOTIFY rightMenuValuesChanged)
    Q_PROPERTY(QString slotName READ slotName WRITE setSlotName NOTIFY slotNameChanged)
    Q_PROPERTY(OrvanelCommon::Ui::IntercomConnectionSubtype connectionSubtype READ connectionSubtype CONSTANT)

public:
    IcomAbonentObject(IUiDataEditor& editor, IcomAbonentEntry& entry);

    Q_INVOKABLE QString getTitle() const override;
    QString getId() const override;
    EntryBase* getEntryPtr() const override;
    EntryType getType() const override { return EntryType::IcomAbonent; }

    quint64 parentIcomConnectionEntryPtr() const;
    QString connectionId() const;
    QString abonentId() const;
    OrvanelCommon::Ui::AbonentType abonentType() const;
    OrvanelCommon::Ui::IntercomConnectionType connectionType() const { return m_connectionType; }
    OrvanelCommon::Ui::DeviceType deviceType() const;
    OrvanelCommon::Ui::IntercomConnectionSubtype connectionSubtype() const;

    OrvanelCommon::Ui::IntercomConnectionState connectionState() const { return m_channel.connectState; }
    float inGain() const { return m_channel.inGain; }
    float outGain() const { return m_channel.outGain; }
    OrvanelCommon::Ui::IntercomOperationMode operationMode() const { return m_channel.operationMode; }
    OrvanelCommon::Ui::IntercomRole role() const { return m_member.role; }
    OrvanelCommon::Ui::IntercomTapMode tapMode() const { return m_channel.tapMode; }
    OrvanelCommon::Ui::IntercomVoxMode voxMode() const { return m_channel.voxMode; }
    OrvanelCommon::Ui::IntercomSpeakControlMode speakControlMode() const { return m_channel.speakControlMode; }
    OrvanelCommon::Ui::IntercomStateControlMode stateControlMode() const { return m_channel.stateControlMode; }
    // Permanent while the member is bound to slots.
    OrvanelCommon::Ui::EFreeChannelSlotType freeChannelSlotType() const;
    bool missedCallIndicationEnabled() const { return m_channel.missedCallIndicationEnabled; }
    bool incomingCallIndicationEnabled() const { return m_channel.incomingCallIndicationEnabled; }
    bool activeConnectionIndicationEnabled() const { return m_channel.activeConnectionIndicationEnabled; }
    bool partnerSignalDependentStateIndication() const { return m_channel.partnerSignalDependentStateIndication; }
    QString slotName() const { return m_channel.slotName; }

    bool canChangeSpeakControlMode() const;
    bool canChangeStateControlMode() const;
    QList<OrvanelCommon::Ui::IntercomOperationMode> allowedOperationModes() const { return m_allowedOperationModes; }
    QList<OrvanelCommon::Ui::IntercomConnectionState> allowedConnectionStates() const
    {
        return m_allowedConnectionStates;
    }
    QList<OrvanelCommon::Ui::IntercomVoxMode> allowedVoxModes() const { return m_allowedVoxModes; }
    QVariantList leftMenuValues() const { return m_menuValues[0]; }
    QVariantList rightMenuValues() const { return m_menuValues[1]; }

    Q_INVOKABLE int applyChanges(bool resetOnFailure) override;
    Q_INVOKABLE void resetChanges() override;
    void checkModified() override;

    // IIcomAbonentEdits: the buffered values that differ from the entry, in
    // the order the server's record lists them.
    bool fillChangeRequest(RestApi::OrvIntercomConnection::AbonentInfo& member) override;
    bool hasPendingEdits() const override { return modified(); }

    // The owning connection's object, made on first request; null while not
    // valid. Two names for one object, as the panels call it.
    Q_INVOKABLE OrvAdmin::Ui::IcomConnectionObject* getIcomConnectionObject();
    Q_INVOKABLE OrvAdmin::Ui::IcomConnectionObject* getParentConnectionObject() { return getIcomConnectionObject(); }
    // The slot of the member's first live place, made on first request; null
    // while not valid, without abonent or without a place.
    Q_INVOKABLE OrvAdmin::Ui::SlotObject* getSelfSlotObject();
    Q_INVOKABLE OrvAdmin::Ui::AbonentObject* getSelfAbonentObject();
    Q_INVOKABLE OrvAdmin::Ui::IcomAbonentObject* getPartnerIcomAbonentObject();
    Q_INVOKABLE OrvAdmin::Ui::DeviceObject* getSelfDeviceObject();

    // One value sent at once; the buffer is left alone. -1 while not valid,
    // without channel record (all but the role) or when the value equals
    // the entry's.
    Q_INVOKABLE int setApplyConnectionState(OrvanelCommon::Ui::IntercomConnectionState state);
    Q_INVOKABLE int setApplyOperationMode(OrvanelCommon::Ui::IntercomOperationMode mode);
    Q_INVOKABLE int setApplyRole(OrvanelCommon::Ui::IntercomRole role);
    Q_INVOKABLE int setApplyTapMode(OrvanelCommon::Ui::IntercomTapMode mode);
    Q_INVOKABLE int setApplyVoxMode(OrvanelCommon::Ui::IntercomVoxMode mode);
    Q_INVOKABLE int setApplySpeakControlMode(OrvanelCommon::Ui::IntercomSpeakControlMode mode);
    Q_INVOKABLE int setApplyStateControlMode(OrvanelCommon::Ui::IntercomStateControlMode mode);
    Q_INVOKABLE int setApplyMissedCallIndicationEnabled(bool enabled);
    Q_INVOKABLE int setApplyIncomingCallIndicationEnabled(bool enabled);
    Q_INVOKABLE int setApplyActiveConnectionIndicationEnabled(bool enabled);
    Q_INVOKABLE int setApplyPartnerSignalDependentStateIndication(bool enabled);
    // A "Slot" block with only the free-slot type, sent whatever the current
    // type; -1 while not valid or while the member is bound to slots.
    Q_INVOKABLE int setApplyFreeChannelSlotType(OrvanelCommon::Ui::EFreeChannelSlotType type);

    Q_INVOKABLE bool canBeDisconnected() const;

    // Entry refreshes, called by the data manager after it stored a changed
    // member into the entry: each copies one value into the buffer and
    // signals it when it differs.
    void refreshConnectionState();
    void refreshInGain();
    void refreshOutGain();
    // Also recomputes the allowed connection states; the buffered state
    // stays as it is.
    void refreshOperationMode();
    void refreshRole();
    void refreshTapMode();
    void refreshVoxMode();
    void refreshSpeakControlMode();
    void refreshStateControlMode();
    // Only while the member is not bound to slots.
    void refreshFreeChannelSlotType();
    void refreshMissedCallIndicationEnabled();
    void refreshIncomingCallIndicationEnabled();
    void refreshActiveConnectionIndicationEnabled();
    void refreshPartnerSignalDependentStateIndication();
    void refreshSlotName();
    void refreshAllowedOperationModes();
    void refreshAllowedOperationAndVoxModes();
    // Rebuilds both menu lists from the entry (and the buffered menus with
    // them); also what the connection and the device call when the
    // abilities a menu may offer change.
    void refreshMenuValues();

public Q_SLOTS:
    void setConnectionState(OrvanelCommon::Ui::IntercomConnectionState state);
    void setInGain(float gain);
    void setOutGain(float gain);
    void setOperationMode(OrvanelCommon::Ui::IntercomOperationMode mode);
    void setRole(OrvanelCommon::Ui::IntercomRole role);
    void setTapMode(OrvanelCommon::Ui::IntercomTapMode mode);
    void setVoxMode(OrvanelCommon::Ui::IntercomVoxMode mode);
    void setSpeakControlMode(OrvanelCommon::Ui::IntercomSpeakControlMode mode);
    void setStateControlMode(OrvanelCommon::Ui::IntercomStateControlMode mode);
    void setFreeChannelSlotType(OrvanelCommon::Ui::EFreeChannelSlotType type);
    void setMissedCallIndicationEnabled(bool enabled);
    void setIncomingCallIndicationEnabled(bool enabled);
    void setActiveConnectionIndicationEnabled(bool enabled);
    void setPartnerSignalDependentStateIndication(bool enabled);
    void setLeftMenuValues(const QVariantList& values);
    void setRightMenuValues(const QVariantList& values);
    void setSlotName(const QString& name);

Q_SIGNALS:
    void connectionsChanged();
    void connectionStateChanged();
    void inGainChanged();
    void outGainChanged();
    void operationModeChanged();
    void roleChanged();
    void tapModeChanged();
    void voxModeChanged();
    void speakControlModeChanged();
    void stateControlModeChanged();
    void freeChannelSlotTypeChanged();
    void missedCallIndicationEnabledChanged();
    void incomingCallIndicationEnabledChanged();
    void activeConnectionIndicationEnabledChanged();
    void partnerSignalDependentStateIndicationChanged();
    void canChangeSpeakControlModeChanged();
    void canChangeStateControlModeChanged();
    void allowedOperationModesChanged();
    void allowedConnectionStatesChanged();
    void allowedVoxModesChanged();
    void leftMenuValuesChanged();
    void rightMenuValuesChanged();
    void slotNameChanged();

private:
    using RestMember = RestApi::OrvIntercomConnection::AbonentInfo;

    // The entry and its parts; null while not valid (and the channel record
    // also when the member has none).
    IcomAbonentEntry* Entry() const;
    const IcomChannelData* StoredChannel() const;
    AbonentEntry* Abonent() const;
    DeviceEntry* Device() const;

    // Stores a different buffered value, signals it and checks `modified`.
    template <class T> void SetChannel(T IcomChannelData::*member, const T& value, void (IcomAbonentObject::*changed)());
    // Copies one channel value from the entry, signalling a change.
    template <class T> void RefreshChannel(T IcomChannelData::*member, void (IcomAbonentObject::*changed)());
    // The frame of the setApply... invokables on a channel value: -1 without
    // channel record or when the entry holds `value`; otherwise `rest` goes
    // into the member's element as `field`.
    template <class T, class R>
    int ApplyChannel(T IcomChannelData::*member, const T& value, std::optional<R> RestMember::*field, const R& rest);

    void SetMenuValues(std::size_t menu, const QVariantList& values);
    void UpdateAllowedConnectionStates();
    void UpdateAllowedOperationModes();
    void UpdateAllowedVoxModes();
    // The member's direction from its I/O mode: 1 input, 2 output, 0 none.
    int MemberDirection() const;

    IcomAbonentEntry* m_entry;
    IcomAbonentData m_member;
    IcomChannelData m_channel;
    OrvanelCommon::Ui::IntercomConnectionType m_connectionType;
    QList<OrvanelCommon::Ui::IntercomOperationMode> m_allowedOperationModes;
    QList<OrvanelCommon::Ui::IntercomConnectionState> m_allowedConnectionStates;
    QList<OrvanelCommon::Ui::IntercomVoxMode> m_allowedVoxModes;
    QVariantList m_menuValues[2];
};
} // namespace OrvAdmin::Ui
