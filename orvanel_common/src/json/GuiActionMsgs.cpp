#include "json/GuiActionMsgs.h"

#include "json/CoreMsgMembers.h"

#include "json/JsonMembers.h"
#include "json/MsgMembers.h"

namespace Network::Orvanel
{
namespace
{
using OrvanelCommon::IntercomAbonentRef;
using AbonentPair = JsonMsgCommutatorAction::AbonentPair;

// A state text read when the key is there (it must be a text: another type
// raises JSON::Exception); a text without a row gives the value 0.
template <class E, class FromStr>
void ReadStateIfPresent(const JSON::Value& value, const wchar_t* key, std::optional<E>& state, FromStr fromStr)
{
    if (const JSON::Value* member = value.FindItem(key))
        state = std::optional<E>(fromStr(member->GetStringView())).value_or(E{});
}

template <class E, class ToStr>
void WriteState(JSON::Value& value, const wchar_t* key, const std::optional<E>& state, ToStr toStr)
{
    if (state.has_value())
        value.Item(key).SetString(toStr(*state));
}

template <class T> void SetIfPresent(JSON::Value& value, const wchar_t* key, const std::optional<T>& member)
{
    if (!member.has_value())
        return;
    if constexpr (std::is_same_v<T, bool>)
        value.Item(key).SetBool(*member);
    else if constexpr (std::is_same_v<T, float>)
        value.Item(key).SetDouble(static_cast<double>(*member));
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        value.Item(key).SetUInt32(*member);
    else
        value.Item(key).SetString(*member);
}

void WritePair(JSON::Value& value, const AbonentPair& pair)
{
    detail::WriteRef(value, L"Source", pair.first);
    detail::WriteRef(value, L"Destination", pair.second);
}

// An element of the disconnected and blocked lists: both keys are required.
AbonentPair ReadRequiredPair(const JSON::Value& element)
{
    AbonentPair pair;
    (void)pair.first.FromJson(element.GetItem(L"Source"));
    (void)pair.second.FromJson(element.GetItem(L"Destination"));
    return pair;
}

void WritePairs(JSON::Value& value, const wchar_t* key, const std::optional<std::vector<AbonentPair>>& pairs)
{
    if (pairs.has_value())
        (void)JSON::SetArray<AbonentPair>(value, key, *pairs, WritePair);
}

void ReadPairs(const JSON::Value& value, const wchar_t* key, std::optional<std::vector<AbonentPair>>& pairs)
{
    pairs.reset();
    if (const JSON::Value* member = value.FindItem(key))
        detail::ReadArray(*member, pairs.emplace(), ReadRequiredPair);
}

template <class T>
void WriteRecords(JSON::Value& value, const wchar_t* key, const std::optional<std::vector<T>>& records)
{
    if (records.has_value())
        detail::WriteArray(value, key, *records);
}

template <class T>
void ReadOptionalRecords(const JSON::Value& value, const wchar_t* key, std::optional<std::vector<T>>& records)
{
    records.reset();
    if (const JSON::Value* member = value.FindItem(key))
        detail::ReadRecords(*member, records.emplace());
}

// The member of a value that may be no object (then it has none).
const JSON::Value* FindIn(const JSON::Value& value, const wchar_t* key)
{
    return value.GetType() == JSON::Value::kObject ? value.FindItem(key) : nullptr;
}
} // namespace

// ---------------------------------------------------------------- one action

void IntercomGuiAction::ToJson(JSON::Value& value) const
{
    value.Item(L"ConnectionId").SetString(ConnectionId);
    detail::WriteRef(value, L"Abonent", Abonent);
    detail::WriteRef(value, L"Partner", Partner);
    WriteState(value, L"SelfState", SelfState, OrvanelCommon::IntercomConnectionStateToStr);
    WriteState(value, L"SelfDialogMode", SelfDialogMode, OrvanelCommon::DialogModeToStr);
    WriteState(value, L"SelfCallState", SelfCallState, OrvanelCommon::CallStateToStr);
    SetIfPresent(value, L"AbonentInGain", AbonentInGain);
    SetIfPresent(value, L"AbonentOutGain", AbonentOutGain);
    SetIfPresent(value, L"PartnerAutoMuteState", PartnerAutoMuteState);
    SetIfPresent(value, L"SelfAutoMuteState", SelfAutoMuteState);
    SetIfPresent(value, L"DoShowCallStateIndicator", DoShowCallStateIndicator);
    SetIfPresent(value, L"IgnoreConnection", IgnoreConnection);
    if (Slot.has_value())
        Slot->ToJson(value.Item(L"Slot"));
}

bool IntercomGuiAction::SetFromJson(const JSON::Value& value)
{
    ConnectionId.clear();
    if (const JSON::Value* member = value.FindItem(L"ConnectionId"))
        ConnectionId = member->GetString();
    detail::ReadRef(value, L"Abonent", Abonent);
    detail::ReadRef(value, L"Partner", Partner);
    ReadStateIfPresent(value, L"SelfState", SelfState, OrvanelCommon::IntercomConnectionStateFromStr);
    ReadStateIfPresent(value, L"SelfDialogMode", SelfDialogMode, OrvanelCommon::DialogModeFromStr);
    ReadStateIfPresent(value, L"SelfCallState", SelfCallState, OrvanelCommon::StrToCallState);
    AbonentInGain = Core::OptionalFloat(value, L"AbonentInGain");
    AbonentOutGain = Core::OptionalFloat(value, L"AbonentOutGain");
    PartnerAutoMuteState = JSON::GetOptional<bool>(value, L"PartnerAutoMuteState");
    SelfAutoMuteState = JSON::GetOptional<bool>(value, L"SelfAutoMuteState");
    DoShowCallStateIndicator = JSON::GetOptional<bool>(value, L"DoShowCallStateIndicator");
    IgnoreConnection = JSON::GetOptional<bool>(value, L"IgnoreConnection");
    if (const JSON::Value* member = value.FindItem(L"Slot"))
        (void)Slot.emplace().FromJson(*member);
    return true;
}

JsonMsgIntercomGuiAction::JsonMsgIntercomGuiAction() : JsonMsg(kMsgName) {}
JsonMsgIntercomGuiAction::~JsonMsgIntercomGuiAction() = default;

ErrInfo JsonMsgIntercomGuiAction::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE, [&]() { IntercomGuiAction::ToJson(value); });
}

