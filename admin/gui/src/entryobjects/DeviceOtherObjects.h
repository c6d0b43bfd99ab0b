#pragma once
// The device objects of the devices outside the panel family: the desktop
// client (channel grid and gain permissions), the SIP proxy (its transport
// list), the VX-604 audio interface (its boards and screensaver), the trunk
// (role and operation mode) and the media server (its service). Each works
// on its own alternative of the device's model-specific block, looked up
// through the buffer and the live entry on every access; an entry without
// that alternative makes the object not valid from the start.
//
// Qt 6.4 has no bindable adaptors over properties that only notify: the
// VX-604's four screensaver properties read and write through its
// screensaver object and forward that object's change signals.

#include "entryobjects/DeviceObject.h"
#include "objects/DeviceScreensaverConfigObject.h"
#include "objects/SipTransportsObject.h"
#include "uirecords/DeviceSpecificData.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <vector>

namespace OrvAdmin::Ui
{
class DeviceDesktopObject : public DeviceObject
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

class DeviceSipProxyObject : public DeviceObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QVariantList sipTransportInfo READ sipTransportInfo NOTIFY sipTransportInfoChanged)

public:
    DeviceSipProxyObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent = nullptr);

    void resetChanges() override;

    // The transports object's list; empty while not valid.
    QVariantList sipTransportInfo() const;

    // Reloads the transports from the entry and announces the list (also
    // when it did not change).
    void refreshSipTransports();

Q_SIGNALS:
    void sipTransportInfoChanged();

public Q_SLOTS:
    // Sets `modified` as the transports object says, without a comparison.
    void setModifiedSlot(bool modified);

private:
    SipTransportsObject* m_transports = nullptr;
};

class DeviceVx604Object : public DeviceObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString boardInfo READ boardInfo NOTIFY boardInfoChanged)
    Q_PROPERTY(std::vector<OrvAdmin::Ui::DeviceBoardInfo> boardInfoExtended READ boardInfoExtended NOTIFY
                   boardInfoExtendedChanged)
    Q_PROPERTY(bool useScreensaver READ useScreensaver WRITE writeUseScreensaver NOTIFY useScreensaverChanged)
    Q_PROPERTY(unsigned int screensaverOnTimeS READ screensaverOnTimeS WRITE writeScreensaverOnTimeS NOTIFY
                   screensaverOnTimeSChanged)
    Q_PROPERTY(
        QString screensaverText READ screensaverText WRITE writeScreensaverText NOTIFY screensaverTextChanged)
    Q_PROPERTY(bool forcedScreensaver READ forcedScreensaver WRITE writeForcedScreensaver NOTIFY
                   forcedScreensaverChanged)

public:
    DeviceVx604Object(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent = nullptr);

    void resetChanges() override;

    QString boardInfo() const;
    std::vector<DeviceBoardInfo> boardInfoExtended() const;
    // Through the screensaver object; defaults and ignored writes without it.
    bool useScreensaver() const;
    unsigned int screensaverOnTimeS() const;
    QString screensaverText() const;
    bool forcedScreensaver() const;
    void writeUseScreensaver(bool useScreensaver);
    void writeScreensaverOnTimeS(unsigned int onTimeS);
    void writeScreensaverText(const QString& text);
    void writeForcedScreensaver(bool forced);

    // Null when the object was not valid from the start.
    Q_INVOKABLE OrvAdmin::Ui::DeviceScreensaverConfigObject* getScreensaverObject() const;
    // The audio boards with the first audio slot of each: one map per board
    // ("boardFirstSlot", "boardSlotsNum", "boardType", "boardName"). An
    // eight-slot board spans two board places; the place after it is its
    // second half and is not listed.
    Q_INVOKABLE QVariantList getAudioIoBoardsLayout() const;

    void refreshBoardInfo();
    void refreshBoardInfoExtended();

Q_SIGNALS:
    void boardInfoChanged();
    void boardInfoExtendedChanged();
    void useScreensaverChanged();
    void screensaverOnTimeSChanged();
    void screensaverTextChanged();
    void forcedScreensaverChanged();

private:
    DeviceScreensaverConfigObject* m_screensaver = nullptr;
};

class DeviceTrunkObject : public DeviceObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(OrvanelCommon::Ui::TrunkRole trunkRole READ trunkRole NOTIFY trunkRoleChanged)
    Q_PROPERTY(OrvanelCommon::Ui::TrunkOperationMode trunkOperationMode READ trunkOperationMode WRITE
                   setTrunkOperationMode NOTIFY trunkOperationModeChanged)

public:
    DeviceTrunkObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent = nullptr);

    void resetChanges() override;
    // The device's own edits, and the trunk block ("TrunkSpecific") whole
    // when it differs from the entry's.
    bool fillChangeRequest(RestApi::DeviceChangeRequest& request) override;

    OrvanelCommon::Ui::TrunkRole trunkRole() const;
    OrvanelCommon::Ui::TrunkOperationMode trunkOperationMode() const;

    void refreshTrunkOperationMode();
    // The role is the server's to change: it arrives only this way.
    void refreshTrunkRole();

Q_SIGNALS:
    void trunkRoleChanged();
    void trunkOperationModeChanged();

public Q_SLOTS:
    void setTrunkOperationMode(OrvanelCommon::Ui::TrunkOperationMode mode);
};

class DeviceMerivoObject : public DeviceObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(OrvanelCommon::Ui::MerivoServiceType svcType READ svcType NOTIFY svcTypeChanged)

public:
    DeviceMerivoObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent = nullptr);

    void resetChanges() override;

    OrvanelCommon::Ui::MerivoServiceType svcType() const;
    // Whether the RTP synchronisation settings apply to this media server:
    // not to one that only logs or only generates.
    Q_INVOKABLE bool isRtpSynchronizationApplicable() const;

    void refreshSvcType();

Q_SIGNALS:
    void svcTypeChanged();
};
} // namespace OrvAdmin::Ui

Q_DECLARE_METATYPE(std::vector<OrvAdmin::Ui::DeviceBoardInfo>)
