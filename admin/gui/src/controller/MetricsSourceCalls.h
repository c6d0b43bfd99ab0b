#pragma once
// What the GUI controller asks of the device and server metrics sources. GUI
// thread only.

#include <string>

#include "controller/DataManagerCalls.h"

namespace RestApi
{
struct DeviceMetrics;
}

namespace OrvAdmin::Ui
{
class IDeviceMetricsSourceCalls
{
public:
    virtual ~IDeviceMetricsSourceCalls() = default;
    // Never null.
    virtual void ApplyDeviceMetrics(SharedRecord<RestApi::DeviceMetrics> metrics) = 0;
};

class IServerMetricsSourceCalls
{
public:
    virtual ~IServerMetricsSourceCalls() = default;
    virtual void ApplyServerStatistics(const std::wstring& statistics, bool serverB) = 0;
};
} // namespace OrvAdmin::Ui
