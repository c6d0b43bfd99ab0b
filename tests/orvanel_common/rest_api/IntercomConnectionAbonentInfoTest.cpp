/*
 * Reads and writes the record of one connection member, whose members are nearly all optional, and
 * checks which JSON input is tolerated, replaced by a fall-back or refused. FromJson has three
 * outcomes here: true with the old content replaced, false when the slot cannot be read, and
 * JSON::Exception when a strict key or the holder has the wrong type. Lists go through the array
 * helpers, which report such an exception as false and keep the elements read before it. FullInfo
 * serves as the filled starting record, so stale members show up in the comparisons.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "RestTestJson.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/RestJson.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"

namespace
{
using namespace OrvanelCommon;
using Info = RestApi::OrvIntercomConnection::AbonentInfo;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

// A new record writes nothing but an empty AbonentId, so each value set here differs from its
// default. A member added to the record has to be set here too, or the reading tests cannot tell
// whether FromJson replaced it.
Info FullInfo()
{
    Info info;
    info.abonentId = L"abo-1";
    info.type = AbonentType::Group;
    info.ioMode = IntercomIoMode::Out;
    // 0.1 has no exact binary form, so the golden text shows this float widened to double,
    // 0.10000000149011612. The -6.0f below is exact and is written as -6.0.
    info.inGain = 0.1f;
    info.outGain = -6.0f;
    // The slot is optional and must be created before the arrow may reach Kind and Slots.
    info.slot.emplace();
    info.slot->Kind = SlotAssignmentKind::Slot;
    info.slot->Slots = {2, 4};
    info.operationMode = IntercomOperationMode::OffTapDialog;
    info.voxMode = IntercomVoxMode::TapSpeak;
    info.tapMode = IntercomTapMode::TapDeviceIn;
    info.role = IntercomRole::InGroupMaster;
    info.speakControlMode = IntercomSpeakControlMode::Hold;
    info.stateControlMode = IntercomStateControlMode::Cycle;
    info.connectionState = IntercomConnectionState::Disabled;
    // The outer array has one set of abilities per menu, and the second menu is empty here.
    // Insertion order is not kept: OnAir is given first, but the golden text lists EditInGain
    // before it.
    info.specialAbilities = {{{EConnectionSpecialAbility::OnAir, EConnectionSpecialAbility::EditInGain}, {}}};
    info.slotName = L"Desk.01";
    info.missedCallIndicationEnabled = true;
    info.incomingCallIndicationEnabled = false;
    info.activeConnectionIndicationEnabled = true;
    info.partnerSignalDependentStateIndication = false;
    return info;
}

using Abilities = std::array<Info::AbilitySet, 2>;

// A text and what reading it gives: `expect` applied to a new record.
struct ReadCase
{
    std::wstring text;
    // Touches only the members that the text sets. An empty lambda therefore claims that the text
    // reads as a wholly new record, although FromJson is handed a filled one.
    std::function<void(Info&)> expect;
};

TEST(IntercomConnectionAbonentInfo, ReadingTextsAndFallbacks)
{
    // A missing key leaves its member unset, while an unknown text under a strict key still sets
    // it, to a fall-back that differs by key: "Vox" gives ListenDialog as VoxMode and "Tap" gives
    // TapAbonent as TapMode. The empty text counts as unknown too, so OperationMode "" gives
    // ForcedOff.
    const std::vector<ReadCase> cases = {
        {L"{}", [](Info&) {}},
        {L"{\"AbonentId\":7,\"SlotName\":7}", [](Info&) {}},
        {L"{\"AbonentId\":\"a\",\"SlotName\":\"\"}", [](Info& i) { i.abonentId = L"a", i.slotName = L""; }},
        // "Type" is lenient: an unknown text or another type leaves it unset.
        {L"{\"Type\":\"Group\"}", [](Info& i) { i.type = AbonentType::Group; }},
        {L"{\"Type\":\"GatewayChannel\"}", [](Info& i) { i.type = AbonentType::Abonent; }},
        {L"{\"Type\":\"group\"}", [](Info&) {}},
        {L"{\"Type\":1}", [](Info&) {}},
        // Strict enumerations: known texts, second names and fall-backs.
        {L"{\"IoMode\":\"In\"}", [](Info& i) { i.ioMode = IntercomIoMode::In; }},
        {L"{\"IoMode\":\"InOut\"}", [](Info& i) { i.ioMode = IntercomIoMode::Io; }},
        {L"{\"OperationMode\":\"Mute\"}", [](Info& i) { i.operationMode = IntercomOperationMode::ForcedOff; }},
        {L"{\"OperationMode\":\"AlwaysListen\"}",
         [](Info& i) { i.operationMode = IntercomOperationMode::ListenDialog; }},
        {L"{\"OperationMode\":\"Dialog\"}", [](Info& i) { i.operationMode = IntercomOperationMode::OffListenDialog; }},
        {L"{\"OperationMode\":\"\"}", [](Info& i) { i.operationMode = IntercomOperationMode::ForcedOff; }},
        {L"{\"VoxMode\":\"TapDialog\"}", [](Info& i) { i.voxMode = IntercomVoxMode::TapDialog; }},
        {L"{\"VoxMode\":\"Vox\"}", [](Info& i) { i.voxMode = IntercomVoxMode::ListenDialog; }},
        {L"{\"TapMode\":\"TapDevice\"}", [](Info& i) { i.tapMode = IntercomTapMode::TapDevice; }},
        {L"{\"TapMode\":\"Tap\"}", [](Info& i) { i.tapMode = IntercomTapMode::TapAbonent; }},
        {L"{\"Role\":\"InGroupReturn\"}", [](Info& i) { i.role = IntercomRole::InGroupExternal; }},
        {L"{\"Role\":\"master\"}", [](Info& i) { i.role = IntercomRole::Default; }},
        {L"{\"SpeakControlMode\":\"Unavailable\",\"StateControlMode\":\"Cycle\"}",
         [](Info& i)
         {
             i.speakControlMode = IntercomSpeakControlMode::Unavailable;
             i.stateControlMode = IntercomStateControlMode::Cycle;
         }},
        {L"{\"SpeakControlMode\":\"PushToTalk\",\"StateControlMode\":\"cycle\"}",
         [](Info& i)
         {
             // Names are matched with their case: "cycle" is not "Cycle" and falls back to
             // Classic, just as the unknown "PushToTalk" falls back to Auto.
             i.speakControlMode = IntercomSpeakControlMode::Auto;
             i.stateControlMode = IntercomStateControlMode::Classic;
         }},
        {L"{\"ConnectionState\":\"Disabled\"}", [](Info& i) { i.connectionState = IntercomConnectionState::Disabled; }},
        {L"{\"ConnectionState\":\"On\"}", [](Info& i) { i.connectionState = IntercomConnectionState::Off; }},
        // Gains take integers and floating numbers.
        {L"{\"InGain\":3,\"OutGain\":-1.5}", [](Info& i) { i.inGain = 3.0f, i.outGain = -1.5f; }},
        {L"{\"Slot\":{\"SlotType\":\"Slot\",\"Slots\":[1,2]}}",
         [](Info& i)
         {
             i.slot.emplace();
             i.slot->Kind = SlotAssignmentKind::Slot;
             i.slot->Slots = {1, 2};
         }},
        {L"{\"Slot\":{}}", [](Info& i) { i.slot.emplace(); }},
        // Indication flags are lenient.
        {L"{\"MissedCallIndicationEnabled\":null,\"IncomingCallIndicationEnabled\":\"yes\","
         L"\"ActiveConnectionIndicationEnabled\":2,\"PartnerSignalDependentStateIndication\":[]}",
         [](Info& i) { i.missedCallIndicationEnabled = false, i.activeConnectionIndicationEnabled = true; }},
        // Special abilities: two menus at most, unknown and empty texts skipped.
        {L"{\"SpecialAbilities\":[[\"OnAir\",\"Bogus\",\"OnAir\"]]}",
         [](Info& i) {
             // Three texts shrink to one ability: "Bogus" is dropped and the repeated "OnAir"
             // merges into the set. The second menu is missing from the text but still present as
             // an empty set, because the array has two fixed places.
             i.specialAbilities = Abilities{{{EConnectionSpecialAbility::OnAir}, {}}};
         }},
        {L"{\"SpecialAbilities\":[[\"\"],[\"HangUp\",\"EditInGain\"],[\"OnAir\"]]}",
         [](Info& i) {
             // Position decides the menu. The skipped "" leaves the first one empty, the two known
             // texts go to the second, and the third list has no place and is dropped.
             i.specialAbilities =
                 Abilities{{{}, {EConnectionSpecialAbility::EditInGain, EConnectionSpecialAbility::HangUp}}};
         }},
        {L"{\"SpecialAbilities\":[5,[\"OffAir\",3,null]]}",
         [](Info& i) {
             // The 5 is no list but still takes up the first place, so "OffAir" lands in the
             // second menu. The 3 and the null are passed over without spoiling the rest of their
             // menu.
             i.specialAbilities = Abilities{{{}, {EConnectionSpecialAbility::OffAir}}};
         }},
        {L"{\"SpecialAbilities\":\"OnAir\"}", [](Info& i) { i.specialAbilities = Abilities{}; }},
        {L"{\"SpecialAbilities\":[]}", [](Info& i) { i.specialAbilities = Abilities{}; }},
    };
    for (const ReadCase& c : cases)
    {
        // Built from a new record while the reader starts from a filled one, so for {} each
        // optional has to be cleared, not just left alone.
        Info expected;
        c.expect(expected);
        Info info = FullInfo(); // every member is replaced by the reading
        EXPECT_TRUE(info.FromJson(Parsed(c.text))) << testing::PrintToString(c.text);
        EXPECT_EQ(info, expected) << testing::PrintToString(c.text);
    }
}

TEST(IntercomConnectionAbonentInfo, StrictMembersThrowOnOtherTypes)
{
    // Under these keys null is a wrong type, not a missing value, and enumerations are not
    // accepted as numbers. The largest float is about 3.4e38, so 1e39 is already out of range. In
    // the last two texts the holder itself is no object, which this record refuses.
    const std::vector<std::wstring> texts = {
        L"{\"IoMode\":1}",
        L"{\"InGain\":\"3\"}",
        L"{\"OutGain\":null}",
        L"{\"OperationMode\":11}",
        L"{\"VoxMode\":[]}",
        L"{\"TapMode\":{}}",
        L"{\"Role\":9}",
        L"{\"SpeakControlMode\":true}",
        L"{\"StateControlMode\":null}",
        L"{\"ConnectionState\":0}",
        // A gain beyond the float range is refused, never taken as infinite.
        L"{\"InGain\":1e39}",
        L"{\"OutGain\":-1e300}",
        L"[{\"AbonentId\":\"a\"}]",
        L"\"a\"",
    };
    for (const std::wstring& text : texts)
    {
        // A new record for each text keeps one failed read from influencing the next. What the
        // record holds after the throw is not checked, so nothing here promises that it is
        // unchanged.
        Info info;
        EXPECT_THROW(info.FromJson(Parsed(text)), JSON::Exception) << testing::PrintToString(text);
    }
}

TEST(IntercomConnectionAbonentInfo, FailingSlotFailsTheRead)
{
    Info info = FullInfo();
    // SlotType "Slot" without a "Slots" key makes the slot unreadable, and this comes back as
    // false, not as an exception. A "Slots" list without usable numbers is different: it reads as
    // a slot with no numbers.
    EXPECT_FALSE(info.FromJson(Parsed(L"{\"AbonentId\":\"a\",\"IoMode\":\"Out\",\"Slot\":{\"SlotType\":\"Slot\"},"
                                      L"\"Role\":\"Master\",\"SlotName\":\"x\"}")));
    // AbonentId and IoMode are read before the slot and keep their new values. Role and SlotName
    // come after it, and they must be unset rather than still hold InGroupMaster and "Desk.01"
    // from the filled record.
    Info expected;
    expected.abonentId = L"a";
    expected.ioMode = IntercomIoMode::Out;
    EXPECT_EQ(info, expected); // no slot, nothing after it
}

TEST(IntercomConnectionAbonentInfo, WritesGoldenTexts)
{
    // Unset members leave no key behind, but AbonentId is written even when empty.
    EXPECT_EQ(Written(Info{}), L"{\"AbonentId\":\"\"}");
    // Keys come out in alphabetical order, whatever the order of the members, so a new key has to
    // be put into this text at its sorted place.
    EXPECT_EQ(Written(FullInfo()),
              L"{\"AbonentId\":\"abo-1\",\"ActiveConnectionIndicationEnabled\":true,\"ConnectionState\":\"Disabled\","
              L"\"InGain\":0.10000000149011612,\"IncomingCallIndicationEnabled\":false,\"IoMode\":\"Out\","
              L"\"MissedCallIndicationEnabled\":true,\"OperationMode\":\"OffTapDialog\",\"OutGain\":-6.0,"
              L"\"PartnerSignalDependentStateIndication\":false,\"Role\":\"InGroupMaster\","
              L"\"Slot\":{\"SlotType\":\"Slot\",\"Slots\":[2,4]},\"SlotName\":\"Desk.01\","
              L"\"SpeakControlMode\":\"Hold\",\"SpecialAbilities\":[[\"EditInGain\",\"OnAir\"],[\"\"]],"
              L"\"StateControlMode\":\"Cycle\",\"TapMode\":\"TapDeviceIn\",\"Type\":\"Group\","
              L"\"VoxMode\":\"TapSpeak\"}");

    // Values without a row are written as the empty text.
    Info odd;
    // The key stays although the value has no text, which keeps it apart from an unset member,
    // whose key is left out.
    odd.role = static_cast<IntercomRole>(12);
    odd.voxMode = static_cast<IntercomVoxMode>(514);
    // Creates two empty menus. Each is written as a list with one empty text, not as an empty
    // list, and since the reader skips empty texts, it comes back as an empty menu.
    odd.specialAbilities.emplace();
    EXPECT_EQ(Written(odd),
              L"{\"AbonentId\":\"\",\"Role\":\"\",\"SpecialAbilities\":[[\"\"],[\"\"]],\"VoxMode\":\"\"}");
}

TEST(IntercomConnectionAbonentInfo, RoundTripsAndSecondNamesComeBackAsNames)
{
    // The gain 0.1f survives because its widened text converts back to the same float.
    for (const Info& info : {Info{}, FullInfo()})
        EXPECT_EQ(ReadFrom<Info>(Written(info)), info) << testing::PrintToString(Written(info));

    struct Case
    {
        std::wstring text;
        std::wstring written;
    };
    // Several texts may read as one value, but each value is written under one name, so a text
    // need not come back as it was: "Mute" returns as "ForcedOff", and "GatewayChannel" can no
    // longer be told from "Abonent". Unknown abilities are lost in the same way.
    const std::vector<Case> cases = {
        {L"{\"AbonentId\":\"a\",\"OperationMode\":\"Mute\"}", L"{\"AbonentId\":\"a\",\"OperationMode\":\"ForcedOff\"}"},
        {L"{\"AbonentId\":\"a\",\"OperationMode\":\"AlwaysListen\"}",
         L"{\"AbonentId\":\"a\",\"OperationMode\":\"ListenDialog\"}"},
        {L"{\"AbonentId\":\"a\",\"Role\":\"InGroupReturn\"}", L"{\"AbonentId\":\"a\",\"Role\":\"InGroupExternal\"}"},
        {L"{\"AbonentId\":\"a\",\"Type\":\"GatewayChannel\"}", L"{\"AbonentId\":\"a\",\"Type\":\"Abonent\"}"},
        {L"{\"AbonentId\":\"a\",\"SpecialAbilities\":[[\"OnAir\",\"Bogus\"]]}",
         L"{\"AbonentId\":\"a\",\"SpecialAbilities\":[[\"OnAir\"],[\"\"]]}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(ReadFrom<Info>(c.text)), c.written);
}

TEST(IntercomConnectionAbonentInfo, ListsThroughTheArrayHelpers)
{
    const auto reader = &RestApi::ReadRecordElement<Info>;
    const auto writer = [](JSON::Value& element, const Info& info) { info.ToJson(element); };

    // An element of the wrong JSON type ends the list; the members before it stay.
    const JSON::Value connection =
        Parsed(L"{\"Abonents\":[{\"AbonentId\":\"a\",\"Role\":\"Master\"},{\"AbonentId\":\"b\",\"IoMode\":1},"
               L"{\"AbonentId\":\"c\"}],\"Mixed\":[{\"AbonentId\":\"a\"},\"b\",{\"AbonentId\":\"c\"}],\"Object\":{}}");
    std::vector<Info> members;
    // The second element has a number as IoMode, for which FromJson throws. The helper turns that
    // into false and stops, so "c" is not read although it is valid.
    EXPECT_FALSE(JSON::Value::ReadArrayMember<std::vector<Info>>(connection, L"Abonents", members, reader));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].abonentId, L"a");
    EXPECT_EQ(members[0].role, IntercomRole::Master);

    // The list still holds one member from the read above, so a size of 1 also shows that it is
    // emptied first. A false result can thus come with a partly filled list or, as for the object
    // below, with an empty one.
    EXPECT_FALSE(JSON::Value::ReadArrayMember<std::vector<Info>>(connection, L"Mixed", members, reader));
    ASSERT_EQ(members.size(), 1u);
    EXPECT_FALSE(JSON::Value::ReadArrayMember<std::vector<Info>>(connection, L"Object", members, reader));
    EXPECT_TRUE(members.empty());

    JSON::Value written;
    JSON::Value::SetArray<Info>(written, L"Abonents", {}, writer);
    EXPECT_EQ(written.ToString(), L"{\"Abonents\":[]}");
    // Sets just two members, so the list mixes a full record with a sparse one, and unset members
    // must stay unset for each element.
    Info second;
    second.abonentId = L"b";
    second.operationMode = IntercomOperationMode::Vox;
    const std::vector<Info> two = {FullInfo(), second};
    JSON::Value::SetArray<Info>(written, L"Abonents", two, writer);
    std::vector<Info> back;
    EXPECT_TRUE(JSON::Value::ReadArrayMember<std::vector<Info>>(Parsed(written.ToString()), L"Abonents", back, reader));
    EXPECT_EQ(back, two);
}

TEST(IntercomConnectionAbonentInfo, HostileValuesGiveUnsetOrFallbackMembers)
{
    const std::vector<ReadCase> cases = {
        // Nested arrays are no ability texts: both menus present and empty. A
        // slot object without "SlotType" is a permanent slot; its own
        // "Slot" member is not one of its keys.
        {L"{\"SpecialAbilities\":[[[[[[[[\"OnAir\"]]]]]]]],\"Slot\":{\"Slot\":{\"Slot\":{}}}}",
         [](Info& i)
         {
             i.specialAbilities = Abilities{};
             i.slot.emplace();
         }},
        // Texts are kept as they came, NUL included; a role text with a NUL
        // is no role (the fall-back); explicit numbers that are no numbers
        // give a slot without numbers.
        {L"{\"AbonentId\":\"\\u0000\",\"Role\":\"Master\\u0000\",\"Slot\":{\"SlotType\":\"Slot\",\"Slots\":[[1]]}}",
         [](Info& i)
         {
             // Built by count, because a literal L"\0" would be taken as a text that ends at its
             // first NUL and give an empty id.
             i.abonentId = std::wstring(1, L'\0');
             i.role = IntercomRole::Default;
             // Kind is set but Slots stays empty, as the inner [1] is a list and not a number.
             i.slot.emplace().Kind = SlotAssignmentKind::Slot;
         }},
        // A negative zero stays one; a large integer gain fits a float; a
        // slot that is no object reads as a permanent slot.
        {L"{\"InGain\":-0.0,\"OutGain\":123456789012345678,\"Slot\":[1,2]}",
         [](Info& i)
         {
             // Compares equal to 0.0f, so only the separate sign check in the loop below can
             // notice a lost minus.
             i.inGain = -0.0f;
             // Fits by range, not exactly: floats of this size are 2^33 apart, so the value is
             // rounded, and the literal here rounds the same way.
             i.outGain = 123456789012345678.0f;
             i.slot.emplace();
         }},
        // Other JSON types under the lenient keys leave them unset; abilities
        // that are no array give two empty menus.
        {L"{\"Type\":{\"Type\":\"Group\"},\"SlotName\":[\"a\"],\"SpecialAbilities\":{\"0\":[\"OnAir\"]}}",
         [](Info& i) { i.specialAbilities = Abilities{}; }},
        // The largest float is a gain.
        {L"{\"InGain\":3.4028234663852886e38,\"OutGain\":3}",
         [](Info& i)
         {
             // The text is the largest float written out as a double, the upper end of the range
             // that 1e39 exceeds in the strict test.
             i.inGain = std::numeric_limits<float>::max();
             i.outGain = 3.0f;
         }},
    };
    for (const ReadCase& c : cases)
    {
        const std::string name = testing::PrintToString(c.text);
        Info expected;
        c.expect(expected);
        Info info = FullInfo(); // every member is replaced by the reading
        EXPECT_TRUE(info.FromJson(Parsed(c.text))) << name;
        EXPECT_EQ(info, expected) << name;
        // An unset gain counts as plus zero on both sides, so the sign check also works for texts
        // without InGain.
        EXPECT_EQ(std::signbit(info.inGain.value_or(0.0f)), std::signbit(expected.inGain.value_or(0.0f))) << name;
        // What was read is sent again as read.
        EXPECT_EQ(ReadFrom<Info>(Written(info)), info) << name;
    }
}
} // namespace
