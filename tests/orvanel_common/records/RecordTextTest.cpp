// The records' direct text writer against their JSON::Value writer: for
// every record the generator's largest configuration holds and for records
// built to reach every rule of the tables, the text written straight is the
// text of the written value, byte for byte, on the wire and in the log form.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/EnumStringMap.h"
#include "core/StringConvert.h"
#include "gen_model/Generator.h"
#include "gen_model/RestAnswers.h"
#include "intercom/ConversationInfo.h"
#include "json/JsonException.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "json/JsonWriter.h"
#include "records/MemberSink.h"
#include "records/RecordFields.h"
#include "rest_api/Abonent.h"
#include "rest_api/AutomationCapabilities.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/DectConfig.h"
#include "rest_api/Device.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceDiagnosticTestsState.h"
#include "rest_api/DeviceState.h"
#include "rest_api/EchoCancellerItem.h"
#include "rest_api/EventLogQueryServiceConfig.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/MailConfigData.h"
#include "rest_api/MailServerData.h"
#include "rest_api/MatrixInfo.h"
#include "rest_api/MediaServicesChangeNotify.h"
#include "rest_api/MixerConfig.h"
#include "rest_api/MonitorDeviceInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_api/PflParams.h"
#include "rest_api/ReduState.h"
#include "rest_api/ServerConfig.h"
#include "rest_api/ServerIntercomConfig.h"
#include "rest_api/ServerSharedConfig.h"
#include "rest_api/SinusDetectorAbonentState.h"
#include "rest_api/SinusDetectorCommonConfig.h"
#include "rest_api/TrunkState.h"
#include "rest_api/User.h"
#include "rest_api/UserFilters.h"

