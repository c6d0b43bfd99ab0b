#include "metrics/RtpReceiverStatistics.h"

#include "metrics/JsonArrayHelpers.h"
#include "metrics/RtpStatisticsJson.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace RestApi
{
bool RtpReceiverStatistics::FromJson(const JSON::Value& value)
{
    // The lists are optional: a missing or malformed one reads as far as it goes.
    (void)JSON::ReadInt64ArrayMember(value, L"PacketsProcessed", packetsProcessed);
    // The server sends these as 32-bit figures; anything outside that range
    // is not a figure it sent and reads as 0.
    packetsDropped = JSON::GetInt32Or(value, L"PacketsDropped", 0);
    streamErrors = JSON::GetInt32Or(value, L"StreamErrors", 0);
    bufferSize.FromJson(detail::MemberOrEmptyObject(value, L"BufferSize"));
    bufferSizeValidation = detail::ReadValidation(value, L"BufferSizeValidation");
    bufferSizeAvailable = JSON::GetInt32Or(value, L"BufferSizeAvailable", 0);
    detail::ReadDurationStatList(value, L"ProcessingTime", processingTime);
    detail::ReadDurationStatList(value, L"ProcessingIdleTime", processingIdleTime);
    processingDecoderTimeAvg = JSON::GetDoubleOr(value, L"ProcessingDecoderTimeAvg", 0.0);
    (void)JSON::ReadInt64ArrayMember(value, L"TotalDataAmountProcessed", totalDataAmountProcessed);
    (void)JSON::ReadFloatArrayMember(value, L"TotalDataAmountProcessedBitrate", totalDataAmountProcessedBitrate);
    totalAudioLengthProcessedMs = JSON::GetInt32Or(value, L"TotalAudioLengthProcessedMs", 0);
    totalAudioLengthProcessedValidation = detail::ReadValidation(value, L"TotalAudioLengthProcessedValidation");
    return true;
}

void RtpReceiverStatistics::Reset()
{
    packetsProcessed.assign(2, 0);
    packetsDropped = 0;
    streamErrors = 0;
    bufferSize = metrics::ClientMetric::ValueStat();
    bufferSizeValidation = metrics::ValidationState::Ok;
    processingTime.assign(2, metrics::ClientMetric::DurationStat());
    processingIdleTime.assign(2, metrics::ClientMetric::DurationStat());
    processingDecoderTimeAvg = 0.0;
    totalDataAmountProcessed.assign(2, 0);
    totalDataAmountProcessedBitrate.assign(2, 0.0f);
    totalAudioLengthProcessedMs = 0;
    totalAudioLengthProcessedValidation = metrics::ValidationState::Ok;
}

bool RtpReceiverStatistics::operator==(const RtpReceiverStatistics& other) const
{
    if (totalDataAmountProcessedBitrate.size() < 2 || other.totalDataAmountProcessedBitrate.size() < 2)
        return false;
    return packetsProcessed == other.packetsProcessed && packetsDropped == other.packetsDropped &&
           streamErrors == other.streamErrors && bufferSize == other.bufferSize &&
           bufferSizeValidation == other.bufferSizeValidation && processingTime == other.processingTime &&
           processingIdleTime == other.processingIdleTime &&
           processingDecoderTimeAvg == other.processingDecoderTimeAvg &&
           totalDataAmountProcessed == other.totalDataAmountProcessed &&
           detail::BitrateEqual(totalDataAmountProcessedBitrate[0], other.totalDataAmountProcessedBitrate[0]) &&
           detail::BitrateEqual(totalDataAmountProcessedBitrate[1], other.totalDataAmountProcessedBitrate[1]) &&
           totalAudioLengthProcessedMs == other.totalAudioLengthProcessedMs &&
           totalAudioLengthProcessedValidation == other.totalAudioLengthProcessedValidation;
}
} // namespace RestApi