ErrInfo JsonMsgIntercomGuiAction::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&](ErrInfo& err)
                             {
                                 if (!SetFromJson(value))
                                     err.SetError(
                                         std::wstring(L"Unexpected error during IntercomGuiAction::SetFromJson"));
                             });
}

JsonMsgIntercomGuiActions::JsonMsgIntercomGuiActions() : JsonMsg(kMsgName) {}
JsonMsgIntercomGuiActions::~JsonMsgIntercomGuiActions() = default;

ErrInfo JsonMsgIntercomGuiActions::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]() { detail::WriteArray(value, L"Actions", Actions); });
}

ErrInfo JsonMsgIntercomGuiActions::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]()
                             {
                                 (void)detail::ReadArrayMember(value, L"Actions", Actions,
                                                               [](const JSON::Value& element)
                                                               {
                                                                   IntercomGuiAction action;
                                                                   (void)action.SetFromJson(element);
                                                                   return action;
                                                               });
                             });
}

// ---------------------------------------------------------------- commutator

JsonMsgCommutatorAction::JsonMsgCommutatorAction() : JsonMsg(kMsgName) {}
JsonMsgCommutatorAction::~JsonMsgCommutatorAction() = default;

ErrInfo JsonMsgCommutatorAction::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]()
                             {
                                 WriteRecords(value, L"AbonentsRowStates", AbonentsRowStates);
                                 WriteRecords(value, L"AbonentSlotStates", AbonentSlotStates);
                                 if (ConnectedAbonents.has_value())
                                     WritePair(value.Item(L"ConnectedAbonents"), *ConnectedAbonents);
                                 WritePairs(value, L"DisconnectedAbonents", DisconnectedAbonents);
                                 WritePairs(value, L"BlockedAbonents", BlockedAbonents);
                                 if (TappedAbonentInfo.has_value())
                                 {
                                     JSON::Value& tapped = value.Item(L"TappedAbonentInfo");
                                     detail::WriteRef(tapped, L"Ref", TappedAbonentInfo->Ref);
                                     JSON::Value& state = tapped.Item(L"State");
                                     state.MakeObject();
                                     TappedAbonentInfo->State.ToJson(state);
                                 }
                             });
}

