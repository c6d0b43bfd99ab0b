#include "intercom/AbonentSipStatusInfo.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& AbonentSipStatusInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<AbonentSipStatusInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&AbonentSipStatusInfo::Self>(L"Self"),
        F::Enum<&AbonentSipStatusInfo::SipStatus, EnumTexts<&SipStatusToStr, &StrToSipStatus>>(
            L"SipStatus", OrvanelCommon::SipStatus::Disabled),
        F::FieldOr<&AbonentSipStatusInfo::SelfIndex>(L"SelfIndex", -1),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool AbonentSipStatusInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void AbonentSipStatusInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool AbonentSipStatusInfo::operator==(const AbonentSipStatusInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
