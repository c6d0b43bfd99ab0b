#include "intercom/SipAbonentStatus.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& SipAbonentStatus::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<SipAbonentStatus>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&SipAbonentStatus::AbonentId>(L"AbonentId"),
        F::Enum<&SipAbonentStatus::Status, EnumTexts<&SipStatusToStr, &StrToSipStatus>>(L"Status", SipStatus::Disabled),
        F::Field<&SipAbonentStatus::Active>(L"Active"),
        F::Field<&SipAbonentStatus::ErrorStr>(L"ErrorStr"),
        F::Field<&SipAbonentStatus::StartTime>(L"StartTime"),
        F::Field<&SipAbonentStatus::EndTime>(L"EndTime"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool SipAbonentStatus::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void SipAbonentStatus::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool SipAbonentStatus::operator==(const SipAbonentStatus& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
