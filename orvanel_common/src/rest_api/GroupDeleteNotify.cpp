/*
 * Maps the removal of a matrix group to and from JSON: the base fields plus the id of the group,
 * without its name or colour.
 */
#include "rest_api/GroupDeleteNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
GroupDeleteNotify::GroupDeleteNotify() : Notify(L"GroupDeleteNotify") {}

const RecordFields& GroupDeleteNotify::Fields()
{
    using F = FieldsOf<GroupDeleteNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&GroupDeleteNotify::groupId>(L"GroupId"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void GroupDeleteNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool GroupDeleteNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    // True even when "GroupId" was missing, so an empty id must be checked for separately.
    return true;
}
} // namespace RestApi
