#include "rest_api/UserFiltersChangeNotify.h"

#include "records/RecordFields.h"
#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace RestApi
{
namespace
{
// Filters without a user they belong to are of no use: they are not read.
bool ReadInfo(const JSON::Value& value, UserFiltersChangeNotify& notify)
{
    if (notify.user.empty())
        return false;
    (void)notify.filters.FromJson(MemberOrEmptyObject(value, L"Info")); // always true
    return true;
}

void WriteInfo(JSON::Value& value, const UserFiltersChangeNotify& notify, WritePurpose)
{
    notify.filters.ToJson(value.Item(L"Info"));
}
} // namespace

UserFiltersChangeNotify::UserFiltersChangeNotify() : Notify(L"UserFiltersChangeNotify") {}

const RecordFields& UserFiltersChangeNotify::Fields()
{
    using F = FieldsOf<UserFiltersChangeNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&UserFiltersChangeNotify::user>(L"User"),
        F::Custom<&UserFiltersChangeNotify::filters, &ReadInfo, &WriteInfo>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void UserFiltersChangeNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool UserFiltersChangeNotify::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}
} // namespace RestApi
