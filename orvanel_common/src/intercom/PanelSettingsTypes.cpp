#include "intercom/PanelSettingsTypes.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<EIncomingConnectionIndication>& IncomingConnectionIndicationTexts()
{
    static const EnumStringMap<EIncomingConnectionIndication> table{
        {EIncomingConnectionIndication::FlashingScreen, L"FlashingScreen"},
        {EIncomingConnectionIndication::FlashingIcon, L"FlashingIcon"},
        {EIncomingConnectionIndication::Off, L"Off"},
    };
    return table;
}

const EnumStringMap<EPageSwitchingMode>& PageSwitchingModeTexts()
{
    static const EnumStringMap<EPageSwitchingMode> table{
        {EPageSwitchingMode::Cycle, L"Cycle"},
        {EPageSwitchingMode::Shift, L"Shift"},
        {EPageSwitchingMode::Combined, L"Combined"},
    };
    return table;
}

const EnumStringMap<EVx6xxIsolatedPageMode>& IsolatedPageModeTexts()
{
    static const EnumStringMap<EVx6xxIsolatedPageMode> table{
        {EVx6xxIsolatedPageMode::None, L"None"},
        {EVx6xxIsolatedPageMode::SwitchSelfConnectionStateToDefault, L"SwitchSelfConnectionStateToDefault"},
        {EVx6xxIsolatedPageMode::SwitchPartnerIgnoringStateInConnections, L"SwitchPartnerIgnoringStateInConnections"},
    };
    return table;
}

const EnumStringMap<TapControlMode>& TapControlModeTexts()
{
    static const EnumStringMap<TapControlMode> table{
        {TapControlMode::Auto, L"Auto"},
        {TapControlMode::Click, L"Click"},
        {TapControlMode::Hold, L"Hold"},
    };
    return table;
}

const EnumStringMap<SelectorSlotType>& SelectorSlotTypeTexts()
{
    static const EnumStringMap<SelectorSlotType> table{
        {SelectorSlotType::Source, L"Source"},
        {SelectorSlotType::Destination, L"Destination"},
    };
    return table;
}

const EnumStringMap<DeviceClass>& DeviceClassTexts()
{
    static const EnumStringMap<DeviceClass> table{
        {DeviceClass::Hardware, L"Hardware"},
        {DeviceClass::Emulator, L"Emulator"},
    };
    return table;
}
} // namespace

const std::wstring& IncomingConnectionIndicationToStr(EIncomingConnectionIndication value)
{
    return IncomingConnectionIndicationTexts().ToStr(value);
}

std::optional<EIncomingConnectionIndication> IncomingConnectionIndicationFromStr(std::wstring_view text)
{
    return IncomingConnectionIndicationTexts().FindEnum(text);
}

const std::wstring& PageSwitchingModeToStr(EPageSwitchingMode value)
{
    return PageSwitchingModeTexts().ToStr(value);
}

std::optional<EPageSwitchingMode> PageSwitchingModeFromStr(std::wstring_view text)
{
    return PageSwitchingModeTexts().FindEnum(text);
}

const std::wstring& IsolatedPageModeToStr(EVx6xxIsolatedPageMode value)
{
    return IsolatedPageModeTexts().ToStr(value);
}

std::optional<EVx6xxIsolatedPageMode> IsolatedPageModeFromStr(std::wstring_view text)
{
    return IsolatedPageModeTexts().FindEnum(text);
}

const std::wstring& TapControlModeToStr(TapControlMode value)
{
    return TapControlModeTexts().ToStr(value);
}

std::optional<TapControlMode> TapControlModeFromStr(std::wstring_view text)
{
    return TapControlModeTexts().FindEnum(text);
}

const std::wstring& SelectorSlotTypeToStr(SelectorSlotType value)
{
    return SelectorSlotTypeTexts().ToStr(value);
}

std::optional<SelectorSlotType> SelectorSlotTypeFromStr(std::wstring_view text)
{
    return SelectorSlotTypeTexts().FindEnum(text);
}

const std::wstring& DeviceClassToStr(DeviceClass value)
{
    return DeviceClassTexts().ToStr(value);
}

std::optional<DeviceClass> DeviceClassFromStr(std::wstring_view text)
{
    return DeviceClassTexts().FindEnum(text);
}
std::optional<EPageSwitchingMode> PageSwitchingModeFromOptStr(const std::optional<std::wstring>& text)
{
    return text.has_value() ? PageSwitchingModeFromStr(*text) : std::nullopt;
}
} // namespace OrvanelCommon
