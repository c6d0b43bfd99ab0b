#include "rest_api/CustomAttributesConfigChangeNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
CustomAttributesConfigChangeNotify::CustomAttributesConfigChangeNotify() : Notify(L"CustomAttributesConfigChangeNotify")
{
}

const RecordFields& CustomAttributesConfigChangeNotify::Fields()
{
    using F = FieldsOf<CustomAttributesConfigChangeNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&CustomAttributesConfigChangeNotify::attributes>(L"Attributes"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void CustomAttributesConfigChangeNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool CustomAttributesConfigChangeNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
