#pragma once
// What a device can do ("Capabilities" of a device description).

#include <optional>

#include "intercom/MediaServiceType.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct DeviceCapabilities
{
    bool rtpOverTcp = false;
    // A present text that names no service reads as Undefined.
    std::optional<OrvanelCommon::MediaServiceType> serviceType;

    // A value that is not an object reads as false and unset. Returns true.
    bool FromJson(const JSON::Value& value);
    // "RtpOverTcp" always, "ServiceType" when set.
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceCapabilities& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
