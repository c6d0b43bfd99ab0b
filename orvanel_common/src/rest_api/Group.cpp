/*
 * Reads, writes and compares a matrix group through one table of three fields, so the three
 * operations cover the same members.
 */
#include "rest_api/Group.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& Group::Fields()
{
    using F = FieldsOf<Group>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&Group::Id>(L"Id"),
        F::Field<&Group::Name>(L"Name"),
        F::Field<&Group::Color>(L"Color"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool Group::FromJson(const JSON::Value& value)
{
    // A value that is not an object gives empty texts and 0 here, with no exception.
    return ReadRecord(*this, value);
}

void Group::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool Group::operator==(const Group& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
