#pragma once
// The inputs or outputs of one device as a GPI or GPO read delivers them:
// the device id the read was asked for and the list the server answered.
// No JSON form of their own.

#include "rest_api/GpioData.h"

#include <string>
#include <vector>

namespace RestApi
{
struct DeviceGPIData
{
    std::wstring deviceId;
    std::vector<GPIData> data;
};

struct DeviceGPOData
{
    std::wstring deviceId;
    std::vector<GPOData> data;
};
} // namespace RestApi
