#pragma once
// Enumerations of the settings of an intercom panel, with their wire texts:
// how a panel shows an incoming connection, how it switches key pages, how
// isolated pages behave, how a matrix tap is controlled, the source or
// destination side of a matrix slot, and whether the panel is hardware or an
// emulator.
//
// For each: XToStr gives the value's text (the empty text for a value without
// a row) and XFromStr the value of a text (exact, case-sensitive comparison),
// empty for a text without a row; the readers choose their own fallback.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace OrvanelCommon
{
enum class EIncomingConnectionIndication : std::int32_t
{
    FlashingScreen = 0,
    FlashingIcon = 1,
    Off = 2,
};

enum class EPageSwitchingMode : std::int32_t
{
    Cycle = 0,
    Shift = 1,
    Combined = 2,
};

enum class EVx6xxIsolatedPageMode : std::int32_t
{
    None = 0,
    SwitchSelfConnectionStateToDefault = 1,
    SwitchPartnerIgnoringStateInConnections = 2,
};

enum class TapControlMode : std::int32_t
{
    Auto = 0,
    Click = 1,
    Hold = 2,
};

// The side of a matrix slot ("SlotType" of matrix rows, "Type" of occupied
// slots).
enum class SelectorSlotType : std::int32_t
{
    Source = 0,
    Destination = 1,
};

enum class DeviceClass : std::int32_t
{
    Hardware = 0,
    Emulator = 1,
};

const std::wstring& IncomingConnectionIndicationToStr(EIncomingConnectionIndication value);
std::optional<EIncomingConnectionIndication> IncomingConnectionIndicationFromStr(std::wstring_view text);

const std::wstring& PageSwitchingModeToStr(EPageSwitchingMode value);
std::optional<EPageSwitchingMode> PageSwitchingModeFromStr(std::wstring_view text);
// No value for an absent text either.
std::optional<EPageSwitchingMode> PageSwitchingModeFromOptStr(const std::optional<std::wstring>& text);

const std::wstring& IsolatedPageModeToStr(EVx6xxIsolatedPageMode value);
std::optional<EVx6xxIsolatedPageMode> IsolatedPageModeFromStr(std::wstring_view text);

const std::wstring& TapControlModeToStr(TapControlMode value);
std::optional<TapControlMode> TapControlModeFromStr(std::wstring_view text);

const std::wstring& SelectorSlotTypeToStr(SelectorSlotType value);
std::optional<SelectorSlotType> SelectorSlotTypeFromStr(std::wstring_view text);

const std::wstring& DeviceClassToStr(DeviceClass value);
std::optional<DeviceClass> DeviceClassFromStr(std::wstring_view text);
} // namespace OrvanelCommon
