#include "intercom/PanelSettingsTypes.h"

#include "EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<EIncomingConnectionIndication> kIncomingConnectionIndicationTexts{
    {EIncomingConnectionIndication::FlashingScreen, L"FlashingScreen"},
    {EIncomingConnectionIndication::FlashingIcon, L"FlashingIcon"},
    {EIncomingConnectionIndication::Off, L"Off"},
};

const EnumStringMap<EPageSwitchingMode> kPageSwitchingModeTexts{
    {EPageSwitchingMode::Cycle, L"Cycle"},
    {EPageSwitchingMode::Shift, L"Shift"},
    {EPageSwitchingMode::Combined, L"Combined"},
};

const EnumStringMap<EVx6xxIsolatedPageMode> kIsolatedPageModeTexts{
    {EVx6xxIsolatedPageMode::None, L"None"},
    {EVx6xxIsolatedPageMode::SwitchSelfConnectionStateToDefault, L"SwitchSelfConnectionStateToDefault"},
    {EVx6xxIsolatedPageMode::SwitchPartnerIgnoringStateInConnections, L"SwitchPartnerIgnoringStateInConnections"},
};

const EnumStringMap<TapControlMode> kTapControlModeTexts{
    {TapControlMode::Auto, L"Auto"},
    {TapControlMode::Click, L"Click"},
    {TapControlMode::Hold, L"Hold"},
};

const EnumStringMap<SelectorSlotType> kSelectorSlotTypeTexts{
    {SelectorSlotType::Source, L"Source"},
    {SelectorSlotType::Destination, L"Destination"},
};

const EnumStringMap<DeviceClass> kDeviceClassTexts{
    {DeviceClass::Hardware, L"Hardware"},
    {DeviceClass::Emulator, L"Emulator"},
};
} // namespace

const std::wstring& IncomingConnectionIndicationToStr(EIncomingConnectionIndication value)
{
    return kIncomingConnectionIndicationTexts.ToStr(value);
}

std::optional<EIncomingConnectionIndication> IncomingConnectionIndicationFromStr(std::wstring_view text)
{
    return kIncomingConnectionIndicationTexts.FindEnum(text);
}

const std::wstring& PageSwitchingModeToStr(EPageSwitchingMode value)
{
    return kPageSwitchingModeTexts.ToStr(value);
}

std::optional<EPageSwitchingMode> PageSwitchingModeFromStr(std::wstring_view text)
{
    return kPageSwitchingModeTexts.FindEnum(text);
}

const std::wstring& IsolatedPageModeToStr(EVx6xxIsolatedPageMode value)
{
    return kIsolatedPageModeTexts.ToStr(value);
}

std::optional<EVx6xxIsolatedPageMode> IsolatedPageModeFromStr(std::wstring_view text)
{
    return kIsolatedPageModeTexts.FindEnum(text);
}

const std::wstring& TapControlModeToStr(TapControlMode value)
{
    return kTapControlModeTexts.ToStr(value);
}

std::optional<TapControlMode> TapControlModeFromStr(std::wstring_view text)
{
    return kTapControlModeTexts.FindEnum(text);
}

const std::wstring& SelectorSlotTypeToStr(SelectorSlotType value)
{
    return kSelectorSlotTypeTexts.ToStr(value);
}

std::optional<SelectorSlotType> SelectorSlotTypeFromStr(std::wstring_view text)
{
    return kSelectorSlotTypeTexts.FindEnum(text);
}

const std::wstring& DeviceClassToStr(DeviceClass value)
{
    return kDeviceClassTexts.ToStr(value);
}

std::optional<DeviceClass> DeviceClassFromStr(std::wstring_view text)
{
    return kDeviceClassTexts.FindEnum(text);
}
} // namespace OrvanelCommon
