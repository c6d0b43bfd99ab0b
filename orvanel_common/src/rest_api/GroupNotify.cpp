/*
 * Implements reading and writing once for the creation and change notifications of a matrix group.
 * The two derived types add nothing but the type name they pass down to the base.
 */
#include "rest_api/GroupNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
GroupNotify::GroupNotify(const wchar_t* typeName) : Notify(typeName) {}

const RecordFields& GroupNotify::Fields()
{
    using F = FieldsOf<GroupNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&GroupNotify::group>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void GroupNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool GroupNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    // True also for a missing "Info", which leaves a group of defaults.
    return true;
}

GroupCreateNotify::GroupCreateNotify() : GroupNotify(L"GroupCreateNotify") {}

GroupChangeNotify::GroupChangeNotify() : GroupNotify(L"GroupChangeNotify") {}
} // namespace RestApi
