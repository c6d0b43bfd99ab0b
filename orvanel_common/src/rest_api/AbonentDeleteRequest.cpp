#include "rest_api/AbonentDeleteRequest.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& AbonentDeleteRequest::Fields()
{
    using F = FieldsOf<AbonentDeleteRequest>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&AbonentDeleteRequest::Id>(L"Id"),
        F::Field<&AbonentDeleteRequest::DeviceId>(L"DeviceId"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void AbonentDeleteRequest::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}
} // namespace RestApi
