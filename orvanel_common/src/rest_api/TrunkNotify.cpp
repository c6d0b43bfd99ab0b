#include "rest_api/TrunkNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
TrunkNotify::TrunkNotify(const wchar_t* typeName) : Notify(typeName) {}

const RecordFields& TrunkNotify::Fields()
{
    using F = FieldsOf<TrunkNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&TrunkNotify::trunk>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void TrunkNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool TrunkNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

TrunkCreateNotify::TrunkCreateNotify() : TrunkNotify(L"TrunkCreateNotify") {}

TrunkChangeNotify::TrunkChangeNotify() : TrunkNotify(L"TrunkChangeNotify") {}

TrunkDeleteNotify::TrunkDeleteNotify() : Notify(L"TrunkDeleteNotify") {}

const RecordFields& TrunkDeleteNotify::Fields()
{
    using F = FieldsOf<TrunkDeleteNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&TrunkDeleteNotify::uniqueId>(L"UniqueId"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void TrunkDeleteNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool TrunkDeleteNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
