#pragma once
// What the GUI controller asks of the device metrics source. GUI thread
// only.

#include "controller/IDataManagerCalls.h"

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
} // namespace OrvAdmin::Ui
