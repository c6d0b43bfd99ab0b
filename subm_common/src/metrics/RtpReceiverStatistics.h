#pragma once
// What the server reports of the RTP audio it receives from one device, as
// the REST device metrics answer carries it. Most figures are lists with one
// entry per network: network 1 first, network 2 second. The client only
// reads this record.

#include <cstdint>
#include <vector>

#include "metrics/ClientMetric.h"
#include "metrics/ValidationState.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RtpReceiverStatistics
{
    // Packets received, per network.
    std::vector<std::int64_t> packetsProcessed{0, 0};
    std::int64_t packetsDropped = 0;
    // Synchronization failures in the RTP stream.
    std::int64_t streamErrors = 0;
    // Occupied size of the receive buffer.
    metrics::ClientMetric::ValueStat bufferSize;
    metrics::ValidationState bufferSizeValidation = metrics::ValidationState::Ok;
    std::int32_t bufferSizeAvailable = 0;
    // Total processing time and packet waiting time, per network.
    std::vector<metrics::ClientMetric::DurationStat> processingTime{2};
    std::vector<metrics::ClientMetric::DurationStat> processingIdleTime{2};
    double processingDecoderTimeAvg = 0.0;
    // Received bytes and their bit rate, per network.
    std::vector<std::int64_t> totalDataAmountProcessed{0, 0};
    std::vector<float> totalDataAmountProcessedBitrate{0.0f, 0.0f};
    // The receiver's running time.
    std::int64_t totalAudioLengthProcessedMs = 0;
    metrics::ValidationState totalAudioLengthProcessedValidation = metrics::ValidationState::Ok;

    // Reads the record from its object. Scalars that are missing or of
    // another type take their defaults; a bad list element ends that list,
    // keeping the entries before it (a missing list stays empty). "BufferSize"
    // is required with its "Value": when it is missing or malformed this
    // raises JSON::Exception, the fields before it keeping their new values.
    // Otherwise true.
    bool FromJson(const JSON::Value& value);

    // Every list back to two zero (or default) entries, every figure and
    // verdict to 0. bufferSizeAvailable keeps its value.
    void Reset();

    // Bit rates compare by their first two entries, within the single
    // precision epsilon; records with fewer than two bit-rate entries never
    // compare equal. bufferSizeAvailable takes no part.
    bool operator==(const RtpReceiverStatistics& other) const;
};
} // namespace RestApi
