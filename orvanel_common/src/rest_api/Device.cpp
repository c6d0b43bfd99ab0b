#include "rest_api/Device.h"

#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
bool ReadSection(const JSON::Value& value, Device& device)
{
    ReadDeviceSpecificSection(value, device.specific);
    return true;
}

void WriteSection(JSON::Value& value, const Device& device, WritePurpose purpose)
{
    WriteDeviceSpecificSection(value, device.specific, purpose);
}
} // namespace

const RecordFields& Device::Fields()
{
    using F = FieldsOf<Device>;
    static constexpr FieldDesc kFields[] = {
        // One member whose key names the device's kind.
        F::Custom<&Device::specific, &ReadSection, &WriteSection>({}),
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
    WriteRecord(*this, value);
}

bool Device::operator==(const Device& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
