#include "rest_api/ServerConfig.h"

#include <algorithm>

#include "json/JsonValue.h"
#include "records/RecordFields.h"
#include "rest_api/RecordReadRules.h"

namespace RestApi
{
namespace
{
constexpr wchar_t kVersion[] = L"Version";
constexpr wchar_t kLogShareParams[] = L"LogShareParams";
constexpr wchar_t kLevelIndicatorsConfig[] = L"LevelIndicatorsConfig";
constexpr wchar_t kDeviceQueue[] = L"DeviceRtpQueueParams";
constexpr wchar_t kSessionQueue[] = L"SessionRtpQueueParams";
constexpr wchar_t kDesktopQueue[] = L"DesktopRtpQueueParams";
constexpr wchar_t kVx6xxQueue[] = L"Vx6xxRtpQueueParams";
constexpr wchar_t kSipProxyQueue[] = L"SipProxyRtpQueueParams";
constexpr wchar_t kIngestQueue[] = L"IngestRtpQueueParams";
constexpr wchar_t kTrunkQueue[] = L"TrunkRtpQueueParams";
constexpr wchar_t kStretchBase[] = L"StretchBufferBaseParams";
constexpr wchar_t kRedundancyRole[] = L"RedundancyRole";
constexpr wchar_t kOperationMode[] = L"OperationMode";
constexpr wchar_t kServer1OperationLogPath[] = L"Server1OperationLogPath";
constexpr wchar_t kServer2OperationLogPath[] = L"Server2OperationLogPath";
constexpr wchar_t kServer1AudioLogPath[] = L"Server1AudioLogPath";
constexpr wchar_t kServer2AudioLogPath[] = L"Server2AudioLogPath";

using Config = ServerConfig;
using Logs = ServerConfig::LogShareParams;
using Levels = ServerConfig::LevelIndicatorsConfig;

// The set is emptied first; every element must be a text.
bool ReadIpAddrs(const JSON::Value& object, Config& config)
{
    config.ipAddrs.clear();
    (void)ReadTextSet(object, L"IpAddrs", config.ipAddrs);
    return true;
}

// Emptied first; read only from an array; an element that is not a property
// throws (the properties read before stay).
bool ReadProperties(const JSON::Value& object, Config& config)
{
    config.properties.clear();
    const JSON::Value* member = object.FindItem(L"Properties");
    if (member == nullptr || member->GetType() != JSON::Value::kArray)
        return true;
    const std::size_t count = member->GetArraySize();
    for (std::size_t i = 0; i < count; ++i)
    {
        ServerConfig::Property property;
        (void)property.FromJson(member->GetElement(i));
        config.properties.push_back(std::move(property));
    }
    return true;
}

bool ReadMaxLevel(const JSON::Value& object, Levels& levels)
{
    levels.maxLevel = std::min(ReadInt32(object, L"MaxLevel", Levels::kMaxLevel), Levels::kMaxLevel);
    return true;
}

bool ReadMinLevel(const JSON::Value& object, Levels& levels)
{
    levels.minLevel = std::max(ReadInt32(object, L"MinLevel", Levels::kMinLevel), Levels::kMinLevel);
    return true;
}
} // namespace

const EnumStringMap<LevelIndicatorType>& LevelIndicatorTypeTexts()
{
    static const EnumStringMap<LevelIndicatorType> texts{
        {LevelIndicatorType::Default, L"Default"},
        {LevelIndicatorType::Squares, L"Squares"},
    };
    return texts;
}

// ---------------------------------------------------------------- nested records

const RecordFields& ServerConfig::Version::Fields()
{
    using F = FieldsOf<Version>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&Version::buildVersion>(L"BuildVersion"),
        F::Field<&Version::buildDate>(L"BuildDate"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool ServerConfig::Version::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

bool ServerConfig::Version::operator==(const Version& other) const
{
    return RecordsEqual(*this, other);
}

const RecordFields& Logs::Fields()
{
    using F = FieldsOf<Logs>;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&Logs::server1OperationLogPath,
                  &detail::ReadOrKeep<&Logs::server1OperationLogPath, kServer1OperationLogPath>, nullptr>(
            kServer1OperationLogPath),
        F::Custom<&Logs::server2OperationLogPath,
                  &detail::ReadOrKeep<&Logs::server2OperationLogPath, kServer2OperationLogPath>, nullptr>(
            kServer2OperationLogPath),
        F::Custom<&Logs::server1AudioLogPath, &detail::ReadOrKeep<&Logs::server1AudioLogPath, kServer1AudioLogPath>,
                  nullptr>(kServer1AudioLogPath),
        F::Custom<&Logs::server2AudioLogPath, &detail::ReadOrKeep<&Logs::server2AudioLogPath, kServer2AudioLogPath>,
                  nullptr>(kServer2AudioLogPath),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool Logs::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

bool Logs::operator==(const LogShareParams& other) const
{
    return RecordsEqual(*this, other);
}

const RecordFields& Levels::Fields()
{
    using F = FieldsOf<Levels>;
    using TypeTexts = EnumTableTexts<&LevelIndicatorTypeTexts>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&Levels::indicatorType, TypeTexts>(L"IndicatorType", LevelIndicatorType::Default),
        F::Custom<&Levels::maxLevel, &ReadMaxLevel, nullptr>(L"MaxLevel"),
        F::Custom<&Levels::minLevel, &ReadMinLevel, nullptr>(L"MinLevel"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool Levels::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

bool Levels::operator==(const LevelIndicatorsConfig& other) const
{
    return RecordsEqual(*this, other);
}

const RecordFields& ServerConfig::Property::Fields()
{
    using F = FieldsOf<Property>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&Property::key>(L"Key"),
        F::Field<&Property::value>(L"Value"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool ServerConfig::Property::FromJson(const JSON::Value& json)
{
    // "Value" is looked up first, as the server's own reader does.
    const JSON::Value& valueMember = json.GetItem(L"Value");
    const JSON::Value& keyMember = json.GetItem(L"Key");
    std::wstring keyText = keyMember.GetString();
    value = valueMember.GetString();
    key = std::move(keyText);
    return true;
}

bool ServerConfig::Property::operator==(const Property& other) const
{
    return RecordsEqual(*this, other);
}

// ---------------------------------------------------------------- the configuration

const RecordFields& ServerConfig::Fields()
{
    using F = FieldsOf<Config>;
    using Redundancy::OperationModeFromString;
    using Redundancy::OperationModeToString;
    using Redundancy::ServerRoleFromString;
    using Redundancy::ServerRoleToString;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&Config::ipAddrs, &ReadIpAddrs, nullptr>(L"IpAddrs"),
        F::Custom<&Config::version, &detail::ReadRequired<&Config::version, kVersion, Config>, nullptr>(kVersion),
        F::FieldOr<&Config::rtpPortMin>(L"RtpPortMin", 0u),
        F::FieldOr<&Config::rtpPortMax>(L"RtpPortMax", 0u),
        F::FieldOr<&Config::sessionTimeout>(L"SessionTimeout", 0u),
        F::FieldOr<&Config::sessionRtpPacketLength>(L"SessionRtpPacketLength", 10u),
        F::Custom<&Config::logShareParams, &detail::ReadRequired<&Config::logShareParams, kLogShareParams, Config>,
                  nullptr>(kLogShareParams),
        F::Custom<&Config::levelIndicatorsConfig,
                  &detail::ReadRequired<&Config::levelIndicatorsConfig, kLevelIndicatorsConfig, Config>, nullptr>(
            kLevelIndicatorsConfig),
        F::Custom<&Config::deviceRtpQueueParams,
                  &detail::ReadRequired<&Config::deviceRtpQueueParams, kDeviceQueue, Config>, nullptr>(kDeviceQueue),
        F::Custom<&Config::sessionRtpQueueParams,
                  &detail::ReadRequired<&Config::sessionRtpQueueParams, kSessionQueue, Config>, nullptr>(
            kSessionQueue),
        F::Custom<&Config::desktopRtpQueueParams,
                  &detail::ReadRequired<&Config::desktopRtpQueueParams, kDesktopQueue, Config>, nullptr>(
            kDesktopQueue),
        F::Custom<&Config::vx6xxRtpQueueParams, &detail::ReadRequired<&Config::vx6xxRtpQueueParams, kVx6xxQueue, Config>,
                  nullptr>(kVx6xxQueue),
        F::Custom<&Config::sipProxyRtpQueueParams,
                  &detail::ReadRequired<&Config::sipProxyRtpQueueParams, kSipProxyQueue, Config>, nullptr>(
            kSipProxyQueue),
        F::Custom<&Config::ingestRtpQueueParams,
                  &detail::ReadRequired<&Config::ingestRtpQueueParams, kIngestQueue, Config>, nullptr>(kIngestQueue),
        F::Custom<&Config::trunkRtpQueueParams, &detail::ReadRequired<&Config::trunkRtpQueueParams, kTrunkQueue, Config>,
                  nullptr>(kTrunkQueue),
        F::Custom<&Config::stretchBufferBaseParams,
                  &detail::ReadRequired<&Config::stretchBufferBaseParams, kStretchBase, Config>, nullptr>(kStretchBase),
        F::FieldOr<&Config::devicesDiagnosticMode>(L"DevicesDiagnosticMode", false),
        F::FieldOr<&Config::disableAutoGainControl>(L"DisableAutoGainControl", true),
        F::Field<&Config::redundancyIpAddrA0>(L"RedundancyIpAddrA0"),
        F::Field<&Config::redundancyIpAddrA1>(L"RedundancyIpAddrA1"),
        F::Field<&Config::redundancyIpAddrB0>(L"RedundancyIpAddrB0"),
        F::Field<&Config::redundancyIpAddrB1>(L"RedundancyIpAddrB1"),
        F::FieldOr<&Config::redundancyPort>(L"RedundancyPort", 0u),
        F::FieldOr<&Config::redundancySecureTcp>(L"RedundancySecureTCP", true),
        F::Custom<&Config::redundancyRole,
                  &detail::ReadTextEnum<&Config::redundancyRole, kRedundancyRole, &ServerRoleFromString, Config>,
                  &detail::WriteTextEnum<&Config::redundancyRole, kRedundancyRole, &ServerRoleToString, Config>>(
            kRedundancyRole),
        F::Custom<&Config::operationMode,
                  &detail::ReadTextEnum<&Config::operationMode, kOperationMode, &OperationModeFromString, Config>,
                  &detail::WriteTextEnum<&Config::operationMode, kOperationMode, &OperationModeToString, Config>>(
            kOperationMode),
        F::FieldOr<&Config::asyncPacketsPostProcessing>(L"AsyncPacketsPostProcessing", false),
        F::Custom<&Config::properties, &ReadProperties, nullptr>(L"Properties"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::AddMembers, /*readNeedsObject=*/true);
    return kRecord;
}

bool ServerConfig::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

bool ServerConfig::operator==(const ServerConfig& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
