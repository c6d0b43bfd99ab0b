#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "intercom/CommutatorAbonentsRowState.h"
#include "intercom/DeviceBoardInfo.h"
#include "intercom/ScreensaverConfig.h"
#include "intercom/SipTransportInfo.h"
#include "intercom/Vx6xxPageInfo.h"
#include "json/JsonException.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"
#include "rest_api/RestTestJson.h"

using namespace OrvanelCommon;

namespace
{
using testsupport::ParsedJson;

template <class T> T ReadChecked(const std::wstring& text)
{
    T record{};
    EXPECT_TRUE(record.FromJson(ParsedJson(text)));
    return record;
}

using resttest::Written;

TEST(IntercomSipTransportInfo, ReadsEachKeyWithItsDefault)
{
    struct Case
    {
        const wchar_t* json;
        std::int32_t port;
        std::int32_t portRange;
        SipTransportType type;
        std::int32_t internalId;
    };
    const Case cases[] = {
        {L"{}", 5060, 4000, SipTransportType::UDP, -1},
        {L"{\"PortRangeStart\":5000,\"PortRange\":6000}", 5060, 5000, SipTransportType::UDP, -1},
        {L"{\"PortRange\":6000,\"Port\":5070,\"Type\":\"TCP6\",\"InternalId\":3}", 5070, 6000, SipTransportType::TCP6,
         3},
        {L"{\"Port\":\"5070\",\"Type\":\"udp\",\"InternalId\":4294967295}", 5060, 4000, SipTransportType::UNSPECIFIED,
         -1},
        {L"{\"Type\":17}", 5060, 4000, SipTransportType::UDP, -1},
        {L"[]", 5060, 4000, SipTransportType::UDP, -1},
    };
    for (const Case& c : cases)
    {
        const SipTransportInfo info = ReadChecked<SipTransportInfo>(c.json);
        const std::string name = testing::PrintToString(std::wstring(c.json));
        EXPECT_EQ(info.Port, c.port) << name;
        EXPECT_EQ(info.PortRange, c.portRange) << name;
        EXPECT_EQ(info.Type, c.type) << name;
        EXPECT_EQ(info.InternalId, c.internalId) << name;
    }

    // "PortRangeStart" must be an integer when it is there.
    SipTransportInfo info;
    EXPECT_THROW(info.FromJson(ParsedJson(L"{\"PortRangeStart\":\"5000\"}")), JSON::Exception);
}

TEST(IntercomSipTransportInfo, WritesAllNineKeys)
{
    SipTransportInfo info;
    info.InternalKey = L"key";
    info.InternalId = 2;
    info.UserName = L"user";
    info.Port = 5061;
    info.PortRange = 7000;
    info.BindAddress = L"10.0.0.1";
    info.PublicAddress = L"1.2.3.4";
    info.Type = SipTransportType::TLS6;
    info.InternalInfo = L"info";
    EXPECT_EQ(Written(info), L"{\"BindAddress\":\"10.0.0.1\",\"InternalId\":2,\"InternalInfo\":\"info\","
                             L"\"InternalKey\":\"key\",\"Port\":5061,\"PortRange\":7000,\"PublicAddress\":\"1.2.3.4\","
                             L"\"Type\":\"TLS6\",\"UserName\":\"user\"}");
    EXPECT_EQ(ReadChecked<SipTransportInfo>(Written(info)), info);

    info.Type = static_cast<SipTransportType>(4);
    EXPECT_EQ(ParsedJson(Written(info)).GetItem(L"Type").GetString(), L"");
}

TEST(IntercomSipTransportInfo, TransportTypeTexts)
{
    struct Case
    {
        SipTransportType type;
        const wchar_t* text;
    };
    const Case cases[] = {
        {SipTransportType::UNSPECIFIED, L"UNSPECIFIED"},
        {SipTransportType::UDP, L"UDP"},
        {SipTransportType::TCP, L"TCP"},
        {SipTransportType::TLS, L"TLS"},
        {SipTransportType::UDP6, L"UDP6"},
        {SipTransportType::TCP6, L"TCP6"},
        {SipTransportType::TLS6, L"TLS6"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SipTransportTypeToStr(c.type), c.text);
        EXPECT_EQ(StrToSipTransportType(c.text), c.type);
    }
    EXPECT_EQ(static_cast<int>(SipTransportType::UDP6), 129);
    EXPECT_EQ(SipTransportTypeToStr(static_cast<SipTransportType>(128)), L"");
}

TEST(IntercomScreensaverConfig, OptionalSettings)
{
    const ScreensaverConfig read = ReadChecked<ScreensaverConfig>(L"{\"UseScreensaver\":1,\"ScreensaverOnTimeS\":-5,"
                                                               L"\"ScreensaverText\":7,\"ForcedScreensaver\":null}");
    EXPECT_EQ(read.UseScreensaver, true);
    EXPECT_FALSE(read.ScreensaverOnTimeS.has_value());
    EXPECT_FALSE(read.ScreensaverText.has_value());
    EXPECT_EQ(read.ForcedScreensaver, false);

    // A missing key empties a setting that was held before.
    ScreensaverConfig held;
    held.ScreensaverText = L"old";
    held.FromJson(ParsedJson(L"{\"ScreensaverOnTimeS\":60}"));
    EXPECT_FALSE(held.ScreensaverText.has_value());
    EXPECT_EQ(held.ScreensaverOnTimeS, 60u);

    EXPECT_EQ(Written(ScreensaverConfig{}), L"{}");
    ScreensaverConfig full;
    full.UseScreensaver = true;
    full.ScreensaverOnTimeS = 4294967295u;
    full.ScreensaverText = L"Hi";
    full.ForcedScreensaver = false;
    EXPECT_EQ(Written(full), L"{\"ForcedScreensaver\":false,\"ScreensaverOnTimeS\":4294967295,"
                             L"\"ScreensaverText\":\"Hi\",\"UseScreensaver\":true}");
    EXPECT_EQ(ReadChecked<ScreensaverConfig>(Written(full)), full);

    JSON::Value array = ParsedJson(L"[]");
    EXPECT_THROW(full.ToJson(array), JSON::Exception);
}

TEST(IntercomVx6xxPageInfo, NumberAndName)
{
    struct Case
    {
        const wchar_t* json;
        std::uint32_t number;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"{}", 0, L""},
        {L"{\"Number\":3,\"Name\":\"Main\"}", 3, L"Main"},
        {L"{\"Number\":2147483648,\"Name\":5}", 0, L""},
        {L"{\"Number\":1.0}", 0, L""},
        {L"\"page\"", 0, L""},
    };
    for (const Case& c : cases)
    {
        const Vx6xxPageInfo page = ReadChecked<Vx6xxPageInfo>(c.json);
        EXPECT_EQ(page.Number, c.number) << testing::PrintToString(std::wstring(c.json));
        EXPECT_EQ(page.Name, c.name) << testing::PrintToString(std::wstring(c.json));
    }
    EXPECT_EQ(Written(Vx6xxPageInfo{}), L"{\"Name\":\"\",\"Number\":0}");
}

