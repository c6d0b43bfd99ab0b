#include "rest_api/LayoutDeleteNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
LayoutDeleteNotify::LayoutDeleteNotify() : Notify(L"LayoutDeleteNotify") {}

const RecordFields& LayoutDeleteNotify::Fields()
{
    using F = FieldsOf<LayoutDeleteNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&LayoutDeleteNotify::layoutId>(L"LayoutId"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void LayoutDeleteNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool LayoutDeleteNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
