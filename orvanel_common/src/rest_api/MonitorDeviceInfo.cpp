#include "rest_api/MonitorDeviceInfo.h"

#include "core/EnumStringMap.h"
#include "records/RecordFields.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<MonitoredState>& MonitoredStateTexts()
{
    static const EnumStringMap<MonitoredState> table{
        {MonitoredState::NotMonitored, L"NotMonitored"},
        {MonitoredState::Monitored, L"Monitored"},
    };
    return table;
}
} // namespace

const std::wstring& MonitoredStateToStr(MonitoredState state)
{
    return MonitoredStateTexts().ToStr(state);
}

MonitoredState StrToMonitoredState(std::wstring_view text)
{
    return MonitoredStateTexts().FindEnum(text).value_or(MonitoredState::NotMonitored);
}
} // namespace OrvanelCommon

namespace RestApi
{
namespace
{
using MonitoredTexts = EnumTexts<&OrvanelCommon::MonitoredStateToStr, &OrvanelCommon::StrToMonitoredState>;
} // namespace

const RecordFields& MonitorDeviceInfo::Fields()
{
    using F = FieldsOf<MonitorDeviceInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&MonitorDeviceInfo::deviceId>(L"DeviceId"),
        F::Enum<&MonitorDeviceInfo::monitoredState, MonitoredTexts>(L"MonitoredState"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

bool MonitorDeviceInfo::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

void MonitorDeviceInfo::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool MonitorDeviceInfo::operator==(const MonitorDeviceInfo& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