namespace
{
using namespace RestApi;

// The text of the value path: the record written into a fresh value (an
// object even when no member was written, as a nested record is), then
// generated; an exception's text when it throws.
template <class R> std::string ValueText(const R& record, WritePurpose purpose)
{
    // Failures are part of the comparison. An exception becomes an ordinary string, so a record
    // that one path refuses and the other writes shows up as a difference, and two refusals must
    // agree in their message as well.
    try
    {
        JSON::Value value;
        WriteRecord(record, value, purpose);
        if (value.GetType() == JSON::Value::kUndefined)
            value.MakeObject();
        return value.ToUtf8String();
    }
    catch (const std::exception& e)
    {
        // The prefix keeps a refusal apart from generated text, which for a record starts with a
        // brace. Later checks rely on it, either by comparing the full message or by looking for
        // the prefix at position 0.
        return std::string("throws: ") + e.what();
    }
}

// Counterpart of ValueText with the same contract: text on success, the prefixed message on an
// exception. The writer lives inside the try block, so whatever it held before a throw is dropped
// and only the message is compared.
template <class R> std::string DirectText(const R& record, WritePurpose purpose)
{
    try
    {
        JSON::Writer writer;
        WriteRecordText(record, writer, purpose);
        return writer.Text();
    }
    catch (const std::exception& e)
    {
        return std::string("throws: ") + e.what();
    }
}

// Both purposes; false (with a failure reported) when the texts differ.
template <class R> bool SameText(const R& record, const std::string& what)
{
    // The flag collects the result over both purposes instead of returning at the first
    // difference, so one run shows whether only the log form is affected or the wire form too.
    bool same = true;
    for (const WritePurpose purpose : {WritePurpose::Wire, WritePurpose::Log})
    {
        const std::string expected = ValueText(record, purpose);
        const std::string direct = DirectText(record, purpose);
        // Two equal refusals count as the same text: a record holding NaN passes when both sides
        // yield the same "throws: ..." string. Tests that need real output therefore also compare
        // against a literal.
        if (direct != expected)
        {
            // ADD_FAILURE is not fatal. The loop goes on to the other purpose and the caller on to
            // its next record, so callers that ignore the returned bool still fail the test.
            same = false;
            ADD_FAILURE() << what << (purpose == WritePurpose::Log ? " (log)" : "") << "\nvalue:  " << expected
                          << "\ndirect: " << direct;
        }
    }
    return same;
}

// Bridges the two JSON libraries through text: the nlohmann document is dumped as UTF-8 and parsed
// again by the project's own parser. The expectation is not fatal, so after a failed parse the
// caller goes on with whatever the parser left in the value.
JSON::Value Ours(const nlohmann::json& json)
{
    JSON::Value value;
    EXPECT_TRUE(JSON::ParseUtf8Text(json.dump(), value));
    return value;
}

// Reads every record of a list (or the one document) as R and compares the
// two texts; the number of records compared.
template <class R> std::size_t CompareAll(const nlohmann::json& records, const std::string& name)
{
    // Compares one document and yields 1 or 0, so the results can be added up and checked against
    // the size of the list.
    const auto one = [&name](const nlohmann::json& json) -> std::size_t
    {
        // A new record for each document: members that a document doesn't mention keep their
        // defaults and can't carry over from the one before.
        R record;
        (void)record.FromJson(Ours(json)); // lenient readers: whatever was read is written
        return SameText(record, name) ? 1 : 0;
    };
    // A collection may be a single document instead of a list. It then counts as one record, which
    // is also what the calling test expects for it.
    if (!records.is_array())
        return one(records);
    std::size_t compared = 0;
    std::size_t failures = 0;
    for (const nlohmann::json& json : records)
    {
        // A few differences tell enough; the rest would only flood the output.
        if (failures > 3)
            break;
        const std::size_t same = one(json);
        compared += same;
        // The loop ends once four records have differed. The returned count is then smaller than
        // the list, so the caller's count check fails as well, even though the rest was not
        // compared.
        failures += 1 - same;
    }
    return compared;
}

// The counters of the media services travel inside their notification,
// whose table writes them.
std::size_t CompareMediaServices(const nlohmann::json& records, const std::string& name)
{
    // All counters go into one notification, which is compared once. The result is therefore all
    // or nothing: the full size when both texts agree, otherwise 0. An empty list gives 0 either
    // way, which is also its expected count.
    MediaServicesChangeNotify notify;
    for (const nlohmann::json& json : records)
        (void)notify.Counters.emplace_back().FromJson(Ours(json));
    return SameText(notify, name) ? records.size() : 0;
}

using Compare = std::function<std::size_t(const nlohmann::json&, const std::string&)>;

// The configuration is generated on the first call and kept in a function-local static, so the
// returned reference stays valid until the program ends and later calls don't generate it again.
const testserver::gen::Configuration& Largest()
{
    static const testserver::gen::Configuration configuration =
        testserver::gen::Generate(testserver::gen::LargestOptions(31));
    return configuration;
}

// Every collection of the generator's largest configuration, devices with
// their states and abonents, connections with their slots and subtypes, and
// every single document.
TEST(RecordText, EveryGeneratedRecordWritesTheTextOfItsValue)
{
    namespace names = testserver::gen::names;
    // Ties each collection name to the record type its documents are read as. The lookup goes by
    // name and the types are fixed here, so a collection added to the generator needs a row in
    // this table before the test can pass. The keys are views and own no text.
    const std::map<std::string_view, Compare> table = {
        {names::kDevices, &CompareAll<Device>},
        {names::kDeviceStates, &CompareAll<DeviceState>},
        {names::kAbonents, &CompareAll<Abonent>},
        {names::kConnections, &CompareAll<OrvIntercomConnection>},
        {names::kGroups, &CompareAll<Group>},
        {names::kLayouts, &CompareAll<Layout>},
        {names::kMatrices, &CompareAll<MatrixInfo>},
        {names::kCustomAttributes, &CompareAll<OrvanelCommon::CustomAttribute>},
        {names::kUsers, &CompareAll<User>},
        {names::kTrunks, &CompareAll<TrunkState>},
        {names::kMailServers, &CompareAll<MailServerData>},
        {names::kStateMachines, &CompareAll<AutomationStateMachine>},
        {names::kEventLogServices, &CompareAll<EventLogQueryServiceConfig>},
        {names::kSinusStates, &CompareAll<SinusDetectorAbonentState>},
        {names::kMonitoredDevices, &CompareAll<MonitorDeviceInfo>},
        {names::kMediaServices, &CompareMediaServices},
        {names::kServerConfigA, &CompareAll<ServerConfig>},
        {names::kServerConfigB, &CompareAll<ServerConfig>},
        {names::kRedundancyStateA, &CompareAll<ReduState>},
        {names::kRedundancyStateB, &CompareAll<ReduState>},
        {names::kMixerConfig, &CompareAll<MixerConfig>},
        {names::kIntercomConfig, &CompareAll<ServerIntercomConfig>},
        {names::kEchoCancellerConfig, &CompareAll<InterchannelEchoCancellerConfig>},
        {names::kMailConfig, &CompareAll<MailConfigData>},
        {names::kDectConfig, &CompareAll<DectConfig>},
        {names::kPfl, &CompareAll<PflParams>},
        {names::kSinusConfig, &CompareAll<SinusDetectorCommonConfig>},
        {names::kDiagnosticTestsConfig, &CompareAll<DeviceDiagnosticTestsConfig>},
        {names::kDiagnosticTestsState, &CompareAll<DeviceDiagnosticTestsState>},
        {names::kAutomationCapabilities, &CompareAll<OrvanelCommon::Automation::AutomationCapabilities>},
        {names::kSharedConfig, &CompareAll<ServerSharedConfig>},
        {names::kUserFilters, &CompareAll<UserFilters>},
    };
    const testserver::gen::Configuration& configuration = Largest();
    for (const testserver::gen::Collection& collection : configuration.collections)
    {
        // Adds the collection's name to each failure reported inside this iteration, including
        // those raised deep in SameText.
        SCOPED_TRACE(collection.name);
        const auto it = table.find(collection.name);
        // This has to be fatal, because the iterator is dereferenced below. The first collection
        // without a row ends the whole test, and the collections after it are not compared.
        ASSERT_NE(it, table.end()) << "no record type for " << collection.name;
        // The answers as the client reads them (the device list holds the
        // devices' states and abonents, the mail configuration its servers).
        const bool answer = collection.name == names::kDevices || collection.name == names::kMailConfig;
        const nlohmann::json records = answer ? testserver::gen::ListAnswer(configuration, collection) : collection.records;
        // Uses the same counting rule as CompareAll: the number of elements for a list, one for a
        // single document.
        const std::size_t expected = records.is_array() ? records.size() : 1;
        // Differences have already been reported by SameText. The count adds that the whole list
        // was walked, which an early end of the loop in CompareAll would otherwise leave open.
        EXPECT_EQ(it->second(records, collection.name), expected);
    }
}

// Conversations as a panel receives them, and the shared intercom records
// inside them (cells, references, slots, connect states, participants).
TEST(RecordText, ConversationsWriteTheTextOfTheirValue)
{
    using namespace OrvanelCommon;
    // Three stages: index 0 keeps its defaults, index 1 is filled below, and index 2 is a copy of
    // it with changes. The vector gets its final size here because full is a reference into it,
    // and growing the vector could leave that reference dangling.
    std::vector<ConversationInfo> conversations(3);
    ConversationInfo& full = conversations[1];
    // A letter outside ASCII and two quotes in one id, so both the UTF-8 encoding and the escaping
    // of quotes are needed to get this member right.
    full.ConnectionId = L"connection-\u00e4\"1\"";
    full.Partner.Cell.Ref = {AbonentType::Group, L"group-1"};
    full.Partner.Cell.Name = L"Studio \U0001F600";
    full.Partner.NetworkState = NetworkStatus::NetConnected;
    full.Partner.SelfIntercomState.ConnectState = IntercomConnectionState::Dialog;
    full.PageSlot = SlotAssignment::FromSlotNumber(7);
    full.InGain = 0.5f;
    full.OutGain = std::numeric_limits<float>::max();
    full.SipNumbers = {{L"101", true}, {L"102", false}};
    full.IncomingConnectionIndication = EIncomingConnectionIndication{};
    full.TelHybridState = TelHybridState::OnAir;
    full.LastCalledNumber.emplace().Number = L"0049";
    full.SipAbonent.emplace();
    full.GroupParticipantsInfos.emplace()[L"p-1"] = GroupParticipantInfo{};
    full.SpecialAbilities[0].insert(EConnectionSpecialAbility{});
    // The copy has to come after the last assignment to full, otherwise the third conversation
    // would lack the members set later. It then differs only in its gain and in the participants,
    // which are unset again.
    conversations[2] = full;
    // The smallest positive subnormal float, the counterpart of the largest finite float in
    // OutGain. Together they put both ends of the exponent range through the number formatting.
    conversations[2].InGain = std::numeric_limits<float>::denorm_min();
    conversations[2].GroupParticipantsInfos.reset();
    for (std::size_t i = 0; i < conversations.size(); ++i)
        SameText(conversations[i], "conversation " + std::to_string(i));
    // Written and read back through the value path, they still agree.
    for (const ConversationInfo& conversation : conversations)
    {
        // Round trip: the value written here is read into a new conversation, and that one goes
        // through both writers. The check is that the writers agree on the record as read, not
        // that it equals the original.
        JSON::Value value;
        conversation.ToJson(value);
        ConversationInfo read;
        (void)read.FromJson(value);
        SameText(read, "read back");
    }
}

// A connection's subtype data and its members' special abilities, written
// by the same sink writers for the value and the text: every subtype, empty
// subtype data, proxy abonent ids that sort otherwise in UTF-16 or equal the
// keys around them, and abonents whose menus are empty.
TEST(RecordText, ConnectionSubtypesAndAbilitiesWriteTheTextOfTheirValue)
{
    using namespace OrvanelCommon;
    using Connection = OrvIntercomConnection;
    // One fully set abonent entry, used below as a list element in several proxies, so set entries
    // can be compared beside default ones and beside empty lists.
    TrunkProxyAbonentInfo reached;
    reached.Info.Ref = {AbonentType::Abonent, L"a-\u00e9"};
    reached.Info.Name = L"Desk \"1\"";
    reached.NetStatus = NetworkStatus::NetConnected;
    reached.IsIgnoringConnection = true;
    SubtypeProxy colliding;
    // These ids are also member names of the surrounding objects. As keys of the inner map they
    // must stay entries of that map and must not be taken for, or merged with, the members of the
    // same name outside it.
    for (const wchar_t* id : {L"Type", L"Abonents", L"ReferenceConnectionId", L"SubtypeData", L"Id"})
        colliding.Abonents[id] = {reached};
    SubtypeProxy orders;
    // With a 32-bit wchar_t each of these ids is a single character. By code point U+FFFF comes
    // before U+1F600. In UTF-16 the latter begins with the surrogate 0xD83D, which is smaller than
    // 0xFFFF, so the expected order is the empty id, U+1F600, U+FFFF.
    orders.Abonents[std::wstring(1, wchar_t(0xFFFF))] = {TrunkProxyAbonentInfo{}, reached};
    orders.Abonents[std::wstring(1, wchar_t(0x1F600))] = {};
    orders.Abonents[L""] = {reached};
    // A case is a label for the failure message and a function that changes a default connection.
    // The functions hold the proxies above by reference, so those must outlive the list.
    struct Case
    {
        const char* name;
        std::function<void(Connection&)> change;
    };
    const std::vector<Case> cases = {
        {"no subtype data", [](Connection&) {}},
        {"none", [](Connection& c) { c.subtypeData = ConnectionSubtypeData{SubtypeNone{}}; }},
        {"multiabonent", [](Connection& c) { c.subtypeData = ConnectionSubtypeData{SubtypeMultiabonent{}}; }},
        {"referenced", [](Connection& c)
         { c.subtypeData = ConnectionSubtypeData{SubtypeMultiabonentReferenced{L"c-\"9\"/\u4e2d"}}; }},
        {"referenced, empty id",
         [](Connection& c) { c.subtypeData = ConnectionSubtypeData{SubtypeMultiabonentReferenced{}}; }},
        {"selector", [](Connection& c) { c.subtypeData = ConnectionSubtypeData{SubtypeSelector{}}; }},
        {"proxy without abonents", [](Connection& c) { c.subtypeData = ConnectionSubtypeData{SubtypeProxy{}}; }},
        {"proxy, ids in UTF-16 order", [&orders](Connection& c) { c.subtypeData = ConnectionSubtypeData{orders}; }},
        {"proxy, ids equal to the keys around them",
         [&colliding](Connection& c)
         {
             c.subtypeData = ConnectionSubtypeData{colliding};
             // Custom attributes with the names SubtypeData and Type put the same words into yet
             // another map of the connection, next to the proxy ids that already use them.
             c.customAttributeValues = {{L"SubtypeData", L"x"}, {L"Type", L"y"}};
         }},
        {"abilities: both menus empty", [](Connection& c) { c.abonents.emplace_back().specialAbilities.emplace(); }},
        {"abilities: one menu set", [](Connection& c)
         {
             // Only the second menu gets entries, so the first one is written while empty, beside
             // a filled one.
             auto& menus = c.abonents.emplace_back().specialAbilities.emplace();
             menus[1] = {EConnectionSpecialAbility::EditOutGain, EConnectionSpecialAbility::EditInGain};
             // A second abonent without any abilities follows the first. It is added last because
             // growing a container such as a vector can move its elements, after which the menus
             // reference must not be used.
             c.abonents.emplace_back();
         }},
    };
    for (const Case& c : cases)
    {
        // Each case starts from a new connection, so no subtype or attribute of an earlier case
        // can mix into a later one.
        Connection connection;
        connection.id = L"c-1";
        c.change(connection);
        SameText(connection, c.name);
    }

    // The value the sink writer builds, against the text it must be, so a
    // fault both paths share cannot hide.
    JSON::Value value;
    // Here the key order and the nesting are spelled out as a literal, and only the nested abonent
    // records come from ValueText. The escaped bytes in the expected text are the UTF-8 forms of
    // U+1F600 and U+FFFF, in UTF-16 order.
    ConnectionSubtypeData{orders}.ToJson(value);
    EXPECT_EQ(value.ToUtf8String(),
              "{\"Abonents\":{\"\":[" + ValueText(reached, WritePurpose::Wire) +
                  "],\"\xF0\x9F\x98\x80\":[],\"\xEF\xBF\xBF\":[" + ValueText(TrunkProxyAbonentInfo{}, WritePurpose::Wire) +
                  "," + ValueText(reached, WritePurpose::Wire) + "]},\"Type\":\"Proxy\"}");
    JSON::Value referenced;
    // The smaller subtype shows the order of the keys: ReferenceConnectionId comes before Type, so
    // the discriminating member is not the first one in the text.
    ConnectionSubtypeData{SubtypeMultiabonentReferenced{L"c9"}}.ToJson(referenced);
    EXPECT_EQ(referenced.ToUtf8String(), "{\"ReferenceConnectionId\":\"c9\",\"Type\":\"MultiabonentReferenced\"}");
    Connection withAbilities;
    withAbilities.abonents.emplace_back().specialAbilities.emplace()[1] = {EConnectionSpecialAbility::EditInGain};
    JSON::Value written;
    withAbilities.ToJson(written);
    // An empty menu is written as a list holding one empty text, not as an empty list. The
    // untouched menu 0 therefore gives [""] in front of ["EditInGain"].
    EXPECT_EQ(written.GetItem(L"Abonents").GetElement(0).GetItem(L"SpecialAbilities").ToUtf8String(),
              "[[\"\"],[\"EditInGain\"]]");
}

// ---------------------------------------------------------------- records built for every rule

enum class Hue : std::int32_t
{
    // Red is zero, so a value-initialized Hue has a text in the table, and an optional set to it
    // must still be told apart from an unset one.
    Red = 0,
    Green = 1,
};

// The table sits behind a function because EnumTableTexts takes the function's address as its
// template argument. One of the texts has a letter outside ASCII, so enumeration texts need UTF-8
// encoding as well.
const EnumStringMap<Hue>& HueTexts()
{
    static const EnumStringMap<Hue> table{{Hue::Red, L"Red"}, {Hue::Green, L"Gr\u00fcn"}};
    return table;
}

using Hues = EnumTableTexts<&HueTexts>;

// The small record that the larger ones nest, directly, as an optional and in lists. It has a
// plain text, an optional secret and a real number, so masking, leaving out an unset member and
// refusing a non-finite number can all be provoked at any depth.
struct Leaf
{
    std::wstring name;
    std::optional<std::wstring> token;
    double real = 0.0;

