#pragma once
// The event-log query services changed: {"Type": ..., "Info":
// {"EventLogQueryServices": [service, ...]}}.

#include "rest_api/EventLogQueryServiceList.h"
#include "rest_api/Notify.h"

namespace RestApi
{
struct EventLogQueryServicesChangeNotify : Notify
{
    EventLogQueryServicesChangeNotify();

    void ToJson(JSON::Value& value) const override;
    // A missing "Info" reads as an empty list; an "Info" that is not an
    // object throws JSON::Exception.
    bool FromJson(const JSON::Value& value) override;

    EventLogQueryServiceList services;

    static const RecordFields& Fields();
};
} // namespace RestApi
