#include "rest_api/DectConfigChangeNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
DectConfigChangeNotify::DectConfigChangeNotify() : Notify(L"DectConfigChangeNotify") {}

const RecordFields& DectConfigChangeNotify::Fields()
{
    using F = FieldsOf<DectConfigChangeNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&DectConfigChangeNotify::config>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void DectConfigChangeNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DectConfigChangeNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
