#include "rest_api/DeviceCreateNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
DeviceCreateNotify::DeviceCreateNotify() : Notify(L"DeviceCreateNotify") {}

const RecordFields& DeviceCreateNotify::Fields()
{
    using F = FieldsOf<DeviceCreateNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&DeviceCreateNotify::device>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void DeviceCreateNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceCreateNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
