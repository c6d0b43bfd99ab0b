#pragma once
// Which connect states an abonent may take in a connection under each
// operation mode, and the lookups of the connect-state record's texts with
// their fall-backs. Plain computation on values; the rule table is constant.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "intercom/AudioIoMode.h"
#include "intercom/IntercomMemberTypes.h"

namespace OrvanelCommon
{
// The state that stands for the Vox mode in the rule table; it has no text
// and is never a state of its own.
inline constexpr std::uint8_t kVoxRuleState = 208;

// The first state of the mode's list; Off for a value that is no mode.
IntercomConnectionState DefaultConnectState(IntercomOperationMode mode);
// The state itself when the mode allows it, otherwise the mode's default.
// The two tap-dialog modes also keep Listen. Disabled marks the unused
// places of a list and is never taken as allowed.
IntercomConnectionState CorrectConnectState(IntercomOperationMode mode, IntercomConnectionState state);
bool IsConnectStateAllowed(IntercomOperationMode mode, IntercomConnectionState state);
// The forced modes, which allow one state only.
bool HasSingleConnectState(IntercomOperationMode mode);
// True for the modes whose last state speaks.
bool CanChangeSpeakControlMode(IntercomOperationMode mode);

// The two states an abonent in Vox mode moves between: `idle` while it is
// silent, `voice` while its voice holds the channel open.
struct VoxConnectStates
{
    IntercomConnectionState idle;
    IntercomConnectionState voice;

    bool operator==(const VoxConnectStates& other) const = default;
};
// The pair of a Vox mode; empty for a value that is no Vox mode.
std::optional<VoxConnectStates> VoxModeConnectStates(IntercomVoxMode mode);

// Speak and Dialog carry voice from the abonent.
bool ConnectStateSpeaks(IntercomConnectionState state);
// Speak gives Off, Dialog gives Listen; other states stay.
IntercomConnectionState RemoveSpeech(IntercomConnectionState state);

// The nearest mode for a channel that only captures (the abonent only
// speaks) or only plays (it only listens or taps).
IntercomOperationMode ToSpeakOnlyOperationMode(IntercomOperationMode mode);
IntercomOperationMode ToListenOnlyOperationMode(IntercomOperationMode mode);
// Whether the mode suits the channel's direction; `own`: the channel is the
// abonent's own, otherwise the partner's (the directions swap).
bool IsOperationModeAllowedForAudioIo(IntercomOperationMode mode, AudioIoMode ioMode, bool own);
// Whether a log tap of the mode can be taken from a channel of the I/O mode:
// the input taps need an input, the output tap an output, the abonent and
// device taps both directions. Any other value gives false.
bool IsTapModeAllowed(AudioIoMode ioMode, IntercomTapMode tapMode);

// Text to value with the fall-back the connect-state record reads.
const std::wstring& ConnectStateToStr(IntercomConnectionState state);
IntercomConnectionState StrToConnectState(std::wstring_view text);              // Off
IntercomOperationMode StrToIntercomOperationMode(std::wstring_view text);       // ForcedOff
IntercomTapMode StrToIntercomTapMode(std::wstring_view text);                   // TapAbonent
IntercomVoxMode StrToIntercomVoxMode(std::wstring_view text);                   // ListenDialog
IntercomSpeakControlMode StrToIntercomSpeakControlMode(std::wstring_view text); // Auto
IntercomStateControlMode StrToIntercomStateControlMode(std::wstring_view text); // Classic
IntercomRole StrToIntercomRole(std::wstring_view text);                         // Default
} // namespace OrvanelCommon
