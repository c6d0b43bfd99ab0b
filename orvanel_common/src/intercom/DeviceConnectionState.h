#pragma once
// The link state of a device, a trunk or a DECT unit, with its wire texts.

#include <cstdint>
#include <optional>
#include <string>

namespace OrvanelCommon
{
enum class DeviceConnectionState : std::int32_t
{
    Disconnected = 0,
    Connected = 1,
    NotConfigured = 2,
};

// "Disconnected", "Connected", and "NotConfigured" for every other value: a
// link whose state is not known is reported as not configured.
const std::wstring& DeviceConnectionStateToStr(DeviceConnectionState state);
// The strict reading of a link state: "Connected" and "Disconnected" (exact,
// case-sensitive) give their values; an absent text and every other text,
// "NotConfigured" included, give nothing. "NotConfigured" is written for a
// state that is not known, so most readers never take it back as a value of
// its own: records either fall back to Disconnected or treat every other
// text as not configured. A trunk's status is the exception: its ends report
// a link without addresses as "NotConfigured", and it reads as such.
std::optional<DeviceConnectionState> DeviceConnectionStateFromOptStr(const std::optional<std::wstring>& text);
// The lenient reading: "Connected" and "Disconnected" give their values, an
// absent text and every other text give NotConfigured.
DeviceConnectionState DeviceConnectionStateFromStrOr(const std::optional<std::wstring>& text);
// The lenient reading of a present text.
DeviceConnectionState StrToDeviceConnectionState(const std::wstring& text);
} // namespace OrvanelCommon
