#include "metrics/RtpSenderStatistics.h"

#include "metrics/JsonArrayHelpers.h"
#include "metrics/RtpStatisticsJson.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace RestApi
{
bool RtpSenderStatistics::FromJson(const JSON::Value& value)
{
    packetsProcessed = JSON::GetInt64Or(value, L"PacketsProcessed", 0);
    encodingTime.FromJson(detail::MemberOrEmptyObject(value, L"EncodingTime"));
    statisticsProcessingTimeAvg = JSON::GetInt64Or(value, L"StatisticsProcessingTimeAvg", 0);
    processingTime.FromJson(detail::MemberOrEmptyObject(value, L"ProcessingTime"));
    processingIdleTime.FromJson(detail::MemberOrEmptyObject(value, L"ProcessingIdleTime"));
    totalDataAmountProcessed = JSON::GetInt64Or(value, L"TotalDataAmountProcessed", 0);
    totalDataAmountProcessedBitrate = JSON::GetFloatOr(value, L"TotalDataAmountProcessedBitrate", 0.0f);
    totalAudioLengthProcessed = JSON::GetInt64Or(value, L"TotalAudioLengthProcessed", 0);
    totalAudioLengthProcessedValidation = detail::ReadValidation(value, L"TotalAudioLengthProcessedValidation");
    return true;
}

void RtpSenderStatistics::Reset()
{
    *this = RtpSenderStatistics();
}

bool RtpSenderStatistics::operator==(const RtpSenderStatistics& other) const
{
    return packetsProcessed == other.packetsProcessed && encodingTime == other.encodingTime &&
           statisticsProcessingTimeAvg == other.statisticsProcessingTimeAvg && processingTime == other.processingTime &&
           processingIdleTime == other.processingIdleTime &&
           totalDataAmountProcessed == other.totalDataAmountProcessed &&
           detail::BitrateEqual(totalDataAmountProcessedBitrate, other.totalDataAmountProcessedBitrate) &&
           totalAudioLengthProcessed == other.totalAudioLengthProcessed &&
           totalAudioLengthProcessedValidation == other.totalAudioLengthProcessedValidation;
}
} // namespace RestApi
