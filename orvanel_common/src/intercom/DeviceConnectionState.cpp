#include "intercom/DeviceConnectionState.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<DeviceConnectionState>& DeviceConnectionStateTexts()
{
    static const EnumStringMap<DeviceConnectionState> table{
        {DeviceConnectionState::Disconnected, L"Disconnected"},
        {DeviceConnectionState::Connected, L"Connected"},
        {DeviceConnectionState::NotConfigured, L"NotConfigured"},
    };
    return table;
}
} // namespace

const std::wstring& DeviceConnectionStateToStr(DeviceConnectionState state)
{
    switch (state)
    {
    case DeviceConnectionState::Disconnected:
    case DeviceConnectionState::Connected:
        return DeviceConnectionStateTexts().ToStr(state);
    default:
        return DeviceConnectionStateTexts().ToStr(DeviceConnectionState::NotConfigured);
    }
}

std::optional<DeviceConnectionState> DeviceConnectionStateFromOptStr(const std::optional<std::wstring>& text)
{
    if (!text.has_value())
        return std::nullopt;
    const std::optional<DeviceConnectionState> state = DeviceConnectionStateTexts().FindEnum(*text);
    if (state == DeviceConnectionState::Connected || state == DeviceConnectionState::Disconnected)
        return state;
    return std::nullopt;
}

DeviceConnectionState DeviceConnectionStateFromStrOr(const std::optional<std::wstring>& text)
{
    return DeviceConnectionStateFromOptStr(text).value_or(DeviceConnectionState::NotConfigured);
}

DeviceConnectionState StrToDeviceConnectionState(const std::wstring& text)
{
    return DeviceConnectionStateFromStrOr(text);
}
} // namespace OrvanelCommon
