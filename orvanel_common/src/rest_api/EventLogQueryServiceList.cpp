#include "rest_api/EventLogQueryServiceList.h"

#include "records/RecordFields.h"

namespace RestApi
{
const RecordFields& EventLogQueryServiceList::Fields()
{
    using F = FieldsOf<EventLogQueryServiceList>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&EventLogQueryServiceList::services>(L"EventLogQueryServices", kLookupThrows),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool EventLogQueryServiceList::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void EventLogQueryServiceList::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool EventLogQueryServiceList::operator==(const EventLogQueryServiceList& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
