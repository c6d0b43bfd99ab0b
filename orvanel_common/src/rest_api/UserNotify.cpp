#include "rest_api/UserNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
UserNotify::UserNotify(const wchar_t* typeName) : Notify(typeName) {}

const RecordFields& UserNotify::Fields()
{
    using F = FieldsOf<UserNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&UserNotify::user>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void UserNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool UserNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

UserCreateNotify::UserCreateNotify() : UserNotify(L"UserCreateNotify") {}

UserChangeNotify::UserChangeNotify() : UserNotify(L"UserChangeNotify") {}

UserDeleteNotify::UserDeleteNotify() : Notify(L"UserDeleteNotify") {}

const RecordFields& UserDeleteNotify::Fields()
{
    using F = FieldsOf<UserDeleteNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&UserDeleteNotify::userId>(L"UserId"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void UserDeleteNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool UserDeleteNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
