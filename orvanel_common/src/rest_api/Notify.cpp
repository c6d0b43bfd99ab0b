#include "rest_api/Notify.h"

#include "records/RecordFields.h"

namespace RestApi
{
Notify::Notify(const wchar_t* typeName) : typeName(typeName != nullptr ? typeName : L"") {}

Notify::~Notify() = default;

const RecordFields& Notify::Fields()
{
    using F = FieldsOf<Notify>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&Notify::typeName>(L"Type"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void Notify::ToJson(JSON::Value& value) const
{
    WriteFields(Notify::Fields(), this, value, WritePurpose::Wire);
}

bool Notify::FromJson(const JSON::Value& value)
{
    ReadFields(Notify::Fields(), this, value);
    return true;
}
} // namespace RestApi
