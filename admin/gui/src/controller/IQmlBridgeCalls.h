#pragma once
// What the GUI controller asks of the QML bridge: the appliers of loaded
// data and session state, the properties it writes and reads, and the
// signals it has the bridge emit. Called on the GUI thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

#include "config/ServerConnection.h"
#include "controller/ServerConnection.h"
#include "qtsupport/UiEnums.h"

namespace OrvanelCommon
{
struct RestPollState;
}

namespace RestApi
{
struct ServerConfig;
struct DectConfig;
struct MixerConfig;
struct ServerIntercomConfig;
struct SessionInfo;
} // namespace RestApi

namespace OrvAdmin::Ui
{
class IQmlBridgeCalls
{
public:
    virtual ~IQmlBridgeCalls() = default;

    virtual void ApplyPollState(const OrvanelCommon::RestPollState& state) = 0;
    virtual void ApplyLoadingStatus(std::int32_t status, std::optional<std::int32_t> failedRequestType) = 0;
    // serverIndex: 0 server A, 1 server B.
    virtual void ApplyServerConfig(std::shared_ptr<const RestApi::ServerConfig> config, int serverIndex) = 0;
    // Never null.
    virtual void ApplyDectConfig(std::shared_ptr<const RestApi::DectConfig> config) = 0;
    // Null does nothing.
    virtual void ApplyMixerConfig(std::shared_ptr<const RestApi::MixerConfig> config) = 0;
    virtual void ApplyServerIntercomConfig(std::shared_ptr<const RestApi::ServerIntercomConfig> config) = 0;
    // Builds the QML session list (reading the bridge's own session id) and
    // announces it; the list may be null.
    virtual void ApplySessionsInfo(std::shared_ptr<const std::vector<RestApi::SessionInfo>> sessions) = 0;
    virtual void SetConnectionLogins(ConnectionLogins logins) = 0;
    virtual void SetCurrentServerConnection(std::shared_ptr<const ServerConnectionValue> connection) = 0;
    virtual void SetUserPermissions(QList<int> permissions) = 0;
    virtual void logError(const QString& text, ErrorType type) = 0;
    // The request id; -1 when nothing was sent, 0 when the user or the
    // server's state does not allow monitoring.
    virtual int stopMonitorDevice(const QString& deviceId) = 0;
    // One region of a remote panel's screen, as the server sent it; the
    // region and its bytes were checked when the message arrived.
    virtual void setScreenRegionData(const QString& deviceId, int screenId, int x, int y, int width, int height,
                                     const std::vector<std::uint8_t>& data) = 0;

    virtual void setLoginUserName(const QString& name) = 0;
    virtual QString loginUserName() const = 0;
    virtual void setSessionId(const QString& id) = 0;
    virtual void setCurrentUserId(const QString& id) = 0;
    virtual QString currentUserId() const = 0;
    // Announces currentUserRoleChanged only on a change.
    virtual void setCurrentUserRole(int role) = 0;
    virtual void setDataLoaded(bool loaded) = 0;
    virtual void setPasswordPolicyConfig(const QVariantMap& config) = 0;
    virtual bool controllerModeEnabled() const = 0;
    virtual QString controllerModeDeviceId() const = 0;

    // The bridge's signals.
    virtual void EmitRequestCompleted(int requestId) = 0;
    virtual void EmitChangePassRequestCompleted() = 0;
    virtual void EmitRequestFailed(int requestId, const QString& title, const QString& detail) = 0;
    virtual void EmitChangePassExceptReturned(const QString& detail, const QString& title) = 0;
    virtual void EmitPasswordExpired(const QString& userLogin) = 0;
    virtual void EmitManagementEnabled(const QString& deviceId, bool enabled) = 0;
    virtual void EmitScreenCleared(const QString& deviceId, int screenId) = 0;
    virtual void EmitShowAutomationMessage(const QString& stateMachineName, const QString& message) = 0;
};
} // namespace OrvAdmin::Ui
