#include "rest_api/UserFilters.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& UserFilters::Fields()
{
    using F = FieldsOf<UserFilters>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&UserFilters::automationDevicesFilter>(L"AutomationDevicesFilter", kLookupThrows),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool UserFilters::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void UserFilters::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool UserFilters::operator==(const UserFilters& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
