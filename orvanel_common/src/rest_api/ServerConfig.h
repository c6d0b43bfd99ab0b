#pragma once
// The configuration of one server of the pair as the server reports it:
// addresses, RTP port range, session timing, the RTP receive-queue settings
// per kind of peer, log shares, level indicators and the redundancy settings.
// The client only reads it.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "brain/Redundancy.h"
#include "core/EnumStringMap.h"
#include "rest_api/RtpQueueParams.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

// How level indicators are drawn: "Default", "Squares".
enum class LevelIndicatorType : std::int32_t
{
    Default = 0,
    Squares = 1,
};

const EnumStringMap<LevelIndicatorType>& LevelIndicatorTypeTexts();

struct ServerConfig
{
    // Build of the server software.
    struct Version
    {
        std::wstring buildVersion;
        std::wstring buildDate;

        bool FromJson(const JSON::Value& value);
        bool operator==(const Version& other) const;
        static const RecordFields& Fields();
    };

    // Where the two servers keep their operation and audio logs. A missing
    // path keeps the one the record holds.
    struct LogShareParams
    {
        std::wstring server1OperationLogPath;
        std::wstring server2OperationLogPath;
        std::wstring server1AudioLogPath;
        std::wstring server2AudioLogPath;

        bool FromJson(const JSON::Value& value);
        bool operator==(const LogShareParams& other) const;
        static const RecordFields& Fields();
    };

    // Level indicators span at most 12 down to -52: a larger maximum or a
    // smaller minimum is stored as that limit.
    struct LevelIndicatorsConfig
    {
        static constexpr std::int32_t kMaxLevel = 12;
        static constexpr std::int32_t kMinLevel = -52;

        LevelIndicatorType indicatorType = LevelIndicatorType::Default;
        std::int32_t maxLevel = kMaxLevel;
        std::int32_t minLevel = kMinLevel;

        bool FromJson(const JSON::Value& value);
        bool operator==(const LevelIndicatorsConfig& other) const;
        static const RecordFields& Fields();
    };

    // A free-form server property: {"Key": text, "Value": text}, both
    // required.
    struct Property
    {
        std::wstring key;
        std::wstring value;

        // Throws JSON::Exception when "Key" or "Value" is missing or not a
        // text, or `json` is not an object.
        bool FromJson(const JSON::Value& json);
        bool operator==(const Property& other) const;
        static const RecordFields& Fields();
    };

    std::set<std::wstring> ipAddrs;
    Version version;
    std::uint32_t rtpPortMin = 11000;
    std::uint32_t rtpPortMax = 12000;
    std::uint32_t sessionTimeout = 180;
    std::uint32_t sessionRtpPacketLength = 10;
    LogShareParams logShareParams;
    LevelIndicatorsConfig levelIndicatorsConfig;
    Orvanel::Core::RtpQueueParams deviceRtpQueueParams;
    Orvanel::Core::RtpQueueParams sessionRtpQueueParams;
    Orvanel::Core::RtpQueueParams desktopRtpQueueParams;
    Orvanel::Core::RtpQueueParams vx6xxRtpQueueParams;
    Orvanel::Core::RtpQueueParams sipProxyRtpQueueParams;
    Orvanel::Core::RtpQueueParams ingestRtpQueueParams;
    Orvanel::Core::RtpQueueParams trunkRtpQueueParams;
    Orvanel::Core::StretchBufferParams stretchBufferBaseParams;
    bool devicesDiagnosticMode = false;
    bool disableAutoGainControl = false;
    std::wstring redundancyIpAddrA0;
    std::wstring redundancyIpAddrA1;
    std::wstring redundancyIpAddrB0;
    std::wstring redundancyIpAddrB1;
    std::uint32_t redundancyPort = 0;
    bool redundancySecureTcp = true;
    Redundancy::ServerRole redundancyRole = Redundancy::ServerRole::A;
    Redundancy::OperationMode operationMode = Redundancy::OperationMode::Offline;
    bool asyncPacketsPostProcessing = false;
    std::vector<Property> properties;

    // Reads every key in order. "Version", "LogShareParams",
    // "LevelIndicatorsConfig", the seven RTP queue sets and
    // "StretchBufferBaseParams" are required: a missing one throws
    // JSON::Exception, as do an "IpAddrs" element that is not a text and a
    // "Properties" element without a text "Key" and "Value", and a `value`
    // that is not an object. The fields read before keep their new values,
    // the later ones their old ones. Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const ServerConfig& other) const;

    // Also gives the record's log form (LogText); the client never sends it.
    static const RecordFields& Fields();
};
} // namespace RestApi
