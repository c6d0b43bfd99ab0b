#pragma once
// The version record of a device as the settings storage keeps it
// ("DeviceVersion").

#include <string>

namespace JSON
{
class Value;
}

namespace Orvanel::Core
{
struct DeviceVersion
{
    std::wstring BuildVersion;
    std::wstring BuildDate;
    std::wstring HwFirmware;
    std::wstring FpFirmware;

    // The four texts under their own names.
    void ToJson(JSON::Value& value) const;
    // Each text with the default ""; always true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const DeviceVersion& other) const = default;
};
} // namespace Orvanel::Core
