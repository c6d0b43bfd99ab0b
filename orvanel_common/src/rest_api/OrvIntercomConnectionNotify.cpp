/*
 * Ties the intercom connection notifications to JSON through constant field tables. Fields()
 * returns the table of a type, and ToJson and FromJson hand the object to the shared record writer
 * and reader, which work from it. Creation and change share one table and differ only in the type
 * name given to the base constructor; deletion carries just an id and has its own table.
 */
#include "rest_api/OrvIntercomConnectionNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
OrvIntercomConnectionNotify::OrvIntercomConnectionNotify(const wchar_t* typeName) : Notify(typeName) {}

const RecordFields& OrvIntercomConnectionNotify::Fields()
{
    using F = FieldsOf<OrvIntercomConnectionNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&OrvIntercomConnectionNotify::connection>(L"Connection"),
    };
    // Returned by reference, so the table must have static storage and outlive the call.
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void OrvIntercomConnectionNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool OrvIntercomConnectionNotify::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

OrvIntercomConnectionCreateNotify::OrvIntercomConnectionCreateNotify()
    : OrvIntercomConnectionNotify(L"OrvIntercomConnectionCreateNotify")
{
}

OrvIntercomConnectionChangeNotify::OrvIntercomConnectionChangeNotify()
    : OrvIntercomConnectionNotify(L"OrvIntercomConnectionChangeNotify")
{
}

OrvIntercomConnectionDeleteNotify::OrvIntercomConnectionDeleteNotify() : Notify(L"OrvIntercomConnectionDeleteNotify") {}

const RecordFields& OrvIntercomConnectionDeleteNotify::Fields()
{
    using F = FieldsOf<OrvIntercomConnectionDeleteNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&OrvIntercomConnectionDeleteNotify::connectionId>(L"ConnectionId"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void OrvIntercomConnectionDeleteNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool OrvIntercomConnectionDeleteNotify::FromJson(const JSON::Value& value)
{
    // The reader's result is dropped on purpose of the contract: an unreadable id shows only as an
    // empty connectionId, never as false.
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
