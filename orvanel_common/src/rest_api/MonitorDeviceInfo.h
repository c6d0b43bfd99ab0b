#pragma once
// Whether the server forwards the screen and keys of one device to this
// client.

#include <cstdint>
#include <string>
#include <string_view>

namespace JSON
{
class Value;
}

namespace OrvanelCommon
{
enum class MonitoredState : std::int32_t
{
    NotMonitored = 0,
    Monitored = 1,
};

// "NotMonitored", "Monitored"; the empty text for a value without a row.
const std::wstring& MonitoredStateToStr(MonitoredState state);
// Exact and case-sensitive; every other text gives NotMonitored.
MonitoredState StrToMonitoredState(std::wstring_view text);
} // namespace OrvanelCommon

namespace RestApi
{
struct RecordFields;

struct MonitorDeviceInfo
{
    std::wstring deviceId;
    OrvanelCommon::MonitoredState monitoredState = OrvanelCommon::MonitoredState::NotMonitored;

    // "DeviceId" (default empty) and "MonitoredState" (missing, empty or
    // unknown: NotMonitored). A value that is not an object reads as all
    // defaults. Returns true.
    bool FromJson(const JSON::Value& value);
    // Replaces `value` with an object holding both keys.
    void ToJson(JSON::Value& value) const;

    bool operator==(const MonitorDeviceInfo& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
