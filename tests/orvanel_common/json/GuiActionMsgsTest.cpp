#include <gtest/gtest.h>

#include <string>

#include "PeripheryMsgTestSupport.h"
#include "json/GuiActionMsgs.h"
#include "json/JsonException.h"

namespace
{
using namespace Network::Orvanel;
using namespace periphery_test;
using OrvanelCommon::IntercomAbonentRef;
using OrvanelCommon::IntercomConnectionState;

IntercomGuiAction FullAction()
{
    IntercomGuiAction action;
    action.ConnectionId = L"c1";
    action.Abonent = Ref(L"a1");
    action.Partner = Ref(L"g1", OrvanelCommon::AbonentType::Group);
    action.SelfState = IntercomConnectionState::Disabled;
    action.SelfDialogMode = OrvanelCommon::DialogMode::TappingDialog;
    action.SelfCallState = OrvanelCommon::CallState::MissedCall;
    action.AbonentInGain = 0.5f;
    action.AbonentOutGain = 2.0f;
    action.PartnerAutoMuteState = true;
    action.SelfAutoMuteState = false;
    action.DoShowCallStateIndicator = false;
    action.IgnoreConnection = true;
    action.Slot = OrvanelCommon::SlotAssignment::FromSlotList({3, 4});
    return action;
}

TEST(GuiActionMsgs, EveryMessageWrittenAndReadBackEqual)
{
    JsonMsgIntercomGuiAction single;
    static_cast<IntercomGuiAction&>(single) = FullAction();
    EXPECT_EQ(static_cast<const IntercomGuiAction&>(*RoundTrip(single)), FullAction());
    // The record's keys stand at the top level.
    EXPECT_NE(Text(single).find(LR"("ConnectionId":"c1")"), std::wstring::npos);

    JsonMsgIntercomGuiActions several;
    several.Actions = {FullAction(), IntercomGuiAction()};
    EXPECT_EQ(RoundTrip(several)->Actions, several.Actions);

    JsonMsgCommutatorAction commutator;
    commutator.AbonentsRowStates.emplace(2);
    (*commutator.AbonentsRowStates)[1].SelectedPageNumber = 3;
    commutator.AbonentSlotStates.emplace(1);
    (*commutator.AbonentSlotStates)[0].AbonentId = L"s1";
    (*commutator.AbonentSlotStates)[0].NewSlot = 4;
    commutator.ConnectedAbonents.emplace(Ref(L"src"), Ref(L"dst"));
    commutator.DisconnectedAbonents.emplace();
    commutator.DisconnectedAbonents->emplace_back(Ref(L"d1"), Ref(L"d2"));
    commutator.BlockedAbonents.emplace();
    commutator.TappedAbonentInfo.emplace();
    commutator.TappedAbonentInfo->Ref = Ref(L"tap");
    commutator.TappedAbonentInfo->State.IcomState = IntercomConnectionState::Tap;
    commutator.TappedAbonentInfo->State.OutGain = 0.25f;
    auto commutatorBack = RoundTrip(commutator);
    EXPECT_EQ(commutatorBack->AbonentsRowStates, commutator.AbonentsRowStates);
    EXPECT_EQ(commutatorBack->AbonentSlotStates, commutator.AbonentSlotStates);
    EXPECT_EQ(commutatorBack->ConnectedAbonents, commutator.ConnectedAbonents);
    EXPECT_EQ(commutatorBack->DisconnectedAbonents, commutator.DisconnectedAbonents);
    EXPECT_EQ(commutatorBack->BlockedAbonents, commutator.BlockedAbonents);
    EXPECT_EQ(commutatorBack->TappedAbonentInfo, commutator.TappedAbonentInfo);

    JsonMsgCommutatorAction emptyCommutator;
    emptyCommutator.SetMsgId(3);
    EXPECT_EQ(Text(emptyCommutator), LR"({"msg":"commutator-action","msg_id":3})");
    EXPECT_FALSE(RoundTrip(emptyCommutator)->TappedAbonentInfo.has_value());

    JsonMsgIntercomDeviceSettings settings;
    settings.AllowChannelWiseSpeakerGain = true;
    settings.AllowOffPartner = false;
    settings.FreeChannelInactivityTimeoutSec = 4294967295u;
    settings.Server2AudioLogPath = L"/var/log/audio";
    settings.DisableAutoGainControl = true;
    auto settingsBack = RoundTrip(settings);
    EXPECT_EQ(settingsBack->AllowChannelWiseSpeakerGain, true);
    EXPECT_EQ(settingsBack->AllowChannelWiseMicGain, std::nullopt);
    EXPECT_EQ(settingsBack->AllowOffPartner, false);
    EXPECT_EQ(settingsBack->FreeChannelInactivityTimeoutSec, 4294967295u);
    EXPECT_EQ(settingsBack->Server1AudioLogPath, std::nullopt);
    EXPECT_EQ(settingsBack->Server2AudioLogPath, L"/var/log/audio");
}

TEST(GuiActionMsgs, ActionReadingRules)
{
    JsonMsgIntercomGuiAction msg;
    msg.SelfState = IntercomConnectionState::Listen;
    msg.SelfCallState = OrvanelCommon::CallState::Dialog;
    msg.Slot = OrvanelCommon::SlotAssignment::FromSlotNumber(7);
    msg.ConnectionId = L"old";
    msg.Abonent = Ref(L"old");
    msg.AbonentInGain = 3.0f;
    ASSERT_TRUE(Read(msg, LR"({"msg_id":1})").IsOk());
    // Kept when missing.
    EXPECT_EQ(msg.SelfState, IntercomConnectionState::Listen);
    EXPECT_EQ(msg.SelfCallState, OrvanelCommon::CallState::Dialog);
    EXPECT_EQ(msg.Slot, OrvanelCommon::SlotAssignment::FromSlotNumber(7));
    // Cleared or emptied.
    EXPECT_EQ(msg.ConnectionId, L"");
    EXPECT_EQ(msg.Abonent, IntercomAbonentRef());
    EXPECT_EQ(msg.AbonentInGain, std::nullopt);

    // A state text without a row reads 0 and is written as "Off".
    ASSERT_TRUE(Read(msg, LR"({"msg_id":1,"SelfState":"Talk","SelfDialogMode":"x","SelfCallState":""})").IsOk());
    EXPECT_EQ(msg.SelfState, IntercomConnectionState::Off);
    EXPECT_EQ(msg.SelfDialogMode, OrvanelCommon::DialogMode::ListeningDialog);
    EXPECT_EQ(msg.SelfCallState, OrvanelCommon::CallState::Initial);
    EXPECT_NE(Text(msg).find(LR"("SelfState":"Off")"), std::wstring::npos);

    struct Gain
    {
        const wchar_t* member;
        std::optional<float> gain;
        std::optional<bool> ignore;
    };
    const Gain gains[] = {{LR"("AbonentInGain":2,"IgnoreConnection":1)", 2.0f, true},
                          {LR"("AbonentInGain":0.5,"IgnoreConnection":false)", 0.5f, false},
                          {LR"("AbonentInGain":"1","IgnoreConnection":"true")", std::nullopt, std::nullopt},
                          {LR"("AbonentInGain":1e300,"IgnoreConnection":null)", std::nullopt, false},
                          {LR"("AbonentInGain":null,"IgnoreConnection":[])", std::nullopt, std::nullopt}};
    for (const Gain& g : gains)
    {
        SCOPED_TRACE(g.member);
        JsonMsgIntercomGuiAction action;
        ASSERT_TRUE(Read(action, std::wstring(LR"({"msg_id":1,)") + g.member + L"}").IsOk());
        EXPECT_EQ(action.AbonentInGain, g.gain);
        EXPECT_EQ(action.IgnoreConnection, g.ignore);
        (void)Text(action); // always writable
    }

    const wchar_t* throwing[] = {LR"({"msg_id":1,"ConnectionId":5})", LR"({"msg_id":1,"SelfState":1})",
                                 LR"({"msg_id":1,"SelfDialogMode":{}})", LR"({"msg_id":1,"SelfCallState":null})"};
    for (const wchar_t* text : throwing)
    {
        SCOPED_TRACE(text);
        JsonMsgIntercomGuiAction action;
        EXPECT_THROW((void)Read(action, text), JSON::Exception);
        JsonMsgIntercomGuiActions actions;
        // The same member inside an element of "Actions".
        const std::wstring inArray = std::wstring(LR"({"msg_id":1,"Actions":[{)") + (text + 12) + L"]}";
        EXPECT_THROW((void)Read(actions, inArray), JSON::Exception) << inArray;
    }
}

TEST(GuiActionMsgs, ActionsList)
{
    JsonMsgIntercomGuiActions msg;
    msg.Actions.resize(2);
    ASSERT_TRUE(Read(msg, LR"({"msg_id":1})").IsOk());
    EXPECT_TRUE(msg.Actions.empty());
    EXPECT_NE(Text(msg).find(LR"("Actions":[])"), std::wstring::npos);
    EXPECT_THROW((void)Read(msg, LR"({"msg_id":1,"Actions":{}})"), JSON::Exception);
    EXPECT_THROW((void)Read(msg, LR"({"msg_id":1,"Actions":[3]})"), JSON::Exception);
}

TEST(GuiActionMsgs, CommutatorReadingRules)
{
    JsonMsgCommutatorAction msg;
    ASSERT_TRUE(
        Read(msg, LR"({"msg_id":1,"ConnectedAbonents":{"Source":{"Id":"s"}},"TappedAbonentInfo":{"Ref":{"Id":"t"}}})")
            .IsOk());
    ASSERT_TRUE(msg.ConnectedAbonents.has_value());
    EXPECT_EQ(msg.ConnectedAbonents->first.Id, L"s");
    EXPECT_EQ(msg.ConnectedAbonents->second, IntercomAbonentRef());
    EXPECT_FALSE(msg.TappedAbonentInfo.has_value());
    const std::wstring text = Text(msg);
    EXPECT_NE(
        text.find(
            LR"("ConnectedAbonents":{"Destination":{"Id":"","Type":"Abonent"},"Source":{"Id":"s","Type":"Abonent"}})"),
        std::wstring::npos)
        << text;

    // Each member starts empty.
    ASSERT_TRUE(Read(msg, LR"({"msg_id":1})").IsOk());
    EXPECT_FALSE(msg.ConnectedAbonents.has_value());

    // A connected pair or tapped record of another JSON type is read as empty.
    ASSERT_TRUE(Read(msg, LR"({"msg_id":1,"ConnectedAbonents":5,"TappedAbonentInfo":[]})").IsOk());
    EXPECT_EQ(msg.ConnectedAbonents, JsonMsgCommutatorAction::AbonentPair());
    EXPECT_FALSE(msg.TappedAbonentInfo.has_value());

    const wchar_t* throwing[] = {
        LR"({"msg_id":1,"DisconnectedAbonents":[{"Source":{}}]})",
        LR"({"msg_id":1,"BlockedAbonents":[{"Destination":{}}]})",
        LR"({"msg_id":1,"BlockedAbonents":[7]})",
        LR"({"msg_id":1,"BlockedAbonents":{}})",
        LR"({"msg_id":1,"AbonentsRowStates":"x"})",
        LR"({"msg_id":1,"AbonentSlotStates":1})",
    };
    for (const wchar_t* bad : throwing)
    {
        SCOPED_TRACE(bad);
        JsonMsgCommutatorAction action;
        EXPECT_THROW((void)Read(action, bad), JSON::Exception);
    }
}

TEST(GuiActionMsgs, DeviceSettingsMistypedKeysReadUnset)
{
    JsonMsgIntercomDeviceSettings msg;
    msg.FreeChannelInactivityTimeoutSec = 9;
    msg.Server1AudioLogPath = L"old";
    ASSERT_TRUE(
        Read(
            msg,
            LR"({"msg_id":1,"free-channel-inactivity-timeout-sec":-5,"server-1-audio-log-path":1,"enable-audio-logging":2})")
            .IsOk());
    EXPECT_EQ(msg.FreeChannelInactivityTimeoutSec, std::nullopt);
    EXPECT_EQ(msg.Server1AudioLogPath, std::nullopt);
    EXPECT_EQ(msg.EnableAudioLogging, true);
    ASSERT_TRUE(Read(msg, LR"({"msg_id":1,"free-channel-inactivity-timeout-sec":4294967296})").IsOk());
    EXPECT_EQ(msg.FreeChannelInactivityTimeoutSec, std::nullopt);
}
} // namespace