    bool FromJson(const JSON::Value& value) { return ReadRecord(*this, value); }
    bool operator==(const Leaf& other) const { return RecordsEqual(*this, other); }

    static const RecordFields& Fields()
    {
        using F = FieldsOf<Leaf>;
        // The rows are not in key order: Token stands before Real. The text is sorted by key all
        // the same, so a leaf reads Name, Real, Token, and Token is missing while it is unset.
        static constexpr FieldDesc kFields[] = {
            F::Field<&Leaf::name>(L"Name"),
            F::Field<&Leaf::token>(L"Token", kSecret),
            F::Field<&Leaf::real>(L"Real"),
        };
        static constexpr RecordFields kRecord(kFields);
        return kRecord;
    }
};

// A record without a table: written by its own ToJson (nothing at all for
// 0, which a nested member then writes as {}).
struct Foreign
{
    std::int32_t n = 0;

    bool FromJson(const JSON::Value&) { return true; }
    // With n at 0 the value is not touched at all, not even turned into an object. Whoever nests
    // this record has to supply the empty object.
    void ToJson(JSON::Value& value) const
    {
        if (n != 0)
            value.Item(L"N").SetInt32(n);
    }
    bool operator==(const Foreign& other) const = default;
};

// The base part of Edge, whose table includes it with a Base row. Its members end up directly
// among those of the derived record, so its keys can collide with keys that Edge writes by hand.
struct Head
{
    std::wstring headText;
    std::optional<std::int32_t> headNumber;

    bool FromJson(const JSON::Value& value) { return ReadRecord(*this, value); }
    bool operator==(const Head& other) const { return RecordsEqual(*this, other); }

    static const RecordFields& Fields()
    {
        using F = FieldsOf<Head>;
        static constexpr FieldDesc kFields[] = {
            F::Field<&Head::headText>(L"HeadText"),
            F::Field<&Head::headNumber>(L"HeadNumber"),
        };
        static constexpr RecordFields kRecord(kFields, WriteStart::MakeObject);
        return kRecord;
    }
};

// Holds a member for each row form the tables offer here, mostly plain and optional side by side.
// The default state leaves the optionals unset, the lists empty and the hand-written members
// silent, so a test case sets just what it needs.
struct Edge : Head
{
    std::wstring text;
    std::optional<std::wstring> optText;
    bool flag = false;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    std::uint16_t u16 = 0;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;
    float gain = 0.0f;
    double ratio = 0.0;
    Hue color = Hue::Red;
    std::optional<Hue> optColor;
    Leaf leaf;
    std::optional<Leaf> optLeaf;
    Foreign foreign;
    std::optional<Foreign> optForeign;
    std::vector<std::wstring> texts;
    std::optional<std::vector<std::uint32_t>> numbers;
    std::vector<Hue> colors;
    std::vector<Leaf> leaves;
    std::vector<Foreign> foreigners;
    std::set<std::wstring> tags;
    std::optional<std::map<std::wstring, std::wstring>> attributes;
    std::optional<std::wstring> password;
    std::vector<std::wstring> history;
    std::int32_t local = 0;
    // Written by hand under keys of its own choice.
    std::int32_t byHand = 0;
    // Names the second member that WriteByHand adds. The test cases point it at keys of other rows
    // to force collisions. It has no row of its own, so it shows up in the text only as that key.
    std::wstring byHandKey = L"Middle";
    std::wstring secretByHand;
    // Written by hand to a MemberSink: under their row's key, and (keyless)
    // under keys of its own choice.
    std::optional<std::map<std::wstring, Leaf>> sunk;
    std::wstring sunkSecret;
    std::int32_t sunkLoose = 0;
    // Keyless sink rows that write one member each, under a key the record
    // names (as a kind section does) and under a key of their own.
    std::optional<std::wstring> sectionKey;
    // Zero means nothing to write. With another value the member Other appears, and it collides
    // with the section when sectionKey is also Other.
    std::int32_t otherSection = 0;

    bool FromJson(const JSON::Value& value) { return ReadRecord(*this, value); }
    bool operator==(const Edge& other) const { return RecordsEqual(*this, other); }

    // Goes through the sink's calls in one member: scalars, empty and filled containers, and
    // records. Inside an object Key comes before each value, array elements have no key, and each
    // Begin has its End. A result looks like {"List":[true,-3,...],"Map":{...}}.
    static void WriteSunk(MemberSink& out, const Edge& edge, WritePurpose purpose)
    {
        // Without a map not even the key is written, so the member is missing from the text. A map
        // that is set but empty still gives the whole structure, with "Map":{} at its end.
        if (!edge.sunk.has_value())
            return;
        out.Key(L"Sunk");
        out.BeginObject();
        out.Key(L"List");
        out.BeginArray();
        out.Bool(edge.flag);
        out.Int32(edge.i32);
        out.UInt32(edge.u32);
        out.Int64(edge.i64);
        out.Double(edge.ratio);
        out.String(edge.text);
        // An empty object and an empty array stand in the middle of the list, so the separators
        // around values without content have to be right: ...,"t",{},[],{...}.
        out.BeginObject();
        out.EndObject();
        out.BeginArray();
        out.EndArray();
        // The purpose is handed on, and this is what masks the leaf's own token in the log form
        // although the surrounding row is not marked secret.
        out.Record(edge.leaf, purpose);
        out.EndArray();
        out.Key(L"Map");
        out.BeginObject();
        // The map iterates in its own order, which is by code point with a 32-bit wchar_t, while
        // the text needs UTF-16 order. Iterating directly would put U+FFFF before U+1F600, and the
        // text would no longer match the sorted value.
        ForEachInKeyOrder(*edge.sunk,
                          [&](const std::wstring& key, const Leaf& leaf)
                          {
                              out.Key(key);
                              out.Record(leaf, purpose);
                          });
        out.EndObject();
        out.EndObject();
    }
    // Ignores the purpose and hands over the secret in clear. The masking comes from the kSecret
    // flag on the row, so dropping that flag would put this text into the log.
    static void WriteSunkSecret(MemberSink& out, const Edge& edge, WritePurpose)
    {
        if (edge.sunkSecret.empty())
            return;
        out.Key(L"SunkSecret");
        out.String(edge.sunkSecret);
    }
    // One row without a key yields two members whose keys lie far apart: AbLoose sorts near the
    // beginning, the one starting with U+1F600 near the end. Each has to land at its own place
    // among the members of other rows.
    static void WriteSunkLoose(MemberSink& out, const Edge& edge, WritePurpose)
    {
        if (edge.sunkLoose == 0)
            return;
        out.Key(L"AbLoose");
        out.Int32(edge.sunkLoose);
        out.Key(L"\U0001F600Loose");
        out.BeginArray();
        out.Int32(edge.sunkLoose);
        out.EndArray();
    }

    // Writes one object under a key known only at run time. With the key Section and an otherwise
    // default record the member reads "Section":{"Leaf":{"Name":"","Real":0.0},"Text":""}.
    static void WriteSection(MemberSink& out, const Edge& edge, WritePurpose purpose)
    {
        if (!edge.sectionKey.has_value())
            return;
        out.Key(*edge.sectionKey);
        out.BeginObject();
        // Inside, under the keys of the record's own rows.
        out.Key(L"Leaf");
        out.Record(edge.leaf, purpose);
        out.Key(L"Text");
        out.String(edge.text);
        out.EndObject();
    }
    // A second keyless row that writes a single member, this time a plain number under a constant
    // key, so two such rows can stand in one record or meet under one key.
    static void WriteOtherSection(MemberSink& out, const Edge& edge, WritePurpose)
    {
        if (edge.otherSection == 0)
            return;
        out.Key(L"Other");
        out.Int32(edge.otherSection);
    }

    // Unlike the sink writers this one gets the record's JSON::Value and may touch any member of
    // it. It adds three members, none of them under the row's key ByHand unless byHandKey says so.
    static void WriteByHand(JSON::Value& object, const Edge& edge, WritePurpose)
    {
        if (edge.byHand == 0)
            return;
        object.Item(L"AaFirst").SetInt32(edge.byHand);
        // The member may already exist. When byHandKey is Text, the row for text has run before
        // this one and left a string there. Whatever the value makes of asking that string for an
        // Inner member is what the direct text must show.
        object.Item(edge.byHandKey).Item(L"Inner").SetInt32(edge.byHand);
        object.Item(L"\U0001F600zz").SetBool(true);
    }
    // Reader for the custom rows of Edge. It takes nothing from the document and reports success,
    // so reading an Edge leaves the hand-written members as they were.
    static bool ReadByHand(const JSON::Value&, Edge&) { return true; }
    // Like the sink variant it doesn't look at the purpose and leaves the masking to its row's
    // flag. The key used here is the row's own key, Hidden.
    static void WriteSecretByHand(JSON::Value& object, const Edge& edge, WritePurpose)
    {
        if (!edge.secretByHand.empty())
            object.Item(L"Hidden").SetString(edge.secretByHand);
    }

