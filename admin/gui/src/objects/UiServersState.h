#pragma once
// The last configuration record of each of the two redundant servers, as the
// server state view asks for it: build, addresses and RTP ports, redundancy
// settings, the server's properties and the RTP queue parameters it applies
// per device kind. The device objects read their default receive delays
// here. GUI thread only; the answers to its requests come back through the
// QML bridge, which stores them with SetServerState.

#include "qtsupport/UiEnums.h"
#include "uirecords/ServerConfigData.h"

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace RestApi
{
class IRestClient;
struct ServerConfig;
} // namespace RestApi

namespace OrvAdmin::Ui
{
class UiServersState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    // `restClient` is the brain's client; may be empty (requests then start
    // nothing).
    explicit UiServersState(std::shared_ptr<RestApi::IRestClient> restClient, QObject* parent = nullptr);
    ~UiServersState() override;

    // Role A (0) is server A; any other value server B.

    // Asks the server for its configuration record; the request id, or -1
    // when nothing was sent.
    Q_INVOKABLE int requestServerState(OrvanelCommon::Ui::ServerRedundancyRole role);
    // "buildVersion", "buildDate".
    Q_INVOKABLE QVariantMap getVersion(OrvanelCommon::Ui::ServerRedundancyRole role) const;
    // "redundancyRole", "operationMode" (display texts), the four redundancy
    // addresses and "redundancyPort".
    Q_INVOKABLE QVariantMap getRedundancyConfig(OrvanelCommon::Ui::ServerRedundancyRole role) const;
    // "ipAddrs" (sorted, joined by ", ") and "rtpPorts" ("min - max").
    Q_INVOKABLE QVariantMap getServerConfig(OrvanelCommon::Ui::ServerRedundancyRole role) const;
    // One map per property, in order: "title" and "value".
    Q_INVOKABLE QVariantList getServerProperties(OrvanelCommon::Ui::ServerRedundancyRole role) const;
    // From the block the server applies to that device type: "recvDelay",
    // "recvDelayMax", "stretchBufferType" (display text), "stretchBufferArgs".
    Q_INVOKABLE QVariantMap getRtpQueueParams(OrvanelCommon::Ui::ServerRedundancyRole role,
                                              OrvanelCommon::Ui::DeviceType dev_type) const;
    // "recvDelay", "recvDelayMax" of the client sessions' block.
    Q_INVOKABLE QVariantMap getSessionRtpQueueParams(OrvanelCommon::Ui::ServerRedundancyRole role) const;

    // Stores a received record unless it equals the stored one (then nothing
    // is converted), and signals the role's update in both cases. An empty
    // pointer only signals.
    void SetServerState(const std::shared_ptr<RestApi::ServerConfig>& config,
                        OrvanelCommon::Ui::ServerRedundancyRole role);
    ServerConfigData copyServerState(OrvanelCommon::Ui::ServerRedundancyRole role) const;
    // (receive delay, receive delay maximum) of the block for that device
    // type: what a device without its own queue parameters works with.
    std::pair<std::uint32_t, std::uint32_t> GetRecvDelays(OrvanelCommon::Ui::ServerRedundancyRole role,
                                                          OrvanelCommon::Ui::DeviceType deviceType) const;

Q_SIGNALS:
    void configAUpdated();
    void configBUpdated();

private:
    const ServerConfigData& Config(OrvanelCommon::Ui::ServerRedundancyRole role) const;

    std::shared_ptr<RestApi::IRestClient> m_restClient;
    ServerConfigData m_configA;
    ServerConfigData m_configB;
};
} // namespace OrvAdmin::Ui
