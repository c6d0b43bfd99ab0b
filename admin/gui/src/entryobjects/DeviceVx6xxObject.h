#pragma once
// The device objects of the VX-6xx intercom panels: the settings every panel
// carries in its model-specific block (paging, microphone auto-mute, hold and
// indication timings, the screensaver, the page names), and the two stream
// settings of the VX-601. The values travel inside the device's
// model-specific block, which the device object writes whole when it differs.
//
// The panel block is looked up through the buffer and the live entry on
// every access, never kept as a pointer: a notification may replace the
// entry's block, and a missing block reads as absent (defaults, writes
// ignored).
//
// Qt 6.4 has no bindable adaptors over properties that only notify: the four
// screensaver properties read and write through the screensaver object and
// forward its four change signals.

#include "entryobjects/DeviceObject.h"
#include "objects/DeviceScreensaverConfigObject.h"

namespace OrvAdmin::Ui
{
class DeviceVx6xxObject : public OrvAdmin::Ui::DeviceObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(unsigned int currentPage READ currentPage WRITE setCurrentPage NOTIFY currentPageChanged)
    Q_PROPERTY(bool micAutoMute READ micAutoMute WRITE setMicAutoMute NOTIFY micAutoMuteChanged)
    Q_PROPERTY(unsigned int micAutoMuteOnTimeMin READ micAutoMuteOnTimeMin WRITE setMicAutoMuteOnTimeMin NOTIFY
                   micAutoMuteOnTimeMinChanged)
    Q_PROPERTY(unsigned int timeToSwitchToHoldModeMs READ timeToSwitchToHoldModeMs WRITE setTimeToSwitchToHoldModeMs
                   NOTIFY timeToSwitchToHoldModeMsChanged)
    Q_PROPERTY(OrvanelCommon::Ui::EIncomingConnectionIndication incomingConnectionIndication READ
                   incomingConnectionIndication WRITE setIncomingConnectionIndication NOTIFY
                       incomingConnectionIndicationChanged)
    Q_PROPERTY(unsigned int voxIndicationDelayS READ voxIndicationDelayS WRITE setVoxIndicationDelayS NOTIFY
                   voxIndicationDelaySChanged)
    Q_PROPERTY(unsigned int dialogIndicationDelayS READ dialogIndicationDelayS WRITE setDialogIndicationDelayS NOTIFY
                   dialogIndicationDelaySChanged)
    Q_PROPERTY(bool useScreensaver READ useScreensaver WRITE writeUseScreensaver NOTIFY useScreensaverChanged)
    Q_PROPERTY(qint64 screensaverOnTimeS READ screensaverOnTimeS WRITE writeScreensaverOnTimeS NOTIFY
                   screensaverOnTimeSChanged)
    Q_PROPERTY(
        QString screensaverText READ screensaverText WRITE writeScreensaverText NOTIFY screensaverTextChanged)
    Q_PROPERTY(bool forcedScreensaver READ forcedScreensaver WRITE writeForcedScreensaver NOTIFY
                   forcedScreensaverChanged)
    Q_PROPERTY(OrvanelCommon::Ui::Vx6xxDeviceClass deviceClass READ deviceClass NOTIFY deviceClassChanged)

public:
    DeviceVx6xxObject(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent = nullptr);
    ~DeviceVx6xxObject() override;

    void resetChanges() override;

    unsigned int currentPage() const;
    bool micAutoMute() const;
    unsigned int micAutoMuteOnTimeMin() const;
    unsigned int timeToSwitchToHoldModeMs() const;
    OrvanelCommon::Ui::EIncomingConnectionIndication incomingConnectionIndication() const;
    unsigned int voxIndicationDelayS() const;
    unsigned int dialogIndicationDelayS() const;
    OrvanelCommon::Ui::Vx6xxDeviceClass deviceClass() const;
    // Through the screensaver object; defaults and ignored writes without it.
    bool useScreensaver() const;
    qint64 screensaverOnTimeS() const;
    QString screensaverText() const;
    bool forcedScreensaver() const;
    void writeUseScreensaver(bool useScreensaver);
    void writeScreensaverOnTimeS(qint64 onTimeS);
    void writeScreensaverText(const QString& text);
    void writeForcedScreensaver(bool forced);

