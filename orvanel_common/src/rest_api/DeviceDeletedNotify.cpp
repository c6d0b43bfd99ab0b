#include "rest_api/DeviceDeletedNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
DeviceDeletedNotify::DeviceDeletedNotify() : Notify(L"DeviceDeletedNotify") {}

const RecordFields& DeviceDeletedNotify::Fields()
{
    using F = FieldsOf<DeviceDeletedNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&DeviceDeletedNotify::deviceId>(L"DeviceId"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void DeviceDeletedNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceDeletedNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
