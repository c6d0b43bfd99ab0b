#pragma once
// The set of monitored devices changed: {"Type": ..., "Config": {"Info":
// [device monitoring entries]}}.

#include <vector>

#include "rest_api/MonitorDeviceInfo.h"
#include "rest_api/Notify.h"

namespace RestApi
{
struct MonitorDeviceChangeNotify : Notify
{
    MonitorDeviceChangeNotify();

    void ToJson(JSON::Value& value) const override;
    // A missing "Config" reads as an empty list; "Info" is read by the list
    // rules (a missing key or one that is not an array gives the entries
    // read so far). Returns true.
    bool FromJson(const JSON::Value& value) override;

    std::vector<MonitorDeviceInfo> infos;

    static const RecordFields& Fields();
};
} // namespace RestApi
