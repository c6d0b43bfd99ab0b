#include "rest_api/MediaServicesChangeNotify.h"

#include "records/RecordFields.h"
#include "rest_api/RestJson.h"

namespace RestApi
{
namespace
{
bool ReadCounters(const JSON::Value& value, MediaServicesChangeNotify& notify)
{
    (void)ReadRecordList(value, L"Counters", notify.Counters);
    return true;
}

void WriteCounters(JSON::Value& value, const MediaServicesChangeNotify& notify, WritePurpose)
{
    WriteRecordList(value, L"Counters", notify.Counters);
}
} // namespace

bool MediaServiceCounters::FromJson(const JSON::Value& value)
{
    ServiceType = OrvanelCommon::StrToMediaServiceType(ReadText(value, L"ServiceType", L"Undefined"));
    ActiveDevices = ReadInt32(value, L"ActiveDevices");
    AssignedProviders = ReadInt32(value, L"AssignedProviders");
    TotalProviders = ReadInt32(value, L"TotalProviders");
    PendingRequests = ReadInt32(value, L"PendingRequests");
    TotalRequests = ReadInt32(value, L"TotalRequests");
    return true;
}

void MediaServiceCounters::ToJson(JSON::Value& value) const
{
    WriteText(value, L"ServiceType", OrvanelCommon::MediaServiceTypeToStr(ServiceType));
    WriteInt64(value, L"ActiveDevices", ActiveDevices);
    WriteInt64(value, L"AssignedProviders", AssignedProviders);
    WriteInt64(value, L"TotalProviders", TotalProviders);
    WriteInt64(value, L"PendingRequests", PendingRequests);
    WriteInt64(value, L"TotalRequests", TotalRequests);
}

MediaServicesChangeNotify::MediaServicesChangeNotify() : Notify(L"MediaServicesChangeNotify") {}

const RecordFields& MediaServicesChangeNotify::Fields()
{
    using F = FieldsOf<MediaServicesChangeNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Custom<&MediaServicesChangeNotify::Counters, &ReadCounters, &WriteCounters>(L"Counters"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void MediaServicesChangeNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool MediaServicesChangeNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
