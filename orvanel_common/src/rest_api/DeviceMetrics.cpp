#include "rest_api/DeviceMetrics.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& DeviceMetrics::Fields()
{
    using F = FieldsOf<DeviceMetrics>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&DeviceMetrics::deviceId>(L"DeviceId"),
        F::Field<&DeviceMetrics::timestamp>(L"Timestamp", kNoCompare),
        // Direct lookups: they throw for a value that is not an object. A
        // missing server side reads from {}, which resets both halves.
        F::Field<&DeviceMetrics::clientSideState>(L"ClientSideState", kLookupThrows),
        F::Field<&DeviceMetrics::serverSideState>(L"ServerSideState", kLookupThrows),
        F::Field<&DeviceMetrics::timeDesynchronization>(L"TimeDesynchronization"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool DeviceMetrics::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

bool DeviceMetrics::operator==(const DeviceMetrics& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