ErrInfo JsonMsgCommutatorAction::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(JsonMsg::Deserialize(value), ERR_HERE,
                             [&]()
                             {
                                 ReadOptionalRecords(value, L"AbonentsRowStates", AbonentsRowStates);
                                 ReadOptionalRecords(value, L"AbonentSlotStates", AbonentSlotStates);

                                 ConnectedAbonents.reset();
                                 if (const JSON::Value* member = value.FindItem(L"ConnectedAbonents"))
                                 {
                                     AbonentPair& pair = ConnectedAbonents.emplace();
                                     if (const JSON::Value* source = FindIn(*member, L"Source"))
                                         (void)pair.first.FromJson(*source);
                                     if (const JSON::Value* destination = FindIn(*member, L"Destination"))
                                         (void)pair.second.FromJson(*destination);
                                 }

                                 ReadPairs(value, L"DisconnectedAbonents", DisconnectedAbonents);
                                 ReadPairs(value, L"BlockedAbonents", BlockedAbonents);

                                 TappedAbonentInfo.reset();
                                 if (const JSON::Value* member = value.FindItem(L"TappedAbonentInfo"))
                                 {
                                     const JSON::Value* ref = FindIn(*member, L"Ref");
                                     const JSON::Value* state = FindIn(*member, L"State");
                                     if (ref != nullptr && state != nullptr)
                                     {
                                         TappedAbonent& tapped = TappedAbonentInfo.emplace();
                                         (void)tapped.Ref.FromJson(*ref);
                                         (void)tapped.State.FromJson(*state);
                                     }
                                 }
                             });
}

// ---------------------------------------------------------------- device settings

JsonMsgIntercomDeviceSettings::JsonMsgIntercomDeviceSettings() : JsonMsg(kMsgName) {}
JsonMsgIntercomDeviceSettings::~JsonMsgIntercomDeviceSettings() = default;

ErrInfo JsonMsgIntercomDeviceSettings::Serialize(JSON::Value& value) const
{
    return detail::AfterBase(JsonMsg::Serialize(value), ERR_HERE,
                             [&]()
                             {
                                 SetIfPresent(value, L"allow-channel-wise-speaker-gain", AllowChannelWiseSpeakerGain);
                                 SetIfPresent(value, L"allow-channel-wise-mic-gain", AllowChannelWiseMicGain);
                                 SetIfPresent(value, L"allow-off-partner", AllowOffPartner);
                                 SetIfPresent(value, L"free-channel-inactivity-timeout-sec",
                                              FreeChannelInactivityTimeoutSec);
                                 SetIfPresent(value, L"enable-audio-logging", EnableAudioLogging);
                                 SetIfPresent(value, L"write-audio-logs-to-root-folder", WriteAudioLogsToRootFolder);
                                 SetIfPresent(value, L"server-1-audio-log-path", Server1AudioLogPath);
                                 SetIfPresent(value, L"server-2-audio-log-path", Server2AudioLogPath);
                                 SetIfPresent(value, L"disable-auto-gain-control", DisableAutoGainControl);
                             });
}

ErrInfo JsonMsgIntercomDeviceSettings::Deserialize(const JSON::Value& value)
{
    return detail::AfterBase(
        JsonMsg::Deserialize(value), ERR_HERE,
        [&]()
        {
            AllowChannelWiseSpeakerGain = JSON::GetOptional<bool>(value, L"allow-channel-wise-speaker-gain");
            AllowChannelWiseMicGain = JSON::GetOptional<bool>(value, L"allow-channel-wise-mic-gain");
            AllowOffPartner = JSON::GetOptional<bool>(value, L"allow-off-partner");
            FreeChannelInactivityTimeoutSec =
                JSON::GetOptional<std::uint32_t>(value, L"free-channel-inactivity-timeout-sec");
            EnableAudioLogging = JSON::GetOptional<bool>(value, L"enable-audio-logging");
            WriteAudioLogsToRootFolder = JSON::GetOptional<bool>(value, L"write-audio-logs-to-root-folder");
            Server1AudioLogPath = JSON::GetOptional<std::wstring>(value, L"server-1-audio-log-path");
            Server2AudioLogPath = JSON::GetOptional<std::wstring>(value, L"server-2-audio-log-path");
            DisableAutoGainControl = JSON::GetOptional<bool>(value, L"disable-auto-gain-control");
        });
}
} // namespace Network::Orvanel
