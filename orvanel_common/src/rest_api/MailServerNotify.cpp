#include "rest_api/MailServerNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
MailServerNotify::MailServerNotify(const wchar_t* typeName) : Notify(typeName) {}

const RecordFields& MailServerNotify::Fields()
{
    using F = FieldsOf<MailServerNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&MailServerNotify::mailServer>(L"MailServer"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void MailServerNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool MailServerNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}

MailServerCreateNotify::MailServerCreateNotify() : MailServerNotify(L"MailServerCreateNotify") {}

MailServerChangeNotify::MailServerChangeNotify() : MailServerNotify(L"MailServerChangeNotify") {}

MailServerDeleteNotify::MailServerDeleteNotify() : Notify(L"MailServerDeleteNotify") {}

const RecordFields& MailServerDeleteNotify::Fields()
{
    using F = FieldsOf<MailServerDeleteNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&MailServerDeleteNotify::id>(L"Id"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void MailServerDeleteNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool MailServerDeleteNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
