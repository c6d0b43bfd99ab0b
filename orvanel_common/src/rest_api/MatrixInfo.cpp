#include "rest_api/MatrixInfo.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& MatrixInfo::Fields()
{
    using F = FieldsOf<MatrixInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&MatrixInfo::ID>(L"ID"),
        F::Field<&MatrixInfo::Name>(L"Name"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool MatrixInfo::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void MatrixInfo::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool MatrixInfo::operator==(const MatrixInfo& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
