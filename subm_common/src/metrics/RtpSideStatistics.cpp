#include "metrics/RtpSideStatistics.h"

#include "json/JsonValue.h"

namespace RestApi
{
bool RtpSideStatistics::FromJson(const JSON::Value& value)
{
    const JSON::Value* receiverValue = value.FindItem(L"Receiver");
    if (receiverValue != nullptr && receiverValue->GetType() == JSON::Value::kObject)
        receiver.FromJson(*receiverValue);
    else
        receiver.Reset();

    const JSON::Value* senderValue = value.FindItem(L"Sender");
    if (senderValue != nullptr && senderValue->GetType() == JSON::Value::kObject)
        sender.FromJson(*senderValue);
    else
        sender.Reset();
    return true;
}

bool RtpSideStatistics::operator==(const RtpSideStatistics& other) const
{
    return receiver == other.receiver && sender == other.sender;
}
} // namespace RestApi
