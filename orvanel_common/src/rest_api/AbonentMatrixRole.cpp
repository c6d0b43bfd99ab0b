#include "rest_api/AbonentMatrixRole.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& AbonentMatrixRole::Fields()
{
    using F = FieldsOf<AbonentMatrixRole>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&AbonentMatrixRole::IsSource>(L"IsSource"),
        F::Field<&AbonentMatrixRole::IsDestination>(L"IsDestination"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::AddMembers);
    return kRecord;
}

bool AbonentMatrixRole::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

void AbonentMatrixRole::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool AbonentMatrixRole::operator==(const AbonentMatrixRole& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
