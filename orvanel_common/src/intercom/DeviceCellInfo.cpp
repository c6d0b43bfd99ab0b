#include "intercom/DeviceCellInfo.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
namespace
{
// A cell is only a cell with its reference.
bool ReadRef(const JSON::Value& value, DeviceCellInfo& cell)
{
    const JSON::Value* ref = value.GetType() == JSON::Value::kObject ? value.FindItem(L"Ref") : nullptr;
    if (ref == nullptr)
        return false;
    return cell.Ref.FromJson(*ref);
}
} // namespace

const RestApi::RecordFields& DeviceCellInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<DeviceCellInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&DeviceCellInfo::Ref, &ReadRef, nullptr>(L"Ref"),
        F::Field<&DeviceCellInfo::Name>(L"Name"),
        F::Enum<&DeviceCellInfo::CellType, EnumTexts<&AbonentCellTypeToStr, &StrToAbonentCellType>>(
            L"CellType", AbonentCellType::Regular),
        // A missing capability is WithoutControl, an unknown text WithControl.
        F::Enum<&DeviceCellInfo::Caps, EnumTexts<&IntercomPartnerCapsToStr, &StrToIntercomPartnerCaps>>(
            L"Caps", IntercomPartnerCaps::WithoutControl, IntercomPartnerCaps::WithControl),
        F::Enum<&DeviceCellInfo::DevType, EnumTexts<&DeviceTypeToStr, &StrToDeviceType>>(L"DevType", DeviceType::None),
        F::OptEnumOr<&DeviceCellInfo::SipStatus, EnumTexts<&SipStatusToStr, &StrToSipStatus>>(
            L"SipStatus", OrvanelCommon::SipStatus::Disabled),
        F::OptEnumOr<&DeviceCellInfo::DesktopSystemName, EnumTexts<&SystemNameToStr, &StrToSystemName>>(
            L"DesktopSystemName", SystemName::Undefined),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool DeviceCellInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void DeviceCellInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool DeviceCellInfo::operator==(const DeviceCellInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}

void DeviceCellInfo::Reset()
{
    *this = DeviceCellInfo{};
}
} // namespace OrvanelCommon
