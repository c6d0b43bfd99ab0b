#include "intercom/SipNumberInfo.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& SipNumberInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<SipNumberInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&SipNumberInfo::Number>(L"Number"),
        F::Field<&SipNumberInfo::IsDefault>(L"IsDefault"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool SipNumberInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void SipNumberInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool SipNumberInfo::operator==(const SipNumberInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
