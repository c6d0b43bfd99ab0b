#include "intercom/DynamicConnectionSpecificData.h"

#include "records/RecordFields.h"
#include "json/JsonValue.h"

namespace RestApi
{
const RestApi::RecordFields& DynamicConnectionSpecificData::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<DynamicConnectionSpecificData>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&DynamicConnectionSpecificData::CreatorId>(L"CreatorId"),
        F::Field<&DynamicConnectionSpecificData::TimeToRemove>(L"TimeToRemove"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool DynamicConnectionSpecificData::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void DynamicConnectionSpecificData::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool DynamicConnectionSpecificData::operator==(const DynamicConnectionSpecificData& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace RestApi
