#include "rest_api/SinusDetectorNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
SinusDetectorAbonentStateNotify::SinusDetectorAbonentStateNotify(const wchar_t* typeName) : Notify(typeName) {}

const RecordFields& SinusDetectorAbonentStateNotify::Fields()
{
    using F = FieldsOf<SinusDetectorAbonentStateNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&SinusDetectorAbonentStateNotify::info>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void SinusDetectorAbonentStateNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool SinusDetectorAbonentStateNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

SinusDetectorAbonentStateCreateNotify::SinusDetectorAbonentStateCreateNotify()
    : SinusDetectorAbonentStateNotify(L"SinusDetectorAbonentStateCreateNotify")
{
}

SinusDetectorAbonentStateChangeNotify::SinusDetectorAbonentStateChangeNotify()
    : SinusDetectorAbonentStateNotify(L"SinusDetectorAbonentStateChangeNotify")
{
}

SinusDetectorAbonentStateDeletedNotify::SinusDetectorAbonentStateDeletedNotify()
    : Notify(L"SinusDetectorAbonentStateDeletedNotify")
{
}

const RecordFields& SinusDetectorAbonentStateDeletedNotify::Fields()
{
    using F = FieldsOf<SinusDetectorAbonentStateDeletedNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&SinusDetectorAbonentStateDeletedNotify::abonentId>(L"AbonentId"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void SinusDetectorAbonentStateDeletedNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool SinusDetectorAbonentStateDeletedNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
