// The administrator's bridge and device object as the emulated panels meet
// them, for the tests of the panels of this module: stand-ins with exactly
// the panel-facing members of `OrvAdmin::Ui::QmlBridge` and of
// `OrvAdmin::Ui::DeviceObject` (and its VX-604 kind), which live in the
// administrator's library above this one. The bridge has the screen,
// joystick, key, monitoring and LED members but no GPI list and no DECT
// members; the device object only its identity, no board or DECT members. A
// host shows one panel over them and records what they emit.
#pragma once

#include "PanelAreaHost.h"
#include "qtsupport/UiEnums.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtGui/QColor>

#include <utility>

namespace adminstandin
{
class AdminBridgeStandIn : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE int startMonitorDevice(const QString& dev_id)
    {
        monitorRequests.append(dev_id);
        return 1;
    }
    Q_INVOKABLE int stopMonitorDevice(const QString& dev_id)
    {
        (void)dev_id;
        return 1;
    }

    QStringList monitorRequests;

Q_SIGNALS:
    void buttonLedUpdated(int button_idx, QColor color);
    // Declared without a list behind them, as the administrator's are.
    void gpiChanged();
    void gpoChanged();
    void screenRegionUpdated(QString device_id, int screen_id, int x, int y, int w, int h, QVariantList data);
    void screenCleared(QString device_id, int screen_id);
    void managementEnabled(QString device_id, bool enabled);
    void screenJoystickAction(QString device_id, int screen_id, int joystick_id, int btn_direction, int btn_action);
    void menuJoystickAction(QString device_id, int joystick_id, int btn_direction, int btn_action);
    void gainJoystickAction(QString device_id, int joystick_id, int btn_direction, int btn_action);
    void dialerButtonAction(QString device_id, int button_id, int btn_direction, int btn_action);
};

class AdminDeviceStandIn : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id NOTIFY validChanged)
    Q_PROPERTY(QString deviceId READ id CONSTANT)
    Q_PROPERTY(OrvanelCommon::Ui::DeviceType deviceType READ deviceType CONSTANT)

public:
    AdminDeviceStandIn(QString id, OrvanelCommon::Ui::DeviceType type) : m_id(std::move(id)), m_type(type) {}

    QString id() const { return m_id; }
    OrvanelCommon::Ui::DeviceType deviceType() const { return m_type; }

Q_SIGNALS:
    void validChanged();

private:
    QString m_id;
    OrvanelCommon::Ui::DeviceType m_type;
};

// One panel of a named model over the two stand-ins (device "dev-a"), the
// bridge's and the panel's signals recorded in order.
class AdminPanelHost : public qttest::PanelHostOver<AdminBridgeStandIn, AdminDeviceStandIn>
{
public:
    explicit AdminPanelHost(OrvanelCommon::Ui::DeviceType type) : PanelHostOver(QString::fromLatin1(kDeviceId), type)
    {
    }
};
} // namespace adminstandin
