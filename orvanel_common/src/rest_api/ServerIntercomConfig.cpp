#include "rest_api/ServerIntercomConfig.h"

#include <string_view>

#include "intercom/RecordReaders.h"
#include "records/RecordFields.h"
#include "rest_api/RecordReadRules.h"

namespace RestApi
{
namespace
{
using OrvanelCommon::EIncomingConnectionIndication;
using OrvanelCommon::IntercomOperationMode;
using Config = ServerIntercomConfig;

constexpr wchar_t kAbonentMode[] = L"DefaultAbonentOperationMode";
constexpr wchar_t kIgsMode[] = L"DefaultIgsOperationMode";
constexpr wchar_t kIndication[] = L"IncomingConnectionIndication";

IntercomOperationMode ModeOrForcedOff(std::wstring_view text)
{
    return OrvanelCommon::IntercomOperationModeFromStr(text).value_or(IntercomOperationMode::ForcedOff);
}

EIncomingConnectionIndication IndicationOrFlashingScreen(std::wstring_view text)
{
    return OrvanelCommon::IncomingConnectionIndicationFromStr(text).value_or(
        EIncomingConnectionIndication::FlashingScreen);
}

using OrvanelCommon::detail::ReadEnumOrKeep;
} // namespace

const RecordFields& ServerIntercomConfig::Fields()
{
    using F = FieldsOf<Config>;
    using OrvanelCommon::IncomingConnectionIndicationToStr;
    using OrvanelCommon::IntercomOperationModeToStr;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&Config::defaultAbonentOperationMode,
                  &ReadEnumOrKeep<&Config::defaultAbonentOperationMode, kAbonentMode, &ModeOrForcedOff, Config>,
                  &detail::WriteOptTextEnum<&Config::defaultAbonentOperationMode, kAbonentMode,
                                            &IntercomOperationModeToStr, Config>>(kAbonentMode),
        F::Field<&Config::showOnAirInVx6xxThGroup>(L"ShowOnAirInVx6xxThGroup"),
        F::Field<&Config::showReplicationMasterNameInGroup>(L"ShowReplicationMasterNameInGroup"),
        F::Custom<&Config::incomingConnectionIndication,
                  &ReadEnumOrKeep<&Config::incomingConnectionIndication, kIndication, &IndicationOrFlashingScreen,
                                  Config>,
                  &detail::WriteOptTextEnum<&Config::incomingConnectionIndication, kIndication,
                                            &IncomingConnectionIndicationToStr, Config>>(kIndication),
        F::Field<&Config::dynamicConnectionAliveTimeMin>(L"DynamicConnectionAliveTimeMin"),
        F::Custom<&Config::defaultIgsOperationMode,
                  &ReadEnumOrKeep<&Config::defaultIgsOperationMode, kIgsMode, &ModeOrForcedOff, Config>,
                  &detail::WriteOptTextEnum<&Config::defaultIgsOperationMode, kIgsMode, &IntercomOperationModeToStr,
                                            Config>>(kIgsMode),
        F::Field<&Config::statisticsRecordsMaxDaysAlive>(L"StatisticsRecordsMaxDaysAlive"),
        F::Field<&Config::auditRecordsMaxDaysAlive>(L"AuditRecordsMaxDaysAlive"),
        F::Field<&Config::permissibleMixingTimeExceededAlarm>(L"PermissibleMixingTimeExceededAlarm"),
        F::Field<&Config::criticalMixingTimeExceededAlarm>(L"CriticalMixingTimeExceededAlarm"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool ServerIntercomConfig::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void ServerIntercomConfig::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool ServerIntercomConfig::operator==(const ServerIntercomConfig& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
