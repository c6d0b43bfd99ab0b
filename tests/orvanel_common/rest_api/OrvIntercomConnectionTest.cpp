/*
 * Checks how connection records are read from JSON and written back, down to defaults, refused
 * values and thrown errors. Most tests parse a text into a record with FromJson, then compare
 * either the whole record with an expected one or the written JSON with an exact text. FromJson
 * has three outcomes that the tests keep apart: true, false when the subtype data cannot be read,
 * and an exception for a structural fault. The same pattern covers the smaller connection info
 * record and its creation time. The last test runs both record kinds over a large generated
 * configuration and uses nlohmann as a second opinion on the JSON. FullConnection is the shared
 * sample; each test gets its own copy.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EnvTestDebugLog.h"
#include "GeneratedJson.h"
#include "RestTestJson.h"
#include "gen_model/Generator.h"
#include "gen_records/ConnectionRecords.h"
#include "records/RecordFields.h"
#include "rest_api/ConnectionInfo.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"

namespace
{
using namespace OrvanelCommon;
using Connection = RestApi::OrvIntercomConnection;
using resttest::Parsed;
using resttest::Written;

// The keys a reader that stopped at an unreadable subtype leaves unread.
const std::wstring kKeysAfterSubtype =
    L"\"Matrices\":{\"m1\":{\"IsSource\":true}},\"TelHybridAirSwitchMode\":\"Auto\",\"IgsDefaultMode\":\"Vox\","
    L"\"EnableThRoleMute\":true,\"ThRoleMuteValueDb\":-3,\"AutoMuteEnabled\":true,"
    L"\"CustomAttributeValues\":{\"a\":\"1\"},\"DynamicConnectionSpecificData\":{\"CreatorId\":\"ab1\"}";

// Builds the sample for the round-trip and writer tests. False flags, a zero level and empty texts
// stand among the ordinary values, since these are what a writer could mistake for unset. A member
// added to the record should be given a value here too, otherwise the round trip compares only its
// default.
Connection FullConnection()
{
    Connection c;
    c.id = L"conn-1";
    c.connectionType = IntercomConnectionType::GroupConnection;
    c.commutationType = IntercomCommutationType::Intercom;
    c.name = L"Studio ↔ Regie";
    c.description = L"";
    c.autoType = ConnectionAutoType::Replication;
    Connection::AbonentInfo member;
    member.abonentId = L"ab1";
    // The emplace call gives the member a slot record to hold; the arrow on the next line relies
    // on that.
    member.slot.emplace().Slots = {1, 2};
    member.slot->Kind = SlotAssignmentKind::Slot;
    // Both entries are copies of the same member, so they share slots 1 and 2, and only the second
    // one's id is changed afterwards.
    c.abonents = {member, member};
    c.abonents[1].abonentId = L"ab2";
    c.blocked = false;
    c.userCreated = L"admin";
    c.dateCreated = L"2024/03/05 14:07:09.123";
    c.sipNumbers = std::vector<SipNumberInfo>{{L"1001", true}, {L"1002", false}};
    c.automationId = L"auto-1";
    c.sourceTransmissionMode = SourceTransmissionMode::ToAll;
    c.telephoneHybridConferenceMode = OffOn::On;
    c.telephoneHybridCallAutoHangup = OffOn::Off;
    SubtypeProxy proxy;
    proxy.Abonents[L"trunk-1"].emplace_back().IsIgnoringConnection = true;
    c.subtypeData = ConnectionSubtypeData{proxy};
    // The first flag is the one read from IsSource, as the reading cases show. The two matrices
    // hold opposite flags, so a writer or reader that confused them on one side would turn m1 into
    // {false, true} and break equality.
    c.matrices = MatrixMembership{{L"m1", {true, false}}, {L"m2", {false, true}}};
    c.autoMuteEnabled = true;
    c.telHybridAirSwitchMode = ManualAuto::Auto;
    c.igsDefaultMode = IntercomOperationMode::IndependentTapDialog;
    c.enableMasterRoleMute = true;
    // Each role gets a level of its own, from -40 and 0 through -1 to -5 and up to 6. A level that
    // comes back in another role's member therefore shows as a difference, which equal numbers
    // would hide.
    c.masterRoleMuteValueDb = -40;
    c.enableReplicationMasterRoleMute = false;
    c.replicationMasterRoleMuteValueDb = 0;
    c.enableProgramRoleMute = true;
    c.programRoleMuteValueDb = -1;
    c.enableIgsRoleMute = true;
    c.igsRoleMuteValueDb = -2;
    c.enableIgoRoleMute = true;
    c.igoRoleMuteValueDb = -3;
    c.enableIgeRoleMute = true;
    c.igeRoleMuteValueDb = -4;
    c.enableIgdRoleMute = true;
    c.igdRoleMuteValueDb = -5;
    c.enableThRoleMute = true;
    c.thRoleMuteValueDb = 6;
    c.ignoreIgsAsLastActiveEnabled = true;
    c.doShowLastActiveAbonentInGroup = false;
    c.customAttributeValues = {{L"floor", L"3"}, {L"room", L""}};
    c.dynamicConnectionSpecificData.emplace().CreatorId = L"ab1";
    // This is 9223372036854775807, the largest signed 64-bit number. A detour through a double
    // would round it up to 9223372036854775808, so the round trip also proves that the time stays
    // an integer all the way.
    c.dynamicConnectionSpecificData->TimeToRemove = 0x7FFFFFFFFFFFFFFFull;
    return c;
}

// Each case changes a new record by hand and compares it with another new record that has read the
// text. Because whole records are compared, a case also fails when reading touches a member it
// does not mention. An empty expect function thus means that the text leaves no trace at all.
TEST(OrvIntercomConnection, ReadingKeysDefaultsAndFallbacks)
{
    struct Case
    {
        std::wstring text;
        std::function<void(Connection&)> expect; // applied to a new record
        // What FromJson must return. Only the two cases whose subtype data cannot be read set it
        // to false; values that are merely ignored still count as a successful read.
        bool result = true;
    };
    const std::vector<Case> cases = {
        {L"{}", [](Connection&) {}},
        // The id: a text only; another type counts as missing.
        {L"{\"Id\":5}", [](Connection&) {}},
        {L"{\"Id\":\"c\"}", [](Connection& c) { c.id = L"c"; }},
        // Enumerations are exact: unknown or wrongly cased texts give the
        // default (plain) or nothing (optional).
        {L"{\"ConnectionType\":\"Group\",\"CommutationType\":\"Group\"}", [](Connection&) {}},
        {L"{\"ConnectionType\":\"GroupConnection\",\"CommutationType\":\"Intercom\"}",
         [](Connection& c)
         {
             c.connectionType = IntercomConnectionType::GroupConnection;
             c.commutationType = IntercomCommutationType::Intercom;
         }},
        {L"{\"ConnectionType\":1,\"AutoType\":\"ifb\",\"TelHybridAirSwitchMode\":\"auto\"}", [](Connection&) {}},
        {L"{\"AutoType\":\"IFB\",\"SourceTransmissionMode\":\"ToAll\",\"TelephoneHybridConferenceMode\":\"On\","
         L"\"TelephoneHybridCallAutoHangup\":\"Off\",\"TelHybridAirSwitchMode\":\"Auto\"}",
         [](Connection& c)
         {
             c.autoType = ConnectionAutoType::IFB;
             c.sourceTransmissionMode = SourceTransmissionMode::ToAll;
             c.telephoneHybridConferenceMode = OffOn::On;
             c.telephoneHybridCallAutoHangup = OffOn::Off;
             c.telHybridAirSwitchMode = ManualAuto::Auto;
         }},
        // Subtype data: the type text is read leniently.
        {L"{\"SubtypeData\":{}}", [](Connection& c) { c.subtypeData = ConnectionSubtypeData{SubtypeNone{}}; }},
        {L"{\"SubtypeData\":5}", [](Connection& c) { c.subtypeData = ConnectionSubtypeData{SubtypeNone{}}; }},
        {L"{\"SubtypeData\":{\"Type\":\"Selector\"}}",
         [](Connection& c) { c.subtypeData = ConnectionSubtypeData{SubtypeSelector{}}; }},
        {L"{\"SubtypeData\":{\"Type\":\"MultiabonentReferenced\",\"ReferenceConnectionId\":\"c0\"}}",
         [](Connection& c) { c.subtypeData = ConnectionSubtypeData{SubtypeMultiabonentReferenced{L"c0"}}; }},
        // Proxy abonents: members under an empty key, or that are not arrays,
        // are skipped.
        {L"{\"SubtypeData\":{\"Type\":\"Proxy\",\"Abonents\":{\"\":[{}],\"t1\":[{\"IsIgnoringConnection\":true}],"
         L"\"t2\":5}}}",
         [](Connection& c)
         {
             SubtypeProxy proxy;
             proxy.Abonents[L"t1"].emplace_back().IsIgnoringConnection = true;
             c.subtypeData = ConnectionSubtypeData{proxy};
         }},
        // An unknown subtype, or a referenced one without its reference,
        // ends the reading: what comes after keeps its new-record value.
        {L"{\"Name\":\"n\",\"SubtypeData\":{\"Type\":\"Referenced\"}," + kKeysAfterSubtype + L"}",
         [](Connection& c) { c.name = L"n"; }, false},
        {L"{\"Name\":\"n\",\"SubtypeData\":{\"Type\":\"MultiabonentReferenced\"}," + kKeysAfterSubtype + L"}",
         [](Connection& c) { c.name = L"n"; }, false},
        // A readable subtype lets the same keys through.
        {L"{\"SubtypeData\":{\"Type\":\"None\"}," + kKeysAfterSubtype + L"}",
         [](Connection& c)
         {
             // Each of the eight keys in kKeysAfterSubtype sets one member below. This shows that
             // the keys are readable in themselves, so their absence in the two cases above can
             // only come from the early stop. A key added to that constant needs its member here.
             c.subtypeData = ConnectionSubtypeData{SubtypeNone{}};
             c.matrices = MatrixMembership{{L"m1", {true, false}}};
             c.telHybridAirSwitchMode = ManualAuto::Auto;
             c.igsDefaultMode = IntercomOperationMode::Vox;
             c.enableThRoleMute = true;
             c.thRoleMuteValueDb = -3;
             c.autoMuteEnabled = true;
             c.customAttributeValues = {{L"a", L"1"}};
             c.dynamicConnectionSpecificData.emplace().CreatorId = L"ab1";
         }},
        // The IGS default mode: unknown texts (and second names) as read by
        // the operation mode table; another type leaves it unset.
        {L"{\"IgsDefaultMode\":\"Nope\"}", [](Connection& c) { c.igsDefaultMode = IntercomOperationMode::ForcedOff; }},
        {L"{\"IgsDefaultMode\":\"Mute\"}", [](Connection& c) { c.igsDefaultMode = IntercomOperationMode::ForcedOff; }},
        {L"{\"IgsDefaultMode\":\"AlwaysListen\"}",
         [](Connection& c) { c.igsDefaultMode = IntercomOperationMode::ListenDialog; }},
        {L"{\"IgsDefaultMode\":3}", [](Connection&) {}},
        // Matrices: present is set; only object members under a non-empty id.
        {L"{\"Matrices\":[]}", [](Connection& c) { c.matrices.emplace(); }},
        {L"{\"Matrices\":{\"m1\":true}}", [](Connection& c) { c.matrices.emplace(); }},
        {L"{\"Matrices\":{\"m1\":{},\"\":{\"IsSource\":true}}}",
         [](Connection& c) {
             c.matrices = MatrixMembership{{L"m1", {}}};
         }},
        // SIP numbers: present is set, also when not an array.
        {L"{\"SipNumbers\":\"x\"}", [](Connection& c) { c.sipNumbers.emplace(); }},
        {L"{\"SipNumbers\":[{\"Number\":\"1\"},{\"IsDefault\":true}]}",
         [](Connection& c) {
             // Entries with a missing key are kept, not skipped: without IsDefault the flag is
             // false, and without Number the text is empty.
             c.sipNumbers = std::vector<SipNumberInfo>{{L"1", false}, {L"", true}};
         }},
        // Members: an object instead of an array gives none, and the keys
        // after it are still read; a string element ends the list.
        {L"{\"Abonents\":{\"AbonentId\":\"a\"},\"Blocked\":true}", [](Connection& c) { c.blocked = true; }},
        {L"{\"Abonents\":[{\"AbonentId\":\"a\"},{\"AbonentId\":\"b\"},\"c\",{\"AbonentId\":\"d\"}]}",
         [](Connection& c)
         {
             // Of four elements two remain. The string in third place stops the list, so \"d\" is
             // lost although it is well formed.
             c.abonents.resize(2);
             c.abonents[0].abonentId = L"a";
             c.abonents[1].abonentId = L"b";
         }},
        // Custom attribute values: string members under a non-empty key.
        {L"{\"CustomAttributeValues\":{\"a\":\"1\",\"b\":2,\"\":\"3\"}}",
         [](Connection& c) {
             c.customAttributeValues = {{L"a", L"1"}};
         }},
        // Role mutes: null is a false flag; floats and out-of-range numbers
        // are no decibel values.
        {L"{\"EnableMasterRoleMute\":null,\"MasterRoleMuteValueDb\":-12,\"ThRoleMuteValueDb\":5.0,"
         L"\"IgdRoleMuteValueDb\":3000000000,\"Blocked\":\"yes\"}",
         [](Connection& c)
         {
             // Just two of the five keys take effect. 5.0 is refused for being written as a float,
             // although its value is whole, and 3000000000 lies above 2147483647, the largest
             // signed 32-bit integer. Blocked is given as text and keeps its new-record value.
             c.enableMasterRoleMute = false;
             c.masterRoleMuteValueDb = -12;
         }},
        // Dynamic-connection data: a new record whose members are read
        // leniently; a negative removal time is unreadable (unset), never a
        // huge time from its bit pattern.
        {L"{\"DynamicConnectionSpecificData\":{\"TimeToRemove\":\"x\",\"CreatorId\":7}}",
         [](Connection& c) { c.dynamicConnectionSpecificData.emplace(); }},
        {L"{\"DynamicConnectionSpecificData\":{\"TimeToRemove\":-1}}",
         [](Connection& c) { c.dynamicConnectionSpecificData.emplace(); }},
        {L"{\"DynamicConnectionSpecificData\":{\"TimeToRemove\":1700000000000}}",
         [](Connection& c) { c.dynamicConnectionSpecificData.emplace().TimeToRemove = 1700000000000u; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.text));
        Connection expected;
        c.expect(expected);
        Connection read;
        EXPECT_EQ(read.FromJson(Parsed(c.text)), c.result);
        EXPECT_TRUE(read == expected) << RestApi::LogText(read) << "\n" << RestApi::LogText(expected);
    }
}

TEST(OrvIntercomConnection, StructuralFaultsThrowAndLeaveTheRecordPartlyRead)
{
    // The root must be an object, a reference id that is present must be a text, and the proxy's
    // Abonents must be an object. Compare the reading cases: a missing ReferenceConnectionId makes
    // FromJson return false, while one of the wrong type throws.
    const std::vector<std::wstring> texts = {
        L"[]",
        L"\"connection\"",
        L"5",
        L"{\"Name\":\"n\",\"SubtypeData\":{\"Type\":\"MultiabonentReferenced\",\"ReferenceConnectionId\":5}}",
        L"{\"Name\":\"n\",\"SubtypeData\":{\"Type\":\"Proxy\",\"Abonents\":[]}}",
    };
    for (const std::wstring& text : texts)
    {
        SCOPED_TRACE(testing::PrintToString(text));
        Connection read;
        EXPECT_THROW((void)read.FromJson(Parsed(text)), JSON::Exception);
        // The subtype stays unset even where its type text was readable, so a half-read subtype
        // never reaches the record in these cases.
        EXPECT_FALSE(read.subtypeData.has_value());
    }
    // Keys read before the fault stay in the record, so a caller that catches the exception must
    // not take it for untouched. The last text is used because it carries a Name; a text appended
    // to the list has to carry the same one.
    Connection read;
    EXPECT_THROW((void)read.FromJson(Parsed(texts.back())), JSON::Exception);
    EXPECT_EQ(read.name, L"n");
}

// A member gain that a float cannot hold refuses that member alone: the
// members after it are read, and the refusal is logged with the list's key
// and the member's place (not its content). A gain of another JSON type is a
// malformed member and ends the list there, as every unreadable element does.
TEST(OrvIntercomConnection, AGainOutOfRangeRefusesItsMemberAndTheOthersAreRead)
{
    struct Case
    {
        const wchar_t* gain;
        std::vector<std::wstring> members;
        bool refusalLogged;
    };
    // A float ends near 3.4e38. 1e308 is beyond that but still fits a double, -1e39 does the same
    // on the negative side, and 1e999 is too large even for a double. The last gain is a text, so
    // the list stops after \"a\" and no refusal is logged.
    const Case cases[] = {
        {L"\"InGain\":1e308", {L"a", L"c", L"d"}, true},
        {L"\"OutGain\":-1e39", {L"a", L"c", L"d"}, true},
        {L"\"InGain\":1e999", {L"a", L"c", L"d"}, true},
        {L"\"InGain\":\"loud\"", {L"a"}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.gain)));
        // Each case gets a new log, so the refusals counted below are its own. The scope is set up
        // before the read and lives to the end of the loop body, past the last look at the
        // records.
        auto log = std::make_shared<envtest::RecordingDebugLog>();
        envtest::ScopedProcessDebugLog logScope(log);
        // The gain under test goes into the second of four members. That member also has a Role of
        // Master, which serves as the marker for its content when the log is searched.
        const std::wstring text = std::wstring(L"{\"Id\":\"c1\",\"Abonents\":[{\"AbonentId\":\"a\",\"InGain\":-3},"
                                               L"{\"AbonentId\":\"b\",\"Role\":\"Master\",") +
                                  c.gain +
                                  L"},{\"AbonentId\":\"c\",\"OutGain\":2.5},{\"AbonentId\":\"d\"}],"
                                  L"\"Blocked\":true}";
        Connection read;
        EXPECT_TRUE(read.FromJson(Parsed(text)));
        std::vector<std::wstring> members;
        for (const Connection::AbonentInfo& member : read.abonents)
            members.push_back(member.abonentId);
        EXPECT_EQ(members, c.members);
        ASSERT_FALSE(read.abonents.empty());
        EXPECT_EQ(read.abonents[0].inGain, -3.0f);
        // The case with the text gain leaves only \"a\", so there is no second entry to look at.
        // In the others \"b\" is gone and index 1 holds \"c\", whose OutGain is 2.5.
        if (read.abonents.size() > 1)
        {
            EXPECT_EQ(read.abonents[1].outGain, 2.5f);
        }
        EXPECT_EQ(read.blocked, true) << "the keys after the list are read";
        size_t refusals = 0;
        for (const auto& record : log->Records())
        {
            // Places are counted from one and over the whole JSON list: \"b\" has index 1 and is
            // reported as element 2 of 4.
            if (record.text.find(L"\"Abonents\" element 2 of 4 refused: ") == std::wstring::npos)
                continue;
            ++refusals;
            EXPECT_EQ(record.level, 0);
            EXPECT_EQ(record.text.find(L"Master"), std::wstring::npos) << "the content stays out of the log";
        }
        EXPECT_EQ(refusals, c.refusalLogged ? 1u : 0u);
    }
}

TEST(OrvIntercomConnection, MissingOrUnreadableKeysKeepWhatTheRecordHolds)
{
    Connection held;
    held.id = L"keep";
    held.subtypeData = ConnectionSubtypeData{SubtypeSelector{}};
    held.igsDefaultMode = IntercomOperationMode::Vox;
    held.customAttributeValues = {{L"old", L"1"}};

    // Here the text is read into a record that already holds values, where the reading cases start
    // from new ones. Id and IgsDefaultMode have the wrong type and SubtypeData is missing, and all
    // three keep the held value. Reusing a record can therefore mix old and new content.
    Connection read = held;
    EXPECT_TRUE(read.FromJson(Parsed(L"{\"Id\":1,\"IgsDefaultMode\":[]}")));
    EXPECT_EQ(read.id, L"keep");
    EXPECT_TRUE(read.subtypeData == held.subtypeData);
    EXPECT_EQ(read.igsDefaultMode, IntercomOperationMode::Vox);
    // The attribute map is not one of them: it is emptied.
    EXPECT_TRUE(read.customAttributeValues.empty());

    // The first read emptied the attribute map, so the held record is copied again before the
    // failing read.
    read = held;
    EXPECT_FALSE(read.FromJson(Parsed(L"{\"SubtypeData\":{\"Type\":\"Unknown\"}}")));
    EXPECT_TRUE(read.subtypeData == held.subtypeData);
}

// The whole text is compared, which also fixes the order of the keys: they come out
// alphabetically. Every other member is left out of the text while it is unset.
TEST(OrvIntercomConnection, EmptyRecordWritesOnlyItsFourMandatoryKeys)
{
    Connection read;
    ASSERT_TRUE(read.FromJson(Parsed(L"{}")));
    EXPECT_EQ(Written(read), L"{\"Abonents\":[],\"ConnectionType\":\"PartnerConnection\",\"CustomAttributeValues\":{},"
                             L"\"Id\":\"\"}");

    // A connection type without a text is written as the empty text.
    read.connectionType = static_cast<IntercomConnectionType>(7);
    EXPECT_EQ(Written(read), L"{\"Abonents\":[],\"ConnectionType\":\"\",\"CustomAttributeValues\":{},\"Id\":\"\"}");
}

TEST(OrvIntercomConnection, SetButEmptyMembersKeepAJsonType)
{
    Connection c;
    c.matrices.emplace();
    c.sipNumbers.emplace();
    // Dynamic-connection data with nothing set: {} rather than a member
    // without content, which would make the document unwritable as text.
    c.dynamicConnectionSpecificData.emplace();
    const std::wstring text = Written(c);
    EXPECT_NE(text.find(L"\"Matrices\":{}"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\"SipNumbers\":[]"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\"DynamicConnectionSpecificData\":{}"), std::wstring::npos) << text;

    // Set but empty has to come back as set but empty. If reading turned {} or [] into an unset
    // member, the records would differ.
    Connection again;
    ASSERT_TRUE(again.FromJson(Parsed(text)));
    EXPECT_TRUE(again == c);
}

TEST(OrvIntercomConnection, WrittenThenReadGivesTheSameRecord)
{
    const Connection full = FullConnection();
    // The written value is handed straight to the reader without becoming text in between, so this
    // test covers the two conversions alone.
    JSON::Value written;
    full.ToJson(written);
    Connection read;
    ASSERT_TRUE(read.FromJson(written));
    EXPECT_TRUE(read == full) << RestApi::LogText(read);

    // Every subtype alternative and each dynamic-data member alone.
    const std::vector<ConnectionSubtypeData> subtypes = {
        {SubtypeNone{}}, {SubtypeMultiabonent{}}, {SubtypeMultiabonentReferenced{L"c9"}}, {SubtypeSelector{}}};
    for (const ConnectionSubtypeData& subtype : subtypes)
    {
        Connection c = full;
        c.subtypeData = subtype;
        // Calling emplace again discards the data copied from the full record, including its
        // CreatorId, so only the removal time is written here. The full record itself already
        // covers the proxy subtype, which the list above leaves out.
        c.dynamicConnectionSpecificData.emplace().TimeToRemove = 60;
        JSON::Value value;
        c.ToJson(value);
        Connection back;
        ASSERT_TRUE(back.FromJson(value));
        EXPECT_TRUE(back == c) << value.ToString();
    }
    // Equality sees every member.
    Connection other = full;
    other.thRoleMuteValueDb = 5;
    EXPECT_FALSE(other == full);
}

TEST(OrvIntercomConnection, WriterAddsToTheValueItIsGiven)
{
    JSON::Value value = Parsed(L"{\"Extra\":1}");
    FullConnection().ToJson(value);
    EXPECT_EQ(value.GetItem(L"Extra").GetInt32(), 1);
    EXPECT_EQ(value.GetItem(L"Id").GetString(), L"conn-1");
}

// ---------------------------------------------------------------- connection info

TEST(ConnectionInfo, ReadsAndWritesItsKeys)
{
    RestApi::ConnectionInfo info;
    ASSERT_TRUE(info.FromJson(Parsed(L"{\"Id\":\"c1\",\"Abonents\":[\"a\",\"b\",5,\"c\"],\"MasterAbonent\":\"a\","
                                     L"\"Blocked\":true,\"UserCreated\":\"admin\","
                                     L"\"DateCreated\":\"2024/03/05 14:07:09.123\"}")));
    EXPECT_EQ(info.id, L"c1");
    // The number in third place ends the list, so \"c\" is not read, just as with the members of a
    // full connection.
    EXPECT_EQ(info.abonents, (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(info.masterAbonent, L"a");
    EXPECT_TRUE(info.blocked);
    EXPECT_EQ(info.userCreated, L"admin");
    EXPECT_EQ(info.dateCreated.year, 2024);
    EXPECT_EQ(info.dateCreated.month, 3);
    EXPECT_EQ(info.dateCreated.day, 5);
    EXPECT_EQ(info.dateCreated.hour, 14);
    EXPECT_EQ(info.dateCreated.minute, 7);
    EXPECT_EQ(info.dateCreated.second, 9);
    EXPECT_EQ(info.dateCreated.milliseconds, 123);
    // The JSON text escapes the slashes.
    EXPECT_EQ(Written(info), L"{\"Abonents\":[\"a\",\"b\"],\"Blocked\":true,\"DateCreated\":\"2024\\/03\\/05 "
                             L"14:07:09.123\",\"Id\":\"c1\",\"MasterAbonent\":\"a\",\"UserCreated\":\"admin\"}");

    RestApi::ConnectionInfo again;
    ASSERT_TRUE(again.FromJson(Parsed(Written(info))));
    EXPECT_TRUE(again == info);
    again.dateCreated.milliseconds = 124;
    EXPECT_FALSE(again == info);
}

TEST(ConnectionInfo, CreationTimeForms)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* written; // after a held time of 2020/01/02 03:04:05.006
    };
    const std::vector<Case> cases = {
        {L"2024/03/05 14:07:09.123", L"2024/03/05 14:07:09.123"},
        // What follows the milliseconds is not looked at; digits are not
        // range-checked.
        {L"2024/03/05 14:07:09.123+01:00", L"2024/03/05 14:07:09.123"},
        {L"2024/13/45 25:61:61.999", L"2024/13/45 25:61:61.999"},
        // Other separators, no milliseconds, letters: the held time stays.
        {L"2024-03-05 14:07:09", L"2020/01/02 03:04:05.006"},
        {L"2024/03/05 14:07:09", L"2020/01/02 03:04:05.006"},
        {L"2024/03/05T14:07:09.123", L"2020/01/02 03:04:05.006"},
        {L"2024/03/05 14:07:09.12x", L"2020/01/02 03:04:05.006"},
        {L"garbage", L"2020/01/02 03:04:05.006"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        RestApi::ConnectionInfo info;
        // The record gets a recognisable time first. A text that cannot be read must leave exactly
        // this time, which tells it apart from a parsed time and from the current one.
        ASSERT_TRUE(info.dateCreated.ParseDateTime(L"2020/01/02 03:04:05.006", L'/', L':'));
        JSON::Value value;
        value.Item(L"DateCreated").SetString(c.text);
        ASSERT_TRUE(info.FromJson(value));
        // The written text is parsed again before the comparison, which undoes the escaped
        // slashes.
        EXPECT_EQ(Parsed(Written(info)).GetItem(L"DateCreated").GetString(), c.written);
    }
}

TEST(ConnectionInfo, EmptyOrMissingCreationTimeIsNow)
{
    for (const wchar_t* text : {L"{}", L"{\"DateCreated\":\"\"}", L"{\"DateCreated\":5}"})
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(text)));
        // The time taken by the record must lie between two readings of the same local clock, with
        // equality allowed because all three can fall into one millisecond. Unlike a non-empty
        // text that cannot be parsed, a missing, empty or non-text value does not keep the earlier
        // time.
        UnpackedValue before;
        before.SetLocalNow();
        RestApi::ConnectionInfo info;
        ASSERT_TRUE(info.FromJson(Parsed(text)));
        UnpackedValue after;
        after.SetLocalNow();
        EXPECT_GE(info.dateCreated.GetMilliseconds(), before.GetMilliseconds());
        EXPECT_LE(info.dateCreated.GetMilliseconds(), after.GetMilliseconds());
    }
}

// ---------------------------------------------------------------- generated

// The generated connections are read and written back, and the written JSON
// is compared with the generated one in nlohmann.
TEST(OrvIntercomConnectionGenerated, FiveThousandConnectionsWithSixtyThousandSlotsWriteBackUnchanged)
{
    // The connection and slot counts are repeated as expected numbers below, so changing them here
    // means changing those checks as well.
    testserver::gen::GeneratorOptions options;
    options.seed = 22;
    options.devices = 400;
    options.abonents = 4000;
    options.connections = 5000;
    options.slotCount = 60000;
    const testserver::gen::Configuration configuration = testserver::gen::Generate(options);
    const nlohmann::json& connections = configuration.Find(testserver::gen::names::kConnections)->records;
    ASSERT_EQ(connections.size(), 5000u);

    std::size_t slots = 0;
    std::map<std::string, int> subtypes;
    int dynamic = 0;
    int mismatches = 0;
    for (const nlohmann::json& generated : connections)
    {
        Connection read;
        const nlohmann::json back = resttest::WrittenBack(generated, read);
        // Every mismatch is counted, but only the first three are printed. The increment runs only
        // when the values differ: a fourth one raises the count to 4, prints nothing and still
        // fails the check for zero. The comparison of the info form shares this counter.
        if (back != generated && ++mismatches <= 3)
            ADD_FAILURE() << generated.dump() << "\n" << back.dump();
        for (const Connection::AbonentInfo& member : read.abonents)
            slots += member.slot.has_value() && member.slot->Kind == SlotAssignmentKind::Slot
                         ? member.slot->Slots.size()
                         : 0;
        // The check has to come first: generated is const, and nlohmann's operator[] on a const
        // object must not be used with a missing key.
        if (read.subtypeData.has_value())
            ++subtypes[generated["SubtypeData"]["Type"].get<std::string>()];
        dynamic += read.dynamicConnectionSpecificData.has_value() ? 1 : 0;

        // The smaller notification form of the same connection.
        const nlohmann::json info = testserver::gen::ConnectionInfoOf(generated);
        RestApi::ConnectionInfo readInfo;
        const nlohmann::json infoBack = resttest::WrittenBack(info, readInfo);
        if (infoBack != info && ++mismatches <= 3)
            ADD_FAILURE() << info.dump() << "\n" << infoBack.dump();
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(slots, 60000u);
    // These checks keep the test from passing on data that lacks a subtype. Looking up an absent
    // one in the map adds it with a count of 0, which then fails here under its name.
    for (const char* subtype : {"None", "Multiabonent", "MultiabonentReferenced", "Selector", "Proxy"})
        EXPECT_GT(subtypes[subtype], 0) << subtype;
    EXPECT_GT(dynamic, 0);
}
} // namespace
