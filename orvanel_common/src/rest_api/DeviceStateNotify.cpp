#include "rest_api/DeviceStateNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
DeviceStateNotify::DeviceStateNotify() : Notify(L"DeviceStateNotify") {}

const RecordFields& DeviceStateNotify::Fields()
{
    using F = FieldsOf<DeviceStateNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&DeviceStateNotify::id>(L"Id"),
        F::Field<&DeviceStateNotify::state>(L"State"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void DeviceStateNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceStateNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