TEST(IntercomCommutatorAbonentsRowState, ReadsAndWrites)
{
    const CommutatorAbonentsRowState empty = ReadChecked<CommutatorAbonentsRowState>(L"{}");
    EXPECT_EQ(empty.SlotType, SelectorSlotType::Source);
    EXPECT_FALSE(empty.SelectedPageNumber.has_value());
    EXPECT_FALSE(empty.Pages.has_value());
    EXPECT_EQ(Written(empty), L"{\"SlotType\":\"Source\"}");

    const CommutatorAbonentsRowState row = ReadChecked<CommutatorAbonentsRowState>(
        L"{\"SlotType\":\"Destination\",\"SelectedPageNumber\":1,\"Pages\":[{\"Number\":1,\"Name\":\"a\"},7]}");
    EXPECT_EQ(row.SlotType, SelectorSlotType::Destination);
    EXPECT_EQ(row.SelectedPageNumber, 1u);
    // An element that is not an object reads as a default page.
    ASSERT_TRUE(row.Pages.has_value());
    EXPECT_EQ(*row.Pages, (std::vector<Vx6xxPageInfo>{{1, L"a"}, {0, L""}}));
    EXPECT_EQ(Written(row), L"{\"Pages\":[{\"Name\":\"a\",\"Number\":1},{\"Name\":\"\",\"Number\":0}],"
                            L"\"SelectedPageNumber\":1,\"SlotType\":\"Destination\"}");

    const CommutatorAbonentsRowState odd =
        ReadChecked<CommutatorAbonentsRowState>(L"{\"SlotType\":\"Sink\",\"Pages\":{},\"SelectedPageNumber\":-1}");
    EXPECT_EQ(odd.SlotType, SelectorSlotType::Source);
    EXPECT_FALSE(odd.SelectedPageNumber.has_value());
    ASSERT_TRUE(odd.Pages.has_value());
    EXPECT_TRUE(odd.Pages->empty());
}

TEST(IntercomDeviceBoardInfo, ReadsAndWrites)
{
    struct Case
    {
        const wchar_t* json;
        Vx604BoardType type;
        DectRegistrationMode mode;
        bool presence;
    };
    const Case cases[] = {
        {L"{}", Vx604BoardType::None, DectRegistrationMode::Unknown, false},
        {L"{\"Type\":\"Dante_Ex\",\"DectRegMode\":\"Direct\",\"Presence\":1}", Vx604BoardType::Dante_Ex,
         DectRegistrationMode::Direct, true},
        {L"{\"Type\":\"dante\",\"DectRegMode\":\"Other\",\"Presence\":\"yes\"}", Vx604BoardType::None,
         DectRegistrationMode::Roaming, false},
        {L"{\"Type\":5,\"DectRegMode\":[]}", Vx604BoardType::None, DectRegistrationMode::Unknown, false},
    };
    for (const Case& c : cases)
    {
        const DeviceBoardInfo board = ReadChecked<DeviceBoardInfo>(c.json);
        const std::string name = testing::PrintToString(std::wstring(c.json));
        EXPECT_EQ(board.Type, c.type) << name;
        EXPECT_EQ(board.DectRegMode, c.mode) << name;
        EXPECT_EQ(board.Presence, c.presence) << name;
    }

    DeviceBoardInfo board;
    board.Serial = L"S1";
    board.Type = Vx604BoardType::MIC;
    board.Presence = true;
    board.FirmwareVersion = L"1.2";
    board.RFPI = L"R";
    board.DectRegMode = DectRegistrationMode::Roaming;
    EXPECT_EQ(Written(board), L"{\"DectRegMode\":\"Roaming\",\"FirmwareVersion\":\"1.2\",\"Presence\":true,"
                              L"\"RFPI\":\"R\",\"Serial\":\"S1\",\"Type\":\"MIC\"}");
    board.Type = static_cast<Vx604BoardType>(7);
    EXPECT_EQ(ParsedJson(Written(board)).GetItem(L"Type").GetString(), L"");
}
} // namespace
