#pragma once
// The device object of the desktop client: its channel grid and the gain
// permissions. It works on its own alternative of the device's
// model-specific block, looked up through the buffer and the live entry on
// every access; an entry without that alternative makes the object not valid
// from the start.

#include "entryobjects/DeviceObject.h"

namespace OrvAdmin::Ui
{
class DeviceDesktopObject : public OrvAdmin::Ui::DeviceObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(unsigned int layoutColumns READ layoutColumns WRITE setLayoutColumns NOTIFY layoutColumnsChanged)
    Q_PROPERTY(unsigned int layoutRows READ layoutRows WRITE setLayoutRows NOTIFY layoutRowsChanged)
    Q_PROPERTY(bool allowChannelWiseSpeakerGain READ allowChannelWiseSpeakerGain WRITE
                   setAllowChannelWiseSpeakerGain NOTIFY allowChannelWiseSpeakerGainChanged)
    Q_PROPERTY(bool allowChannelWiseMicGain READ allowChannelWiseMicGain WRITE setAllowChannelWiseMicGain NOTIFY
                   allowChannelWiseMicGainChanged)
    Q_PROPERTY(bool allowOffPartner READ allowOffPartner WRITE setAllowOffPartner NOTIFY allowOffPartnerChanged)
    Q_PROPERTY(unsigned int freeChannelInactivityTimeoutSec READ freeChannelInactivityTimeoutSec WRITE
                   setFreeChannelInactivityTimeoutSec NOTIFY freeChannelInactivityTimeoutSecChanged)

public:
    DeviceDesktopObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent = nullptr);

    void resetChanges() override;
    // The device's own edits, and the desktop block ("DesktopSpecific")
    // whole when it differs from the entry's.
    bool fillChangeRequest(RestApi::DeviceChangeRequest& request) override;

    unsigned int layoutColumns() const;
    unsigned int layoutRows() const;
    bool allowChannelWiseSpeakerGain() const;
    bool allowChannelWiseMicGain() const;
    bool allowOffPartner() const;
    unsigned int freeChannelInactivityTimeoutSec() const;

    // One request that sets every channel speaker (microphone) gain of the
    // device's abonents in their connections back to 0.
    Q_INVOKABLE void resetChannelSpeakerGain();
    Q_INVOKABLE void resetChannelMicGain();

    void refreshLayoutColumns();
    void refreshLayoutRows();
    void refreshAllowChannelWiseSpeakerGain();
    void refreshAllowChannelWiseMicGain();
    void refreshAllowOffPartner();
    void refreshFreeChannelInactivityTimeoutSec();

Q_SIGNALS:
    void layoutColumnsChanged();
    void layoutRowsChanged();
    void allowChannelWiseSpeakerGainChanged();
    void allowChannelWiseMicGainChanged();
    void allowOffPartnerChanged();
    void freeChannelInactivityTimeoutSecChanged();

public Q_SLOTS:
    void setLayoutColumns(unsigned int count);
    void setLayoutRows(unsigned int count);
    void setAllowChannelWiseSpeakerGain(bool allow);
    void setAllowChannelWiseMicGain(bool allow);
    void setAllowOffPartner(bool allow);
    void setFreeChannelInactivityTimeoutSec(unsigned int count);
};
} // namespace OrvAdmin::Ui
