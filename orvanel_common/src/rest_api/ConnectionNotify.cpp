#include "rest_api/ConnectionNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
ConnectionNotify::ConnectionNotify(const wchar_t* typeName) : Notify(typeName) {}

const RecordFields& ConnectionNotify::Fields()
{
    using F = FieldsOf<ConnectionNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&ConnectionNotify::info>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void ConnectionNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool ConnectionNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

ConnectionCreateNotify::ConnectionCreateNotify() : ConnectionNotify(L"ConnectionCreateNotify") {}

ConnectionChangeNotify::ConnectionChangeNotify() : ConnectionNotify(L"ConnectionChangeNotify") {}

ConnectionDeleteNotify::ConnectionDeleteNotify() : Notify(L"ConnectionDeleteNotify") {}

const RecordFields& ConnectionDeleteNotify::Fields()
{
    using F = FieldsOf<ConnectionDeleteNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&ConnectionDeleteNotify::connectionId>(L"ConnectionId"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void ConnectionDeleteNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool ConnectionDeleteNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