    // Null when the entry held no panel data at construction.
    Q_INVOKABLE OrvAdmin::Ui::DeviceScreensaverConfigObject* getScreensaverObject() const;

    // Refreshes from the entry's panel block.
    void refreshCurrentPage();
    void refreshMicAutoMute();
    void refreshMicAutoMuteOnTimeMin();
    void refreshTimeToSwitchToHoldModeMs();
    void refreshIncomingConnectionIndication();
    void refreshVoxIndicationDelayS();
    void refreshDialogIndicationDelayS();
    void refreshDeviceClass();
    void refreshPagesInfo();

Q_SIGNALS:
    void currentPageChanged();
    void micAutoMuteChanged();
    void micAutoMuteOnTimeMinChanged();
    void timeToSwitchToHoldModeMsChanged();
    void incomingConnectionIndicationChanged();
    void voxIndicationDelaySChanged();
    void dialogIndicationDelaySChanged();
    void useScreensaverChanged();
    void screensaverOnTimeSChanged();
    void screensaverTextChanged();
    void forcedScreensaverChanged();
    void deviceClassChanged();

public Q_SLOTS:
    void setCurrentPage(unsigned int currentPage);
    void setMicAutoMute(bool autoMute);
    void setMicAutoMuteOnTimeMin(unsigned int timeMin);
    void setTimeToSwitchToHoldModeMs(unsigned int timeMs);
    void setIncomingConnectionIndication(OrvanelCommon::Ui::EIncomingConnectionIndication indication);
    void setVoxIndicationDelayS(unsigned int delayS);
    void setDialogIndicationDelayS(unsigned int delayS);

protected:
    // The panel block of the buffer and of the live entry; null where the
    // data holds none (or, for the entry, while not valid).
    Vx6xxPanelData* EditPanel() { return EditSpecific<Vx6xxPanelData>(); }
    const Vx6xxPanelData* EditPanel() const { return EditSpecific<Vx6xxPanelData>(); }
    const Vx6xxPanelData* StoredPanel() const { return StoredSpecific<Vx6xxPanelData>(); }

    // A milliseconds value of the entry cut to whole seconds, as the views
    // show it.
    static std::uint32_t WholeSecondsMs(std::uint32_t ms) { return ms / 1000 * 1000; }

private:
    template <class T> void SetPanel(T Vx6xxPanelData::*member, const T& value, void (DeviceVx6xxObject::*changed)());
    template <class T> void RefreshPanel(T Vx6xxPanelData::*member, void (DeviceVx6xxObject::*changed)());
    void RefreshDelay(std::uint32_t Vx6xxPanelData::*member, void (DeviceVx6xxObject::*changed)());

    DeviceScreensaverConfigObject* m_screensaver = nullptr;
};

class DeviceVx601Object : public OrvAdmin::Ui::DeviceVx6xxObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool streamMode READ streamMode WRITE setStreamMode NOTIFY streamModeChanged)
    Q_PROPERTY(float programModeAmplifier READ programModeAmplifier WRITE setProgramModeAmplifier NOTIFY
                   programModeAmplifierChanged)

public:
    DeviceVx601Object(IUiDataEditor& editor, DeviceEntry& entry, QObject* parent = nullptr);

    void resetChanges() override;

    // True exactly for the stored mode 1.
    bool streamMode() const;
    float programModeAmplifier() const;

    void refreshStreamMode();
    void refreshProgramModeAmplifier();

Q_SIGNALS:
    void streamModeChanged();
    void programModeAmplifierChanged();

public Q_SLOTS:
    // Stores mode 1 or 0.
    void setStreamMode(bool streamMode);
    void setProgramModeAmplifier(float programModeAmplifier);
};
} // namespace OrvAdmin::Ui
