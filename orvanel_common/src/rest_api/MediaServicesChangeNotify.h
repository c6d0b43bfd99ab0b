#pragma once
// The media-server services changed: per service type, how many devices are
// active, how many providers are assigned and exist, and how many requests
// are pending and were made.
// {"Type":"MediaServicesChangeNotify","Counters":[{"ServiceType":"Logging",
//  "ActiveDevices":1,"AssignedProviders":1,"TotalProviders":2,
//  "PendingRequests":0,"TotalRequests":5}]}

#include "intercom/MediaServiceType.h"
#include "rest_api/Notify.h"

#include <cstdint>
#include <vector>

namespace RestApi
{
struct MediaServiceCounters
{
    OrvanelCommon::MediaServiceType ServiceType = OrvanelCommon::MediaServiceType::Undefined;
    std::int64_t ActiveDevices = 0;
    std::int64_t AssignedProviders = 0;
    std::int64_t TotalProviders = 0;
    std::int64_t PendingRequests = 0;
    std::int64_t TotalRequests = 0;

    // "ServiceType" by its text (a missing or unknown text: Undefined); each
    // count as a 32-bit integer (0 when missing, not an integer or out of
    // that range). Returns true.
    bool FromJson(const JSON::Value& value);
    // The type's text and the counts as 64-bit integers.
    void ToJson(JSON::Value& value) const;
    bool operator==(const MediaServiceCounters& other) const = default;
};

struct MediaServicesChangeNotify : Notify
{
    MediaServicesChangeNotify();

    void ToJson(JSON::Value& value) const override;
    // "Type" as the base reads it; "Counters" missing or not an array reads
    // as an empty list, an element that is not an object as all defaults.
    // Returns true.
    bool FromJson(const JSON::Value& value) override;

    std::vector<MediaServiceCounters> Counters;

    static const RecordFields& Fields();
};
} // namespace RestApi
