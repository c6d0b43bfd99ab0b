#pragma once
// The description of a device as the device notifications carry it ("Info"):
// its settings followed by its versions, its audio input/output count, its
// general-purpose outputs and its capabilities, all in one JSON object.

#include <cstdint>
#include <string>
#include <vector>

#include "rest_api/DeviceCapabilities.h"
#include "rest_api/DeviceConfig.h"
#include "rest_api/GpioData.h"

namespace RestApi
{
struct DeviceInfo : DeviceConfig
{
    std::wstring buildVersion;
    std::wstring buildDate;
    std::wstring hardwareFirmware;
    std::wstring frontPanelFirmware;
    std::uint32_t audioIoCount = 0;
    std::vector<GPOData> gpo;
    // Missing or not an object: all defaults.
    DeviceCapabilities capabilities;

    // The settings first (see DeviceConfig), then the members above; throws
    // where DeviceConfig's reader does. Returns true.
    bool FromJson(const JSON::Value& value);
    // The settings, then every member above ("GPO" as [] when empty).
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceInfo& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
