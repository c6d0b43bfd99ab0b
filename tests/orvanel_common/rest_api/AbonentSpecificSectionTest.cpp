/*
 * Checks how the variant AbonentSpecific travels between memory and a JSON record. The writer adds
 * one key, chosen by the index of the alternative held, and the reader looks for known keys and
 * replaces the whole variant. A table of sections and texts drives both directions, and most
 * comparisons go through the text that WrittenSection returns. Further tests cover key priority,
 * leftovers of an earlier read, an unset trunk link, a variant without a value and damaged input.
 * The last two tests go through whole Abonent records and lists of them, where the section sits
 * beside the record's other members.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "RestTestJson.h"
#include "SpecificSectionChecks.h"
#include "rest_api/Abonent.h"
#include "rest_api/AbonentSpecific.h"
#include "rest_api/RestJson.h"
#include "json/JsonException.h"

using namespace RestApi;
using OrvanelCommon::AbonentType;
using OrvanelCommon::IntercomAbonentRef;
using resttest::Parsed;

namespace
{
// Returns the text of a record that holds nothing but the section. The record is made an object
// first because the writer adds its key to a record the caller supplies; for alternative 0 it adds
// nothing and the result is {}. An exception from the writer passes through to the caller.
std::wstring WrittenSection(const AbonentSpecific& section)
{
    JSON::Value record;
    record.MakeObject();
    WriteAbonentSpecificSection(record, section);
    return record.ToString();
}

// Selects the alternative by position, not by type. This matters for 2 and 3: both are built from
// an AbonentVx604Specific, so the value alone would not say which key is meant. Without arguments
// the alternative is value-initialised, which the rows "without members" rely on.
template <std::size_t I, class... Args> AbonentSpecific Make(Args&&... args)
{
    return AbonentSpecific(std::in_place_index<I>, std::forward<Args>(args)...);
}

// A nullopt gives a trunk section with no link at all, while IntercomAbonentRef{} gives a link
// that is set but blank. The two are written differently: {} against a LinkedAbonentRef with Id ""
// and Type "Abonent".
AbonentSpecific Trunk(std::optional<IntercomAbonentRef> linked)
{
    AbonentTrunkSpecific trunk;
    trunk.linkedAbonentRef = std::move(linked);
    return Make<21>(trunk);
}

// One row serves two tests: json is the expected output when writing and the input when reading.
// The section is held as a function so that each test builds its own fresh value.
struct GoldenCase
{
    const char* name;
    std::size_t index;
    std::function<AbonentSpecific()> make;
    const wchar_t* json;
    // What reading `json` gives and writes again, when not the same.
    std::optional<std::size_t> rereadIndex = std::nullopt;
    // Null means the text must come back unchanged and the value read must equal make(). A
    // non-null text replaces the expected text and also turns that value comparison off. For
    // "vx640", index 16 is written, but rereadIndex 0 and the text {} are expected after reading.
    const wchar_t* reread = nullptr;
};

// Every alternative writes exactly its own key and body; the texts were
// written by hand (members appear in key order).
const GoldenCase kGolden[] = {
    {"none", 0, [] { return AbonentSpecific{}; }, L"{}"},
    {"sip proxy without members", 1, [] { return Make<1>(); }, L"{\"SipProxySpecific\":{}}"},
    {"sip proxy", 1,
     []
     {
         AbonentSipProxySpecific sip;
         sip.assistNumbers = std::vector<std::wstring>{L"101", L"102"};
         // The list is set but empty, so it appears as []; an unset list would leave its key out,
         // as the row above shows.
         sip.assistAbonentIds.emplace();
         sip.proxiesList = std::vector<std::wstring>{L"p1"};
         sip.status = OrvanelCommon::SipStatus::Online;
         sip.domain = L"d.example";
         sip.login = L"l";
         sip.userName = L"u";
         sip.password = L"pw";
         sip.transportKey = L"tls1";
         sip.callActionOnBusy = OrvanelCommon::CallActionOnBusyAbonent::Reject;
         return Make<1>(sip);
     },
     L"{\"SipProxySpecific\":{\"AssistAbonentIds\":[],\"AssistNumbers\":[\"101\",\"102\"],"
     L"\"CallActionOnBusy\":\"Reject\",\"Domain\":\"d.example\",\"Login\":\"l\",\"Password\":\"pw\","
     L"\"ProxiesList\":[\"p1\"],\"Status\":\"Online\",\"TransportKey\":\"tls1\",\"UserName\":\"u\"}}"},
    {"vx604 with microphone board", 2,
     []
     {
         AbonentVx604Specific board;
         board.boardType = OrvanelCommon::Vx604BoardType::MIC;
         OrvanelCommon::Vx604MicBoardSpecific mic;
         // A negative gain has to keep its sign in the text. The Name member in the expected text
         // is not set here: the writer adds it along with the board's own members.
         mic.Gain = -7;
         mic.GainAdjustingMode = OrvanelCommon::Vx604MicBoardGainAdjustingMode::ZeroCrossingGainUpdate;
         mic.GpoList = {1, 2};
         board.vx604MicBoardSpecific.emplace(mic);
         return Make<2>(board);
     },
     L"{\"Vx604Specific\":{\"BoardType\":\"MIC\",\"Vx604MicBoardSpecific\":{\"Gain\":-7,"
     L"\"GainAdjustingMode\":\"ZeroCrossingGainUpdate\",\"GpoList\":[1,2],\"Name\":\"Vx604MicBoardSpecific\"}}}"},
    {"vx604 board without settings", 2,
     []
     {
         // The reread text of this row equals json, yet it is needed: being non-null, it skips the
         // comparison with make(), whose emplaced but empty board setting does not survive the
         // trip through JSON.
         AbonentVx604Specific board;
         board.boardType = OrvanelCommon::Vx604BoardType::Dante_Ex;
         board.vx604MicBoardSpecific.emplace(); // the empty alternative writes nothing
         return Make<2>(board);
     },
     L"{\"Vx604Specific\":{\"BoardType\":\"Dante_Ex\"}}",
     // The empty board alternative is not told apart from no settings.
     2, L"{\"Vx604Specific\":{\"BoardType\":\"Dante_Ex\"}}"},
    {"vx607", 3,
     []
     {
         // The same struct as for index 2; only the index given to Make changes the key from
         // Vx604Specific to Vx607Specific.
         AbonentVx604Specific board;
         board.boardType = OrvanelCommon::Vx604BoardType::Analog;
         return Make<3>(board);
     },
     L"{\"Vx607Specific\":{\"BoardType\":\"Analog\"}}"},
    {"vx607 without members", 3, [] { return Make<3>(); }, L"{\"Vx607Specific\":{}}"},
    // The fifteen panel kinds without data of their own, in index order.
    {"vx6xx", 4, [] { return Make<4>(); }, L"{\"Vx6xxSpecific\":{}}"},
    {"vx612", 5, [] { return Make<5>(); }, L"{\"Vx612Specific\":{}}"},
    {"vx608", 6, [] { return Make<6>(); }, L"{\"Vx608Specific\":{}}"},
    {"vx603bp", 7, [] { return Make<7>(); }, L"{\"Vx603BPSpecific\":{}}"},
    {"vx610", 8, [] { return Make<8>(); }, L"{\"Vx610Specific\":{}}"},
    {"vx616", 9, [] { return Make<9>(); }, L"{\"Vx616Specific\":{}}"},
    {"vx616s", 10, [] { return Make<10>(); }, L"{\"Vx616SSpecific\":{}}"},
    {"vx620", 11, [] { return Make<11>(); }, L"{\"Vx620Specific\":{}}"},
    {"vx624", 12, [] { return Make<12>(); }, L"{\"Vx624Specific\":{}}"},
    {"vx601", 13, [] { return Make<13>(); }, L"{\"Vx601Specific\":{}}"},
    {"vx603", 14, [] { return Make<14>(); }, L"{\"Vx603Specific\":{}}"},
    {"vx605", 15, [] { return Make<15>(); }, L"{\"Vx605Specific\":{}}"},
    // Written, but never read back for an abonent.
    {"vx640", 16, [] { return Make<16>(); }, L"{\"Vx640Specific\":{}}", 0, L"{}"},
    {"vx640t", 17, [] { return Make<17>(); }, L"{\"Vx640TSpecific\":{}}", 0, L"{}"},
    {"vx632", 18, [] { return Make<18>(); }, L"{\"Vx632Specific\":{}}", 0, L"{}"},
    {"dect without members", 19, [] { return Make<19>(); }, L"{\"DectSpecific\":{}}"},
    {"dect", 19,
     []
     {
         AbonentDectSpecific dect;
         dect.dectUnitId = L"u1";
         dect.dectUnitType = OrvanelCommon::DectCtrlType::VX606M;
         dect.deviceId = L"dev";
         dect.deviceChannelId = L"ch3";
         dect.abonentType = OrvanelCommon::DectAbonentType::Router;
         dect.connectionState = OrvanelCommon::DeviceConnectionState::Connected;
         // A flag set to false is written, unlike an unset one, which leaves no key.
         dect.isolatedChannelModeEnabled = false;
         // Nothing is assigned inside the roaming parameters, so the eighteen numbers in the
         // expected text are the struct's defaults, for example RssiForConnect 95 and CtrlOptions
         // 1. Changing a default makes this row fail.
         dect.dectRoamingParam.emplace();
         return Make<19>(dect);
     },
     L"{\"DectSpecific\":{\"AbonentType\":\"Router\",\"ConnectionState\":\"Connected\",\"DectRoamingParam\":{"
     L"\"AcrcThrForReconnect\":10,\"AcrcThrForSearch\":2,\"CtrlOfThreshold\":0,\"CtrlOptions\":1,"
     L"\"RssiForConnect\":95,\"RssiForTimeSlot\":35,\"RssiMinForSearch\":70,\"RssiThrTxPowerOn\":96,"
     L"\"RssiValDiffForConnect\":5,\"ThrNonSyncForReconnect\":10,\"ThrNonSyncForSearch\":2,"
     L"\"ThrUnackForReconnect\":10,\"ThrUnackForSearch\":10,\"TimeoutAfterFailure\":5,\"TimeoutAfterSuccess\":5,"
     L"\"XcrcThrForReconnect\":10,\"XcrcThrForSearch\":2,\"ZThrForSearch\":2},\"DectUnitId\":\"u1\","
     L"\"DectUnitType\":\"VX606M\",\"DeviceChannelId\":\"ch3\",\"DeviceId\":\"dev\","
     L"\"IsolatedChannelModeEnabled\":false}}"},
    {"virtual", 20,
     []
     {
         AbonentVirtualSpecific virt;
         virt.mappedAboId = L"a7";
         return Make<20>(virt);
     },
     L"{\"AbonentVirtualSpecific\":{\"MappedAboId\":\"a7\"}}"},
    {"virtual without mapped abonent", 20, [] { return Make<20>(); }, L"{\"AbonentVirtualSpecific\":{}}"},
    {"trunk to a group", 21,
     [] {
         return Trunk(IntercomAbonentRef{AbonentType::Group, L"g1"});
     },
     L"{\"AbonentTrunkSpecific\":{\"LinkedAbonentRef\":{\"Id\":\"g1\",\"Type\":\"Group\"}}}"},
    {"trunk to a cleared reference", 21, [] { return Trunk(IntercomAbonentRef{}); },
     L"{\"AbonentTrunkSpecific\":{\"LinkedAbonentRef\":{\"Id\":\"\",\"Type\":\"Abonent\"}}}"},
};

// Besides comparing texts, this test keeps the table complete. With 22 alternatives, indices 0 to
// 21, a new one that raises kAbonentSpecificCount fails in the last loop until it gets a row in
// kGolden.
TEST(AbonentSpecificSection, EveryAlternativeWritesItsKeyAndBody)
{
    std::vector<bool> seen(kAbonentSpecificCount, false);
    for (const GoldenCase& c : kGolden)
    {
        const AbonentSpecific section = c.make();
        // Stops the test before seen is marked, so a row whose index and factory disagree cannot
        // count as cover for an alternative it never built.
        ASSERT_EQ(section.index(), c.index) << c.name;
        seen[c.index] = true;
        EXPECT_EQ(WrittenSection(section), c.json) << c.name;
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_TRUE(seen[i]) << "no golden text for alternative " << i;
}

TEST(AbonentSpecificSection, GoldenTextsReadBackToTheSameAlternative)
{
    for (const GoldenCase& c : kGolden)
    {
        // Starting from a filled trunk section shows that the reader replaces what it is given. A
        // reader that left the variant untouched would fail the "none" row, which expects index 0
        // and {}.
        AbonentSpecific section = Trunk(IntercomAbonentRef{}); // something to be replaced
        ReadAbonentSpecificSection(Parsed(c.json), section);
        EXPECT_EQ(section.index(), c.rereadIndex.value_or(c.index)) << c.name;
        EXPECT_EQ(WrittenSection(section), c.reread != nullptr ? c.reread : c.json) << c.name;
        if (c.reread == nullptr)
        {
            // Compares members as well as text, which catches a difference that the writer does
            // not show.
            EXPECT_EQ(section, c.make()) << c.name;
        }
    }
}

TEST(AbonentSpecificSection, KeysFollowTheIndexOrder)
{
    // Alternative 0 has no key because it writes nothing. Callers that turn the result into a
    // std::wstring must therefore skip index 0, since building a string from a null pointer is
    // undefined.
    EXPECT_EQ(AbonentSpecificKey(0), nullptr);
    EXPECT_EQ(std::wstring(AbonentSpecificKey(4)), L"Vx6xxSpecific");
    EXPECT_EQ(std::wstring(AbonentSpecificKey(18)), L"Vx632Specific");
    EXPECT_EQ(std::wstring(AbonentSpecificKey(21)), L"AbonentTrunkSpecific");
    // The index one past the last alternative, 22, also answers null.
    EXPECT_EQ(AbonentSpecificKey(kAbonentSpecificCount), nullptr);
}

// The writer works on the record in place and must leave members that are already there alone. In
// the text the new key comes last only because members are sorted by key: Vx632Specific follows
// DeviceId and Id.
TEST(AbonentSpecificSection, WriterAddsOneKeyBesideTheRecordMembers)
{
    JSON::Value record = Parsed(L"{\"DeviceId\":\"d1\",\"Id\":\"a1\"}");
    WriteAbonentSpecificSection(record, Make<18>());
    EXPECT_EQ(record.ToString(), L"{\"DeviceId\":\"d1\",\"Id\":\"a1\",\"Vx632Specific\":{}}");

    record = Parsed(L"{\"Id\":\"a1\"}");
    // Alternative 0 must not leave a trace, not even an empty or null member.
    WriteAbonentSpecificSection(record, AbonentSpecific{});
    EXPECT_EQ(record.ToString(), L"{\"Id\":\"a1\"}");
}

TEST(AbonentSpecificSection, ReaderTakesTheFirstKeyInItsOrder)
{
    using Case = resttest::SectionKeyCase;
    // Each case gives a text and the index expected from it. The results fit a search in ascending
    // index that skips 16 to 18: SipProxySpecific (1) wins over DectSpecific (19), and
    // Vx605Specific (15) wins over DectSpecific too. Adding a key to the search or moving one
    // changes which section a record with several keys yields.
    const Case cases[] = {
        {L"{}", 0},
        {L"{\"Id\":\"x\",\"Specific\":{}}", 0},
        // The JSON text order does not matter, the reading order does.
        {L"{\"DectSpecific\":{},\"SipProxySpecific\":{}}", 1},
        {L"{\"AbonentTrunkSpecific\":{},\"AbonentVirtualSpecific\":{}}", 20},
        {L"{\"Vx607Specific\":{},\"Vx604Specific\":{}}", 2},
        {L"{\"Vx605Specific\":{},\"Vx6xxSpecific\":{}}", 4},
        {L"{\"Vx612Specific\":{},\"Vx608Specific\":{}}", 5},
        {L"{\"DectSpecific\":{},\"Vx605Specific\":{}}", 15},
        // The VX-640, VX-640T and VX-632 keys are not looked for ...
        {L"{\"Vx640Specific\":{}}", 0},
        {L"{\"Vx640TSpecific\":{},\"Vx632Specific\":{}}", 0},
        // ... so a later key is taken instead.
        {L"{\"Vx632Specific\":{},\"DectSpecific\":{}}", 19},
        // There is no VX-602 abonent section, nor the device's key names.
        {L"{\"Vx602Specific\":{}}", 0},
        {L"{\"VirtualSpecific\":{},\"TrunkSpecific\":{}}", 0},
        // The panel kinds are selected by their key alone.
        {L"{\"Vx612Specific\":5}", 5},
        {L"{\"Vx6xxSpecific\":null,\"Vx604Specific\":{}}", 2},
        {L"{\"Vx616SSpecific\":[1,2]}", 10},
        // Keys compare exactly.
        {L"{\"dectspecific\":{},\"DectSpecific \":{}}", 0},
    };
    for (const Case& c : cases)
        resttest::ExpectSectionSelected(c, Make<20>(), ReadAbonentSpecificSection);
}

TEST(AbonentSpecificSection, SelectedAlternativeStartsFromItsDefaults)
{
    // A second read must not keep members of the first one.
    AbonentSpecific section;
    ReadAbonentSpecificSection(Parsed(L"{\"DectSpecific\":{\"DectUnitId\":\"u\",\"DectRoamingParam\":{}}}"), section);
    ASSERT_EQ(section.index(), 19u);
    ASSERT_TRUE(std::get<19>(section).dectRoamingParam.has_value());
    // Selects the same alternative again, so the index cannot show whether the section was
    // rebuilt. The members can: dectUnitId and dectRoamingParam came from the first text only and
    // must now be unset.
    ReadAbonentSpecificSection(Parsed(L"{\"DectSpecific\":{\"DeviceId\":\"d\"}}"), section);
    EXPECT_FALSE(std::get<19>(section).dectUnitId.has_value());
    EXPECT_FALSE(std::get<19>(section).dectRoamingParam.has_value());
    EXPECT_EQ(std::get<19>(section).deviceId, L"d");

    ReadAbonentSpecificSection(Parsed(L"{\"AbonentVirtualSpecific\":{\"MappedAboId\":\"m\"}}"), section);
    // The same check for the virtual section: the mapped abonent "m" from the read before must be
    // gone, although the key selects alternative 20 both times.
    ReadAbonentSpecificSection(Parsed(L"{\"AbonentVirtualSpecific\":{}}"), section);
    ASSERT_EQ(section.index(), 20u);
    EXPECT_FALSE(std::get<20>(section).mappedAboId.has_value());
}

TEST(AbonentSpecificSection, TrunkWithoutLinkedReferenceIsWrittenWithoutIt)
{
    // The unset reference is left out, as every unset member is; nothing is
    // thrown at any writer of the record (a change must not carry such a
    // section: the editor refuses it before sending).
    const AbonentSpecific section = Trunk(std::nullopt);

    JSON::Value record = Parsed(L"{\"Id\":\"a\"}");
    EXPECT_NO_THROW(WriteAbonentSpecificSection(record, section));
    EXPECT_EQ(record.ToString(), L"{\"AbonentTrunkSpecific\":{},\"Id\":\"a\"}");
    // The check is true for a trunk whose link is unset. A blank link counts as a link, and a
    // section that is not a trunk is not reported, so the editor's refusal hits just the first of
    // these three.
    EXPECT_TRUE(TrunkSectionLacksLink(section));
    EXPECT_FALSE(TrunkSectionLacksLink(Trunk(IntercomAbonentRef{})));
    EXPECT_FALSE(TrunkSectionLacksLink(AbonentSpecific{}));

    // The record writer, its text and the list writer of abonent records.
    Abonent abonent;
    abonent.specific = section;
    JSON::Value value;
    EXPECT_NO_THROW(abonent.ToJson(value));
    // DeviceId, Id and CustomAttributeValues are written even when empty, unlike the unset link
    // inside the section. The section stands beside them in the record, not in a nested member of
    // its own.
    const std::wstring text = L"{\"AbonentTrunkSpecific\":{},\"CustomAttributeValues\":{},\"DeviceId\":\"\",\"Id\":\"\"}";
    EXPECT_EQ(value.ToString(), text);
    JSON::Value list;
    EXPECT_NO_THROW(WriteRecordList(list, L"Abonents", std::vector<Abonent>{abonent}));
    EXPECT_EQ(list.ToString(), L"{\"Abonents\":[" + text + L"]}");

    // A trunk section read without the reference is written back as read.
    AbonentSpecific read;
    // The inner key is Linked, not LinkedAbonentRef, so it is ignored: the section is still a
    // trunk, but its link stays unset and the unknown key is lost on writing.
    ReadAbonentSpecificSection(Parsed(L"{\"AbonentTrunkSpecific\":{\"Linked\":{}}}"), read);
    ASSERT_EQ(read.index(), 21u);
    EXPECT_EQ(WrittenSection(read), L"{\"AbonentTrunkSpecific\":{}}");
    AbonentSpecific again;
    ReadAbonentSpecificSection(Parsed(WrittenSection(read)), again);
    EXPECT_TRUE(again == read);
}

// Converts to a virtual section only by throwing, which leaves a variant that
// was being given a new alternative without any.
struct ThrowingVirtual
{
    operator AbonentVirtualSpecific() const { throw std::runtime_error("no section"); }
};

TEST(AbonentSpecificSection, ValuelessSectionFailsTheWriteAndWritesNothing)
{
    // Any alternative other than 20 would do as the start; emplace destroys it before it builds
    // the new one.
    AbonentSpecific section = Make<19>();
    try
    {
        // The conversion throws while alternative 20 is being constructed. By then the old value
        // is gone, so the variant is left holding nothing.
        section.emplace<20>(ThrowingVirtual{});
    }
    catch (const std::runtime_error&)
    {
    }
    // The standard only says that a variant might lose its value here, so this is asserted before
    // the rest of the test depends on it.
    ASSERT_TRUE(section.valueless_by_exception());

    JSON::Value record = Parsed(L"{\"Id\":\"a\"}");
    // The exception must come before the record is touched; the next line shows that no
    // half-written key is left behind.
    EXPECT_THROW(WriteAbonentSpecificSection(record, section), std::bad_variant_access);
    EXPECT_EQ(record.ToString(), L"{\"Id\":\"a\"}");

    // Reading gives the variant a value again.
    ReadAbonentSpecificSection(Parsed(L"{}"), section);
    // The reader has to assign a new alternative without looking at the old one, since std::get or
    // std::visit on a valueless variant would throw.
    EXPECT_EQ(section.index(), 0u);
}

// Draws the line between damage that throws and damage that is tolerated. A wrong type for the
// record, for a section with data or for MappedAboId is an error. Deeper damage costs just the
// member it touches: Gain 1e300 is out of range and reads as unset, GpoList [-1] becomes an empty
// list, and CtrlOptions 4294967296, which is 2^32, gives way to its default.
TEST(AbonentSpecificSection, MalformedSectionsAndRecords)
{
    using Case = resttest::MalformedSectionCase;
    // The plain sections: the members the damage touched unset, at their fall-
    // backs, a list present as another JSON type empty, a nested record present
    // as another JSON type at its defaults.
    const Case cases[] = {
        // The record itself must be an object.
        {L"[]", true, 0},
        {L"[{\"DectSpecific\":{}}]", true, 0},
        {L"5", true, 0},
        {L"\"DectSpecific\"", true, 0},
        {L"null", true, 0},
        // The sections with data must be objects.
        {L"{\"SipProxySpecific\":\"x\"}", true, 0},
        {L"{\"Vx604Specific\":[]}", true, 0},
        {L"{\"Vx607Specific\":5}", true, 0},
        {L"{\"DectSpecific\":null}", true, 0},
        {L"{\"AbonentVirtualSpecific\":\"a\"}", true, 0},
        {L"{\"AbonentTrunkSpecific\":[{\"LinkedAbonentRef\":{}}]}", true, 0},
        // The mapped abonent must be a text when present.
        {L"{\"AbonentVirtualSpecific\":{\"MappedAboId\":5}}", true, 0},
        {L"{\"AbonentVirtualSpecific\":{\"MappedAboId\":null}}", true, 0},
        // Everything else inside is lenient.
        {L"{\"SipProxySpecific\":{\"AssistNumbers\":{},\"ProxiesList\":[1],\"Status\":[],\"Password\":7,"
         L"\"CallActionOnBusy\":{}}}",
         false, 1,
         L"{\"SipProxySpecific\":{\"AssistNumbers\":[],\"ProxiesList\":[],\"Status\":\"Disabled\","
         L"\"CallActionOnBusy\":\"Join\"}}"},
        {L"{\"Vx604Specific\":{\"BoardType\":{},\"Vx604MicBoardSpecific\":\"x\"}}", false, 2,
         L"{\"Vx604Specific\":{\"Vx604MicBoardSpecific\":{}}}"},
        {L"{\"Vx604Specific\":{\"Vx604MicBoardSpecific\":{\"Gain\":1e300,\"GpoList\":[-1],"
         L"\"GainAdjustingMode\":0}}}",
         false, 2, L"{\"Vx604Specific\":{\"Vx604MicBoardSpecific\":{\"GpoList\":[]}}}"},
        {L"{\"DectSpecific\":{\"DectRoamingParam\":[],\"ConnectionState\":{},\"DectUnitType\":3,"
         L"\"IsolatedChannelModeEnabled\":\"yes\"}}",
         false, 19, L"{\"DectSpecific\":{\"DectRoamingParam\":{}}}"},
        {L"{\"DectSpecific\":{\"DectRoamingParam\":{\"CtrlOptions\":4294967296,\"RssiForConnect\":\"95\"}}}", false,
         19, L"{\"DectSpecific\":{\"DectRoamingParam\":{}}}"},
        {L"{\"AbonentTrunkSpecific\":{\"LinkedAbonentRef\":[\"Group\",\"g\"]}}", false, 21,
         L"{\"AbonentTrunkSpecific\":{\"LinkedAbonentRef\":{}}}"},
        {L"{\"AbonentTrunkSpecific\":{\"LinkedAbonentRef\":{\"Type\":1,\"Id\":{}}}}", false, 21,
         L"{\"AbonentTrunkSpecific\":{\"LinkedAbonentRef\":{}}}"},
    };
    // The writer is handed in as a lambda so that the shared check, which also takes the reader as
    // an argument, can turn this section type into text.
    for (const Case& c : cases)
        resttest::ExpectMalformedSectionRead<AbonentSpecific>(
            c, ReadAbonentSpecificSection, [](const AbonentSpecific& section) { return WrittenSection(section); });
}

TEST(AbonentSpecificSection, HostileBodiesNeverCrashTheReader)
{
    // Every key with every kind of hostile body, at the top and one level
    // down: the reader either reads the key's section or throws
    // JSON::Exception, and what it read is written again as a valid document
    // that reads back as the same section.
    const wchar_t* const bodies[] = {
        L"null",
        L"true",
        L"-1",
        L"1e308",
        L"\"\"",
        L"\"\\u0000\"",
        L"[]",
        L"[[[[]]]]",
        L"{}",
        L"{\"\":{}}",
        L"9223372036854775807",
        L"-9223372036854775808",
    };
    // Member names from different sections are mixed on purpose: each is tried under each section
    // key, so a section also meets names that belong to another one.
    const wchar_t* const innerKeys[] = {
        L"AssistNumbers", L"Status",          L"CallActionOnBusy", L"BoardType",   L"Vx604MicBoardSpecific",
        L"DectUnitType",  L"ConnectionState", L"DectRoamingParam", L"MappedAboId", L"LinkedAbonentRef",
    };
    // The loops build 5292 texts: 21 keys times 12 bodies times 21 shapes. The shapes are the body
    // directly under the key, plus two for each of the 10 inner names: the body as that member,
    // and an object whose five members all hold the body.
    std::vector<std::pair<std::wstring, std::size_t>> texts; // and the section the key selects
    // Starts at 1 because alternative 0 has no key to build a text from.
    for (std::size_t i = 1; i < kAbonentSpecificCount; ++i)
    {
        const std::wstring key = AbonentSpecificKey(i);
        // The VX-640, VX-640T and VX-632 keys are not looked for: no section.
        const std::size_t selected = (i >= 16 && i <= 18) ? 0 : i;
        for (const wchar_t* body : bodies)
        {
            texts.emplace_back(L"{\"" + key + L"\":" + body + L"}", selected);
            for (const wchar_t* inner : innerKeys)
            {
                texts.emplace_back(L"{\"" + key + L"\":{\"" + inner + L"\":" + body + L"}}", selected);
                texts.emplace_back(L"{\"" + key + L"\":{\"" + inner + L"\":{\"Gain\":" + body + L",\"GpoList\":" +
                                       body + L",\"Type\":" + body + L",\"Id\":" + body + L",\"RssiForConnect\":" +
                                       body + L"}}}",
                                   selected);
            }
        }
    }
    for (const auto& [text, index] : texts)
    {
        const std::string name = testing::PrintToString(text);
        AbonentSpecific section;
        try
        {
            // Only JSON::Exception is an accepted refusal. Any other exception leaves the handler
            // unused and fails the test.
            ReadAbonentSpecificSection(Parsed(text), section);
        }
        catch (const JSON::Exception&)
        {
            continue;
        }
        // Reached only when the read succeeded, so a tolerated body must still give the
        // alternative of its key, or 0 for the three keys that are not looked for.
        EXPECT_EQ(section.index(), index) << name;
        std::wstring written;
        ASSERT_NO_THROW(written = WrittenSection(section)) << name;
        AbonentSpecific again;
        // This read stands outside the try block on purpose: a text the writer produced must be
        // readable, so an exception here is a failure and not an accepted refusal.
        ReadAbonentSpecificSection(Parsed(written), again);
        EXPECT_EQ(again, section) << name << " written as " << testing::PrintToString(written);
    }
}

TEST(AbonentRecord, ReadsAndWritesItsSection)
{
    Abonent abonent;
    abonent.FromJson(Parsed(L"{\"Id\":\"a\",\"AbonentTrunkSpecific\":{\"LinkedAbonentRef\":{\"Type\":"
                            L"\"GatewayChannel\",\"Id\":\"x\"}}}"));
    ASSERT_EQ(abonent.specific.index(), 21u);
    // The type "GatewayChannel" is not kept for a link: it falls back to Abonent while the Id "x"
    // stays. The record is then written with Type "Abonent", so this text does not come back as it
    // was read.
    EXPECT_EQ(std::get<21>(abonent.specific).linkedAbonentRef, (IntercomAbonentRef{AbonentType::Abonent, L"x"}));

    JSON::Value value;
    abonent.ToJson(value);
    EXPECT_EQ(value.ToString(),
              L"{\"AbonentTrunkSpecific\":{\"LinkedAbonentRef\":{\"Id\":\"x\",\"Type\":\"Abonent\"}},"
              L"\"CustomAttributeValues\":{},\"DeviceId\":\"\",\"Id\":\"a\"}");

    EXPECT_THROW(abonent.FromJson(Parsed(L"[]")), JSON::Exception);
}

TEST(AbonentRecord, ListReaderStopsAtAnElementThatIsNotAnAbonent)
{
    std::vector<Abonent> abonents;
    // The number 7 ends the reading and makes the result false. The two records before it stay in
    // the vector, and the {} after it is not taken although it would be a readable abonent.
    EXPECT_FALSE(ReadRecordList(Parsed(L"{\"Abonents\":[{\"Vx612Specific\":{}},{\"DectSpecific\":{}},7,{}]}"),
                                L"Abonents", abonents));
    ASSERT_EQ(abonents.size(), 2u);
    EXPECT_EQ(abonents[0].specific.index(), 5u);
    EXPECT_EQ(abonents[1].specific.index(), 19u);

    JSON::Value list;
    WriteRecordList(list, L"Abonents", abonents);
    EXPECT_EQ(list.ToString(), L"{\"Abonents\":[{\"CustomAttributeValues\":{},\"DeviceId\":\"\",\"Id\":\"\","
                               L"\"Vx612Specific\":{}},{\"CustomAttributeValues\":{},\"DectSpecific\":{},"
                               L"\"DeviceId\":\"\",\"Id\":\"\"}]}");
}
} // namespace
