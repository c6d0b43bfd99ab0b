#include "rest_api/LayoutButton.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& LayoutButton::Fields()
{
    using F = FieldsOf<LayoutButton>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&LayoutButton::abonentId>(L"AbonentId"),
        F::Field<&LayoutButton::slot>(L"Slot", kLookupThrows),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool LayoutButton::FromJson(const JSON::Value& json)
{
    return ReadRecord(*this, json);
}

void LayoutButton::ToJson(JSON::Value& json) const
{
    WriteRecord(*this, json);
}

bool LayoutButton::operator==(const LayoutButton& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
