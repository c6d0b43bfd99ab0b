#include "intercom/DectUnregistrationInfo.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
const RestApi::RecordFields& DectUnregistrationInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<DectUnregistrationInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&DectUnregistrationInfo::UnitId>(L"UnitId"),
        F::Field<&DectUnregistrationInfo::ChannelNum>(L"ChannelNum"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool DectUnregistrationInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void DectUnregistrationInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool DectUnregistrationInfo::operator==(const DectUnregistrationInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
