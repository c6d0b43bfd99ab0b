#pragma once
// What the server reports of the RTP audio it sends to one device, as the
// REST device metrics answer carries it. The client only reads this record.

#include <cstdint>

#include "metrics/ClientMetric.h"
#include "metrics/ValidationState.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RtpSenderStatistics
{
    std::int64_t packetsProcessed = 0;
    // Coding time at the sender.
    metrics::ClientMetric::DurationStat encodingTime;
    std::int64_t statisticsProcessingTimeAvg = 0;
    metrics::ClientMetric::DurationStat processingTime;
    metrics::ClientMetric::DurationStat processingIdleTime;
    // Sent bytes and their bit rate.
    std::int64_t totalDataAmountProcessed = 0;
    float totalDataAmountProcessedBitrate = 0.0f;
    // The sender's running time.
    std::int64_t totalAudioLengthProcessed = 0;
    metrics::ValidationState totalAudioLengthProcessedValidation = metrics::ValidationState::Ok;

    // Reads the record from its object. Scalars that are missing or of
    // another type take their defaults. "EncodingTime", "ProcessingTime" and
    // "ProcessingIdleTime" are required with their "Value": when one is
    // missing or malformed this raises JSON::Exception, the fields before it
    // keeping their new values. Otherwise true.
    bool FromJson(const JSON::Value& value);

    // Every figure and verdict to 0, the duration values to their defaults.
    void Reset();

    // The bit rates compare within the single precision epsilon.
    bool operator==(const RtpSenderStatistics& other) const;
};
} // namespace RestApi
