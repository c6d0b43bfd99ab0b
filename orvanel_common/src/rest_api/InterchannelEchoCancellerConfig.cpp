/*
 * Reads, writes and compares the list of echo canceller items through a table with a single row.
 */
#include "records/RecordFields.h"
#include "rest_api/EchoCancellerItem.h"

namespace RestApi
{
using Config = InterchannelEchoCancellerConfig;

const RecordFields& Config::Fields()
{
    using F = FieldsOf<Config>;
    // With this flag a value that is not an object throws at the lookup instead of passing for a
    // missing list.
    static constexpr FieldDesc kFields[] = {
        F::Field<&Config::echoCancellerItems>(L"EchoCancellerItems", kLookupThrows),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool Config::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void Config::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool Config::operator==(const Config& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
