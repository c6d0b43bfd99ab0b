#pragma once
// The messages that tell an intercom device what its operator interface
// shows and how it behaves: the state of one connection as one abonent sees
// it ("intercom-gui-action") or of several ("intercom-gui-actions"), the
// state of a commutator ("commutator-action") and device-wide settings
// ("intercom-device-settings").

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "intercom/CommutatorAbonentSlotState.h"
#include "intercom/CommutatorAbonentState.h"
#include "intercom/CommutatorAbonentsRowState.h"
#include "intercom/ConversationTypes.h"
#include "intercom/IntercomAbonentRef.h"
#include "intercom/IntercomMemberTypes.h"
#include "intercom/SlotAssignment.h"
#include "jsonmsg/JsonMsg.h"

namespace Network::Orvanel
{
// Marks a message as a state notification of a VX-6xx device; not
// transmitted.
struct Vx6xxDeviceStateNotify
{
    bool IsDeviceStateNotify = true;
};

// The state of one intercom connection as one abonent's operator interface
// shows it. Optional members travel only when set.
struct IntercomGuiAction
{
    std::wstring ConnectionId;
    OrvanelCommon::IntercomAbonentRef Abonent;
    OrvanelCommon::IntercomAbonentRef Partner;
    std::optional<OrvanelCommon::IntercomConnectionState> SelfState;
    std::optional<OrvanelCommon::DialogMode> SelfDialogMode;
    std::optional<OrvanelCommon::CallState> SelfCallState;
    std::optional<float> AbonentInGain;
    std::optional<float> AbonentOutGain;
    std::optional<bool> PartnerAutoMuteState;
    std::optional<bool> SelfAutoMuteState;
    std::optional<bool> DoShowCallStateIndicator;
    std::optional<bool> IgnoreConnection;
    std::optional<OrvanelCommon::SlotAssignment> Slot;

    // Writes the keys into `value` (the message object or an array element).
    void ToJson(JSON::Value& value) const;
    // "ConnectionId", "Abonent" and "Partner" start empty and are read when
    // present; the three states and "Slot" are read when present and kept
    // otherwise (a state text without a row reads as 0); gains and flags are
    // empty when missing or mistyped. A present "ConnectionId" or state that
    // is not a text raises JSON::Exception. Returns true.
    bool SetFromJson(const JSON::Value& value);

    bool operator==(const IntercomGuiAction& other) const = default;
};

// "intercom-gui-action": the action's keys at the top level.
class JsonMsgIntercomGuiAction : public JsonMsg, public IntercomGuiAction, public Vx6xxDeviceStateNotify
{
public:
    static constexpr const wchar_t* kMsgName = L"intercom-gui-action";
    JsonMsgIntercomGuiAction();
    ~JsonMsgIntercomGuiAction() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;
};

// "intercom-gui-actions": "Actions", always written (an empty array for no
// actions); a missing key reads as none.
class JsonMsgIntercomGuiActions : public JsonMsg, public Vx6xxDeviceStateNotify
{
public:
    static constexpr const wchar_t* kMsgName = L"intercom-gui-actions";
    JsonMsgIntercomGuiActions();
    ~JsonMsgIntercomGuiActions() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::vector<IntercomGuiAction> Actions;
};

// "commutator-action": the row and slot states, connected, disconnected,
// blocked and tapped abonents of a commutator; each key only when set.
class JsonMsgCommutatorAction : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"commutator-action";

    // Source and destination, as {"Source", "Destination"}.
    using AbonentPair = std::pair<OrvanelCommon::IntercomAbonentRef, OrvanelCommon::IntercomAbonentRef>;

    struct TappedAbonent
    {
        OrvanelCommon::IntercomAbonentRef Ref;
        OrvanelCommon::CommutatorAbonentState State;

        bool operator==(const TappedAbonent& other) const = default;
    };

    JsonMsgCommutatorAction();
    ~JsonMsgCommutatorAction() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    // Every member starts empty and is set when its key is present. An
    // element of "DisconnectedAbonents" or "BlockedAbonents" without "Source"
    // or "Destination", and a list key that is not an array, raise
    // JSON::Exception; "TappedAbonentInfo" is set only when it holds both
    // "Ref" and "State".
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::optional<std::vector<OrvanelCommon::CommutatorAbonentsRowState>> AbonentsRowStates;
    std::optional<std::vector<OrvanelCommon::CommutatorAbonentSlotState>> AbonentSlotStates;
    std::optional<AbonentPair> ConnectedAbonents;
    std::optional<std::vector<AbonentPair>> DisconnectedAbonents;
    std::optional<std::vector<AbonentPair>> BlockedAbonents;
    std::optional<TappedAbonent> TappedAbonentInfo;
};

// "intercom-device-settings": each key only when set; a missing or mistyped
// key reads as unset.
class JsonMsgIntercomDeviceSettings : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"intercom-device-settings";
    JsonMsgIntercomDeviceSettings();
    ~JsonMsgIntercomDeviceSettings() override;
    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::optional<bool> AllowChannelWiseSpeakerGain;
    std::optional<bool> AllowChannelWiseMicGain;
    std::optional<bool> AllowOffPartner;
    std::optional<std::uint32_t> FreeChannelInactivityTimeoutSec;
    std::optional<bool> EnableAudioLogging;
    std::optional<bool> WriteAudioLogsToRootFolder;
    std::optional<std::wstring> Server1AudioLogPath;
    std::optional<std::wstring> Server2AudioLogPath;
    std::optional<bool> DisableAutoGainControl;
};
} // namespace Network::Orvanel
