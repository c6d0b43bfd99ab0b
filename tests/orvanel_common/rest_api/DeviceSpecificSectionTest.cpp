/*
 * Checks how the section of a device record that depends on its kind is stored: a variant whose
 * active alternative is written as one key of the record and is chosen again by that key on
 * reading. The table kDeviceGolden drives both directions, with MakeDevice building a section by
 * variant position and WrittenSection turning it into text. Further tests cover key precedence,
 * damaged input, enumeration values without a text, a variant left without a value, and the panel
 * and board parts reached inside the variant. The last test runs a section through a whole Device.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>

#include "RestTestJson.h"
#include "SpecificSectionChecks.h"
#include "rest_api/Device.h"
#include "rest_api/DeviceSpecific.h"
#include "json/JsonException.h"

using namespace RestApi;
using OrvanelCommon::MediaServiceType;
using OrvanelCommon::TrunkOperationMode;
using OrvanelCommon::TrunkRole;
using resttest::Parsed;

namespace
{
// The record is made an object before the section is added, so a section without an alternative
// gives {} and the others give an object with a single key.
std::wstring WrittenSection(const DeviceSpecific& section)
{
    JSON::Value record;
    record.MakeObject();
    WriteDeviceSpecificSection(record, section);
    return record.ToString();
}

// Alternatives are picked by position because many are built from the same panel structure, which
// could not tell Vx612 from Vx602. The positions used across these tests are therefore fixed
// numbers, and an alternative inserted in the middle of the variant shifts all those after it.
template <std::size_t I, class... Args> DeviceSpecific MakeDevice(Args&&... args)
{
    return DeviceSpecific(std::in_place_index<I>, std::forward<Args>(args)...);
}

DeviceVx6xxPanelSpecific PanelWithHeadset()
{
    DeviceVx6xxPanelSpecific panel;
    panel.useHeadset = true;
    return panel;
}

struct DeviceGoldenCase
{
    const char* name;
    std::size_t index;
    // A function, so that the section is built when a test asks for it and not while the table is
    // initialised.
    std::function<DeviceSpecific()> make;
    const wchar_t* json;
    // What reading `json` and writing it again gives, when not `json` itself.
    const wchar_t* reread = nullptr;
};

// Every alternative writes exactly its own key and body; the texts were
// written by hand (members appear in key order).
const DeviceGoldenCase kDeviceGolden[] = {
    {"none", 0, [] { return DeviceSpecific{}; }, L"{}"},
    // The reader always sets the transport list, so it is written back as [].
    {"sip proxy without list", 1, [] { return MakeDevice<1>(); }, L"{\"SipProxySpecific\":{}}",
     L"{\"SipProxySpecific\":{\"SipTransportList\":[]}}"},
    {"sip proxy with list", 1,
     []
     {
         // Only three members are set here. The transport writes others too, with Port 5060 and
         // PortRange 4000 as their defaults and empty texts beside them, unlike the optional
         // members of the device sections.
         DeviceSipProxySpecific sip;
         OrvanelCommon::SipTransportInfo transport;
         transport.InternalKey = L"k";
         transport.InternalId = 7;
         transport.Type = OrvanelCommon::SipTransportType::TLS;
         sip.sipTransportList.emplace({transport});
         return MakeDevice<1>(sip);
     },
     L"{\"SipProxySpecific\":{\"SipTransportList\":[{\"BindAddress\":\"\",\"InternalId\":7,\"InternalInfo\":\"\","
     L"\"InternalKey\":\"k\",\"Port\":5060,\"PortRange\":4000,\"PublicAddress\":\"\",\"Type\":\"TLS\","
     L"\"UserName\":\"\"}]}}"},
    {"vx604", 2,
     []
     {
         DeviceVx604Specific board;
         board.boardInfo = L"B";
         board.channelMask = 3;
         return MakeDevice<2>(board);
     },
     L"{\"Vx604Specific\":{\"BoardInfo\":\"B\",\"ChannelMask\":3}}"},
    {"vx607 empty", 3, [] { return MakeDevice<3>(); }, L"{\"Vx607Specific\":{}}"},
    {"vx6xx", 4,
     []
     {
         DeviceVx6xxSpecific base;
         base.currentPage = 2;
         return MakeDevice<4>(base);
     },
     L"{\"Vx6xxSpecific\":{\"CurrentPage\":2}}"},
    {"vx612", 5, [] { return MakeDevice<5>(PanelWithHeadset()); }, L"{\"Vx612Specific\":{\"UseHeadset\":true}}"},
    {"vx602", 6, [] { return MakeDevice<6>(PanelWithHeadset()); }, L"{\"Vx602Specific\":{\"UseHeadset\":true}}"},
    {"vx608", 7, [] { return MakeDevice<7>(PanelWithHeadset()); }, L"{\"Vx608Specific\":{\"UseHeadset\":true}}"},
    {"vx603bp", 8, [] { return MakeDevice<8>(PanelWithHeadset()); }, L"{\"Vx603BPSpecific\":{\"UseHeadset\":true}}"},
    {"vx610", 9, [] { return MakeDevice<9>(PanelWithHeadset()); }, L"{\"Vx610Specific\":{\"UseHeadset\":true}}"},
    {"vx616", 10, [] { return MakeDevice<10>(PanelWithHeadset()); }, L"{\"Vx616Specific\":{\"UseHeadset\":true}}"},
    {"vx616s", 11,
     []
     {
         // The slots are given as 3 and then 1 but written as 1 and then 3, because the buttons
         // come out in slot order.
         DeviceVx616SSpecific panel;
         panel.layouts.emplace();
         (*panel.layouts)[L"L1"] = {{3, L"a"}, {1, L"b"}};
         return MakeDevice<11>(panel);
     },
     L"{\"Vx616SSpecific\":{\"Layouts\":{\"L1\":[{\"AbonentId\":\"b\",\"Slot\":1},{\"AbonentId\":\"a\",\"Slot\":3}]}}"
     L"}"},
    {"vx620", 12, [] { return MakeDevice<12>(PanelWithHeadset()); }, L"{\"Vx620Specific\":{\"UseHeadset\":true}}"},
    {"vx624", 13, [] { return MakeDevice<13>(PanelWithHeadset()); }, L"{\"Vx624Specific\":{\"UseHeadset\":true}}"},
    {"vx601 program", 14,
     []
     {
         DeviceVx601Specific board;
         board.streamMode = DeviceStreamMode::Program;
         board.programStreamModeAmplifier = 0.5f;
         return MakeDevice<14>(board);
     },
     L"{\"Vx601Specific\":{\"ProgramStreamModeAmplifier\":0.5,\"StreamMode\":\"Program\"}}"},
    {"vx603", 15, [] { return MakeDevice<15>(); }, L"{\"Vx603Specific\":{}}"},
    {"vx605", 16, [] { return MakeDevice<16>(); }, L"{\"Vx605Specific\":{}}"},
    {"vx640", 17, [] { return MakeDevice<17>(PanelWithHeadset()); }, L"{\"Vx640Specific\":{\"UseHeadset\":true}}"},
    {"vx640t", 18, [] { return MakeDevice<18>(PanelWithHeadset()); }, L"{\"Vx640TSpecific\":{\"UseHeadset\":true}}"},
    {"vx632", 19,
     []
     {
         // A boolean set to false is written; only an unset one is left out.
         DeviceVx632Specific panel;
         panel.matrixId = L"M";
         panel.allowTap = false;
         return MakeDevice<19>(panel);
     },
     L"{\"Vx632Specific\":{\"AllowTap\":false,\"MatrixId\":\"M\"}}"},
    {"dect", 20, [] { return MakeDevice<20>(); }, L"{\"DectSpecific\":{}}"},
    {"virtual", 21, [] { return MakeDevice<21>(); }, L"{\"VirtualSpecific\":{}}"},
    {"trunk", 22,
     []
     {
         DeviceTrunkSpecific trunk;
         trunk.role = TrunkRole::Partner;
         trunk.operationMode = TrunkOperationMode::Proxy;
         return MakeDevice<22>(trunk);
     },
     L"{\"TrunkSpecific\":{\"OperationMode\":\"Proxy\",\"Role\":\"Partner\"}}"},
    {"trunk without members", 22, [] { return MakeDevice<22>(); }, L"{\"TrunkSpecific\":{}}"},
    {"desktop with rows only", 23,
     []
     {
         DeviceDesktopSpecific desktop;
         desktop.layoutRows = 4;
         return MakeDevice<23>(desktop);
     },
     L"{\"DesktopSpecific\":{\"LayoutRows\":4}}"},
    {"desktop", 23,
     []
     {
         DeviceDesktopSpecific desktop;
         desktop.layoutColumns = 2;
         desktop.allowChannelWiseSpeakerGain = true;
         desktop.allowChannelWiseMicGain = false;
         desktop.allowOffPartner = true;
         desktop.freeChannelInactivityTimeoutSec = 30;
         return MakeDevice<23>(desktop);
     },
     L"{\"DesktopSpecific\":{\"AllowChannelWiseMicGain\":false,\"AllowChannelWiseSpeakerGain\":true,"
     L"\"AllowOffPartner\":true,\"FreeChannelInactivityTimeoutSec\":30,\"LayoutColumns\":2}}"},
    {"merivo", 24,
     []
     {
         DeviceMerivoSpecific merivo;
         merivo.serviceType = MediaServiceType::Meter;
         return MakeDevice<24>(merivo);
     },
     L"{\"MerivoSpecific\":{\"ServiceType\":\"Meter\"}}"},
};

TEST(DeviceSpecificSection, EveryAlternativeWritesItsKeyAndBody)
{
    for (const DeviceGoldenCase& c : kDeviceGolden)
    {
        const DeviceSpecific section = c.make();
        ASSERT_EQ(section.index(), c.index) << c.name;
        EXPECT_EQ(WrittenSection(section), c.json) << c.name;
    }
}

// The starting section holds a trunk, so the row without a section also proves that reading {}
// takes the old alternative away. Where the text cannot come back unchanged, as with the proxy
// without a list, reread holds the form to expect.
TEST(DeviceSpecificSection, GoldenTextsReadBackToTheSameAlternative)
{
    for (const DeviceGoldenCase& c : kDeviceGolden)
    {
        DeviceSpecific section = MakeDevice<22>(); // something to be replaced
        ReadDeviceSpecificSection(Parsed(c.json), section);
        EXPECT_EQ(section.index(), c.index) << c.name;
        EXPECT_EQ(WrittenSection(section), c.reread != nullptr ? c.reread : c.json) << c.name;
    }
}

TEST(DeviceSpecificSection, WriterAddsOneKeyBesideTheRecordMembers)
{
    // The writer adds to an object that already has members and keeps them. DectSpecific comes out
    // first because members are ordered by key, not by the time they were added.
    JSON::Value record = Parsed(L"{\"Id\":\"d1\",\"Title\":\"T\"}");
    WriteDeviceSpecificSection(record, MakeDevice<20>());
    EXPECT_EQ(record.ToString(), L"{\"DectSpecific\":{},\"Id\":\"d1\",\"Title\":\"T\"}");
}

TEST(DeviceSpecificSection, ReaderTakesTheFirstKeyInItsOrder)
{
    using Case = resttest::SectionKeyCase;
    // When several section keys are present, neither their order in the text nor the variant
    // position decides. The reader's own order does: Vx612 goes before Vx608 and Vx608 before
    // Vx602, so the pair of Vx602 and Vx608 gives position 7 and not 6. Presence of the key is
    // sufficient, even with 5 or null as its value, and the key must match in case.
    const Case cases[] = {
        {L"{}", 0},
        {L"{\"Id\":\"x\",\"Specific\":{}}", 0},
        {L"{\"Vx612Specific\":{},\"SipProxySpecific\":{}}", 1},
        {L"{\"Vx602Specific\":{},\"Vx608Specific\":{}}", 7},
        {L"{\"Vx608Specific\":{},\"Vx612Specific\":{}}", 5},
        {L"{\"MerivoSpecific\":{},\"Vx632Specific\":{}}", 19},
        {L"{\"VirtualSpecific\":{},\"DectSpecific\":{}}", 20},
        {L"{\"DectSpecific\":5}", 20},
        {L"{\"VirtualSpecific\":null}", 21},
        {L"{\"TrunkSpecific\":\"x\",\"DesktopSpecific\":{}}", 22},
        {L"{\"vx612specific\":{}}", 0},
    };
    for (const Case& c : cases)
        resttest::ExpectSectionSelected(c, MakeDevice<23>(), ReadDeviceSpecificSection);
}

TEST(DeviceSpecificSection, SelectedAlternativeStartsFromItsDefaults)
{
    // A second read must not keep members of the first one.
    DeviceSpecific section;
    // Both texts select position 22, so the reader must not build on the trunk already there: Role
    // is absent from the second text and has to become unset.
    ReadDeviceSpecificSection(Parsed(L"{\"TrunkSpecific\":{\"Role\":\"Master\"}}"), section);
    ASSERT_EQ(section.index(), 22u);
    ASSERT_EQ(std::get<22>(section).role, TrunkRole::Master);
    ReadDeviceSpecificSection(Parsed(L"{\"TrunkSpecific\":{\"OperationMode\":\"Conference\"}}"), section);
    EXPECT_FALSE(std::get<22>(section).role.has_value());
    EXPECT_EQ(std::get<22>(section).operationMode, TrunkOperationMode::Conference);
}

// Whether a section of the wrong type is refused depends on the alternative. The proxy, Vx604,
// Vx612, Vx632 and Vx601 sections throw unless they are objects, whereas TrunkSpecific,
// DesktopSpecific and MerivoSpecific read as wholly unset. Inside an object, a bad number costs
// only its own member: the mask 4294967296 is one past the 32-bit unsigned range and is left
// unset. The transport list of three gives two elements, since the 7 counts as a default transport
// and the PortRangeStart given as text ends the list at the third.
TEST(DeviceSpecificSection, MalformedSectionsAndRecords)
{
    using Case = resttest::MalformedSectionCase;
    // The plain sections: the members the damage touched unset or at their
    // defaults, a list present as another JSON type empty, an element that is
    // no object read as a default one, a list cut at the element its reader
    // refuses.
    const Case cases[] = {
        // The record itself must be an object.
        {L"[]", true, 0},
        {L"5", true, 0},
        {L"\"DectSpecific\"", true, 0},
        {L"null", true, 0},
        // Sections that are read member by member must be objects.
        {L"{\"SipProxySpecific\":\"x\"}", true, 0},
        {L"{\"Vx604Specific\":[]}", true, 0},
        {L"{\"Vx612Specific\":[{\"UseHeadset\":true}]}", true, 0},
        {L"{\"Vx632Specific\":5}", true, 0},
        {L"{\"Vx601Specific\":null}", true, 0},
        // The others read any other value as all unset.
        {L"{\"TrunkSpecific\":[1]}", false, 22, L"{\"TrunkSpecific\":{}}"},
        {L"{\"DesktopSpecific\":7}", false, 23, L"{\"DesktopSpecific\":{}}"},
        {L"{\"MerivoSpecific\":\"Meter\"}", false, 24, L"{\"MerivoSpecific\":{}}"},
        // Wrong member types and numbers out of range give unset members.
        {L"{\"Vx604Specific\":{\"BoardInfo\":5,\"BoardInfoExtended\":{},\"ScreensaverConfig\":[],"
         L"\"ChannelMask\":4294967296}}",
         false, 2, L"{\"Vx604Specific\":{\"BoardInfoExtended\":[],\"ScreensaverConfig\":{}}}"},
        {L"{\"DesktopSpecific\":{\"LayoutRows\":-1,\"LayoutColumns\":1e300,\"AllowOffPartner\":\"yes\"}}", false, 23,
         L"{\"DesktopSpecific\":{}}"},
        {L"{\"SipProxySpecific\":{\"SipTransportList\":[{\"Port\":99999999999},7,{\"PortRangeStart\":\"x\"}]}}", false,
         1, L"{\"SipProxySpecific\":{\"SipTransportList\":[{},{}]}}"},
        {L"{\"Vx612Specific\":{\"PagesInfo\":[{\"Number\":1e99},\"x\"],\"ChannelSpeakerGainRange\":[],"
         L"\"PartnerAutoMuteLevelDb\":9223372036854775807}}",
         false, 5, L"{\"Vx612Specific\":{\"PagesInfo\":[{},{}],\"ChannelSpeakerGainRange\":{}}}"},
    };
    for (const Case& c : cases)
        resttest::ExpectMalformedSectionRead<DeviceSpecific>(
            c, ReadDeviceSpecificSection, [](const DeviceSpecific& section) { return WrittenSection(section); });
}

TEST(DeviceSpecificSection, HostileMembersGiveUnsetValues)
{
    DeviceSpecific section;
    ReadDeviceSpecificSection(Parsed(L"{\"Vx604Specific\":{\"BoardInfo\":5,\"ChannelMask\":4294967296,"
                                     L"\"ScreensaverConfig\":[]}}"),
                              section);
    // This reference points into the variant. It must not be used after the next read, which puts
    // another alternative in its place.
    const DeviceVx604Specific& board = std::get<2>(section);
    EXPECT_FALSE(board.boardInfo.has_value());
    EXPECT_FALSE(board.channelMask.has_value());
    // Present: set, with nothing inside.
    ASSERT_TRUE(board.screensaverConfig.has_value());
    EXPECT_EQ(*board.screensaverConfig, OrvanelCommon::ScreensaverConfig{});

    // The third transport is well formed and still lost. A PortRangeStart of the wrong type is
    // refused, in contrast to an out-of-range Port below, which falls back and lets the element
    // stand.
    ReadDeviceSpecificSection(
        Parsed(L"{\"SipProxySpecific\":{\"SipTransportList\":[{\"InternalKey\":\"a\"},{\"PortRangeStart\":\"x\"},"
               L"{\"InternalKey\":\"c\"}]}}"),
        section);
    const DeviceSipProxySpecific& sip = std::get<1>(section);
    ASSERT_TRUE(sip.sipTransportList.has_value());
    // The element that cannot be read ends the list; the one before stays.
    ASSERT_EQ(sip.sipTransportList->size(), 1u);
    EXPECT_EQ(sip.sipTransportList->front().InternalKey, L"a");

    // Ports a 32-bit member cannot hold are the default port, never their
    // low bits nor a clamped value.
    for (const wchar_t* port : {L"99999999999", L"-99999999999", L"2147483648", L"1e10", L"5060.5"})
    {
        // The same number goes into both ports, which separates a default from a converted value:
        // 5060.5 cut to 5060 would look right in Port, but PortRange must still be 4000. The low
        // 32 bits of 99999999999 would be 1215752191, and 2147483648 is the first value past the
        // signed range. InternalKey shows that the rest of the element is kept.
        ReadDeviceSpecificSection(
            Parsed(std::wstring(L"{\"SipProxySpecific\":{\"SipTransportList\":[{\"Port\":") + port +
                   L",\"PortRange\":" + port + L",\"InternalKey\":\"k\"}]}}"),
            section);
        const DeviceSipProxySpecific& read = std::get<1>(section);
        ASSERT_TRUE(read.sipTransportList.has_value());
        ASSERT_EQ(read.sipTransportList->size(), 1u);
        EXPECT_EQ(read.sipTransportList->front().Port, 5060) << port;
        EXPECT_EQ(read.sipTransportList->front().PortRange, 4000) << port;
        EXPECT_EQ(read.sipTransportList->front().InternalKey, L"k") << port;
    }

    // The list is set even though the section lacks it, and the single transport of the last read
    // is gone.
    ReadDeviceSpecificSection(Parsed(L"{\"SipProxySpecific\":{}}"), section);
    ASSERT_TRUE(std::get<1>(section).sipTransportList.has_value());
    EXPECT_TRUE(std::get<1>(section).sipTransportList->empty());
}

// A value without a text does not fail the write and does not drop the key: the key stays with an
// empty text. This differs from an unset member, which gets no key.
TEST(DeviceSpecificSection, EnumerationValuesOutsideTheirTablesWriteEmptyTexts)
{
    struct Case
    {
        const char* name;
        std::function<DeviceSpecific()> make;
        const wchar_t* json;
    };
    const Case cases[] = {
        {"trunk role",
         []
         {
             DeviceTrunkSpecific trunk;
             trunk.role = static_cast<TrunkRole>(3);
             return MakeDevice<22>(trunk);
         },
         L"{\"TrunkSpecific\":{\"Role\":\"\"}}"},
        {"trunk mode",
         []
         {
             DeviceTrunkSpecific trunk;
             // Negative values must be handled as well as too large ones; a lookup that used the
             // value as an index and checked only the upper end would go wrong here.
             trunk.operationMode = static_cast<TrunkOperationMode>(-1);
             return MakeDevice<22>(trunk);
         },
         L"{\"TrunkSpecific\":{\"OperationMode\":\"\"}}"},
        {"service type",
         []
         {
             DeviceMerivoSpecific merivo;
             merivo.serviceType = static_cast<MediaServiceType>(11);
             return MakeDevice<24>(merivo);
         },
         L"{\"MerivoSpecific\":{\"ServiceType\":\"\"}}"},
        {"stream mode",
         []
         {
             DeviceVx601Specific board;
             // Only the mode is set, so no amplifier is written. Reading a Vx601 section, by
             // contrast, fills in both members.
             board.streamMode = static_cast<DeviceStreamMode>(2);
             return MakeDevice<14>(board);
         },
         L"{\"Vx601Specific\":{\"StreamMode\":\"\"}}"},
        {"incoming connection indication",
         []
         {
             DeviceVx6xxSpecific base;
             base.incomingConnectionIndication = static_cast<OrvanelCommon::EIncomingConnectionIndication>(3);
             return MakeDevice<16>(base);
         },
         L"{\"Vx605Specific\":{\"IncomingConnectionIndication\":\"\"}}"},
        {"tap control mode",
         []
         {
             DeviceVx632Specific panel;
             panel.tapControlMode = static_cast<OrvanelCommon::TapControlMode>(3);
             return MakeDevice<19>(panel);
         },
         L"{\"Vx632Specific\":{\"TapControlMode\":\"\"}}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrittenSection(c.make()), c.json) << c.name;
}

TEST(DeviceSpecificSection, EnumerationTextsReadByExactComparison)
{
    struct Case
    {
        const wchar_t* json;
        std::optional<TrunkRole> role;
        std::optional<TrunkOperationMode> mode;
    };
    // Unknown is itself one of the role texts and gives a set member, which is not the same as an
    // unrecognised text. A changed first letter or a trailing blank is enough to leave the member
    // unset.
    const Case cases[] = {
        {L"{\"Role\":\"Unknown\",\"OperationMode\":\"Conference\"}", TrunkRole::Unknown,
         TrunkOperationMode::Conference},
        {L"{\"Role\":\"master\",\"OperationMode\":\"Proxy \"}", std::nullopt, std::nullopt},
        {L"{\"Role\":1,\"OperationMode\":null}", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        DeviceTrunkSpecific trunk;
        trunk.FromJson(Parsed(c.json));
        EXPECT_EQ(trunk.role, c.role) << testing::PrintToString(std::wstring(c.json));
        EXPECT_EQ(trunk.operationMode, c.mode) << testing::PrintToString(std::wstring(c.json));
    }

    // The media service type of a present text without a row is Undefined.
    DeviceMerivoSpecific merivo;
    merivo.FromJson(Parsed(L"{\"ServiceType\":\"Recorder\"}"));
    EXPECT_EQ(merivo.serviceType, MediaServiceType::Undefined);
    // The object still holds Undefined from the read before, so the check shows that a ServiceType
    // of the wrong type clears the member instead of leaving the old value.
    merivo.FromJson(Parsed(L"{\"ServiceType\":3}"));
    EXPECT_FALSE(merivo.serviceType.has_value());
    merivo.FromJson(Parsed(L"{\"ServiceType\":\"HttpStreamer\"}"));
    EXPECT_EQ(merivo.serviceType, MediaServiceType::HttpStreamer);
}

// Converts to a panel section only by throwing, which leaves a variant that
// was being given a new alternative without any.
struct ThrowingPanel
{
    operator DeviceVx6xxPanelSpecific() const { throw std::runtime_error("no panel"); }
};

DeviceSpecific Valueless()
{
    DeviceSpecific section = MakeDevice<22>();
    try
    {
        // The trunk is destroyed before the panel is built, so the exception from the conversion
        // leaves nothing to go back to. The standard permits this state but does not demand it,
        // which is why the test asserts valueless_by_exception before relying on it.
        section.emplace<5>(ThrowingPanel{});
    }
    catch (const std::runtime_error&)
    {
    }
    // Moving a variant without a value passes that state on, so the caller receives it still
    // valueless.
    return section;
}

TEST(DeviceSpecificSection, ValuelessSectionFailsTheWriteAndWritesNothing)
{
    const DeviceSpecific section = Valueless();
    ASSERT_TRUE(section.valueless_by_exception());

    // The record has a member beforehand, so the comparison shows that the throw leaves it as it
    // was.
    JSON::Value record = Parsed(L"{\"Id\":\"d\"}");
    EXPECT_THROW(WriteDeviceSpecificSection(record, section), std::bad_variant_access);
    EXPECT_EQ(record.ToString(), L"{\"Id\":\"d\"}");

    Device device;
    // The device first gets a real alternative; assigning a valueless variant then removes it, and
    // the error has to come out through Device::ToJson.
    device.specific = MakeDevice<20>();
    device.specific = Valueless();
    JSON::Value value;
    EXPECT_THROW(device.ToJson(value), std::bad_variant_access);

    // A null result is kept for sections that have no such part; a variant without a value throws
    // instead, so callers cannot take one for the other.
    EXPECT_THROW((void)GetPanelSpecificData(section), std::bad_variant_access);
    EXPECT_THROW((void)GetBoardSpecificData(section), std::bad_variant_access);
}

TEST(DeviceSpecificSection, PanelAndBoardPartsOfEachAlternative)
{
    struct Case
    {
        const wchar_t* key; // none: a record without a section
        bool panel;
        bool board;
    };
    // Three groups appear: neither part, the board part alone, and both. No row has a panel part
    // without a board part, which the loop relies on when it skips the remaining checks for rows
    // without a board.
    const Case cases[] = {
        {nullptr, false, false},           {L"SipProxySpecific", false, false},
        {L"Vx604Specific", false, false},  {L"Vx607Specific", false, false},
        {L"Vx6xxSpecific", false, true},   {L"Vx612Specific", true, true},
        {L"Vx602Specific", true, true},    {L"Vx608Specific", true, true},
        {L"Vx603BPSpecific", true, true},  {L"Vx610Specific", true, true},
        {L"Vx616Specific", true, true},    {L"Vx616SSpecific", true, true},
        {L"Vx620Specific", true, true},    {L"Vx624Specific", true, true},
        {L"Vx601Specific", false, true},   {L"Vx603Specific", false, true},
        {L"Vx605Specific", false, true},   {L"Vx640Specific", true, true},
        {L"Vx640TSpecific", true, true},   {L"Vx632Specific", true, true},
        {L"DectSpecific", false, false},   {L"VirtualSpecific", false, false},
        {L"TrunkSpecific", false, false},  {L"DesktopSpecific", false, false},
        {L"MerivoSpecific", false, false},
    };
    for (const Case& c : cases)
    {
        const std::wstring key = c.key != nullptr ? c.key : L"";
        const std::string name = testing::PrintToString(key);
        JSON::Value record;
        record.MakeObject();
        // An empty object suffices to select the alternative. Without a key the record stays {}
        // and the section holds none.
        if (c.key != nullptr)
            record.Item(key).MakeObject();
        DeviceSpecific section;
        ReadDeviceSpecificSection(record, section);
        const DeviceSpecific& constSection = section;
        EXPECT_EQ(GetPanelSpecificData(constSection) != nullptr, c.panel) << name;
        EXPECT_EQ(GetBoardSpecificData(constSection) != nullptr, c.board) << name;
        if (!c.board)
            continue;
        // The part is the one inside the variant: a change through it shows
        // in what the section writes.
        GetBoardSpecificData(section)->currentPage = 9;
        if (c.panel)
            GetPanelSpecificData(section)->useHeadset = false;
        const JSON::Value written = Parsed(WrittenSection(section));
        const JSON::Value& body = written.GetItem(key.c_str());
        EXPECT_EQ(body.GetItem(L"CurrentPage").GetUInt32(), 9u) << name;
        if (c.panel)
        {
            EXPECT_FALSE(body.GetItem(L"UseHeadset").GetBool()) << name;
        }
    }
}

TEST(DeviceRecord, ReadsAndWritesItsSection)
{
    Device device;
    device.FromJson(Parsed(L"{\"Id\":\"d\",\"Vx601Specific\":{\"StreamMode\":\"Program\"}}"));
    ASSERT_EQ(device.specific.index(), 14u);
    EXPECT_EQ(std::get<14>(device.specific).streamMode, DeviceStreamMode::Program);

    JSON::Value value;
    device.ToJson(value);
    // The section stands beside the device's other members.
    EXPECT_EQ(value.GetItem(L"Vx601Specific").ToString(), L"{\"ProgramStreamModeAmplifier\":0.0,\"StreamMode\":\"Program\"}");
    EXPECT_EQ(value.GetItem(L"Id").GetString(), L"d");

    // The section inside the array is valid in itself; the record around it has to be an object.
    EXPECT_THROW(device.FromJson(Parsed(L"[{\"DectSpecific\":{}}]")), JSON::Exception);
}
} // namespace
