#include "intercom/DeviceConnectionState.h"

#include "EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<DeviceConnectionState> kDeviceConnectionStateTexts{
    {DeviceConnectionState::Disconnected, L"Disconnected"},
    {DeviceConnectionState::Connected, L"Connected"},
    {DeviceConnectionState::NotConfigured, L"NotConfigured"},
};
} // namespace

const std::wstring& DeviceConnectionStateToStr(DeviceConnectionState state)
{
    switch (state)
    {
    case DeviceConnectionState::Disconnected:
    case DeviceConnectionState::Connected:
        return kDeviceConnectionStateTexts.ToStr(state);
    default:
        return kDeviceConnectionStateTexts.ToStr(DeviceConnectionState::NotConfigured);
    }
}

std::optional<DeviceConnectionState> DeviceConnectionStateFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    return kDeviceConnectionStateTexts.FindEnum(*text);
}
} // namespace OrvanelCommon
