#include "intercom/IntercomMemberTypes.h"

#include "core/EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<IntercomConnectionState>& ConnectionStateTexts()
{
    static const EnumStringMap<IntercomConnectionState> table{
        {IntercomConnectionState::Off, L"Off"},       {IntercomConnectionState::Listen, L"Listen"},
        {IntercomConnectionState::Tap, L"Tap"},       {IntercomConnectionState::Speak, L"Speak"},
        {IntercomConnectionState::Dialog, L"Dialog"}, {IntercomConnectionState::Disabled, L"Disabled"},
    };
    return table;
}

const EnumStringMap<IntercomIoMode>& IoModeTexts()
{
    static const EnumStringMap<IntercomIoMode> table{
        {IntercomIoMode::Io, L"Io"},
        {IntercomIoMode::In, L"In"},
        {IntercomIoMode::Out, L"Out"},
    };
    return table;
}

const EnumStringMap<IntercomVoxMode>& VoxModeTexts()
{
    static const EnumStringMap<IntercomVoxMode> table{
        {IntercomVoxMode::OffSpeak, L"OffSpeak"},       {IntercomVoxMode::OffDialog, L"OffDialog"},
        {IntercomVoxMode::ListenSpeak, L"ListenSpeak"}, {IntercomVoxMode::ListenDialog, L"ListenDialog"},
        {IntercomVoxMode::TapSpeak, L"TapSpeak"},       {IntercomVoxMode::TapDialog, L"TapDialog"},
    };
    return table;
}

const EnumStringMap<IntercomTapMode>& TapModeTexts()
{
    static const EnumStringMap<IntercomTapMode> table{
        {IntercomTapMode::TapIn, L"TapIn"},           {IntercomTapMode::TapOut, L"TapOut"},
        {IntercomTapMode::TapAbonent, L"TapAbonent"}, {IntercomTapMode::TapDeviceIn, L"TapDeviceIn"},
        {IntercomTapMode::TapDevice, L"TapDevice"},
    };
    return table;
}

const EnumStringMap<IntercomRole>& RoleTexts()
{
    static const EnumStringMap<IntercomRole> table{
        {IntercomRole::Default, L"Default"},
        {IntercomRole::Master, L"Master"},
        {IntercomRole::Program, L"Program"},
        {IntercomRole::ReplicationMaster, L"ReplicationMaster"},
        {IntercomRole::TelephoneHybridAir, L"TelephoneHybridAir"},
        {IntercomRole::Assistant, L"Assistant"},
        {IntercomRole::Reporter, L"Reporter"},
        {IntercomRole::InGroupSource, L"InGroupSource"},
        {IntercomRole::InGroupDestination, L"InGroupDestination"},
        {IntercomRole::InGroupExternal, L"InGroupExternal"},
        {IntercomRole::InGroupOut, L"InGroupOut"},
        {IntercomRole::InGroupMaster, L"InGroupMaster"},
    };
    return table;
}

const EnumStringMap<IntercomSpeakControlMode>& SpeakControlModeTexts()
{
    static const EnumStringMap<IntercomSpeakControlMode> table{
        {IntercomSpeakControlMode::Auto, L"Auto"},
        {IntercomSpeakControlMode::Click, L"Click"},
        {IntercomSpeakControlMode::Hold, L"Hold"},
        {IntercomSpeakControlMode::Unavailable, L"Unavailable"},
    };
    return table;
}

const EnumStringMap<IntercomStateControlMode>& StateControlModeTexts()
{
    static const EnumStringMap<IntercomStateControlMode> table{
        {IntercomStateControlMode::Classic, L"Classic"},
        {IntercomStateControlMode::Cycle, L"Cycle"},
    };
    return table;
}

const EnumStringMap<EConnectionSpecialAbility>& SpecialAbilityTexts()
{
    static const EnumStringMap<EConnectionSpecialAbility> table{
        {EConnectionSpecialAbility::None, L""},
        {EConnectionSpecialAbility::EditInGain, L"EditInGain"},
        {EConnectionSpecialAbility::EditOutGain, L"EditOutGain"},
        {EConnectionSpecialAbility::CallPreDefinedNumber, L"CallPreDefinedNumber"},
        {EConnectionSpecialAbility::OnAir, L"OnAir"},
        {EConnectionSpecialAbility::OffAir, L"OffAir"},
        {EConnectionSpecialAbility::HangUp, L"HangUp"},
        {EConnectionSpecialAbility::CallAnyNumber, L"CallAnyNumber"},
        {EConnectionSpecialAbility::AllowingOffPartner, L"AllowingOffPartner"},
        {EConnectionSpecialAbility::DialAdditionalNumber, L"DialAdditionalNumber"},
        {EConnectionSpecialAbility::SetSpeakControlMode, L"SetSpeakControlMode"},
    };
    return table;
}
} // namespace

