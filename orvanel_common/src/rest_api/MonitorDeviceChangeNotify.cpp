#include "rest_api/MonitorDeviceChangeNotify.h"

#include "records/RecordFields.h"
#include "rest_api/RestJson.h"

namespace RestApi
{
namespace
{
bool ReadConfig(const JSON::Value& value, MonitorDeviceChangeNotify& notify)
{
    (void)ReadRecordList(MemberOrEmptyObject(value, L"Config"), L"Info", notify.infos);
    return true;
}

void WriteConfig(JSON::Value& value, const MonitorDeviceChangeNotify& notify, WritePurpose)
{
    WriteRecordList(value.Item(L"Config"), L"Info", notify.infos);
}
} // namespace

MonitorDeviceChangeNotify::MonitorDeviceChangeNotify() : Notify(L"MonitorDeviceChangeNotify") {}

const RecordFields& MonitorDeviceChangeNotify::Fields()
{
    using F = FieldsOf<MonitorDeviceChangeNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Custom<&MonitorDeviceChangeNotify::infos, &ReadConfig, &WriteConfig>(L"Config"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void MonitorDeviceChangeNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool MonitorDeviceChangeNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
