#include "intercom/IntercomMemberTypes.h"

#include "EnumStringMap.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<IntercomConnectionState> kConnectionStateTexts{
    {IntercomConnectionState::Off, L"Off"},       {IntercomConnectionState::Listen, L"Listen"},
    {IntercomConnectionState::Tap, L"Tap"},       {IntercomConnectionState::Speak, L"Speak"},
    {IntercomConnectionState::Dialog, L"Dialog"}, {IntercomConnectionState::Disabled, L"Disabled"},
};

const EnumStringMap<IntercomIoMode> kIoModeTexts{
    {IntercomIoMode::Io, L"Io"},
    {IntercomIoMode::In, L"In"},
    {IntercomIoMode::Out, L"Out"},
};

const EnumStringAliasMap<IntercomOperationMode> kOperationModeTexts{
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

const EnumStringMap<IntercomVoxMode> kVoxModeTexts{
    {IntercomVoxMode::OffSpeak, L"OffSpeak"},       {IntercomVoxMode::OffDialog, L"OffDialog"},
    {IntercomVoxMode::ListenSpeak, L"ListenSpeak"}, {IntercomVoxMode::ListenDialog, L"ListenDialog"},
    {IntercomVoxMode::TapSpeak, L"TapSpeak"},       {IntercomVoxMode::TapDialog, L"TapDialog"},
};

const EnumStringMap<IntercomTapMode> kTapModeTexts{
    {IntercomTapMode::TapIn, L"TapIn"},           {IntercomTapMode::TapOut, L"TapOut"},
    {IntercomTapMode::TapAbonent, L"TapAbonent"}, {IntercomTapMode::TapDeviceIn, L"TapDeviceIn"},
    {IntercomTapMode::TapDevice, L"TapDevice"},
};

const EnumStringMap<IntercomRole> kRoleTexts{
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

const EnumStringMap<IntercomSpeakControlMode> kSpeakControlModeTexts{
    {IntercomSpeakControlMode::Auto, L"Auto"},
    {IntercomSpeakControlMode::Click, L"Click"},
    {IntercomSpeakControlMode::Hold, L"Hold"},
    {IntercomSpeakControlMode::Unavailable, L"Unavailable"},
};

const EnumStringMap<IntercomStateControlMode> kStateControlModeTexts{
    {IntercomStateControlMode::Classic, L"Classic"},
    {IntercomStateControlMode::Cycle, L"Cycle"},
};

const EnumStringMap<EConnectionSpecialAbility> kSpecialAbilityTexts{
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
} // namespace

const std::wstring& IntercomConnectionStateToStr(IntercomConnectionState state)
{
    return kConnectionStateTexts.ToStr(state);
}

std::optional<IntercomConnectionState> IntercomConnectionStateFromStr(std::wstring_view text)
{
    return kConnectionStateTexts.FindEnum(text);
}

const std::wstring& IntercomIoModeToStr(IntercomIoMode mode)
{
    return kIoModeTexts.ToStr(mode);
}

std::optional<IntercomIoMode> IntercomIoModeFromStr(std::wstring_view text)
{
    return kIoModeTexts.FindEnum(text);
}

const std::wstring& IntercomOperationModeToStr(const IntercomOperationMode& mode)
{
    return kOperationModeTexts.ToStr(mode);
}

std::optional<IntercomOperationMode> IntercomOperationModeFromStr(std::wstring_view text)
{
    return kOperationModeTexts.FindEnum(text);
}

const std::wstring& IntercomVoxModeToStr(IntercomVoxMode mode)
{
    return kVoxModeTexts.ToStr(mode);
}

std::optional<IntercomVoxMode> IntercomVoxModeFromStr(std::wstring_view text)
{
    return kVoxModeTexts.FindEnum(text);
}

const std::wstring& IntercomTapModeToStr(IntercomTapMode mode)
{
    return kTapModeTexts.ToStr(mode);
}

std::optional<IntercomTapMode> IntercomTapModeFromStr(std::wstring_view text)
{
    return kTapModeTexts.FindEnum(text);
}

const std::wstring& IntercomRoleToStr(IntercomRole role)
{
    return kRoleTexts.ToStr(role);
}

std::optional<IntercomRole> IntercomRoleFromStr(std::wstring_view text)
{
    if (text == L"InGroupReturn")
        return IntercomRole::InGroupExternal;
    return kRoleTexts.FindEnum(text);
}

const std::wstring& IntercomSpeakControlModeToStr(IntercomSpeakControlMode mode)
{
    return kSpeakControlModeTexts.ToStr(mode);
}

std::optional<IntercomSpeakControlMode> IntercomSpeakControlModeFromStr(std::wstring_view text)
{
    return kSpeakControlModeTexts.FindEnum(text);
}

const std::wstring& IntercomStateControlModeToStr(IntercomStateControlMode mode)
{
    return kStateControlModeTexts.ToStr(mode);
}

std::optional<IntercomStateControlMode> IntercomStateControlModeFromStr(std::wstring_view text)
{
    return kStateControlModeTexts.FindEnum(text);
}

const std::wstring& ConnectionSpecialAbilityToStr(EConnectionSpecialAbility ability)
{
    return kSpecialAbilityTexts.ToStr(ability);
}

std::optional<EConnectionSpecialAbility> ConnectionSpecialAbilityFromStr(std::wstring_view text)
{
    return kSpecialAbilityTexts.FindEnum(text);
}
} // namespace OrvanelCommon
