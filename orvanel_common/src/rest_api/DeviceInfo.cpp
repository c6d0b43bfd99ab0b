#include "rest_api/DeviceInfo.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& DeviceInfo::Fields()
{
    using I = DeviceInfo;
    using F = FieldsOf<I>;
    static constexpr FieldDesc kFields[] = {
        F::Base<DeviceConfig>(),
        F::Field<&I::buildVersion>(L"BuildVersion"),
        F::Field<&I::buildDate>(L"BuildDate"),
        F::Field<&I::hardwareFirmware>(L"HardwareFirmware"),
        F::Field<&I::frontPanelFirmware>(L"FrontPanelFirmware"),
        F::Field<&I::audioIoCount>(L"AudioIoCount"),
        F::Field<&I::gpo>(L"GPO"),
        F::Field<&I::capabilities>(L"Capabilities"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool DeviceInfo::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

void DeviceInfo::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DeviceInfo::operator==(const DeviceInfo& other) const
{
    return RecordsEqual(*this, other) && SameCodecParameters(*this, other);
}
} // namespace RestApi