    static const RecordFields& Fields()
    {
        using F = FieldsOf<Edge>;
        using E = Edge;
        // The order of the rows is part of the test, because a later row replaces what an earlier
        // one left under the same key. ByHand comes after Text but before the Head base and before
        // Hidden, so its collisions are tried in both directions. The rows with {} in place of a
        // key choose their keys inside the writer.
        static constexpr FieldDesc kFields[] = {
            F::Field<&E::text>(L"Text"),
            F::Field<&E::optText>(L"OptText"),
            F::Field<&E::flag>(L"Flag"),
            F::Field<&E::i32>(L"I32"),
            F::Field<&E::u32>(L"U32"),
            F::Field<&E::u16>(L"U16"),
            F::Field<&E::i64>(L"I64"),
            F::Field<&E::u64>(L"U64"),
            F::Field<&E::gain>(L"Gain"),
            F::Field<&E::ratio>(L"Ratio"),
            F::Enum<&E::color, Hues>(L"Color"),
            F::Enum<&E::optColor, Hues>(L"OptColor"),
            F::Custom<&E::byHand, &E::ReadByHand, &E::WriteByHand>(L"ByHand"),
            F::Field<&E::leaf>(L"Leaf"),
            F::Field<&E::optLeaf>(L"OptLeaf"),
            F::Field<&E::foreign>(L"Foreign"),
            F::Field<&E::optForeign>(L"OptForeign"),
            F::Base<Head>(),
            F::Field<&E::texts>(L"Texts"),
            F::Field<&E::numbers>(L"Numbers"),
            F::Enum<&E::colors, Hues>(L"Colors"),
            F::Field<&E::leaves>(L"Leaves"),
            F::Field<&E::foreigners>(L"Foreigners"),
            F::Field<&E::tags>(L"Tags"),
            F::Field<&E::attributes>(L"Attributes"),
            F::Field<&E::password>(L"Password", kSecret),
            F::Field<&E::history>(L"History", kSecret),
            F::Custom<&E::secretByHand, &E::ReadByHand, &E::WriteSecretByHand>(L"Hidden", kSecret),
            F::Custom<&E::sunk, &E::ReadByHand, &E::WriteSunk>(L"Sunk"),
            F::Custom<&E::sunkSecret, &E::ReadByHand, &E::WriteSunkSecret>(L"SunkSecret", kSecret),
            F::Custom<&E::sunkLoose, &E::ReadByHand, &E::WriteSunkLoose>({}),
            F::Custom<&E::sectionKey, &E::ReadByHand, &E::WriteSection>({}),
            F::Custom<&E::otherSection, &E::ReadByHand, &E::WriteOtherSection>({}),
            F::Fixed(L"Kind", L"edge/\u00e9"),
            F::Local<&E::local>(),
        };
        static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
        return kRecord;
    }
};

// Two rows under one key: the value keeps what the later one leaves.
struct Twice
{
    std::wstring first;
    std::optional<std::int32_t> second;

    bool FromJson(const JSON::Value& value) { return ReadRecord(*this, value); }
    bool operator==(const Twice& other) const { return RecordsEqual(*this, other); }

    static const RecordFields& Fields()
    {
        using F = FieldsOf<Twice>;
        // The second member is optional, and this makes both outcomes reachable with one table.
        // While it is unset the text of the first stays under Same, and once it is 5 the number
        // replaces that text.
        static constexpr FieldDesc kFields[] = {
            F::Field<&Twice::first>(L"Same"),
            F::Field<&Twice::second>(L"Same"),
        };
        static constexpr RecordFields kRecord(kFields);
        return kRecord;
    }
};

// A base that starts from {} drops the rows written before it.
struct Restart
{
    std::wstring before;
    std::wstring after;

    bool FromJson(const JSON::Value& value) { return ReadRecord(*this, value); }
    bool operator==(const Restart& other) const { return RecordsEqual(*this, other); }

    static const RecordFields& Fields()
    {
        using F = FieldsOf<Restart>;
        static constexpr FieldDesc kFields[] = {
            F::Field<&Restart::after>(L"After"),
        };
        // Replace is what makes the record begin from a fresh object even when a derived record
        // has already written into the value.
        static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
        return kRecord;
    }
};

struct Restarted : Restart
{
    std::wstring own;

    bool FromJson(const JSON::Value& value) { return ReadRecord(*this, value); }
    bool operator==(const Restarted& other) const { return RecordsEqual(*this, other); }

