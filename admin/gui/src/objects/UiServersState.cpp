#include "objects/UiServersState.h"

#include "intercom/DeviceCapabilities.h"
#include "intercom/DeviceType.h"
#include "qtsupport/EnumConvert.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/ServerConfig.h"
#include "rest_client/IRestClient.h"

#include <QtCore/QStringList>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiE = OrvanelCommon::Ui;

bool IsA(UiE::ServerRedundancyRole role)
{
    return role == UiE::ServerRedundancyRole::A;
}

// The block the server applies to a device type: panels, desktops, SIP
// proxies, ingest devices and trunks have their own; VX-604 and everything
// else take the general device block.
const Orvanel::Core::RtpQueueParams& BlockFor(const ServerConfigData& config, UiE::DeviceType deviceType)
{
    using T = OrvanelCommon::DeviceType;
    const T type = UiE::DeviceTypeTable().Find(deviceType);
    if (type == T::Desktop)
        return config.desktopRtpQueueParams;
    if (OrvanelCommon::IsDeviceTypeVx6xx(static_cast<std::int32_t>(type)))
        return config.vx6xxRtpQueueParams;
    switch (type)
    {
    case T::SipProxy:
        return config.sipProxyRtpQueueParams;
    case T::Ingest:
        return config.ingestRtpQueueParams;
    case T::Trunk:
        return config.trunkRtpQueueParams;
    default:
        return config.deviceRtpQueueParams;
    }
}
} // namespace

UiServersState::UiServersState(std::shared_ptr<RestApi::IRestClient> restClient, QObject* parent)
    : QObject(parent), m_restClient(std::move(restClient))
{
}

UiServersState::~UiServersState() = default;

const ServerConfigData& UiServersState::Config(UiE::ServerRedundancyRole role) const
{
    return IsA(role) ? m_configA : m_configB;
}

int UiServersState::requestServerState(UiE::ServerRedundancyRole role)
{
    return m_restClient ? m_restClient->GetServerConfig(IsA(role) ? 0 : 1) : -1;
}

QVariantMap UiServersState::getVersion(UiE::ServerRedundancyRole role) const
{
    const ServerConfigData& config = Config(role);
    return {{QStringLiteral("buildVersion"), config.buildVersion}, {QStringLiteral("buildDate"), config.buildDate}};
}

QVariantMap UiServersState::getRedundancyConfig(UiE::ServerRedundancyRole role) const
{
    const ServerConfigData& config = Config(role);
    return {
        {QStringLiteral("redundancyRole"), UiE::EnumConvert::ServerRoleToStr(config.redundancyRole)},
        {QStringLiteral("operationMode"), UiE::EnumConvert::ServerRunningModeToStr(config.operationMode)},
        {QStringLiteral("redundancyIpAddrA0"), config.redundancyIpAddrA0},
        {QStringLiteral("redundancyIpAddrA1"), config.redundancyIpAddrA1},
        {QStringLiteral("redundancyIpAddrB0"), config.redundancyIpAddrB0},
        {QStringLiteral("redundancyIpAddrB1"), config.redundancyIpAddrB1},
        {QStringLiteral("redundancyPort"), static_cast<int>(config.redundancyPort)},
    };
}

QVariantMap UiServersState::getServerConfig(UiE::ServerRedundancyRole role) const
{
    const ServerConfigData& config = Config(role);
    const QStringList addresses(config.ipAddrs.begin(), config.ipAddrs.end());
    return {
        {QStringLiteral("ipAddrs"), addresses.join(QStringLiteral(", "))},
        {QStringLiteral("rtpPorts"),
         QString::number(config.rtpPortMin) + QStringLiteral(" - ") + QString::number(config.rtpPortMax)},
    };
}

QVariantList UiServersState::getServerProperties(UiE::ServerRedundancyRole role) const
{
    const ServerConfigData& config = Config(role);
    QVariantList list;
    list.reserve(static_cast<qsizetype>(config.properties.size()));
    for (const ServerPropertyData& property : config.properties)
        list.append(QVariantMap{{QStringLiteral("title"), property.key}, {QStringLiteral("value"), property.value}});
    return list;
}

QVariantMap UiServersState::getRtpQueueParams(UiE::ServerRedundancyRole role, UiE::DeviceType dev_type) const
{
    const Orvanel::Core::RtpQueueParams& block = BlockFor(Config(role), dev_type);
    return {
        {QStringLiteral("recvDelay"), static_cast<uint>(block.recvDelay)},
        {QStringLiteral("recvDelayMax"), static_cast<uint>(block.recvDelayMax)},
        {QStringLiteral("stretchBufferType"),
         UiE::EnumConvert::StretchBufferTypeToStr(UiE::StretchBufferTypeTable().Convert(block.stretchBufferParams.type))},
        {QStringLiteral("stretchBufferArgs"), QtCommon::ToQString(block.stretchBufferParams.args)},
    };
}

QVariantMap UiServersState::getSessionRtpQueueParams(UiE::ServerRedundancyRole role) const
{
    const Orvanel::Core::RtpQueueParams& block = Config(role).sessionRtpQueueParams;
    return {{QStringLiteral("recvDelay"), static_cast<uint>(block.recvDelay)},
            {QStringLiteral("recvDelayMax"), static_cast<uint>(block.recvDelayMax)}};
}

void UiServersState::SetServerState(const std::shared_ptr<RestApi::ServerConfig>& config,
                                    UiE::ServerRedundancyRole role)
{
    ServerConfigData& stored = IsA(role) ? m_configA : m_configB;
    if (config && !stored.EqualsRest(*config))
        stored = ServerConfigData(*config);
    if (IsA(role))
        Q_EMIT configAUpdated();
    else
        Q_EMIT configBUpdated();
}

ServerConfigData UiServersState::copyServerState(UiE::ServerRedundancyRole role) const
{
    return Config(role);
}

std::pair<std::uint32_t, std::uint32_t> UiServersState::GetRecvDelays(UiE::ServerRedundancyRole role,
                                                                       UiE::DeviceType deviceType) const
{
    const Orvanel::Core::RtpQueueParams& block = BlockFor(Config(role), deviceType);
    return {block.recvDelay, block.recvDelayMax};
}
} // namespace OrvAdmin::Ui
