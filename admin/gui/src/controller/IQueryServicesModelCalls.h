#pragma once
// What the GUI controller asks of the statistics and logs models: both take
// the server's event-log query services. GUI thread only.

#include <vector>

#include "controller/IDataManagerCalls.h"

namespace RestApi
{
struct EventLogQueryServiceConfig;
}

namespace OrvAdmin::Ui
{
class IQueryServicesModelCalls
{
public:
    virtual ~IQueryServicesModelCalls() = default;
    // Never null.
    virtual void SetQueryServices(SharedRecords<RestApi::EventLogQueryServiceConfig> services) = 0;
    virtual void OnQueryServicesChanged(const std::vector<RestApi::EventLogQueryServiceConfig>& services) = 0;
    virtual void Clear() = 0;
};
} // namespace OrvAdmin::Ui
