#pragma once
// The event-log query services in the object form the services change
// notification carries: {"EventLogQueryServices": [service, ...]}. (The list
// request answers with the bare array instead.)

#include <vector>

#include "rest_api/EventLogQueryServiceConfig.h"

namespace RestApi
{
struct EventLogQueryServiceList
{
    std::vector<EventLogQueryServiceConfig> services;

    // Emptied, then read from the array (missing: empty; a member that is not
    // an array ends it). Throws JSON::Exception ("access object{} item for
    // non-object object") when `value` is not an object. Returns true.
    bool FromJson(const JSON::Value& value);
    // "EventLogQueryServices", always, [] for an empty list.
    void ToJson(JSON::Value& value) const;

    bool operator==(const EventLogQueryServiceList& other) const;

    // The services' passwords are secret.
    static const RecordFields& Fields();
};
} // namespace RestApi