    static const RecordFields& Fields()
    {
        using F = FieldsOf<Restarted>;
        // The own row has to stand before the base row. The base then starts over and Before is
        // lost, which leaves {"After":"kept"}. With the base first, the own member would survive
        // and the restart would not show.
        static constexpr FieldDesc kFields[] = {
            F::Field<&Restarted::own>(L"Before"),
            F::Base<Restart>(),
        };
        static constexpr RecordFields kRecord(kFields);
        return kRecord;
    }
};

// An Edge with nearly everything set, mostly to values at the end of their range or with a special
// written form. sectionKey and otherSection stay unset; the tests of sections add them.
Edge Full()
{
    Edge e;
    e.headText = L"head";
    e.headNumber = -1;
    // Collects the characters that need care: quote, backslash, slash, the short escapes, control
    // characters, two- and three-byte UTF-8, a lone surrogate and a character beyond the basic
    // plane. The zero is appended as a single wchar_t because building a string from a literal
    // stops at the first zero.
    e.text = std::wstring(L"q\"b\\s/\b\f\n\r\t") + wchar_t(0) + wchar_t(0x1F) + wchar_t(0x7F) + L"\u00e9\u4e2d" +
             wchar_t(0xD800) + wchar_t(0x1F600);
    e.optText = L"";
    e.flag = true;
    e.i32 = std::numeric_limits<std::int32_t>::min();
    e.u32 = std::numeric_limits<std::uint32_t>::max();
    e.u16 = std::numeric_limits<std::uint16_t>::max();
    e.i64 = std::numeric_limits<std::int64_t>::min();
    e.u64 = std::numeric_limits<std::uint64_t>::max();
    e.gain = std::numeric_limits<float>::lowest();
    e.ratio = std::numeric_limits<double>::denorm_min();
    e.color = Hue::Green;
    e.optColor = Hue::Red;
    e.leaf = {L"leaf", L"leaf-secret", 1e21};
    // Set, but with default contents. It must be written as an object with an empty name and 0.0,
    // whereas an unset optional is left out.
    e.optLeaf = Leaf{};
    e.foreign.n = 3;
    e.optForeign = Foreign{};
    e.texts = {L"", L"\u00e4"};
    e.numbers.emplace({0u, 4294967295u});
    e.colors = {Hue::Green, Hue::Red};
    // Negative zero compares equal to zero but has its own sign, so both writers must treat the
    // sign alike. The second leaf adds a small number with a negative exponent.
    e.leaves = {{L"a", std::nullopt, -0.0}, {L"b", L"t", 1.5e-7}};
    e.foreigners = {Foreign{}, Foreign{5}};
    e.tags = {L"b", L"a"};
    // Code point order and UTF-16 order differ here: U+FFFF sorts before
    // U+1F600 by code point, after it in UTF-16.
    e.attributes.emplace(std::map<std::wstring, std::wstring>{{L"\uFFFF", L"1"}, {L"\U0001F600", L"2"}, {L"a", L""}});
    e.password = L"top-secret";
    e.history = {L"old"};
    e.local = 9;
    e.byHand = 4;
    e.secretByHand = L"hidden-secret";
    // The same pair of keys as in the attributes, plus an empty one, but written through the sink.
    // The expected order is the empty key, U+1F600, U+FFFF, although the map itself holds the last
    // two the other way round.
    e.sunk.emplace(std::map<std::wstring, Leaf>{
        {L"\uFFFF", Leaf{L"x", L"sunk-secret", 2.5}}, {L"\U0001F600", Leaf{}}, {L"", Leaf{L"e", std::nullopt, 0.0}}});
    e.sunkSecret = L"sink-secret";
    e.sunkLoose = 7;
    return e;
}

TEST(RecordText, EveryRuleOfTheTablesWritesTheTextOfTheValue)
{
    struct Case
    {
        const char* name;
        std::function<void(Edge&)> change;
    };
    const std::vector<Case> cases = {
        {"defaults: optionals unset, lists empty", [](Edge&) {}},
        {"every member set", [](Edge& e) { e = Full(); }},
        {"empty optional containers", [](Edge& e)
         {
             // After Full the containers are emptied again. The two optionals are replaced by set
             // but empty ones, so they appear as [] and {}, which differs from an unset optional,
             // whose member is missing.
             e = Full();
             e.numbers.emplace();
             e.attributes.emplace();
             e.leaves.clear();
             e.tags.clear();
         }},
        {"hand-written member meets a row's key", [](Edge& e)
         {
             e = Full();
             e.byHandKey = L"Text";
         }},
        {"hand-written member meets a base's key", [](Edge& e)
         {
             e = Full();
             // HeadText is written by the base row, which comes after the hand-written row. The
             // object left here under that key is therefore met by a later ordinary member, the
             // reverse of the case with Text.
             e.byHandKey = L"HeadText";
         }},
        {"hand-written member meets another hand-written row's key", [](Edge& e)
         {
             e = Full();
             // Hidden belongs to a secret row further down the table. In the log form the mask for
             // that row has to meet the object that the earlier hand-written row left under the
             // same key.
             e.byHandKey = L"Hidden";
         }},
        {"hand-written member under its own row's key", [](Edge& e)
         {
             e = Full();
             e.byHandKey = L"ByHand";
         }},
        {"keys beyond the basic plane sort as UTF-16", [](Edge& e)
         {
             // U+10FFFF is the pair 0xDBFF 0xDFFF in UTF-16. Its first unit is smaller than
             // 0xE000, so this key sorts before U+E000 although its code point is far larger.
             e.attributes.emplace(std::map<std::wstring, std::wstring>{
                 {std::wstring(1, wchar_t(0xE000)), L"x"}, {std::wstring(1, wchar_t(0x10FFFF)), L"y"}});
             e.byHand = 1;
             // U+FFFD competes with the hand-written key that starts with U+1F600. By code point
             // it would come first, in UTF-16 it comes after 0xD83D, so the order of hand-written
             // members is checked as well.
             e.byHandKey = std::wstring(1, wchar_t(0xFFFD));
         }},
        {"not finite: NaN", [](Edge& e) { e.ratio = std::numeric_limits<double>::quiet_NaN(); }},
        {"not finite: infinite float", [](Edge& e) { e.gain = std::numeric_limits<float>::infinity(); }},
        {"written to a sink: empty map, nothing loose", [](Edge& e) { e.sunk.emplace(); }},
        {"not finite: written to a sink", [](Edge& e)
         {
             // WriteSunk returns at once without a map. Setting an empty one makes it write the
             // list that contains the ratio.
             e.sunk.emplace();
             e.ratio = std::numeric_limits<double>::infinity();
         }},
        {"not finite: deep in a list", [](Edge& e)
         { e.leaves = {Leaf{}, Leaf{L"x", std::nullopt, -std::numeric_limits<double>::infinity()}}; }},
        {"no UTF-8 form: a text beyond U+10FFFF", [](Edge& e) { e.leaf.name = std::wstring(1, wchar_t(0x110000)); }},
    };
    // A keyless row's one member at its key's place: alone, among every
    // other member, and under keys that other rows write too.
    const std::vector<std::pair<const char*, std::wstring>> sections = {
        {"a section among the members", L"Section"},
        {"a section first", L"A"},
        {"a section last", L"😀~"},
        {"a section beyond the basic plane sorts as UTF-16", L"￿"},
        {"a section meets a row's key", L"Text"},
        {"a section meets a base's key", L"HeadText"},
        {"a section meets a sink row's key", L"Sunk"},
        {"a section meets a secret sink row's key", L"SunkSecret"},
        {"a section meets a hand-written member", L"AaFirst"},
        {"a section meets a member of a row that writes several", L"AbLoose"},
        {"a section meets another section", L"Other"},
        {"a section meets the fixed member", L"Kind"},
        {"a section under the empty key", L""},
        {"a section under a long key", std::wstring(60, L'k') + L"é"},
    };
    for (const auto& [name, key] : sections)
    {
        // Each key is tried in a sparse record and in a full one. Many keys have nothing to
        // collide with in the sparse record: Sunk, for example, is written by its own row only
        // when the record is full.
        for (const bool full : {false, true})
        {
            Edge edge = full ? Full() : Edge{};
            edge.sectionKey = key;
            // A non-zero value makes the second keyless row write too, so both rows are active for
            // each key, and the key Other makes them collide.
            edge.otherSection = 3;
            SameText(edge, std::string(name) + (full ? " (every member set)" : ""));
        }
    }
    Edge section;
    section.sectionKey = L"Section";
    section.leaf.real = std::numeric_limits<double>::quiet_NaN();
    SameText(section, "not finite: inside a section");
    // The number has to be finite again before the checks below. With NaN still in place the
    // direct text would be just the refusal message, and the search for the secret in the log
    // would succeed without testing anything.
    section.leaf.real = 0.0;
    section.leaf.token = L"section-secret";
    EXPECT_EQ(DirectText(section, WritePurpose::Log).find("section-secret"), std::string::npos);
    // The section's value as the sink writer describes it, at its place.
    EXPECT_NE(DirectText(section, WritePurpose::Wire)
                  .find(",\"Section\":{\"Leaf\":{\"Name\":\"\",\"Real\":0.0,\"Token\":\"section-secret\"},\"Text\":\"\"},"),
              std::string::npos);
    for (const Case& c : cases)
    {
        Edge edge;
        c.change(edge);
        SameText(edge, c.name);
    }

    // The refusals are those of the value writer, and come from the same place.
    Edge nan;
    nan.ratio = std::numeric_limits<double>::quiet_NaN();
    // Pins the message itself. SameText shows only that both paths say the same, so a change of
    // wording in the common place would pass there and is caught here.
    EXPECT_EQ(DirectText(nan, WritePurpose::Wire),
              "throws: JSON value not a finite number: cannot generate text representation");
    Edge beyond;
    // One character past the last Unicode code point has no UTF-8 form. This is not an exception:
    // the whole text comes back empty, not just the one member.
    beyond.text = std::wstring(1, wchar_t(0x110000));
    EXPECT_EQ(DirectText(beyond, WritePurpose::Wire), "");

    // The log form masks every secret, nested and hand-written ones too.
    const std::string log = DirectText(Full(), WritePurpose::Log);
    // The search is for bare substrings, so none of these words may appear in a key or in a
    // harmless text of the record. This matters most for the short "old", the one entry of the
    // secret history list.
    for (const char* secret : {"top-secret", "leaf-secret", "hidden-secret", "old", "sunk-secret", "sink-secret"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    // The counter-check: the same words are present on the wire. Otherwise their absence from the
    // log could simply mean that the members were not written at all.
    for (const char* secret : {"hidden-secret", "sunk-secret", "sink-secret"})
        EXPECT_NE(DirectText(Full(), WritePurpose::Wire).find(secret), std::string::npos) << secret;
}

// ---------------------------------------------------------------- the short path

// Enumerations of every width and sign, whose texts name their value, so a
// text written for the wrong value or read with the wrong width shows.
enum class Tiny : std::int8_t
{
};
// The enumeration has no enumerators. Its fixed underlying type makes each value in its range
// valid and, since C++17, allows initialization such as Byte{255}.
enum class Byte : std::uint8_t
{
};
enum class Short : std::int16_t
{
};
enum class Word : std::uint16_t
{
};
enum class Wide : std::int64_t
{
};

// Gives each number its own text: 40 becomes n40, and multiples of three also get an accented
// letter and a quote, so -3 becomes n-3é". There is one map for each enumeration type. Its nodes
// don't move when it grows, so references returned earlier stay valid.
template <class E> const std::wstring& NumberText(E value)
{
    static std::map<std::int64_t, std::wstring> texts;
    const auto number = static_cast<std::int64_t>(value);
    auto [it, added] = texts.try_emplace(number);
    // The text is built only when the number is new. Asking again returns the same string object.
    if (added)
        it->second = L"n" + std::to_wstring(number) + (number % 3 == 0 ? L"\u00e9\"" : L"");
    return it->second;
}
// EnumTexts needs a function for the reverse direction too. These enumerations are only written in
// the tests, so it accepts no text at all.
template <class E> std::optional<E> NoValue(std::wstring_view)
{
    return std::nullopt;
}
template <class E> using NumberTexts = EnumTexts<&NumberText<E>, &NoValue<E>>;

// A row of every kind the short path writes, plain and optional, secret
// ones among them, and lists walked element by element.
struct Kinds
{
    // Unlike Edge this record has no base, no hand-written rows and no restart. Secret rows cover
    // an enumeration, an integer, an optional real and a nested record, because the mask has to
    // replace values that are not texts.
    Tiny tiny{};
    std::optional<Byte> byte;
    Short shortValue{};
    std::optional<Word> word;
    Wide wide{};
    Color color = Color::Red;
    std::optional<Color> optColor;
    Color secretColor = Color::Green;
    std::optional<std::int32_t> pin;
    std::uint64_t secretNumber = 0;
    std::optional<double> secretReal;
    std::optional<Leaf> leaf;
    Leaf secretLeaf;
    std::vector<Color> colors;
    // A deque doesn't keep its elements in one block, so a writer that took the address of the
    // first element and counted on from there would go wrong, although it would work for the
    // vectors here.
    std::deque<Leaf> leaves;
    std::deque<std::uint32_t> numbers;
    std::vector<std::wstring> texts;

    bool FromJson(const JSON::Value& value) { return ReadRecord(*this, value); }
    bool operator==(const Kinds& other) const { return RecordsEqual(*this, other); }

    static const RecordFields& Fields()
    {
        using F = FieldsOf<Kinds>;
        using K = Kinds;
        static constexpr FieldDesc kFields[] = {
            F::Enum<&K::tiny, NumberTexts<Tiny>>(L"Tiny"),
            F::Enum<&K::byte, NumberTexts<Byte>>(L"Byte"),
            F::Enum<&K::shortValue, NumberTexts<Short>>(L"Short"),
            F::Enum<&K::word, NumberTexts<Word>>(L"Word"),
            F::Enum<&K::wide, NumberTexts<Wide>>(L"Wide"),
            F::Enum<&K::color, Colors>(L"Color"),
            F::Enum<&K::optColor, Colors>(L"OptColor"),
            F::Enum<&K::secretColor, Colors>(L"SecretColor", kSecret),
            F::Field<&K::pin>(L"Pin"),
            F::Field<&K::secretNumber>(L"SecretNumber", kSecret),
            F::Field<&K::secretReal>(L"SecretReal", kSecret),
            F::Field<&K::leaf>(L"Leaf"),
            F::Field<&K::secretLeaf>(L"SecretLeaf", kSecret),
            F::Enum<&K::colors, Colors>(L"Colors"),
            F::Field<&K::leaves>(L"Leaves"),
            F::Field<&K::numbers>(L"Numbers"),
            F::Field<&K::texts>(L"Texts"),
        };
        static constexpr RecordFields kRecord(kFields);
        return kRecord;
    }
};

// Every row kind of the short path against the value path's text, on the
// wire and in the log form: optional members unset and set, enumerations of
// every width at the ends of their range and outside their table (below,
// among and beyond the values whose texts are kept), secrets masked.
TEST(RecordText, ShortPathRowsWriteTheTextOfTheirValue)
{
    struct Case
    {
        const char* name;
        std::function<void(Kinds&)> change;
    };
    const std::vector<Case> cases = {
        {"defaults: optionals unset, lists empty", [](Kinds&) {}},
        {"optionals set to zero values", [](Kinds& k)
         {
             // Each optional is set to the zero value of its type. The members must now appear,
             // which fails if a writer looks at the value's bytes instead of asking whether the
             // optional is set.
             k.byte = Byte{};
             k.word = Word{};
             k.optColor = Color::Red;
             k.pin = 0;
             k.secretReal = 0.0;
             k.leaf.emplace();
         }},
        {"widths at their ends", [](Kinds& k)
         {
             // Wrong signs show here: Byte 255 read as signed would give n-1, and Word 65535 would
             // do the same. The lowest signed values show a width read too small or without its
             // sign.
             k.tiny = Tiny{-128};
             k.byte = Byte{255};
             k.shortValue = Short{-32768};
             k.word = Word{65535};
             k.wide = Wide{std::numeric_limits<std::int64_t>::min()};
         }},
        {"widths at the other ends", [](Kinds& k)
         {
             k.tiny = Tiny{127};
             k.byte = Byte{0};
             k.shortValue = Short{32767};
             k.word = Word{0};
             k.wide = Wide{std::numeric_limits<std::int64_t>::max()};
         }},
        {"values around the kept texts", [](Kinds& k)
         {
             // The values lie close together on purpose. A negative one is among them: Tiny -1
             // read as unsigned would be 255 and, as a multiple of three, would even get the
             // longer text.
             k.tiny = Tiny{-1};
             k.byte = Byte{31};
             k.shortValue = Short{32};
             k.word = Word{30};
             k.wide = Wide{33};
         }},
        {"colors outside their table", [](Kinds& k)
         {
             // Numbers without an entry in the color table, positive and negative. They are
             // written as an empty text, as the literal check for Color further down shows, and
             // not left out.
             k.color = static_cast<Color>(7);
             k.optColor = static_cast<Color>(-1);
             k.secretColor = static_cast<Color>(40);
             // Known and unknown colors alternate in one list, so an unknown one must keep its
             // place and must not disturb its neighbours.
             k.colors = {Color::Green, static_cast<Color>(2), Color::Red, static_cast<Color>(-5),
                         static_cast<Color>(1000)};
         }},
        {"every member set", [](Kinds& k)
         {
             k.tiny = Tiny{3};
             k.byte = Byte{6};
             k.shortValue = Short{-6};
             k.word = Word{9};
             k.wide = Wide{12};
             k.color = Color::Green;
             k.optColor = Color::Green;
             k.pin = -17;
             k.secretNumber = std::numeric_limits<std::uint64_t>::max();
             k.secretReal = -2.5;
             k.leaf = Leaf{L"in", L"leaf-secret", 0.25};
             k.secretLeaf = Leaf{L"hidden", std::nullopt, 1.0};
             k.colors = {Color::Red, Color::Green};
             k.leaves = {Leaf{}, Leaf{L"b", L"t", 1.5e-7}, Leaf{L"c", std::nullopt, -1.0}};
             k.numbers = {0u, 7u, 4294967295u};
             k.texts = {L"", L"\u00e4\"", L"z"};
         }},
        {"not finite: a secret real on the wire", [](Kinds& k)
         { k.secretReal = std::numeric_limits<double>::infinity(); }},
        {"not finite: deep in a list", [](Kinds& k)
         { k.leaves = {Leaf{}, Leaf{L"x", std::nullopt, std::numeric_limits<double>::quiet_NaN()}}; }},
    };
    // Twice over: the second pass writes the texts kept by the first.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const Case& c : cases)
        {
            Kinds kinds;
            c.change(kinds);
            SameText(kinds, std::string(c.name) + (pass == 0 ? "" : " (again)"));
        }
    }

    // The texts themselves, so a fault the two paths share cannot hide.
    Kinds kinds;
    // -3 is a multiple of three, so the text contains the accented letter and a quote. In the
    // expected string they appear as two UTF-8 bytes and as an escaped quote.
    kinds.tiny = Tiny{-3};
    kinds.word = Word{40};
    kinds.color = static_cast<Color>(9);
    kinds.secretNumber = 5;
    kinds.leaves = {Leaf{L"a", std::nullopt, 0.5}};
    kinds.numbers = {4u};
    const std::string wire = DirectText(kinds, WritePurpose::Wire);
    EXPECT_NE(wire.find("\"Tiny\":\"n-3\xC3\xA9\\\"\""), std::string::npos) << wire;
    EXPECT_NE(wire.find("\"Word\":\"n40\""), std::string::npos) << wire;
    EXPECT_NE(wire.find("\"Color\":\"\""), std::string::npos) << wire;
    EXPECT_NE(wire.find("\"SecretNumber\":5,"), std::string::npos) << wire;
    EXPECT_NE(wire.find("\"Leaves\":[{\"Name\":\"a\",\"Real\":0.5}],\"Numbers\":[4]"), std::string::npos) << wire;
    const std::string log = DirectText(kinds, WritePurpose::Log);
    // The mask is a text regardless of the member's type: the number 5 and the nested record both
    // become "***" under their own keys.
    for (const char* masked : {"\"SecretColor\":\"***\"", "\"SecretNumber\":\"***\"", "\"SecretLeaf\":\"***\""})
        EXPECT_NE(log.find(masked), std::string::npos) << masked << " in " << log;
}

// An optional member of every kind the text writer passes by its flag byte
// while unset, secret ones and hand-written ones among them; the set values
// are zeros, false and empty, whose bytes read like an unset member's.
struct Optionals
{
    std::optional<bool> flag;
    std::optional<std::int32_t> i32;
    std::optional<std::uint32_t> u32;
    std::optional<std::uint16_t> u16;
    std::optional<std::int64_t> i64;
    std::optional<std::uint64_t> u64;
    std::optional<float> gain;
    std::optional<double> ratio;
    std::optional<std::wstring> text;
    std::optional<Tiny> tiny;
    std::optional<Word> word;
    std::optional<Hue> hue;
    std::optional<Wide> wide;
    std::optional<Leaf> leaf;
    std::optional<std::vector<Leaf>> leaves;
    std::optional<std::vector<std::uint32_t>> numbers;
    std::optional<std::set<std::wstring>> tags;
    std::optional<std::map<std::wstring, std::wstring>> attributes;
    std::optional<std::wstring> password;
    std::optional<std::int32_t> pin;
    std::optional<Leaf> secretLeaf;
    // Written by hand, nothing while unset (as their rows say).
    std::optional<std::int32_t> byHand;
    std::optional<std::int32_t> secretByHand;
    // The one plain member. It is written in each case, so a record with nothing else set still
    // gives {"Last":""}, and there is a member after which the skipped ones must leave no stray
    // comma.
    std::wstring last;

    bool FromJson(const JSON::Value& value) { return ReadRecord(*this, value); }
    bool operator==(const Optionals& other) const { return RecordsEqual(*this, other); }

    static void WriteByHand(MemberSink& out, const Optionals& optionals, WritePurpose)
    {
        // Keeps the promise of the kUnsetWritesNothing flag in the table. The text writer may pass
        // the row by without calling this function, so writing something here for an unset member
        // would make the two paths differ.
        if (!optionals.byHand.has_value())
            return;
        out.Key(L"ByHand");
        out.Int32(*optionals.byHand);
    }
    // Writes the number in clear whatever the purpose. In the log form the row's kSecret flag puts
    // the mask in its place.
    static void WriteSecretByHand(MemberSink& out, const Optionals& optionals, WritePurpose)
    {
        if (!optionals.secretByHand.has_value())
            return;
        out.Key(L"SecretByHand");
        out.Int32(*optionals.secretByHand);
    }

    static const RecordFields& Fields()
    {
        using F = FieldsOf<Optionals>;
        using O = Optionals;
        // The hand-written rows pass nullptr as their reader, so they only write. Both carry
        // kUnsetWritesNothing, and for the secret one it is combined with kSecret.
        static constexpr FieldDesc kFields[] = {
            F::Field<&O::flag>(L"Flag"),
            F::Field<&O::i32>(L"I32"),
            F::Field<&O::u32>(L"U32"),
            F::Field<&O::u16>(L"U16"),
            F::Field<&O::i64>(L"I64"),
            F::Field<&O::u64>(L"U64"),
            F::Field<&O::gain>(L"Gain"),
            F::Field<&O::ratio>(L"Ratio"),
            F::Field<&O::text>(L"Text"),
            F::Enum<&O::tiny, NumberTexts<Tiny>>(L"Tiny"),
            F::Enum<&O::word, NumberTexts<Word>>(L"Word"),
            F::Enum<&O::hue, Hues>(L"Hue"),
            F::Enum<&O::wide, NumberTexts<Wide>>(L"Wide"),
            F::Field<&O::leaf>(L"Leaf"),
            F::Field<&O::leaves>(L"Leaves"),
            F::Field<&O::numbers>(L"Numbers"),
            F::Field<&O::tags>(L"Tags"),
            F::Field<&O::attributes>(L"Attributes"),
            F::Field<&O::password>(L"Password", kSecret),
            F::Field<&O::pin>(L"Pin", kSecret),
            F::Field<&O::secretLeaf>(L"SecretLeaf", kSecret),
            F::Custom<&O::byHand, nullptr, &O::WriteByHand>(L"ByHand", kUnsetWritesNothing),
            F::Custom<&O::secretByHand, nullptr, &O::WriteSecretByHand>(L"SecretByHand",
                                                                         kSecret | kUnsetWritesNothing),
            F::Field<&O::last>(L"Last"),
        };
        static constexpr RecordFields kRecord(kFields);
        return kRecord;
    }
};

// Every optional member unset, set alone, missing alone and all set: each
// one is written exactly while it is set, on the wire and in the log form.
TEST(RecordText, OptionalMembersOfEveryKindAreWrittenOnlyWhileSet)
{
    // One setter for each optional member, in the order of the declarations. The positions matter:
    // the literal checks below address flag as 0, u16 as 3, pin as 19 and byHand as 21, so an
    // entry inserted before these shifts what they mean.
    const std::vector<std::function<void(Optionals&)>> setters = {
        [](Optionals& o) { o.flag = false; },
        [](Optionals& o) { o.i32 = 0; },
        [](Optionals& o) { o.u32 = 0u; },
        [](Optionals& o) { o.u16 = std::uint16_t{0}; },
        [](Optionals& o) { o.i64 = 0; },
        [](Optionals& o) { o.u64 = 0u; },
        [](Optionals& o) { o.gain = 0.0f; },
        [](Optionals& o) { o.ratio = 0.0; },
        [](Optionals& o) { o.text.emplace(); },
        [](Optionals& o) { o.tiny = Tiny{0}; },
        [](Optionals& o) { o.word = Word{0}; },
        [](Optionals& o) { o.hue = Hue::Red; },
        [](Optionals& o) { o.wide = Wide{0}; },
        [](Optionals& o) { o.leaf.emplace(); },
        [](Optionals& o) { o.leaves.emplace(); },
        [](Optionals& o) { o.numbers.emplace(); },
        [](Optionals& o) { o.tags.emplace(); },
        [](Optionals& o) { o.attributes.emplace(); },
        [](Optionals& o) { o.password.emplace(); },
        [](Optionals& o) { o.pin = 0; },
        [](Optionals& o) { o.secretLeaf.emplace(); },
        [](Optionals& o) { o.byHand = 0; },
        [](Optionals& o) { o.secretByHand = 0; },
    };
    // Builds a record from a rule that says, by position, which setters to apply. Each call starts
    // from a record with nothing set, so the combinations don't influence one another.
    const auto build = [&setters](const std::function<bool(std::size_t)>& set)
    {
        Optionals optionals;
        for (std::size_t i = 0; i < setters.size(); ++i)
        {
            if (set(i))
                setters[i](optionals);
        }
        return optionals;
    };
    SameText(build([](std::size_t) { return false; }), "all unset");
    SameText(build([](std::size_t) { return true; }), "all set");
    // Each member is tried as the only one set and as the only one missing. With 23 setters this
    // makes 46 records, and both situations change which neighbours a member has in the text.
    for (std::size_t one = 0; one < setters.size(); ++one)
    {
        SameText(build([one](std::size_t i) { return i == one; }), "only member " + std::to_string(one));
        SameText(build([one](std::size_t i) { return i != one; }), "all but member " + std::to_string(one));
    }

    // The texts themselves, so a fault the two paths share cannot hide.
    EXPECT_EQ(DirectText(build([](std::size_t) { return false; }), WritePurpose::Wire), "{\"Last\":\"\"}");
    // A hand-written secret shows its mask while unset too, as its value does.
    EXPECT_EQ(DirectText(build([](std::size_t) { return false; }), WritePurpose::Log),
              "{\"Last\":\"\",\"SecretByHand\":\"***\"}");
    // Shows how two kinds of unset secret differ. Password and SecretLeaf are ordinary rows and
    // are missing while unset, whereas the hand-written SecretByHand shows its mask although only
    // flag, u16 and pin are set.
    EXPECT_EQ(DirectText(build([](std::size_t i) { return i == 0 || i == 3 || i == 19; }), WritePurpose::Log),
              "{\"Flag\":false,\"Last\":\"\",\"Pin\":\"***\",\"SecretByHand\":\"***\",\"U16\":0}");
    // Position 21 is byHand, set to 0. The zero has to appear, which separates a set zero from an
    // unset member for hand-written rows too.
    EXPECT_EQ(DirectText(build([](std::size_t i) { return i == 21; }), WritePurpose::Wire),
              "{\"ByHand\":0,\"Last\":\"\"}");
}

// What a sink writer writes lands in the value as it was written: nested
// objects and arrays, elements in order, records by their table.
TEST(RecordText, SinkWritersBuildTheValueTheyDescribe)
{
    Edge edge;
    edge.flag = true;
    edge.i32 = -3;
    edge.text = L"t";
    edge.leaf.name = L"n";
    edge.sunk.emplace(std::map<std::wstring, Leaf>{{L"k", Leaf{L"m", L"s", 0.5}}});
    edge.sunkLoose = 2;
    JSON::Value value;
    // Called without a purpose, and the expected text below shows the leaf's token "s" in clear,
    // so the default is not the masked form.
    WriteRecord(edge, value);
    // The list follows the order of the calls in WriteSunk. The members not set here appear as
    // their defaults: 0 for the two integers, 0.0 for the ratio. The record's own leaf has no
    // token, the one in the map has.
    EXPECT_EQ(value.GetItem(L"Sunk").ToUtf8String(),
              "{\"List\":[true,-3,0,0,0.0,\"t\",{},[],{\"Name\":\"n\",\"Real\":0.0}],"
              "\"Map\":{\"k\":{\"Name\":\"m\",\"Real\":0.5,\"Token\":\"s\"}}}");
    // Both members come from the single keyless row: a number under one key and an array with the
    // same number under the other.
    EXPECT_EQ(value.GetItem(L"AbLoose").ToUtf8String(), "2");
    EXPECT_EQ(value.GetItem(L"\U0001F600Loose").ToUtf8String(), "[2]");
    SameText(edge, "sink writers");
}

TEST(RecordText, KeysWrittenTwiceAndBasesThatRestartAsTheValueDoes)
{
    Twice twice;
    twice.first = L"text";
    SameText(twice, "second unset: the first stays");
    // The same record goes on with its second member set, so the only change from the comparison
    // before is the later row taking over the key.
    twice.second = 5;
    SameText(twice, "second set: it replaces the first");

    Restarted restarted;
    restarted.own = L"dropped";
    restarted.after = L"kept";
    SameText(restarted, "a restarting base");
    // The literal shows that "dropped" is gone from the direct text. Comparing the two paths alone
    // would also pass if both kept it.
    EXPECT_EQ(DirectText(restarted, WritePurpose::Wire), "{\"After\":\"kept\"}");
}
} // namespace

namespace
{
// A record the client only ever reads: it has no writer.
struct OnlyRead
{
    std::wstring name;
    bool FromJson(const JSON::Value& value)
    {
        // Anything other than a string gives an empty name and still counts as read, so a wrong
        // type in the document is not reported.
        name = value.GetType() == JSON::Value::kString ? value.GetString() : std::wstring();
        return true;
    }
    bool operator==(const OnlyRead& other) const { return name == other.name; }
};

struct HoldsOnlyRead
{
    std::wstring id;
    OnlyRead one;
    std::vector<OnlyRead> many;
    std::optional<std::vector<OnlyRead>> maybe;

