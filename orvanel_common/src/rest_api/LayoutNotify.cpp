#include "rest_api/LayoutNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
LayoutNotify::LayoutNotify(const wchar_t* typeName) : Notify(typeName) {}

const RecordFields& LayoutNotify::Fields()
{
    using F = FieldsOf<LayoutNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&LayoutNotify::layout>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void LayoutNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool LayoutNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

LayoutCreateNotify::LayoutCreateNotify() : LayoutNotify(L"LayoutCreateNotify") {}

LayoutChangeNotify::LayoutChangeNotify() : LayoutNotify(L"LayoutChangeNotify") {}
} // namespace RestApi
