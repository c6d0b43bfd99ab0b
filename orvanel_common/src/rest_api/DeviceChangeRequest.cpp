#include "rest_api/DeviceChangeRequest.h"

#include <utility>

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& DeviceChangeRequest::Fields()
{
    using F = FieldsOf<DeviceChangeRequest>;
    static constexpr FieldDesc kFields[] = {
        F::Base<DeviceConfig>(),
        F::Field<&DeviceChangeRequest::abonents>(L"Abonents"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void DeviceChangeRequest::ToJson(JSON::Value& value) const
{
    JSON::Value written = value;
    WriteRecord(*this, written);
    value = std::move(written);
}
} // namespace RestApi
