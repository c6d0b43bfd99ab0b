#pragma once
// State and signal hub of one emulated VX-6xx front panel. The panels take it
// as their device object (identifier, boards, DECT controllers, inputs,
// outputs, status) and as their bridge (screen, LED and management signals
// from the owner; key, joystick and DECT actions from the panels). It has no
// link to a device of its own: its owner writes the state and connects to
// the action signals.
//
// The DECT members share one shape: board slot (0-3), controller on that
// board (0-3) and, for the LEDs, the controller's key LED (0-3). The setters
// accept lists of any shape; the DECT operations work on the 4 x 4 (x 4)
// grid and leave entries that a smaller list lacks alone.

#include "qtsupport/UiEnums.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtGui/QColor>
#include <QtQml/qqmlregistration.h>

namespace Vx6xx
{
class QmlVx6xxBridge : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The panels bind `deviceObj.id`; it follows `deviceId`.
    Q_PROPERTY(QString id READ deviceId NOTIFY deviceIdChanged)
    Q_PROPERTY(QString deviceId READ deviceId WRITE setDeviceId NOTIFY deviceIdChanged)
    Q_PROPERTY(OrvanelCommon::Ui::DeviceType deviceType READ deviceType WRITE setDeviceType NOTIFY deviceTypeChanged)
    Q_PROPERTY(QList<OrvanelCommon::Ui::Vx604BoardType> vx604Boards READ vx604Boards WRITE setVx604Boards NOTIFY vx604BoardsChanged)
    Q_PROPERTY(QList<QList<bool>> dectCtrlState READ dectCtrlState WRITE setDectCtrlState NOTIFY dectCtrlStateChanged)
    Q_PROPERTY(QList<QList<QString>> dectCtrlId READ dectCtrlId WRITE setDectCtrlId NOTIFY dectCtrlIdChanged)
    Q_PROPERTY(QList<QList<OrvanelCommon::Ui::DectCtrlType>> dectCtrlType READ dectCtrlType WRITE setDectCtrlType NOTIFY dectCtrlTypeChanged)
    Q_PROPERTY(QList<QList<QList<QString>>> dectButtonLeds READ dectButtonLeds WRITE setDectButtonLeds NOTIFY dectButtonLedsChanged)
    Q_PROPERTY(bool connected READ connected WRITE setConnected NOTIFY connectedChanged)
    Q_PROPERTY(bool deviceStarted READ deviceStarted WRITE setDeviceStarted NOTIFY deviceStartedChanged)
    Q_PROPERTY(QVariantList gpi READ gpi WRITE setGpi NOTIFY gpiChanged)
    Q_PROPERTY(QVariantList gpo READ gpo WRITE setGpo NOTIFY gpoChanged)
    Q_PROPERTY(int inputSelect READ inputSelect WRITE setInputSelect NOTIFY inputSelectChanged)
    Q_PROPERTY(int deviceMode READ deviceMode WRITE setDeviceMode NOTIFY deviceModeChanged)
    Q_PROPERTY(int nomLevel READ nomLevel WRITE setNomLevel NOTIFY nomLevelChanged)
    Q_PROPERTY(QVariantList led READ led WRITE setLed NOTIFY ledChanged)
    Q_PROPERTY(QString deviceFPIP READ deviceFPIP WRITE setDeviceFPIP NOTIFY deviceFPIPChanged)
    Q_PROPERTY(int deviceFPPort READ deviceFPPort WRITE setDeviceFPPort NOTIFY deviceFPPortChanged)
    Q_PROPERTY(int deviceTappedChannel READ deviceTappedChannel WRITE setDeviceTappedChannel NOTIFY deviceTappedChannelChanged)
    Q_PROPERTY(QVariantList leds603bp READ leds603bp WRITE setLeds603bp NOTIFY leds603bpChanged)
    Q_PROPERTY(bool rtpStreamState READ rtpStreamState WRITE setRtpStreamState NOTIFY rtpStreamStateChanged)

public:
    QmlVx6xxBridge();
    ~QmlVx6xxBridge() override;

    QString deviceId() const { return m_deviceId; }
    OrvanelCommon::Ui::DeviceType deviceType() const { return m_deviceType; }
    QList<OrvanelCommon::Ui::Vx604BoardType> vx604Boards() const { return m_vx604Boards; }
    QList<QList<bool>> dectCtrlState() const { return m_dectCtrlState; }
    QList<QList<QString>> dectCtrlId() const { return m_dectCtrlId; }
    QList<QList<OrvanelCommon::Ui::DectCtrlType>> dectCtrlType() const { return m_dectCtrlType; }
    QList<QList<QList<QString>>> dectButtonLeds() const { return m_dectButtonLeds; }
    bool connected() const { return m_connected; }
    bool deviceStarted() const { return m_deviceStarted; }
    QVariantList gpi() const { return m_gpi; }
    QVariantList gpo() const { return m_gpo; }
    int inputSelect() const { return m_inputSelect; }
    int deviceMode() const { return m_deviceMode; }
    int nomLevel() const { return m_nomLevel; }
    QVariantList led() const { return m_led; }
    QString deviceFPIP() const { return m_deviceFPIP; }
    int deviceFPPort() const { return m_deviceFPPort; }
    int deviceTappedChannel() const { return m_deviceTappedChannel; }
    QVariantList leds603bp() const { return m_leds603bp; }
    bool rtpStreamState() const { return m_rtpStreamState; }

