/*
 * Writes the body of a device replacement from a two-row field table; the rows keep apart the
 * device that leaves and the one that takes its place.
 */
#include "rest_api/ReplaceDeviceRequest.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& ReplaceDeviceRequest::Fields()
{
    using R = ReplaceDeviceRequest;
    using F = FieldsOf<R>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&R::deviceIdToReplace>(L"DeviceIdToReplace"),
        F::Field<&R::substituteDeviceId>(L"SubstituteDeviceId"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void ReplaceDeviceRequest::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}
} // namespace RestApi
