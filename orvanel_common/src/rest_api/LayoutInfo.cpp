#include "rest_api/LayoutInfo.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& LayoutInfo::Fields()
{
    using F = FieldsOf<LayoutInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&LayoutInfo::Id>(L"Id"),
        F::Field<&LayoutInfo::Title>(L"Title"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool LayoutInfo::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void LayoutInfo::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool LayoutInfo::operator==(const LayoutInfo& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
