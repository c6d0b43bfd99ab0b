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
// The value of a text (exact, case-sensitive); empty for an absent text or a
// text without a row. Records differ in what they make of an unknown text.
std::optional<DeviceConnectionState> DeviceConnectionStateFromOptStr(const std::optional<std::wstring>& text);
} // namespace OrvanelCommon
