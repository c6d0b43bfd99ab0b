#include "intercom/SipCalledNumberInfo.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& SipCalledNumberInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<SipCalledNumberInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&SipCalledNumberInfo::Number>(L"Number"),
        F::Field<&SipCalledNumberInfo::SipDeviceId>(L"SipDeviceId"),
        F::Field<&SipCalledNumberInfo::SipAbonentId>(L"SipAbonentId"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool SipCalledNumberInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void SipCalledNumberInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool SipCalledNumberInfo::operator==(const SipCalledNumberInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
