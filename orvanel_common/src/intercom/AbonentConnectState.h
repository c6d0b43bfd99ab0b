#pragma once
// The connect state of one abonent in one connection with the modes that
// decide which states it may take. The record keeps the two consistent: a
// state its modes forbid is never taken through SetConnectState, Assign or
// FromJson (copying copies without a check).

#include <cstdint>
#include <string>

#include "intercom/ConversationTypes.h"
#include "intercom/IntercomMemberTypes.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon
{
struct AbonentConnectState
{
    IntercomConnectionState ConnectState = IntercomConnectionState::Off;
    IntercomOperationMode OperationMode = IntercomOperationMode::ForcedOff;
    IntercomTapMode TapMode = IntercomTapMode::TapAbonent;
    IntercomVoxMode VoxMode = IntercomVoxMode::ListenDialog;
    IntercomRole Role = IntercomRole::Default;
    IntercomSpeakControlMode SpeakControlMode = IntercomSpeakControlMode::Unavailable;
    OrvanelCommon::DialogMode DialogMode = OrvanelCommon::DialogMode::ListeningDialog;
    IntercomStateControlMode StateControlMode = IntercomStateControlMode::Classic;

    // The values above except DialogMode, which keeps its value.
    void Reset();
    IntercomConnectionState GetConnectState() const { return ConnectState; }
    // True when the record took that very state. Disabled is refused; a state
    // the modes forbid gives the mode's default (under Vox the silent state of
    // the vox mode) and false. Taking Dialog under the classic state control
    // also chooses the dialog mode the dialog falls back to.
    bool SetConnectState(IntercomConnectionState state);
    // Stores the mode and, where the current state speaks and the operation
    // mode lets the speech go, drops the speech from the state; true when the
    // state stayed.
    bool SetSpeakControlMode(IntercomSpeakControlMode mode);
    // Takes the other record's modes and state through the rules, in the order
    // that keeps every step consistent; the result of taking its state.
    bool Assign(const AbonentConnectState& other);

    // Adds the eight keys as texts (the empty text for a value without one).
    void ToJson(JSON::Value& value) const;
    // The eight texts with their defaults, then applied through the rules, so
    // the record never takes a state its modes forbid. Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const AbonentConnectState& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace OrvanelCommon
