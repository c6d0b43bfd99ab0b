#pragma once
// Enumerations of an abonent's membership in an intercom connection, with
// their wire texts: how it takes part (direction, operation mode, VOX mode,
// tap mode, role), how its key is operated, its connection state and the
// special abilities of its connection keys.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
// State of an abonent inside a connection (one byte on the wire side too:
// the VOX modes pack two of them).
enum class IntercomConnectionState : std::uint8_t
{
    Off = 0,
    Listen = 1,
    Speak = 2,
    Dialog = 3,
    Tap = 4,
    Disabled = 240,
};

enum class IntercomIoMode : std::int32_t
{
    Io = 0,
    In = 1,
    Out = 2,
};

enum class IntercomOperationMode : std::int32_t
{
    Any = 0,
    Vox = 1,
    ListenTap = 2,
    ListenDialog = 3,
    ListenTapDialog = 4,
    OffListenDialog = 5,
    OffTapDialog = 6,
    OffListen = 7,
    OffSpeak = 8,
    OffDialog = 9,
    OffTap = 10,
    ForcedOff = 11,
    ForcedListen = 12,
    ForcedTap = 13,
    ForcedSpeak = 14,
    ForcedDialog = 15,
    IndependentDialog = 16,
    IndependentTapDialog = 17,
};

// Low byte: the connection state without voice; next byte: with voice.
enum class IntercomVoxMode : std::int32_t
{
    OffSpeak = 0x0200,
    ListenSpeak = 0x0201,
    TapSpeak = 0x0204,
    OffDialog = 0x0300,
    ListenDialog = 0x0301,
    TapDialog = 0x0304,
};

enum class IntercomTapMode : std::int32_t
{
    TapIn = 1,
    TapOut = 2,
    TapAbonent = 3,
    TapDeviceIn = 5,
    TapDevice = 7,
};

enum class IntercomRole : std::uint64_t
{
    Default = 0,
    Master = 1,
    Program = 2,
    ReplicationMaster = 3,
    TelephoneHybridAir = 4,
    Assistant = 5,
    Reporter = 6,
    InGroupSource = 7,
    InGroupDestination = 8,
    InGroupExternal = 9,
    InGroupOut = 10,
    InGroupMaster = 11,
};

enum class IntercomSpeakControlMode : std::int32_t
{
    Auto = 0,
    Click = 1,
    Hold = 2,
    Unavailable = 3,
};

enum class IntercomStateControlMode : std::int32_t
{
    Classic = 0,
    Cycle = 1,
};

enum class EConnectionSpecialAbility : std::int32_t
{
    None = 0, // the empty text
    EditInGain = 1,
    EditOutGain = 2,
    CallPreDefinedNumber = 3,
    OnAir = 4,
    OffAir = 5,
    HangUp = 6,
    CallAnyNumber = 7,
    AllowingOffPartner = 8,
    DialAdditionalNumber = 9,
    SetSpeakControlMode = 10,
};

// Value to text: the value's text, the empty text for a value without a row.
// Text to value: exact, case-sensitive; empty for a text without a row
// (each record says what such a text gives).
const std::wstring& IntercomConnectionStateToStr(IntercomConnectionState state);
std::optional<IntercomConnectionState> IntercomConnectionStateFromStr(std::wstring_view text);

const std::wstring& IntercomIoModeToStr(IntercomIoMode mode);
std::optional<IntercomIoMode> IntercomIoModeFromStr(std::wstring_view text);

// The mode's name is written; its older second names ("AlwaysListen",
// "Dialog", "OnlyListen", "OnlySpeak", "Mute") are read as well.
// Defined here so that a lookup, one of the most frequent, costs no call.
namespace detail
{
const EnumStringAliasMap<IntercomOperationMode>& IntercomOperationModeTexts();
} // namespace detail
inline const std::wstring& IntercomOperationModeToStr(const IntercomOperationMode& mode)
{
    return EnumTables::FirstUse<&detail::IntercomOperationModeTexts>().ToStr(mode);
}
inline std::optional<IntercomOperationMode> IntercomOperationModeFromStr(std::wstring_view text)
{
    return EnumTables::FirstUse<&detail::IntercomOperationModeTexts>().FindEnum(text);
}

const std::wstring& IntercomVoxModeToStr(IntercomVoxMode mode);
std::optional<IntercomVoxMode> IntercomVoxModeFromStr(std::wstring_view text);

const std::wstring& IntercomTapModeToStr(IntercomTapMode mode);
std::optional<IntercomTapMode> IntercomTapModeFromStr(std::wstring_view text);

// "InGroupReturn", an older name of InGroupExternal, is read as well.
const std::wstring& IntercomRoleToStr(IntercomRole role);
std::optional<IntercomRole> IntercomRoleFromStr(std::wstring_view text);

const std::wstring& IntercomSpeakControlModeToStr(IntercomSpeakControlMode mode);
std::optional<IntercomSpeakControlMode> IntercomSpeakControlModeFromStr(std::wstring_view text);

const std::wstring& IntercomStateControlModeToStr(IntercomStateControlMode mode);
std::optional<IntercomStateControlMode> IntercomStateControlModeFromStr(std::wstring_view text);

// None has the empty text, so the empty text reads as None.
const std::wstring& ConnectionSpecialAbilityToStr(EConnectionSpecialAbility ability);
std::optional<EConnectionSpecialAbility> ConnectionSpecialAbilityFromStr(std::wstring_view text);
} // namespace OrvanelCommon