    // Sets the four key LEDs of one controller from a bit mask (bit i lit:
    // "white", else "grey"). The controller number counts from 1; 0, and
    // numbers outside the stored grid, change nothing.
    Q_INVOKABLE void screenDect606MSetLed(int numOfBoard, int dectContrNum, int buttonNumber);
    // Announces every switched-on controller as gone, then switches all off
    // and darkens their LEDs (listeners of the announcements still read the
    // old states).
    Q_INVOKABLE void turnOffAllDect();
    // Makes every board's identifier list four empty identifiers.
    Q_INVOKABLE void resetDectCtrId();
    Q_INVOKABLE int startMonitorDevice(QString dev_id);
    Q_INVOKABLE virtual bool isProductEmulator() const;

public Q_SLOTS:
    void setDeviceId(QString id);
    void setDeviceType(OrvanelCommon::Ui::DeviceType type);
    void setVx604Boards(QList<OrvanelCommon::Ui::Vx604BoardType> boardType);
    void setDectCtrlState(QList<QList<bool>> dectCtrlState);
    void setDectCtrlId(QList<QList<QString>> dectCtrlId);
    void setDectCtrlType(QList<QList<OrvanelCommon::Ui::DectCtrlType>> dectCtrlType);
    void setDectButtonLeds(QList<QList<QList<QString>>> dectButtonLeds);
    void setDeviceStarted(bool enabled);
    void setConnected(bool connected);
    void setGpi(QVariantList gpi);
    void setGpo(QVariantList gpo);
    void setInputSelect(int input);
    void setDeviceMode(int mode);
    void setNomLevel(int level);
    void setLed(QVariantList led);
    void setDeviceFPIP(QString ip);
    void setDeviceFPPort(int port);
    void setDeviceTappedChannel(int channel);
    void setLeds603bp(QVariantList leds);
    void setRtpStreamState(bool state);

Q_SIGNALS:
    void deviceIdChanged();
    void deviceTypeChanged();
    void vx604BoardsChanged();
    void dectCtrlStateChanged();
    void dectCtrlIdChanged();
    void dectCtrlTypeChanged();
    void dectButtonLedsChanged();
    void deviceStartedChanged();
    void connectedChanged();
    void gpiChanged();
    void gpoChanged();
    void inputSelectChanged();
    void deviceModeChanged();
    void nomLevelChanged();
    void ledChanged();
    void deviceFPIPChanged();
    void deviceFPPortChanged();
    void deviceTappedChannelChanged();
    void leds603bpChanged();
    void rtpStreamStateChanged();

    // Owner to panels.
    void screenRegionUpdated(QString device_id, int screen_id, int x, int y, int w, int h, QVariantList data);
    void screenCleared(QString device_id, int screen_id);
    void managementEnabled(QString device_id, bool enabled);
    void buttonLedUpdated(int button_idx, QColor color);
    // Panels to owner.
    void vx604BoardModify(int board_num, int board_type);
    void eraseDectId(int board_num);
    void rtpStreamStateModify(bool);
    void dectTypeModify(int board_num, int dect_contr_num, int type);
    void dectCtrlStateModify(int board_num, int dect_contr_num, bool state);
    void dectIdModify(int board_num, int dect_contr_num, QString dect_id);
    void deviceTypeModify(int device_type);
    void gpiModify(QVariantList gpi);
    void screenDect606MCtrlAction(int dectClientStateParamId, int numOfBoard, int dectContrNum, int user_val, QString dectCtrlId);
    void screenJoystickAction(QString device_id, int screen_id, int joystick_id, int btn_direction, int btn_action);
    void menuJoystickAction(QString device_id, int joystick_id, int btn_direction, int btn_action);
    void gainJoystickAction(QString device_id, int joystick_id, int btn_direction, int btn_action);
    void dialerButtonAction(QString device_id, int button_id, int btn_direction, int btn_action);
    void tappedChannelChanged(int index);
    void abonentObjectsAssign(QString device_id, int screen_id, int joystick_id, QVariantList draggedObjects);
    void contextMenuCall(QString device_id, int screen_id, int joystick_id, QPointF event);
    void vx6xxRemoteWindowPos(QString device_id, float x, float y);

private:
    QString m_deviceId;
    OrvanelCommon::Ui::DeviceType m_deviceType = OrvanelCommon::Ui::DeviceType::None;
    QList<OrvanelCommon::Ui::Vx604BoardType> m_vx604Boards;
    QList<QList<bool>> m_dectCtrlState;
    QList<QList<QString>> m_dectCtrlId;
    QList<QList<OrvanelCommon::Ui::DectCtrlType>> m_dectCtrlType;
    QList<QList<QList<QString>>> m_dectButtonLeds;
    bool m_connected = false;
    bool m_deviceStarted = false;
    QVariantList m_gpi;
    QVariantList m_gpo;
    int m_inputSelect = 0;
    int m_deviceMode = 0;
    int m_nomLevel = 0;
    QVariantList m_led;
    QString m_deviceFPIP;
    int m_deviceFPPort = 9070;
    int m_deviceTappedChannel = 0;
    QVariantList m_leds603bp;
    bool m_rtpStreamState = true;
};
} // namespace Vx6xx
