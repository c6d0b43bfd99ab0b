// Remote panels and the client's own loudspeaker through the bridge: the
// panel actions QML emits go to the brain, the screens the server sends go
// to QML, monitoring is started and stopped with REST requests.

#include "bridge/QmlBridge.h"

#include "brain/AdminBrain.h"
#include "brain/AdminEvents.h"
#include "controller/ScreenRegionBytes.h"
#include "qtsupport/QtText.h"
#include "rest_api/MonitorDeviceInfo.h"
#include "rest_client/IRestClient.h"
#include "rtp/RtpAudioClient.h"

#include <memory>

namespace OrvAdmin::Ui
{
void QmlBridge::ConnectPanelActions()
{
    connect(this, &QmlBridge::screenJoystickAction, this, &QmlBridge::sendScreenJoystickAction, Qt::DirectConnection);
    connect(this, &QmlBridge::menuJoystickAction, this, &QmlBridge::sendDeviceButtonAction, Qt::DirectConnection);
    connect(this, &QmlBridge::gainJoystickAction, this, &QmlBridge::sendDeviceButtonAction, Qt::DirectConnection);
    connect(this, &QmlBridge::dialerButtonAction, this, &QmlBridge::sendDeviceButtonAction, Qt::DirectConnection);
}

void QmlBridge::sendScreenJoystickAction(const QString& device_id, int /*screen_id*/, int joystick_id,
                                         int btn_direction, int btn_action)
{
    // The panel knows its joysticks by number alone.
    sendDeviceButtonAction(device_id, joystick_id, btn_direction, btn_action);
}

void QmlBridge::sendDeviceButtonAction(const QString& device_id, int button_id, int btn_direction, int btn_action)
{
    DeviceButtonData data;
    data.DeviceId = QtCommon::ToStdWString(device_id);
    data.ButtonId = button_id;
    data.Direction = btn_direction;
    data.Action = btn_action;
    // Posted: the GUI thread never waits for the brain.
    m_brain.PostEvent(std::make_shared<DeviceButtonEvent>(std::move(data)));
}

int QmlBridge::RequestMonitoring(const QString& deviceId, bool start)
{
    // Monitoring is an Active server's service, and not an operator's.
    if (currentServerState() != ServerState::Active || m_currentUserRole == UserRole::Operator)
        return 0;
    if (!m_restClient)
        return -1;
    auto info = std::make_shared<RestApi::MonitorDeviceInfo>();
    info->deviceId = QtCommon::ToStdWString(deviceId);
    info->monitoredState =
        start ? OrvanelCommon::MonitoredState::Monitored : OrvanelCommon::MonitoredState::NotMonitored;
    return start ? m_restClient->StartMonitorDevice(info->deviceId, info)
                 : m_restClient->StopMonitorDevice(info->deviceId, info);
}

int QmlBridge::startMonitorDevice(const QString& dev_id)
{
    return RequestMonitoring(dev_id, true);
}

int QmlBridge::stopMonitorDevice(const QString& dev_id)
{
    return RequestMonitoring(dev_id, false);
}

void QmlBridge::setScreenRegionData(const QString& deviceId, int screenId, int x, int y, int width, int height,
                                    const std::vector<std::uint8_t>& data)
{
    // The controller trims what it posts by the same rule; any other caller
    // is held to it here.
    const std::size_t count =
        ScreenRegionByteCount(width, height, static_cast<std::int64_t>(data.size()), data.size());
    QVariantList bytes;
    bytes.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i)
        bytes.append(static_cast<int>(static_cast<std::int8_t>(data[i])));
    Q_EMIT screenRegionUpdated(deviceId, screenId, x, y, width, height, bytes);
}

void QmlBridge::updateScreenRegion(const QString& device_id, int screen_id, int x, int y, int w, int h,
                                   const QVariantList& data)
{
    Q_EMIT screenRegionUpdated(device_id, screen_id, x, y, w, h, data);
}

void QmlBridge::clearScreen(const QString& device_id, int screen_id)
{
    Q_EMIT screenCleared(device_id, screen_id);
}

void QmlBridge::mutePlaybackAudio(bool muted)
{
    if (Media::RtpAudioClient* client = m_brain.GetRtpAudioClient())
        client->MutePlayback(muted);
}

void QmlBridge::setPlaybackGain(float gain)
{
    if (Media::RtpAudioClient* client = m_brain.GetRtpAudioClient())
        client->SetPlaybackGains({gain, gain}, true);
}
} // namespace OrvAdmin::Ui
