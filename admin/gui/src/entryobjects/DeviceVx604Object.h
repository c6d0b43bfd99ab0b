#pragma once
// The device object of the VX-604 audio interface: its boards and
// screensaver. It works on its own alternative of the device's
// model-specific block, looked up through the buffer and the live entry on
// every access; an entry without that alternative makes the object not valid
// from the start.
//
// Qt 6.4 has no bindable adaptors over properties that only notify: the
// VX-604's four screensaver properties read and write through its
// screensaver object and forward that object's change signals.

#include "entryobjects/DeviceObject.h"
#include "objects/DeviceScreensaverConfigObject.h"
#include "uirecords/DeviceSpecificData.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVariantList>

#include <vector>

namespace OrvAdmin::Ui
{
class DeviceVx604Object : public OrvAdmin::Ui::DeviceObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString boardInfo READ boardInfo NOTIFY boardInfoChanged)
    Q_PROPERTY(std::vector<OrvAdmin::Ui::DeviceBoardInfo> boardInfoExtended READ boardInfoExtended NOTIFY
                   boardInfoExtendedChanged)
    Q_PROPERTY(bool useScreensaver READ useScreensaver WRITE writeUseScreensaver NOTIFY useScreensaverChanged)
    Q_PROPERTY(qint64 screensaverOnTimeS READ screensaverOnTimeS WRITE writeScreensaverOnTimeS NOTIFY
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
    qint64 screensaverOnTimeS() const;
    QString screensaverText() const;
    bool forcedScreensaver() const;
    void writeUseScreensaver(bool useScreensaver);
    void writeScreensaverOnTimeS(qint64 onTimeS);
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
} // namespace OrvAdmin::Ui

Q_DECLARE_METATYPE(std::vector<OrvAdmin::Ui::DeviceBoardInfo>)
