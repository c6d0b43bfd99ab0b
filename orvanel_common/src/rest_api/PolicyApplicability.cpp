/*
 * Reads, writes and compares the two optional protection flags through one field table, where an
 * unset flag stays distinct from false.
 */
#include "rest_api/PolicyApplicability.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& PolicyApplicability::Fields()
{
    using F = FieldsOf<PolicyApplicability>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&PolicyApplicability::adminAppPasswordProtection>(L"AdminAppPasswordProtection"),
        F::Field<&PolicyApplicability::clientAppPasswordProtection>(L"ClientAppPasswordProtection"),
    };
    // MakeObject gives {} when both flags are unset and no row writes a key.
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool PolicyApplicability::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void PolicyApplicability::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool PolicyApplicability::operator==(const PolicyApplicability& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
