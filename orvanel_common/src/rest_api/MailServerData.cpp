#include "rest_api/MailServerData.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& MailServerData::Fields()
{
    using F = FieldsOf<MailServerData>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&MailServerData::id>(L"Id"),
        F::Field<&MailServerData::userAssignedName>(L"UserAssignedName"),
        F::Field<&MailServerData::mailServerAddress>(L"MailServerAddress"),
        F::Field<&MailServerData::port>(L"Port"),
        F::Field<&MailServerData::username>(L"Username"),
        F::Field<&MailServerData::password>(L"Password", kSecret),
        F::Field<&MailServerData::withTls>(L"WithTLS"),
        F::Field<&MailServerData::sslTlsVersion>(L"SslTlsVersion"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool MailServerData::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void MailServerData::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool MailServerData::operator==(const MailServerData& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
