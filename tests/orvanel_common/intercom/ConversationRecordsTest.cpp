/*
 * Checks how the records of intercom conversations, device cells, partners, DECT units and trunk
 * abonents are written as JSON and read back. Most tests fill a new record from a text or turn one
 * into text; those that ask what happens to earlier content call FromJson on a record that already
 * holds values. The records differ in what they do with a missing member, a wrong JSON type or an
 * unknown text: they keep, reset, fall back, refuse or throw. SampleCell is the common starting
 * point for the cell, conversation, DECT partner and trunk tests, so a change to it reaches all of
 * them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "intercom/AggrPartnerInfo.h"
#include "intercom/ConversationInfo.h"
#include "intercom/DectPartnerInfo.h"
#include "intercom/DectRoamingParam.h"
#include "intercom/DectUnitPresenceInfo.h"
#include "intercom/DectUnregistrationInfo.h"
#include "intercom/DeviceCellInfo.h"
#include "intercom/TrunkProxyAbonentInfo.h"
#include "rest_api/RestTestJson.h"
#include "json/JsonException.h"

using namespace OrvanelCommon;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

namespace
{
using S = IntercomConnectionState;
using M = IntercomOperationMode;

// Fills the cell with values that a missing member would not give, such as WithControl where the
// reading default is WithoutControl. A member lost on the way through JSON therefore shows up as a
// difference.
DeviceCellInfo SampleCell()
{
    DeviceCellInfo cell;
    cell.Ref = {AbonentType::Group, L"g1"};
    cell.Name = L"Studio";
    cell.CellType = AbonentCellType::PreAssigned;
    cell.Caps = IntercomPartnerCaps::WithControl;
    cell.DevType = DeviceType::VX640T;
    cell.SipStatus = SipStatus::Online;
    cell.DesktopSystemName = SystemName::Linux;
    return cell;
}

TEST(DeviceCellInfo, ReadingNeedsTheReference)
{
    DeviceCellInfo cell = SampleCell();
    // Without a Ref the reading returns false before it changes anything. The comparison with a
    // fresh sample proves that no member was reset on the way out.
    EXPECT_FALSE(cell.FromJson(Parsed(L"{}")));
    EXPECT_EQ(cell, SampleCell());
    EXPECT_FALSE(cell.FromJson(Parsed(L"[]")));
    EXPECT_EQ(cell, SampleCell());

    // An empty Ref object is enough to be accepted. From then on missing members are reset rather
    // than kept: the name "Studio" and the other sample values are gone afterwards.
    EXPECT_TRUE(cell.FromJson(Parsed(LR"({"Ref":{}})")));
    EXPECT_EQ(cell, DeviceCellInfo{});
    EXPECT_EQ(cell.Caps, IntercomPartnerCaps::WithoutControl);
    // An unknown text and a wrong type end differently. "Partial" goes through the text reader and
    // becomes WithControl, while the number 5 counts as no text and leaves the default
    // WithoutControl.
    EXPECT_EQ(ReadFrom<DeviceCellInfo>(LR"({"Ref":{},"Caps":"Partial"})").Caps, IntercomPartnerCaps::WithControl);
    EXPECT_EQ(ReadFrom<DeviceCellInfo>(LR"({"Ref":{},"Caps":5})").Caps, IntercomPartnerCaps::WithoutControl);
    // The same split applies to the optional status: the number 2 leaves it absent, but the
    // unknown text "Busy" gives a present status, Disabled.
    EXPECT_EQ(ReadFrom<DeviceCellInfo>(LR"({"Ref":{},"SipStatus":2})").SipStatus, std::nullopt);
    EXPECT_EQ(ReadFrom<DeviceCellInfo>(LR"({"Ref":{},"SipStatus":"Busy"})").SipStatus, SipStatus::Disabled);
    EXPECT_EQ(StrToCaps(L"Partial"), IntercomPartnerCaps::WithControl);
    EXPECT_EQ(CapsToStr(IntercomPartnerCaps::WithoutControl), L"WithoutControl");
    EXPECT_EQ(StrToCellType(L"Enforced"), AbonentCellType::Enforced);
    EXPECT_EQ(CellTypeToStr(static_cast<AbonentCellType>(3)), L"");
}

TEST(DeviceCellInfo, WritesAndReadsBack)
{
    const DeviceCellInfo cell = SampleCell();
    // The keys come out in alphabetical order whatever the order of the assignments, which is why
    // the whole text can be compared exactly.
    EXPECT_EQ(Written(cell), LR"({"Caps":"WithControl","CellType":"PreAssigned","DesktopSystemName":"Linux",)"
                             LR"("DevType":"VX640T","Name":"Studio","Ref":{"Id":"g1","Type":"Group"},)"
                             LR"("SipStatus":"Online"})");
    EXPECT_EQ(ReadFrom<DeviceCellInfo>(Written(cell)), cell);

    // Values without a row are still written: 99 becomes "None" and 9 becomes an empty text.
    // Reading gives None and Regular, so such a record comes back changed. The absent SIP status
    // writes no key at all.
    DeviceCellInfo odd;
    odd.DevType = static_cast<DeviceType>(99);
    odd.CellType = static_cast<AbonentCellType>(9);
    const std::wstring text = Written(odd);
    EXPECT_EQ(text.find(L"SipStatus"), std::wstring::npos);
    EXPECT_NE(text.find(LR"("DevType":"None")"), std::wstring::npos);
    EXPECT_NE(text.find(LR"("CellType":"")"), std::wstring::npos);
    const DeviceCellInfo back = ReadFrom<DeviceCellInfo>(text);
    EXPECT_EQ(back.DevType, DeviceType::None);
    EXPECT_EQ(back.CellType, AbonentCellType::Regular);
}

TEST(ConversationInfo, EmptyObjectReadsTheDefaultsAndFallbackStates)
{
    // An empty object is a valid message, but the result is more than zeroed members: gains are 1,
    // most indications are on, and both intercom states are built by a fallback.
    const ConversationInfo read = ReadFrom<ConversationInfo>(L"{}");
    EXPECT_EQ(read.InGain, 1.0f);
    EXPECT_EQ(read.OutGain, 1.0f);
    EXPECT_TRUE(read.DoShowCallStateIndicator);
    EXPECT_TRUE(read.MissedCallIndicationEnabled);
    EXPECT_TRUE(read.IncomingCallIndicationEnabled);
    EXPECT_TRUE(read.ActiveConnectionIndicationEnabled);
    EXPECT_FALSE(read.PartnerSignalDependentStateIndication);
    EXPECT_FALSE(read.PageSlot.has_value());
    // Neither intercom state is in the message, so both get the fallback: mode OffListenDialog,
    // control Cycle and state Off. A state that is present but no object is handled differently,
    // as the bad input test shows.
    for (const AbonentConnectState* state : {&read.Partner.SelfIntercomState, &read.Partner.PartnerIntercomState})
    {
        EXPECT_EQ(state->OperationMode, M::OffListenDialog);
        EXPECT_EQ(state->StateControlMode, IntercomStateControlMode::Cycle);
        EXPECT_EQ(state->ConnectState, S::Off);
    }
}

TEST(ConversationInfo, FallbackStatesWhenOneIntercomStateIsMissing)
{
    // The message has SelfIntercomState but not PartnerIntercomState, and one missing is enough to
    // drop both. The given mode Any and state Tap are ignored, and the states come from SelfState
    // and PartnerState instead, so the own state is Dialog.
    const ConversationInfo read = ReadFrom<ConversationInfo>(
        LR"({"SelfIntercomState":{"OperationMode":"Any","ConnectState":"Tap"},"SelfState":"Dialog","PartnerState":"Tap"})");
    EXPECT_EQ(read.Partner.SelfIntercomState.OperationMode, M::OffListenDialog);
    EXPECT_EQ(read.Partner.SelfIntercomState.ConnectState, S::Dialog);
    EXPECT_EQ(read.Partner.PartnerIntercomState.ConnectState, S::Off); // Tap is not allowed
}

TEST(ConversationInfo, PageSlotIndicationsAndKeptMembers)
{
    ConversationInfo conversation;
    // A slot that names its type but lacks the rest makes the whole reading fail, whereas an empty
    // slot object is accepted and means a permanent one.
    EXPECT_FALSE(conversation.FromJson(Parsed(LR"({"PageSlot":{"SlotType":"Slot"}})")));
    const ConversationInfo page = ReadFrom<ConversationInfo>(LR"({"PageSlot":{}})");
    ASSERT_TRUE(page.PageSlot.has_value());
    EXPECT_EQ(page.PageSlot->Kind, SlotAssignmentKind::Permanent);

    // On a new record the number 0 leaves OffAir, but the unknown text "Maybe" reads as OnAir. A
    // misspelt state therefore does not end in the same value as one that is no text.
    EXPECT_EQ(ReadFrom<ConversationInfo>(LR"({"TelHybridState":"OnAir"})").TelHybridState, TelHybridState::OnAir);
    EXPECT_EQ(ReadFrom<ConversationInfo>(LR"({"TelHybridState":0})").TelHybridState, TelHybridState::OffAir);
    EXPECT_EQ(ReadFrom<ConversationInfo>(LR"({"TelHybridState":"Maybe"})").TelHybridState, TelHybridState::OnAir);
    EXPECT_EQ(ReadFrom<ConversationInfo>(LR"({"IncomingConnectionIndication":"Nope"})").IncomingConnectionIndication,
              EIncomingConnectionIndication::FlashingScreen);

    // Members that a message leaves out keep what the record held.
    ConversationInfo kept;
    kept.TelHybridState = TelHybridState::OffAir;
    kept.IncomingConnectionIndication = EIncomingConnectionIndication::Off;
    kept.SipAbonent = SipAbonentInfo{L"d", L"a", L"t", SipStatus::Online};
    kept.GroupVisualRepresentationType = GroupVisualRepresentationType::HasReplicationMaster;
    kept.SpecialAbilities[0].insert(EConnectionSpecialAbility::OnAir);
    // The two numbers leave both members as they were, and the members the message does not name
    // are kept as well. This differs from DeviceCellInfo, where a successful reading resets what
    // is missing.
    EXPECT_TRUE(kept.FromJson(Parsed(LR"({"IncomingConnectionIndication":2,"GroupVisualRepresentationType":1})")));
    EXPECT_EQ(kept.TelHybridState, TelHybridState::OffAir);
    EXPECT_EQ(kept.IncomingConnectionIndication, EIncomingConnectionIndication::Off);
    ASSERT_TRUE(kept.SipAbonent.has_value());
    EXPECT_EQ(kept.SipAbonent->Title, L"t");
    EXPECT_EQ(kept.GroupVisualRepresentationType, GroupVisualRepresentationType::HasReplicationMaster);
    EXPECT_EQ(kept.SpecialAbilities[0].size(), 1u);
    // Unlike a number, an unknown text does overwrite: "Other" sets None. A given list of
    // abilities replaces the menu instead of adding to it, so OnAir is gone and just HangUp
    // remains.
    EXPECT_TRUE(kept.FromJson(Parsed(LR"({"GroupVisualRepresentationType":"Other","SpecialAbilities":[["HangUp"]]})")));
    EXPECT_EQ(kept.GroupVisualRepresentationType, GroupVisualRepresentationType::None);
    EXPECT_EQ(kept.SpecialAbilities[0], (SpecialAbilitySet{EConnectionSpecialAbility::HangUp}));
}

// Builds a conversation that has to survive a round trip unchanged. DoShowCallStateIndicator is
// left alone on purpose of that: the writer puts out true whatever it holds, so false would not
// compare equal afterwards.
ConversationInfo SampleConversation()
{
    ConversationInfo c;
    c.ConnectionId = L"c1";
    c.Partner.Cell = SampleCell();
    c.Partner.NetworkState = NetworkStatus::NetConnected;
    c.Partner.Enabled = true;
    // Any is not the fallback mode, so reading it back proves that the intercom state object
    // itself was used and not the fallback built from SelfState.
    c.Partner.SelfIntercomState.OperationMode = M::Any;
    c.Partner.SelfIntercomState.ConnectState = S::Dialog;
    c.PageSlot = SlotAssignment::FromSlotList({2, 3});
    // The gains are sums of powers of two, which a float holds exactly, so the comparison after
    // the round trip needs no tolerance.
    c.InGain = 0.5f;
    c.OutGain = 2.25f;
    c.SelfCallState = CallState::MissedCall;
    c.SipNumbers = {{L"100", true}, {L"200", false}};
    c.SipAbonent = SipAbonentInfo{L"d", L"a", L"t", SipStatus::Connecting};
    c.TelHybridState = TelHybridState::OnAir;
    c.IncomingConnectionIndication = EIncomingConnectionIndication::FlashingIcon;
    c.GroupVisualRepresentationType = GroupVisualRepresentationType::SelfReplicationMaster;
    c.LastCalledNumber = SipCalledNumberInfo{L"5", L"sd", L"sa"};
    c.IsDynamicConnection = true;
    c.DynamicConnectionCreatorId = L"u1";
    c.MissedCallIndicationEnabled = false;
    GroupParticipantInfo participant;
    participant.Id = L"p1";
    participant.DeviceType = DeviceType::Desktop;
    participant.NetworkState = NetworkStatus::NetConnected;
    participant.IcomState.OperationMode = M::ForcedListen;
    participant.IcomState.ConnectState = S::Listen;
    participant.InGain = 0.25f;
    participant.HasSignal = true;
    // The optional map has to be created before it is indexed. The key p1 goes in before p0, so
    // that the order of the written array can be told apart from the order of insertion.
    c.GroupParticipantsInfos.emplace();
    (*c.GroupParticipantsInfos)[L"p1"] = participant;
    // The same object is reused for the second entry, so its Id member is still "p1" while its key
    // is "p0".
    participant.DisplayName = L"second";
    (*c.GroupParticipantsInfos)[L"p0"] = participant;
    return c;
}

TEST(ConversationInfo, WritesAndReadsBackEqual)
{
    const ConversationInfo conversation = SampleConversation();
    JSON::Value value = Parsed(LR"({"Stale":true})");
    conversation.ToJson(value);
    EXPECT_EQ(value.FindItem(L"Stale"), nullptr); // the writer starts afresh
    // The connect state Dialog is also written as a plain SelfState next to the intercom state
    // object; that is the member the fallback reads when an object is missing.
    EXPECT_EQ(value.GetItem(L"SelfState").GetString(), L"Dialog");
    EXPECT_EQ(value.GetItem(L"PartnerStatus").GetString(), L"NetConnected");
    // The sample sets no abilities, and then the member is left out instead of being written as a
    // list of empty menus.
    EXPECT_EQ(value.FindItem(L"SelfSpecialAbilities"), nullptr);
    const JSON::Value& participants = value.GetItem(L"GroupParticipantsInfos");
    ASSERT_EQ(participants.GetArraySize(), 2u);
    // The entry stored under p0 has "p1" in its own Id member, so this also shows that the written
    // Id is taken from the map key.
    EXPECT_EQ(participants.GetElement(std::size_t{0}).GetItem(L"Id").GetString(), L"p0"); // key order
    ConversationInfo back;
    EXPECT_TRUE(back.FromJson(value));
    EXPECT_EQ(back, conversation);

    // The indicator is always written shown; the abilities as the abonent's
    // own.
    ConversationInfo hidden;
    hidden.DoShowCallStateIndicator = false;
    hidden.SpecialAbilities[1].insert(EConnectionSpecialAbility::EditInGain);
    const std::wstring text = Written(hidden);
    EXPECT_NE(text.find(LR"("DoShowCallStateIndicator":true)"), std::wstring::npos);
    // One ability in the second menu is enough to write both. The empty first menu comes out as
    // [""], the text of None, so the position of the second one is kept. Reading takes the list
    // under the name SpecialAbilities.
    EXPECT_NE(text.find(LR"("SelfSpecialAbilities":[[""],["EditInGain"]])"), std::wstring::npos);
    // An empty list of numbers is written as [], while an absent page slot leaves no key.
    EXPECT_NE(text.find(LR"("SipNumbers":[])"), std::wstring::npos);
    EXPECT_EQ(text.find(L"PageSlot"), std::wstring::npos);
}

TEST(ConversationInfo, GroupParticipants)
{
    // Of five elements one remains. The second "a" does not replace the first, the Id 7 is no
    // text, the Info of "b" is no object and "c" has no Info; those are skipped without failing
    // the rest.
    const ConversationInfo read = ReadFrom<ConversationInfo>(
        LR"({"GroupParticipantsInfos":[{"Id":"a","Info":{"DisplayName":"first","IcomState":{}}},)"
        LR"({"Id":"a","Info":{"DisplayName":"second","IcomState":{}}},{"Id":7,"Info":{"IcomState":{}}},)"
        LR"({"Id":"b","Info":[]},{"Id":"c"}]})");
    ASSERT_TRUE(read.GroupParticipantsInfos.has_value());
    ASSERT_EQ(read.GroupParticipantsInfos->size(), 1u);
    EXPECT_EQ(read.GroupParticipantsInfos->at(L"a").DisplayName, L"first");
    // An empty array still creates the map, so "no participants" can be told from a message that
    // does not mention them.
    EXPECT_EQ(ReadFrom<ConversationInfo>(LR"({"GroupParticipantsInfos":[]})").GroupParticipantsInfos->size(), 0u);

    // Structural faults reach the caller as the JSON library's exception.
    ConversationInfo conversation;
    // These three go beyond a skipped element: the list is an object, an element is a number, and
    // an Info object lacks its IcomState. Callers of FromJson must be ready for the exception
    // besides the false result.
    for (const wchar_t* text : {LR"({"GroupParticipantsInfos":{}})", LR"({"GroupParticipantsInfos":[1]})",
                                LR"({"GroupParticipantsInfos":[{"Id":"a","Info":{"DisplayName":"x"}}]})"})
        EXPECT_THROW((void)conversation.FromJson(Parsed(text)), JSON::Exception) << text;
}

TEST(ConversationInfo, BadInputGivesTheReadingDefaults)
{
    // The expected values start from what {} reads as and not from a newly built record, because
    // reading fills in the fallback intercom states.
    const ConversationInfo defaults = ReadFrom<ConversationInfo>(L"{}");
    struct Case
    {
        const wchar_t* text;
        bool read;                                       // what FromJson returns
        std::function<void(ConversationInfo&)> expect; // applied to the defaults
    };
    const Case cases[] = {
        // No object: every member at its reading default.
        {L"[]", true, [](ConversationInfo&) {}},
        {L"12", true, [](ConversationInfo&) {}},
        {L"null", true, [](ConversationInfo&) {}},
        {L"\"text\"", true, [](ConversationInfo&) {}},
        // A partner cell that is no object stays reset, a status that is no
        // text is disconnected, a gain that is no number is the default, and
        // intercom states that are no objects read as their defaults; a page
        // slot that is no object is a permanent one.
        {LR"({"PartnerInfo":[],"PartnerStatus":{},"InGain":"x","PageSlot":7,"SelfIntercomState":[1],"PartnerIntercomState":9})",
         true,
         [](ConversationInfo& c)
         {
             // A state that is present but no object gives a default AbonentConnectState, not the
             // fallback seen with {}, so both have to be set here explicitly.
             c.Partner.SelfIntercomState = AbonentConnectState{};
             c.Partner.PartnerIntercomState = AbonentConnectState{};
             c.PageSlot.emplace();
         }},
        // Numbers that are no array give no list; a SIP abonent and a called
        // number that are no objects are new records with their defaults;
        // abilities that are no array give empty menus.
        {LR"({"SipNumbers":{"a":1},"SipAbonent":[],"LastCalledNumber":"x","SpecialAbilities":"HangUp"})", true,
         [](ConversationInfo& c)
         {
             // The wrong type still counts as present: the optional members end up holding default
             // records and do not stay empty.
             c.SipAbonent.emplace();
             c.LastCalledNumber.emplace();
         }},
        // An element that is no record reads as a new one and the rest is
        // kept; an unknown call state is the initial one; a gain beyond the
        // float range is never infinite: it reads as the default.
        {LR"({"SipNumbers":[1,{"Number":"9"}],"SelfCallState":5,"InGain":1e308,"OutGain":-1e39})", true,
         [](ConversationInfo& c) { c.SipNumbers = {SipNumberInfo{}, SipNumberInfo{L"9", false}}; }},
    };
    for (const Case& c : cases)
    {
        const std::string name = testing::PrintToString(std::wstring(c.text));
        // Each case begins with a fresh copy of the defaults and changes just what its text should
        // alter, so cases cannot influence one another.
        ConversationInfo expected = defaults;
        c.expect(expected);
        ConversationInfo conversation;
        EXPECT_EQ(conversation.FromJson(Parsed(c.text)), c.read) << name;
        EXPECT_EQ(conversation, expected) << name;
        // The gains are compared once more by themselves, so a failure prints the numbers. 1e308
        // and -1e39 lie outside the float range of about 3.4e38 and must both come back as 1.
        EXPECT_EQ(conversation.InGain, expected.InGain) << name;
        EXPECT_EQ(conversation.OutGain, expected.OutGain) << name;
        // What was read has a text and reads back as itself.
        std::wstring text;
        // The assertion leaves the test on an exception, because the next check would otherwise
        // work on an empty text.
        ASSERT_NO_THROW(text = Written(conversation)) << name;
        EXPECT_EQ(ReadFrom<ConversationInfo>(text), conversation) << name;
    }
    // Deep nesting inside members (as deep as the parser accepts) is only
    // looked at, never recursed into.
    constexpr std::size_t kNested = JSON::kMaxNestingDepth - 2;
    // The outer object and PartnerInfo take two levels, and the arrays under Ref fill the
    // remaining kMaxNestingDepth - 2, so the text reaches the limit without passing it.
    std::wstring deep = L"{\"PartnerInfo\":{\"Ref\":";
    for (std::size_t i = 0; i < kNested; ++i)
        deep += L"[";
    for (std::size_t i = 0; i < kNested; ++i)
        deep += L"]";
    deep += L"}}";
    ConversationInfo conversation;
    EXPECT_TRUE(conversation.FromJson(Parsed(deep)));
    // An array is no reference, so the partner's Ref keeps its default and the depth below it has
    // no effect on the result.
    EXPECT_EQ(conversation.Partner.Cell.Ref, IntercomAbonentRef{});
}

TEST(ConversationInfo, HugeArraysAreReadElementByElement)
{
    // Elements that are no records read as new records; numbers that are
    // no participants are skipped; nothing is held beyond the elements.
    std::wstring numbers = LR"({"SipNumbers":[)";
    std::wstring participants = LR"({"GroupParticipantsInfos":[)";
    for (int i = 0; i < 100000; ++i)
    {
        // The comma goes before each element except the first, since JSON allows none after the
        // last.
        numbers += i == 0 ? L"7" : L",7";
        participants += i == 0 ? L"{}" : L",{}";
    }
    numbers += L"]}";
    participants += L"]}";
    const ConversationInfo withNumbers = ReadFrom<ConversationInfo>(numbers);
    // Bad elements keep their place in the list of numbers: 100000 times the number 7 gives 100000
    // default records.
    ASSERT_EQ(withNumbers.SipNumbers.size(), 100000u);
    EXPECT_EQ(withNumbers.SipNumbers.back(), SipNumberInfo{});
    const ConversationInfo withParticipants = ReadFrom<ConversationInfo>(participants);
    ASSERT_TRUE(withParticipants.GroupParticipantsInfos.has_value());
    // Here {} has neither Id nor Info, so each element is skipped. The map exists because the
    // array was present, but it holds nothing.
    EXPECT_TRUE(withParticipants.GroupParticipantsInfos->empty());
}

TEST(AggrPartnerInfo, ReadingAndStrictStates)
{
    AggrPartnerInfo info;
    info.Self = {AbonentType::Group, L"g"};
    // An array is refused and the old Self stays, whereas {} is accepted and resets the record.
    // Unlike DeviceCellInfo, no member is required.
    EXPECT_FALSE(info.FromJson(Parsed(L"[]")));
    EXPECT_EQ(info.Self.Id, L"g");
    EXPECT_TRUE(info.FromJson(Parsed(L"{}")));
    EXPECT_EQ(info, AggrPartnerInfo{});

    info.Self = {AbonentType::Abonent, L"a"};
    info.PartnerAggrState = S::Tap;
    info.PartnerAggrNetStatus = NetworkStatus::NetConnected;
    // The old member must be gone from the exact text below, so writing replaces the content of
    // the value instead of merging into it.
    JSON::Value value = Parsed(LR"({"Old":1})");
    info.ToJson(value);
    EXPECT_EQ(
        value.ToString(),
        LR"({"PartnerAggrNetStatus":"NetConnected","PartnerAggrState":"Tap","Self":{"Id":"a","Type":"Abonent"}})");
    EXPECT_EQ(ReadFrom<AggrPartnerInfo>(value.ToString()), info);
    // An unknown text is tolerated and means Off, but a number or a boolean in a state member
    // throws. Other records here treat a wrong type as missing, so callers cannot handle them all
    // alike.
    EXPECT_EQ(ReadFrom<AggrPartnerInfo>(LR"({"PartnerAggrState":"Loud"})").PartnerAggrState, S::Off);
    AggrPartnerInfo strict;
    EXPECT_THROW((void)strict.FromJson(Parsed(LR"({"PartnerAggrState":3})")), JSON::Exception);
    EXPECT_THROW((void)strict.FromJson(Parsed(LR"({"PartnerAggrNetStatus":true})")), JSON::Exception);
}

TEST(DectPartnerInfo, ReadingKeepsWhatIsMissing)
{
    DectPartnerInfo info;
    info.Cell = SampleCell();
    info.NetworkState = NetworkStatus::NetConnected;
    info.Enabled = true;
    info.SelfIntercomState.OperationMode = M::Any;
    // One call shows two rules: the missing cell and the numeric network state leave the old
    // values, but the missing SelfIntercomState is reset, so the mode Any is lost.
    EXPECT_TRUE(info.FromJson(Parsed(LR"({"NetworkState":5})")));
    EXPECT_EQ(info.Cell, SampleCell());
    EXPECT_EQ(info.NetworkState, NetworkStatus::NetConnected);
    EXPECT_EQ(info.SelfIntercomState, AbonentConnectState{});
    // An unknown text is not ignored as the number was; it sets the partner to disconnected.
    EXPECT_TRUE(info.FromJson(Parsed(LR"({"NetworkState":"Gone"})")));
    EXPECT_EQ(info.NetworkState, NetworkStatus::NetDisconnected);

    info.NetworkState = NetworkStatus::NetConnected;
    const std::wstring text = Written(info);
    // Enabled is not part of the message. The receiving record must already hold true for the
    // comparison below to succeed, because reading leaves that member as it was.
    EXPECT_EQ(text.find(L"Enabled"), std::wstring::npos);
    DectPartnerInfo back;
    back.Enabled = true;
    EXPECT_TRUE(back.FromJson(Parsed(text)));
    EXPECT_EQ(back, info);

    // Reset clears the cell but keeps the network state and Enabled, so a caller that wants a
    // blank record has to build a new one.
    info.Reset();
    EXPECT_EQ(info.Cell, DeviceCellInfo{});
    EXPECT_EQ(info.NetworkState, NetworkStatus::NetConnected);
    EXPECT_TRUE(info.Enabled);
}

TEST(DectRecords, UnitsAndThresholds)
{
    const Network::Orvanel::DectUnitPresenceInfo unit = ReadFrom<Network::Orvanel::DectUnitPresenceInfo>(
        LR"({"dect-unit-type":"VX606M2","dect-unit-id":"u","channel-num":3})");
    EXPECT_EQ(unit.type, DectCtrlType::VX606M2);
    EXPECT_EQ(Written(unit), LR"({"channel-num":3,"dect-unit-id":"u","dect-unit-type":"VX606M2"})");
    // An unknown unit type and a negative channel each fall back to the default instead of failing
    // the reading, so the result equals a new record.
    EXPECT_EQ(ReadFrom<Network::Orvanel::DectUnitPresenceInfo>(LR"({"dect-unit-type":"X","channel-num":-1})"),
              Network::Orvanel::DectUnitPresenceInfo{});
    const DectUnregistrationInfo gone = ReadFrom<DectUnregistrationInfo>(LR"({"UnitId":"u","ChannelNum":2})");
    EXPECT_EQ(Written(gone), LR"({"ChannelNum":2,"UnitId":"u"})");

    // 4294967296 is 2 to the power of 32 and reads as 0, while the negative -3 is an acceptable
    // value and is kept.
    DectRssiThresholds thresholds = ReadFrom<DectRssiThresholds>(LR"({"RssiForConnect":4294967296,"CtrlOptions":-3})");
    EXPECT_EQ(thresholds.RssiForConnect, 0);
    EXPECT_EQ(thresholds.CtrlOptions, -3);
    // Negative thresholds survive the round trip.
    EXPECT_EQ(ReadFrom<DectRssiThresholds>(Written(thresholds)), thresholds);
}

TEST(TrunkProxyAbonentInfo, DefaultsAndRoundTrip)
{
    // Missing members are not an error here, not even the cell in Info, which on its own would
    // refuse to be read without a Ref.
    const TrunkProxyAbonentInfo read = ReadFrom<TrunkProxyAbonentInfo>(L"{}");
    EXPECT_EQ(read, TrunkProxyAbonentInfo{});
    EXPECT_EQ(read.Info.Caps, IntercomPartnerCaps::WithoutControl);

    TrunkProxyAbonentInfo info;
    info.Info = SampleCell();
    info.IcomState.OperationMode = M::OffTap;
    info.IcomState.ConnectState = S::Tap;
    info.NetStatus = NetworkStatus::NetConnected;
    info.IsIgnoringConnection = true;
    EXPECT_EQ(ReadFrom<TrunkProxyAbonentInfo>(Written(info)), info);
    // The Info has a name but no Ref, so the cell refuses it and "x" is dropped. The unknown
    // status "Up" falls back too, and the whole record equals a default one although the reading
    // went through.
    EXPECT_EQ(ReadFrom<TrunkProxyAbonentInfo>(LR"({"NetStatus":"Up","Info":{"Name":"x"}})"), TrunkProxyAbonentInfo{});
}
} // namespace
