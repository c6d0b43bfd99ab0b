#include "intercom/SipAccountStatus.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& SipAccountStatus::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<SipAccountStatus>;
    static constexpr FieldDesc kFields[] = {
        F::FieldOr<&SipAccountStatus::AccountId>(L"AccountId", -1),
        F::Field<&SipAccountStatus::AccountUri>(L"AccountUri"),
        F::Field<&SipAccountStatus::Configured>(L"Configured"),
        F::Field<&SipAccountStatus::RegStatus>(L"RegStatus"),
        F::Field<&SipAccountStatus::LastReason>(L"LastReason"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool SipAccountStatus::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void SipAccountStatus::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool SipAccountStatus::operator==(const SipAccountStatus& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
