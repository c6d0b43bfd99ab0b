#include "rest_api/Device.h"

#include <utility>

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& Device::Fields()
{
    using F = FieldsOf<Device>;
    static constexpr FieldDesc kFields[] = {
        F::Base<DeviceInfo>(),
        // The state's members stand beside the description's.
        F::Base<DeviceState>(),
        F::Field<&Device::abonents>(L"Abonents"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool Device::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

void Device::ToJson(JSON::Value& value) const
{
    // Written aside first: a record that cannot be written leaves `value` as
    // it was, not half a device.
    JSON::Value written = value;
    WriteRecord(*this, written);
    value = std::move(written);
}

bool Device::operator==(const Device& other) const
{
    return RecordsEqual(*this, other) && SameCodecParameters(*this, other);
}
} // namespace RestApi
