#include "rest_api/User.h"

#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
using RoleTexts = EnumTableTexts<&OrvanelCommon::UserRoleTexts>;
using PermissionTexts = EnumTableTexts<&OrvanelCommon::UiPermissionTexts>;
} // namespace

const RecordFields& User::Fields()
{
    using F = FieldsOf<User>;
    using OrvanelCommon::UiPermission;
    using OrvanelCommon::UserRole;
    static constexpr FieldDesc kFields[] = {
        F::Field<&User::id>(L"Id"),
        F::Field<&User::name>(L"Name"),
        F::Field<&User::password>(L"Password", kSecret),
        // Looked up directly: a value that is not an object throws here.
        F::OptEnumOr<&User::role, RoleTexts>(L"Role", UserRole::Operator, kLookupThrows | kNonTextGivesFallback),
        F::Enum<&User::permissions, PermissionTexts>(L"Permissions", {}, UiPermission::Connections),
        F::Field<&User::blocked>(L"Blocked"),
        F::Field<&User::blockReason>(L"BlockReason"),
        // Times: any integer, as its 64-bit pattern.
        F::Field<&User::unblockTime>(L"UnblockTime"),
        F::Field<&User::passwordExpirationTime>(L"PasswordExpirationTime"),
        F::Field<&User::passwordHistory>(L"PasswordHistory", kSecret | kLookupThrows),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool User::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void User::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool User::operator==(const User& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
