/*
 * Converts the announced capabilities to and from a JSON object, keeping an absent member distinct
 * from a present one.
 */
#include "json/LoginCapabilities.h"

#include "json/CoreMsgMembers.h"
#include "json/JsonValue.h"

namespace OrvanelCommon
{
void LoginCapabilities::ToJson(JSON::Value& value) const
{
    value.MakeObject();
    Network::Orvanel::Core::SetOptional(value, L"rtp-over-tcp", RtpOverTcp);
    if (ServiceType)
        value.Item(L"service-type").SetString(MediaServiceTypeToStr(*ServiceType));
}

bool LoginCapabilities::FromJson(const JSON::Value& value)
{
    RtpOverTcp = Network::Orvanel::Core::OptionalBool(value, L"rtp-over-tcp");
    // Cleared first so that an object read into twice does not keep its earlier service when the
    // key is missing.
    ServiceType.reset();
    if (const auto text = Network::Orvanel::Core::OptionalText(value, L"service-type"))
        ServiceType = StrToMediaServiceType(*text);
    return true;
}
} // namespace OrvanelCommon
