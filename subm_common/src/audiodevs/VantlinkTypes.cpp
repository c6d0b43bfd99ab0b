#include "audiodevs/VantlinkTypes.h"

#include "core/EnumStringMap.h"

namespace Vantlink
{
namespace
{
// Function-local tables: device objects may be named from other units'
// static initialisation.
const EnumStringMap<DeviceType>& DeviceTypeNames()
{
    static const EnumStringMap<DeviceType> names{
        {DeviceType::VX922, L"VX922"},
        {DeviceType::VX305, L"VX305"},
        {DeviceType::VX3, L"VX3"},
    };
    return names;
}

const EnumStringMap<DeviceState>& DeviceStateNames()
{
    static const EnumStringMap<DeviceState> names{
        {DeviceState::Disconnected, L"Disconnected"},
        {DeviceState::Connected, L"Connected"},
        {DeviceState::RtpActive, L"RtpActive"},
    };
    return names;
}
} // namespace

const std::wstring& DeviceTypeToString(DeviceType type)
{
    return DeviceTypeNames().ToStr(type);
}

DeviceType DeviceTypeFromString(const std::wstring& name)
{
    return DeviceTypeNames().FindEnum(name).value_or(DeviceType::VX922);
}

const std::wstring& DeviceStateToString(DeviceState state)
{
    return DeviceStateNames().ToStr(state);
}
} // namespace Vantlink
