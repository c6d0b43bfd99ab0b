/*
 * Describes the password change body as one field table, used both to write it and to compare two
 * bodies.
 */
#include "rest_api/PasswordChange.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& PasswordChange::Fields()
{
    using F = FieldsOf<PasswordChange>;
    // kSecret marks the rows that the log form masks; a further confidential member needs it too.
    static constexpr FieldDesc kFields[] = {
        F::Field<&PasswordChange::login>(L"Login"),
        F::Field<&PasswordChange::oldPassword>(L"OldPassword", kSecret),
        F::Field<&PasswordChange::newPassword>(L"NewPassword", kSecret),
        F::Field<&PasswordChange::workstationId>(L"WorkstationId"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void PasswordChange::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool PasswordChange::operator==(const PasswordChange& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
