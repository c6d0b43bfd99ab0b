#include "intercom/SipAbonentInfo.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& SipAbonentInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<SipAbonentInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&SipAbonentInfo::DeviceId>(L"DeviceId"),
        F::Field<&SipAbonentInfo::AbonentId>(L"AbonentId"),
        F::Field<&SipAbonentInfo::Title>(L"Title"),
        F::Enum<&SipAbonentInfo::Status, EnumTexts<&SipStatusToStr, &StrToSipStatus>>(L"Status", SipStatus::Disabled),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool SipAbonentInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void SipAbonentInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool SipAbonentInfo::operator==(const SipAbonentInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