    static const RecordFields& Fields()
    {
        using F = FieldsOf<HoldsOnlyRead>;
        // Fields of a type without a writer can stand in a table like any others. When the record
        // is written their rows yield nothing, not even an empty object or list.
        static constexpr FieldDesc kFields[] = {
            F::Field<&HoldsOnlyRead::id>(L"Id"),
            F::Field<&HoldsOnlyRead::one>(L"One"),
            F::Field<&HoldsOnlyRead::many>(L"Many"),
            F::Field<&HoldsOnlyRead::maybe>(L"Maybe"),
        };
        static constexpr RecordFields kRecord(kFields);
        return kRecord;
    }
};

TEST(RecordText, RecordsOnlyEverReadAreLeftOutAloneAndInLists)
{
    HoldsOnlyRead record;
    record.id = L"i";
    record.many = {OnlyRead{L"a"}, OnlyRead{L"b"}};
    // One default element. Like the filled list above, it matters that the lists are not empty,
    // since only then would a writer come to an element it can't write.
    record.maybe.emplace(1);
    // The debug log's form too: a list of such records called a writer that
    // does not exist.
    for (const WritePurpose purpose : {WritePurpose::Wire, WritePurpose::Log})
    {
        EXPECT_EQ(ValueText(record, purpose), "{\"Id\":\"i\"}");
        EXPECT_EQ(DirectText(record, purpose), "{\"Id\":\"i\"}");
    }
    // LogText returns wide text, hence the wide literal, and must leave out the same members as
    // the two paths above.
    EXPECT_EQ(LogText(record), L"{\"Id\":\"i\"}");
}
} // namespace

// ---------------------------------------------------------------- kind sections

namespace
{
template <class Variant, std::size_t... I>
void EmplaceAlternative(Variant& section, std::size_t index, std::index_sequence<I...>)
{
    ((index == I ? (void)section.template emplace<I>() : (void)0), ...);
}

// Every member of the alternative set, with keys whose UTF-16 and
// code-point orders differ where the alternative holds maps.
struct FillSection
{
    // Visitor with one overload for each alternative, including the ones without data. Overloads
    // for derived alternatives first call the one for their base through a cast. Without the cast
    // the call would pick the same overload again and never end. A new alternative derived from a
    // listed type compiles without its own overload but is then filled only as its base.
    void operator()(std::monostate&) const {}
    void operator()(DeviceNoSpecificData&) const {}
    void operator()(AbonentNoSpecificData&) const {}
    void operator()(DeviceSipProxySpecific& s) const
    {
        // Two transports, of which only the second gets a name, so a default entry stands in front
        // of a set one.
        s.sipTransportList.emplace(2);
        (*s.sipTransportList)[1].UserName = L"sip \u00e4";
    }
    void operator()(DeviceVx604Specific& s) const
    {
        s.boardInfo = L"board";
        s.boardInfoExtended.emplace(1);
        s.screensaverConfig.emplace().ScreensaverText = L"zzz";
        s.channelMask = 5;
    }
    void operator()(DeviceVx6xxSpecific& s) const
    {
        s.screensaverConfig.emplace().UseScreensaver = true;
        s.currentPage = 2;
        s.micAutoMute = false;
        s.incomingConnectionIndication = OrvanelCommon::EIncomingConnectionIndication{};
        s.pagesInfo.emplace(2);
        s.deviceClass = OrvanelCommon::DeviceClass::Hardware;
    }
    void operator()(DeviceVx6xxPanelSpecific& s) const
    {
        (*this)(static_cast<DeviceVx6xxSpecific&>(s));
        s.useHeadset = true;
        s.channelMenuInactivityTimeMs = std::numeric_limits<std::uint64_t>::max();
        s.headsetMicGain = -3.5f;
        s.channelSpeakerGainRange.emplace();
        s.partnerAutoMuteLevelDb = -60;
        s.freeChannelAbonent = L"abonent-\"1\"";
        s.systemMenuItem = false;
    }
    void operator()(DeviceVx616SSpecific& s) const
    {
        (*this)(static_cast<DeviceVx6xxPanelSpecific&>(s));
        // The outer keys differ in their order by code point and by UTF-16, the entries of the
        // first layout are given with 3 before 1, and one layout has no entries at all.
        auto& layouts = s.layouts.emplace();
        layouts[L"\uFFFF"] = {{3, L"c"}, {1, L"a"}};
        layouts[L"\U0001F600"] = {{0, L"z"}};
        layouts[L"empty"] = {};
    }
    void operator()(DeviceVx601Specific& s) const
    {
        (*this)(static_cast<DeviceVx6xxSpecific&>(s));
        s.streamMode = DeviceStreamMode::Program;
        s.programStreamModeAmplifier = 0.25f;
    }
    void operator()(DeviceVx632Specific& s) const
    {
        (*this)(static_cast<DeviceVx6xxPanelSpecific&>(s));
        s.matrixId = L"matrix-1";
        // Again keys whose two orders differ, this time with a record-like value. The second entry
        // has a slot type but no slots, so an empty list stands inside a set entry.
        auto& occupied = s.occupiedSlots.emplace();
        occupied[L"\uFFFF"] = {OrvanelCommon::SelectorSlotType{}, {7, 2}};
        occupied[L"\U0001F600"] = {OrvanelCommon::SelectorSlotType{}, {}};
        s.abonentsRowStates.emplace(1);
        s.allowTap = true;
        s.tapControlMode = OrvanelCommon::TapControlMode{};
    }
    void operator()(DeviceTrunkSpecific& s) const
    {
        s.role = OrvanelCommon::TrunkRole{};
        s.operationMode = OrvanelCommon::TrunkOperationMode{};
    }
    void operator()(DeviceDesktopSpecific& s) const
    {
        s.layoutRows = 4;
        s.allowOffPartner = true;
        s.freeChannelInactivityTimeoutSec = 0;
    }
    void operator()(DeviceMerivoSpecific& s) const { s.serviceType = OrvanelCommon::MediaServiceType{}; }
    void operator()(AbonentSipProxySpecific& s) const
    {
        s.assistNumbers = std::vector<std::wstring>{L"1", L"2"};
        s.proxiesList.emplace();
        s.status = OrvanelCommon::SipStatus{};
        s.login = L"login";
        // The last test searches the log for exactly this text, so changing it here without
        // changing it there would leave that search without effect.
        s.password = L"sip-secret";
        s.callActionOnBusy = OrvanelCommon::CallActionOnBusyAbonent{};
    }
    void operator()(AbonentVx604Specific& s) const
    {
        s.boardType = OrvanelCommon::Vx604BoardType{};
        s.vx604MicBoardSpecific.emplace(std::in_place_index<1>);
    }
    void operator()(AbonentDectSpecific& s) const
    {
        s.dectUnitId = L"unit";
        s.connectionState = OrvanelCommon::DeviceConnectionState::Connected;
        s.isolatedChannelModeEnabled = true;
    }
    void operator()(AbonentVirtualSpecific& s) const { s.mappedAboId = L"abonent-0"; }
    void operator()(AbonentTrunkSpecific& s) const
    {
        s.linkedAbonentRef.emplace().Id = L"far";
    }
};

// Converts to an alternative only by throwing, which leaves the variant
// that was being given it without any.
template <class T> struct Throwing
{
    // The exception comes from the conversion itself, at the moment the variant builds the new
    // alternative from this object.
    operator T() const { throw std::runtime_error("no section"); }
};

template <class Variant, std::size_t I> void MakeValueless(Variant& section)
{
    try
    {
        // emplace ends the old alternative before it builds the new one, so the exception leaves
        // neither. Some libraries build small, trivially copyable types aside first and keep the
        // old value, so the index must name an alternative for which this is not done. The caller
        // asserts the outcome.
        section.template emplace<I>(Throwing<std::variant_alternative_t<I, Variant>>{});
    }
    catch (const std::runtime_error&)
    {
    }
}

// The record with every section alternative, as it comes (empty) and filled,
// beside members of its own, and with its section left valueless.
template <class R, std::size_t Count, std::size_t ThrowingIndex>
void EverySectionWritesTheTextOfItsValue(R record, const std::string& what)
{
    // Count has to be the number of alternatives in the variant. A larger number doesn't compile,
    // since emplace would get an index that doesn't exist, and a smaller one would leave the last
    // alternatives untried. The record is a copy, so the caller's stays as it was.
    for (std::size_t index = 0; index < Count; ++index)
    {
        for (const bool filled : {false, true})
        {
            // A run-time index picks the alternative here. It is created anew in the second round
            // as well, so the filled variant starts from defaults, not from what the round before
            // left.
            EmplaceAlternative(record.specific, index, std::make_index_sequence<Count>{});
            if (filled)
                std::visit(FillSection{}, record.specific);
            SameText(record, what + " section " + std::to_string(index) + (filled ? " filled" : " empty"));
        }
    }
    MakeValueless<decltype(record.specific), ThrowingIndex>(record.specific);
    // Makes sure the state was really reached. As a fatal assertion in a helper it leaves only
    // this function, and the calling test goes on with its next record.
    ASSERT_TRUE(record.specific.valueless_by_exception());
    SameText(record, what + " valueless section");
    // On the wire the section refuses; the log form leaves it out.
    EXPECT_EQ(DirectText(record, WritePurpose::Wire).rfind("throws: ", 0), 0u);
    // Copying a record with a valueless variant is allowed and gives another valueless one. Giving
    // the copy its first alternative then yields a record that differs from the other in nothing
    // but its section.
    R without = record;
    without.specific.template emplace<0>();
    EXPECT_EQ(DirectText(record, WritePurpose::Log), DirectText(without, WritePurpose::Log));
}

TEST(RecordText, EverySectionAlternativeWritesTheTextOfItsValue)
{
    Device device;
    device.id = L"device-1";
    device.type = OrvanelCommon::DeviceType{};
    device.rtpStreamStateClientSide = 1;
    device.abonents.resize(1);
    // The device carries an abonent with a section of its own, so a section is also written inside
    // a nested record while the outer section changes. The index is the position of the DECT
    // alternative in the variant and has to follow any reordering there.
    device.abonents[0].specific.emplace<19>().dectUnitId = L"unit";
    EverySectionWritesTheTextOfItsValue<Device, kDeviceSpecificCount, 1>(device, "device");

    Abonent abonent;
    abonent.id = L"abonent-1";
    // Members around the section, so that its key has neighbours to be sorted among and the text
    // isn't just the section.
    abonent.customAttributeValues = {{L"Zone", L"1"}};
    abonent.dynamicPartners = {{L"abonent-2"}};
    EverySectionWritesTheTextOfItsValue<Abonent, kAbonentSpecificCount, 20>(abonent, "abonent");

    // The section stands at its key's place among the record's members and
    // holds the alternative's members (the value path is checked against
    // its expected texts in the section tests).
    abonent = Abonent{};
    abonent.id = L"a";
    abonent.available = true;
    // A single known member in the section keeps the expected text short. The comma at the end of
    // the searched text shows that at least one member of the record follows the section.
    abonent.specific.emplace<20>().mappedAboId = L"m";
    EXPECT_NE(DirectText(abonent, WritePurpose::Wire).find("\"AbonentVirtualSpecific\":{\"MappedAboId\":\"m\"},"),
              std::string::npos);
    // An alternative with nothing set is still written as an empty object under its own key, and
    // here the comma in front shows that it follows other members.
    abonent.specific.emplace<4>();
    EXPECT_NE(DirectText(abonent, WritePurpose::Wire).find(",\"Vx6xxSpecific\":{}"), std::string::npos);

    // A trunk far end without its reference is written without it, on the
    // wire (the editor refuses to send it) and in the log alike. The SIP
    // password is masked in the log.
    abonent.specific.emplace<21>();
    // The section exists but its optional reference is unset. Filling the alternative would set
    // the reference, so this state needs its own comparison.
    SameText(abonent, "trunk without its reference");
    EXPECT_NE(DirectText(abonent, WritePurpose::Wire).find("\"AbonentTrunkSpecific\":{}"), std::string::npos);
    EXPECT_NE(DirectText(abonent, WritePurpose::Log).find("\"AbonentTrunkSpecific\":{}"), std::string::npos);
    // emplace returns the new alternative itself, so the overload is chosen at compile time and no
    // visit is needed. It sets the password that must not appear in the log below.
    FillSection{}(abonent.specific.emplace<1>());
    const std::string log = DirectText(abonent, WritePurpose::Log);
    EXPECT_EQ(log.find("sip-secret"), std::string::npos);
    EXPECT_NE(log.find("\"Password\":\"***\""), std::string::npos);
}
} // namespace
