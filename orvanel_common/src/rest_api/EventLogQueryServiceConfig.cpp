#include "rest_api/EventLogQueryServiceConfig.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& EventLogQueryServiceConfig::Fields()
{
    using F = FieldsOf<EventLogQueryServiceConfig>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&EventLogQueryServiceConfig::url>(L"Url"),
        F::Field<&EventLogQueryServiceConfig::login>(L"Login"),
        F::Field<&EventLogQueryServiceConfig::password>(L"Password", kSecret),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool EventLogQueryServiceConfig::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void EventLogQueryServiceConfig::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool EventLogQueryServiceConfig::operator==(const EventLogQueryServiceConfig& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
