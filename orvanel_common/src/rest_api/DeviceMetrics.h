#pragma once
// The answer of the device metrics request: the RTP statistics of one
// device's audio link as the client and the server see it. Read only.

#include <cstdint>
#include <optional>
#include <string>

#include "metrics/RtpSideStatistics.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct DeviceMetrics
{
    std::wstring deviceId;
    // Time of the measurement.
    std::int32_t timestamp = 0;
    std::optional<RtpSideStatistics> clientSideState;
    RtpSideStatistics serverSideState;
    // The clocks of device and server are out of step.
    bool timeDesynchronization = false;

    // "DeviceId" (empty when missing), "Timestamp" (0), "ClientSideState"
    // (present: a fresh side record read from it; missing: unset),
    // "ServerSideState" (missing: both halves reset), "TimeDesynchronization"
    // (false). Throws JSON::Exception when `value` is not an object, when a
    // side state is present but not an object, or when a side's required
    // statistics are malformed. Returns true.
    bool FromJson(const JSON::Value& value);

    // "Timestamp" takes no part: two answers of an unchanged link compare
    // equal.
    bool operator==(const DeviceMetrics& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
