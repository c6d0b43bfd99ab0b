#include "rest_api/MailConfigChangeNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
MailConfigChangeNotify::MailConfigChangeNotify() : Notify(L"MailConfigChangeNotify") {}

const RecordFields& MailConfigChangeNotify::Fields()
{
    using F = FieldsOf<MailConfigChangeNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&MailConfigChangeNotify::config>(L"MailConfig"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void MailConfigChangeNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool MailConfigChangeNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    return true;
}
} // namespace RestApi
