#pragma once
// The object of a DECT handset or router: the handset's unit and the device
// channel it is connected to, read from the abonent's block, its link state
// from the entry, and the isolated channel mode, the one value the panel
// edits.

#include "entryobjects/AbonentObject.h"

namespace OrvAdmin::Ui
{
struct AbonentDectSpecificData;

class AbonentDectSpecificObject : public OrvAdmin::Ui::AbonentObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString dectUnitId READ dectUnitId NOTIFY dectUnitIdChanged)
    Q_PROPERTY(QString connectedDeviceChannelId READ connectedDeviceChannelId NOTIFY connectedDeviceChannelIdChanged)
    Q_PROPERTY(OrvanelCommon::Ui::DectAbonentType dectAbonentType READ dectAbonentType CONSTANT)
    Q_PROPERTY(OrvanelCommon::Ui::DectCtrlType dectUnitType READ dectUnitType CONSTANT)
    Q_PROPERTY(QString connectedDeviceId READ connectedDeviceId NOTIFY connectedDeviceIdChanged)
    Q_PROPERTY(
        OrvanelCommon::Ui::DeviceConnectionState connectionState READ connectionState NOTIFY connectionStateChanged)
    Q_PROPERTY(bool isolatedChannelModeEnabled READ isolatedChannelModeEnabled WRITE setIsolatedChannelModeEnabled
                   NOTIFY isolatedChannelModeEnabledChanged)

public:
    AbonentDectSpecificObject(IUiDataEditor& editor, AbonentEntry& entry);

    // The common settings, then the handset's values.
    Q_INVOKABLE void resetChanges() override;
    // A router stays: false for it, true for a handset.
    Q_INVOKABLE bool canBeRemoved() const override;

    QString dectUnitId() const;
    QString connectedDeviceChannelId() const;
    OrvanelCommon::Ui::DectAbonentType dectAbonentType() const;
    OrvanelCommon::Ui::DectCtrlType dectUnitType() const;
    QString connectedDeviceId() const;
    // The entry's state; not connected while not valid.
    OrvanelCommon::Ui::DeviceConnectionState connectionState() const;
    bool isolatedChannelModeEnabled() const;
    // A property write only (no slot).
    void setIsolatedChannelModeEnabled(bool enabled);

    // The data manager's refreshes; nothing while not valid. The link
    // state is kept in the buffer too, so that the block compares equal.
    void refreshDectUnitId();
    void refreshConnectedDeviceChannelId();
    void refreshConnectedDeviceId();
    void refreshConnectionState();
    void refreshIsolatedChannelModeEnabled();

Q_SIGNALS:
    void dectUnitIdChanged();
    void connectedDeviceChannelIdChanged();
    void connectedDeviceIdChanged();
    void connectionStateChanged();
    void isolatedChannelModeEnabledChanged();

private:
    AbonentDectSpecificData* EditBlock();
    const AbonentDectSpecificData& EditView() const;
    const AbonentDectSpecificData& Stored() const;
    template <class T> void Restore(T AbonentDectSpecificData::*member, void (AbonentDectSpecificObject::*changed)());
};
} // namespace OrvAdmin::Ui
