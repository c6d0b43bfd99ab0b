#pragma once
// One server's configuration as the servers-state views show it: addresses,
// version, RTP ports and receive queues, redundancy settings and the free
// properties of the server's configuration record.

#include "qtsupport/UiEnums.h"
#include "rest_api/RtpQueueParams.h"

#include <QtCore/QString>

#include <cstdint>
#include <set>
#include <vector>

namespace RestApi
{
struct ServerConfig;
}

namespace OrvAdmin::Ui
{
struct ServerPropertyData
{
    QString key;
    QString value;

    bool operator==(const ServerPropertyData& other) const = default;
};

struct ServerConfigData
{
    // Each address once, sorted.
    std::set<QString> ipAddrs;
    QString buildVersion;
    QString buildDate;
    std::int32_t rtpPortMin = 11000;
    std::int32_t rtpPortMax = 12000;
    std::int32_t sessionTimeout = 180;
    Orvanel::Core::RtpQueueParams deviceRtpQueueParams;
    Orvanel::Core::RtpQueueParams sessionRtpQueueParams;
    Orvanel::Core::RtpQueueParams desktopRtpQueueParams;
    Orvanel::Core::RtpQueueParams vx6xxRtpQueueParams;
    Orvanel::Core::RtpQueueParams sipProxyRtpQueueParams;
    Orvanel::Core::RtpQueueParams ingestRtpQueueParams;
    Orvanel::Core::RtpQueueParams trunkRtpQueueParams;
    Orvanel::Core::StretchBufferParams stretchBufferBaseParams;
    bool devicesDiagnosticMode = false;
    // Until the server says otherwise the administrator assumes the
    // server's automatic gain control is off.
    bool disableAutoGainControl = true;
    QString redundancyIpAddrA0;
    QString redundancyIpAddrA1;
    QString redundancyIpAddrB0;
    QString redundancyIpAddrB1;
    std::int32_t redundancyPort = 0;
    bool redundancySecureTcp = true;
    OrvanelCommon::Ui::ServerRedundancyRole redundancyRole = OrvanelCommon::Ui::ServerRedundancyRole::A;
    OrvanelCommon::Ui::ServerRunningMode operationMode = OrvanelCommon::Ui::ServerRunningMode::Offline;
    // In the record's order.
    std::vector<ServerPropertyData> properties;

    ServerConfigData() = default;
    explicit ServerConfigData(const RestApi::ServerConfig& config);

    // Whether `config` would convert to an equal record; what the record
    // carries beyond these members ("SessionRtpPacketLength", the log
    // shares, the level indicators, the packet post-processing) plays no
    // part.
    bool EqualsRest(const RestApi::ServerConfig& config) const;

    bool operator==(const ServerConfigData& other) const = default;
};
} // namespace OrvAdmin::Ui
