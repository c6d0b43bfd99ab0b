#include "intercom/DeviceBoardInfo.h"

#include "records/RecordFields.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& DeviceBoardInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<DeviceBoardInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&DeviceBoardInfo::Serial>(L"Serial"),
        F::Enum<&DeviceBoardInfo::Type, EnumTexts<&Vx604BoardTypeToStr, &Vx604BoardTypeFromStr>>(L"Type",
                                                                                               Vx604BoardType::None),
        F::Field<&DeviceBoardInfo::Presence>(L"Presence"),
        F::Field<&DeviceBoardInfo::FirmwareVersion>(L"FirmwareVersion"),
        F::Field<&DeviceBoardInfo::RFPI>(L"RFPI"),
        // A text without a row reads as Roaming.
        F::Enum<&DeviceBoardInfo::DectRegMode, EnumTexts<&DectRegistrationModeToStr, &StrToDectRegistrationMode>>(
            L"DectRegMode", DectRegistrationMode::Unknown),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool DeviceBoardInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void DeviceBoardInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool DeviceBoardInfo::operator==(const DeviceBoardInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
