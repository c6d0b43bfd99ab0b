#include "intercom/ConnectStateRules.h"

#include <algorithm>
#include <array>

namespace OrvanelCommon
{
namespace
{
using S = IntercomConnectionState;
using M = IntercomOperationMode;

constexpr std::uint8_t kNone = 240; // a place without a state

struct RuleList
{
    std::uint8_t count;
    std::array<std::uint8_t, 5> states;
};

// Per operation mode, in mode order: its default state first.
constexpr std::array<RuleList, 18> kRules{{
    {5, {0, 1, 2, 3, 4}},                                     // Any
    {3, {kVoxRuleState, kVoxRuleState, kVoxRuleState, 0, 0}}, // Vox
    {3, {1, 4, kNone, 0, 0}},                                 // ListenTap
    {3, {1, 1, 3, 0, 0}},                                     // ListenDialog
    {3, {1, 4, 3, 0, 0}},                                     // ListenTapDialog
    {3, {0, 1, 3, 0, 0}},                                     // OffListenDialog
    {3, {0, 4, 3, 0, 0}},                                     // OffTapDialog
    {3, {0, 1, kNone, 0, 0}},                                 // OffListen
    {3, {0, kNone, 2, 0, 0}},                                 // OffSpeak
    {3, {0, kNone, 3, 0, 0}},                                 // OffDialog
    {3, {0, 4, kNone, 0, 0}},                                 // OffTap
    {3, {0, kNone, kNone, 0, 0}},                             // ForcedOff
    {3, {1, kNone, kNone, 0, 0}},                             // ForcedListen
    {3, {4, kNone, kNone, 0, 0}},                             // ForcedTap
    {3, {2, kNone, kNone, 0, 0}},                             // ForcedSpeak
    {3, {3, kNone, kNone, 0, 0}},                             // ForcedDialog
    {4, {0, 1, 2, 3, 0}},                                     // IndependentDialog
    {4, {0, 4, 2, 3, 0}},                                     // IndependentTapDialog
}};

struct VoxRow
{
    IntercomVoxMode mode;
    VoxConnectStates states;
};

constexpr std::array<VoxRow, 6> kVoxStates{{
    {IntercomVoxMode::OffSpeak, {S::Off, S::Speak}},
    {IntercomVoxMode::OffDialog, {S::Off, S::Dialog}},
    {IntercomVoxMode::ListenSpeak, {S::Listen, S::Speak}},
    {IntercomVoxMode::ListenDialog, {S::Listen, S::Dialog}},
    {IntercomVoxMode::TapSpeak, {S::Tap, S::Speak}},
    {IntercomVoxMode::TapDialog, {S::Tap, S::Dialog}},
}};

const RuleList* Rules(M mode)
{
    const auto index = static_cast<std::int64_t>(mode);
    if (index < 0 || index >= static_cast<std::int64_t>(kRules.size()))
        return nullptr;
    return &kRules[static_cast<std::size_t>(index)];
}

bool IsOneOf(M mode, std::initializer_list<M> modes)
{
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

template <class E, class Found> E Or(const Found& found, E fallback)
{
    return found.value_or(fallback);
}
} // namespace

IntercomConnectionState DefaultConnectState(M mode)
{
    const RuleList* rules = Rules(mode);
    return rules != nullptr ? static_cast<S>(rules->states[0]) : S::Off;
}

IntercomConnectionState CorrectConnectState(M mode, S state)
{
    const RuleList* rules = Rules(mode);
    if (rules == nullptr)
        return DefaultConnectState(mode);
    const auto value = static_cast<std::uint8_t>(state);
    if (value != kNone)
    {
        const auto end = rules->states.begin() + rules->count;
        if (std::find(rules->states.begin(), end, value) != end)
            return state;
    }
    if ((mode == M::OffTapDialog || mode == M::IndependentTapDialog) && state == S::Listen)
        return S::Listen;
    return static_cast<S>(rules->states[0]);
}

bool IsConnectStateAllowed(M mode, S state)
{
    return CorrectConnectState(mode, state) == state;
}

bool HasSingleConnectState(M mode)
{
    const RuleList* rules = Rules(mode);
    if (rules == nullptr)
        return false;
    const auto end = rules->states.begin() + rules->count;
    return std::count(rules->states.begin(), end, kNone) == 2;
}

bool CanChangeSpeakControlMode(M mode)
{
    const RuleList* rules = Rules(mode);
    return rules != nullptr && ConnectStateSpeaks(static_cast<S>(rules->states[rules->count - 1]));
}

std::optional<VoxConnectStates> VoxModeConnectStates(IntercomVoxMode mode)
{
    const auto found =
        std::find_if(kVoxStates.begin(), kVoxStates.end(), [mode](const VoxRow& row) { return row.mode == mode; });
    if (found == kVoxStates.end())
        return std::nullopt;
    return found->states;
}

bool ConnectStateSpeaks(S state)
{
    return (static_cast<std::uint8_t>(state) & 2) != 0;
}

IntercomConnectionState RemoveSpeech(S state)
{
    if (state == S::Speak)
        return S::Off;
    if (state == S::Dialog)
        return S::Listen;
    return state;
}

IntercomOperationMode ToSpeakOnlyOperationMode(M mode)
{
    if (IsOneOf(mode, {M::Any, M::Vox, M::OffSpeak, M::ForcedOff, M::ForcedSpeak}))
        return mode;
    if (IsOneOf(mode, {M::ListenDialog, M::ListenTapDialog, M::OffListenDialog, M::OffTapDialog, M::OffDialog,
                       M::IndependentDialog, M::IndependentTapDialog}))
        return M::OffSpeak;
    if (mode == M::ForcedDialog)
        return M::ForcedSpeak;
    return M::ForcedOff;
}

IntercomOperationMode ToListenOnlyOperationMode(M mode)
{
    if (IsOneOf(mode, {M::Any, M::ListenTap, M::OffListen, M::OffTap, M::ForcedOff, M::ForcedListen, M::ForcedTap}))
        return mode;
    if (IsOneOf(mode, {M::ListenDialog, M::ForcedDialog}))
        return M::ForcedListen;
    if (mode == M::ListenTapDialog)
        return M::ListenTap;
    if (IsOneOf(mode, {M::OffListenDialog, M::OffDialog, M::IndependentDialog}))
        return M::OffListen;
    if (IsOneOf(mode, {M::OffTapDialog, M::IndependentTapDialog}))
        return M::OffTap;
    return M::ForcedOff;
}

bool IsOperationModeAllowedForAudioIo(M mode, AudioIoMode ioMode, bool own)
{
    const bool speaksOnly = own ? IsInputSlotType(ioMode) : IsOutputSlotType(ioMode);
    const bool listensOnly = own ? IsOutputSlotType(ioMode) : IsInputSlotType(ioMode);
    if (speaksOnly)
        return IsOneOf(mode, {M::Vox, M::OffSpeak, M::ForcedOff, M::ForcedSpeak});
    if (listensOnly)
        return IsOneOf(mode, {M::ListenTap, M::OffListen, M::OffTap, M::ForcedOff, M::ForcedListen, M::ForcedTap});
    return true;
}

bool IsTapModeAllowed(AudioIoMode ioMode, IntercomTapMode tapMode)
{
    switch (tapMode)
    {
    case IntercomTapMode::TapIn:
    case IntercomTapMode::TapDeviceIn:
        return AudioIoModeHasInput(ioMode);
    case IntercomTapMode::TapOut:
        return AudioIoModeHasOutput(ioMode);
    case IntercomTapMode::TapAbonent:
    case IntercomTapMode::TapDevice:
        return IsInOutSlotType(ioMode);
    }
    return false;
}

const std::wstring& ConnectStateToStr(S state)
{
    return IntercomConnectionStateToStr(state);
}

IntercomConnectionState StrToConnectState(std::wstring_view text)
{
    return Or(IntercomConnectionStateFromStr(text), S::Off);
}

IntercomOperationMode StrToIntercomOperationMode(std::wstring_view text)
{
    return Or(IntercomOperationModeFromStr(text), M::ForcedOff);
}

IntercomTapMode StrToIntercomTapMode(std::wstring_view text)
{
    return Or(IntercomTapModeFromStr(text), IntercomTapMode::TapAbonent);
}

IntercomVoxMode StrToIntercomVoxMode(std::wstring_view text)
{
    return Or(IntercomVoxModeFromStr(text), IntercomVoxMode::ListenDialog);
}

IntercomSpeakControlMode StrToIntercomSpeakControlMode(std::wstring_view text)
{
    return Or(IntercomSpeakControlModeFromStr(text), IntercomSpeakControlMode::Auto);
}

IntercomStateControlMode StrToIntercomStateControlMode(std::wstring_view text)
{
    return Or(IntercomStateControlModeFromStr(text), IntercomStateControlMode::Classic);
}

IntercomRole StrToIntercomRole(std::wstring_view text)
{
    return Or(IntercomRoleFromStr(text), IntercomRole::Default);
}
} // namespace OrvanelCommon