namespace detail
{
const EnumStringAliasMap<IntercomOperationMode>& IntercomOperationModeTexts()
{
    static const EnumStringAliasMap<IntercomOperationMode> table{
        {IntercomOperationMode::Any, {L"Any"}},
        {IntercomOperationMode::Vox, {L"Vox"}},
        {IntercomOperationMode::ListenTap, {L"ListenTap"}},
        {IntercomOperationMode::ListenDialog, {L"ListenDialog", L"AlwaysListen"}},
        {IntercomOperationMode::ListenTapDialog, {L"ListenTapDialog"}},
        {IntercomOperationMode::OffListenDialog, {L"OffListenDialog", L"Dialog"}},
        {IntercomOperationMode::OffTapDialog, {L"OffTapDialog"}},
        {IntercomOperationMode::OffListen, {L"OffListen", L"OnlyListen"}},
        {IntercomOperationMode::OffSpeak, {L"OffSpeak", L"OnlySpeak"}},
        {IntercomOperationMode::OffDialog, {L"OffDialog"}},
        {IntercomOperationMode::OffTap, {L"OffTap"}},
        {IntercomOperationMode::ForcedOff, {L"ForcedOff", L"Mute"}},
        {IntercomOperationMode::ForcedListen, {L"ForcedListen"}},
        {IntercomOperationMode::ForcedTap, {L"ForcedTap"}},
        {IntercomOperationMode::ForcedSpeak, {L"ForcedSpeak"}},
        {IntercomOperationMode::ForcedDialog, {L"ForcedDialog"}},
        {IntercomOperationMode::IndependentDialog, {L"IndependentDialog"}},
        {IntercomOperationMode::IndependentTapDialog, {L"IndependentTapDialog"}},
    };
    return table;
}
} // namespace detail

const std::wstring& IntercomConnectionStateToStr(IntercomConnectionState state)
{
    return ConnectionStateTexts().ToStr(state);
}

std::optional<IntercomConnectionState> IntercomConnectionStateFromStr(std::wstring_view text)
{
    return ConnectionStateTexts().FindEnum(text);
}

const std::wstring& IntercomIoModeToStr(IntercomIoMode mode)
{
    return IoModeTexts().ToStr(mode);
}

std::optional<IntercomIoMode> IntercomIoModeFromStr(std::wstring_view text)
{
    return IoModeTexts().FindEnum(text);
}

const std::wstring& IntercomVoxModeToStr(IntercomVoxMode mode)
{
    return VoxModeTexts().ToStr(mode);
}

std::optional<IntercomVoxMode> IntercomVoxModeFromStr(std::wstring_view text)
{
    return VoxModeTexts().FindEnum(text);
}

const std::wstring& IntercomTapModeToStr(IntercomTapMode mode)
{
    return TapModeTexts().ToStr(mode);
}

std::optional<IntercomTapMode> IntercomTapModeFromStr(std::wstring_view text)
{
    return TapModeTexts().FindEnum(text);
}

const std::wstring& IntercomRoleToStr(IntercomRole role)
{
    return RoleTexts().ToStr(role);
}

std::optional<IntercomRole> IntercomRoleFromStr(std::wstring_view text)
{
    if (text == L"InGroupReturn")
        return IntercomRole::InGroupExternal;
    return RoleTexts().FindEnum(text);
}

const std::wstring& IntercomSpeakControlModeToStr(IntercomSpeakControlMode mode)
{
    return SpeakControlModeTexts().ToStr(mode);
}

std::optional<IntercomSpeakControlMode> IntercomSpeakControlModeFromStr(std::wstring_view text)
{
    return SpeakControlModeTexts().FindEnum(text);
}

const std::wstring& IntercomStateControlModeToStr(IntercomStateControlMode mode)
{
    return StateControlModeTexts().ToStr(mode);
}

std::optional<IntercomStateControlMode> IntercomStateControlModeFromStr(std::wstring_view text)
{
    return StateControlModeTexts().FindEnum(text);
}

const std::wstring& ConnectionSpecialAbilityToStr(EConnectionSpecialAbility ability)
{
    return SpecialAbilityTexts().ToStr(ability);
}

std::optional<EConnectionSpecialAbility> ConnectionSpecialAbilityFromStr(std::wstring_view text)
{
    return SpecialAbilityTexts().FindEnum(text);
}
} // namespace OrvanelCommon
