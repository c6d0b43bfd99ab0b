#include "rest_api/MailConfigData.h"

#include "json/JsonValue.h"
#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& MailConfigData::Fields()
{
    using F = FieldsOf<MailConfigData>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&MailConfigData::mailServers>(L"MailServers"),
        F::Field<&MailConfigData::defaultSrvId>(L"DefaultSrvId"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
    return kRecord;
}

bool MailConfigData::FromJson(const JSON::Value& value)
{
    if (value.GetType() != JSON::Value::kObject)
    {
        mailServers.reset();
        return false;
    }
    return ReadRecord(*this, value);
}

void MailConfigData::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool MailConfigData::operator==(const MailConfigData& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
