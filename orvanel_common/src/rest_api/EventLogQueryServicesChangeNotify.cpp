/*
 * Maps the change notification to and from JSON through one field table, in which the base
 * notification's fields come first and the service list sits under "Info".
 */
#include "rest_api/EventLogQueryServicesChangeNotify.h"

#include "records/RecordFields.h"

namespace RestApi
{
EventLogQueryServicesChangeNotify::EventLogQueryServicesChangeNotify() : Notify(L"EventLogQueryServicesChangeNotify") {}

const RecordFields& EventLogQueryServicesChangeNotify::Fields()
{
    using F = FieldsOf<EventLogQueryServicesChangeNotify>;
    static constexpr FieldDesc kFields[] = {
        F::Base<Notify>(),
        F::Field<&EventLogQueryServicesChangeNotify::services>(L"Info"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

void EventLogQueryServicesChangeNotify::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool EventLogQueryServicesChangeNotify::FromJson(const JSON::Value& value)
{
    ReadRecord(*this, value);
    // The record reader's result is dropped, so a failed read shows itself by an exception, not by
    // false.
    return true;
}
} // namespace RestApi
