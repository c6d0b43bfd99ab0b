#include "rest_api/AbonentNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
AbonentNotify::AbonentNotify() : Notify(L"AbonentNotify") {}

const RecordFields& AbonentNotify::Fields()
{
    using F = FieldsOf<AbonentNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&AbonentNotify::abonent>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void AbonentNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool AbonentNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
