#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RestTestJson.h"
#include "rest_api/AbonentSpecific.h"
#include "rest_api/AbonentSpecificDect.h"
#include "json/JsonException.h"

using namespace RestApi;
using namespace OrvanelCommon;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

namespace
{
using Texts = std::optional<std::vector<std::wstring>>;

TEST(AbonentSipProxySpecific, ListsAndEnumerationsFollowTheirReadingRules)
{
    struct Case
    {
        const wchar_t* json;
        Texts assistNumbers;
        Texts proxies;
        std::optional<SipStatus> status;
        std::optional<CallActionOnBusyAbonent> onBusy;
    };
    const Case cases[] = {
        {L"{}", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {L"{\"AssistNumbers\":[\"1\",\"2\"],\"ProxiesList\":[],\"Status\":\"Conversation\","
         L"\"CallActionOnBusy\":\"Reject\"}",
         Texts{{L"1", L"2"}}, Texts{std::vector<std::wstring>{}}, SipStatus::Conversation,
         CallActionOnBusyAbonent::Reject},
        // A present list is set; it ends at the first element that is not a
        // text, and is empty when the member is not an array.
        {L"{\"AssistNumbers\":[\"1\",2,\"3\"],\"ProxiesList\":{\"p\":\"x\"}}", Texts{{L"1"}},
         Texts{std::vector<std::wstring>{}}, std::nullopt, std::nullopt},
        // A present status or action that the table does not know falls back.
        {L"{\"Status\":\"online\",\"CallActionOnBusy\":\"reject\"}", std::nullopt, std::nullopt, SipStatus::Disabled,
         CallActionOnBusyAbonent::Join},
        {L"{\"Status\":2,\"CallActionOnBusy\":null}", std::nullopt, std::nullopt, SipStatus::Disabled,
         CallActionOnBusyAbonent::Join},
        // A record that is not an object reads as all unset.
        {L"[\"Status\"]", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        const std::string name = testing::PrintToString(std::wstring(c.json));
        const auto sip = ReadFrom<AbonentSipProxySpecific>(c.json);
        EXPECT_EQ(sip.assistNumbers, c.assistNumbers) << name;
        EXPECT_EQ(sip.proxiesList, c.proxies) << name;
        EXPECT_EQ(sip.status, c.status) << name;
        EXPECT_EQ(sip.callActionOnBusy, c.onBusy) << name;
    }

    // The texts are read as they stand, the secret one included.
    const auto sip = ReadFrom<AbonentSipProxySpecific>(
        L"{\"Domain\":\"d\",\"Login\":\"l\",\"UserName\":\"u\",\"Password\":\"p\",\"TransportKey\":5}");
    EXPECT_EQ(sip.domain, L"d");
    EXPECT_EQ(sip.login, L"l");
    EXPECT_EQ(sip.userName, L"u");
    EXPECT_EQ(sip.password, L"p");
    EXPECT_FALSE(sip.transportKey.has_value());
}

TEST(AbonentSipProxySpecific, WriterReplacesTheValueAndWritesUnknownValuesAsEmptyTexts)
{
    AbonentSipProxySpecific sip;
    sip.status = static_cast<SipStatus>(5);
    sip.callActionOnBusy = static_cast<CallActionOnBusyAbonent>(2);
    JSON::Value value = Parsed(L"{\"Old\":1}");
    sip.ToJson(value);
    EXPECT_EQ(value.ToString(), L"{\"CallActionOnBusy\":\"\",\"Status\":\"\"}");
}

TEST(AbonentVx604Specific, ReadsTheBoardTypeAndTheMicrophoneBoard)
{
    struct Case
    {
        const wchar_t* json;
        std::optional<Vx604BoardType> boardType;
        bool micBoard;
        std::int32_t gain;              // when micBoard
        std::vector<std::uint32_t> gpo; // when micBoard
    };
    const Case cases[] = {
        {L"{}", std::nullopt, false, 0, {}},
        {L"{\"BoardType\":\"DECT\"}", Vx604BoardType::DECT, false, 0, {}},
        // A present text without a row is None; a present non-text is unset.
        {L"{\"BoardType\":\"mic\"}", Vx604BoardType::None, false, 0, {}},
        {L"{\"BoardType\":6}", std::nullopt, false, 0, {}},
        // The board starts from its defaults; a missing list reads as empty.
        {L"{\"Vx604MicBoardSpecific\":{}}", std::nullopt, true, 5, {}},
        {L"{\"Vx604MicBoardSpecific\":\"x\"}", std::nullopt, true, 5, {}},
        {L"{\"BoardType\":\"MIC\",\"Vx604MicBoardSpecific\":{\"Gain\":-3,\"GpoList\":[1,2,\"x\",4]}}",
         Vx604BoardType::MIC,
         true,
         -3,
         {1, 2}},
    };
    for (const Case& c : cases)
    {
        const std::string name = testing::PrintToString(std::wstring(c.json));
        const auto board = ReadFrom<AbonentVx604Specific>(c.json);
        EXPECT_EQ(board.boardType, c.boardType) << name;
        ASSERT_EQ(board.vx604MicBoardSpecific.has_value(), c.micBoard) << name;
        if (!c.micBoard)
            continue;
        const auto* mic = std::get_if<Vx604MicBoardSpecific>(&*board.vx604MicBoardSpecific);
        ASSERT_NE(mic, nullptr) << name;
        EXPECT_EQ(mic->Gain, c.gain) << name;
        EXPECT_EQ(mic->GpoList, c.gpo) << name;
    }

    AbonentVx604Specific board;
    board.boardType = static_cast<Vx604BoardType>(7);
    EXPECT_EQ(Written(board), L"{\"BoardType\":\"\"}");
}

TEST(AbonentDectSpecific, ReadsEachMemberByItsRule)
{
    struct Case
    {
        const wchar_t* json;
        std::optional<DeviceConnectionState> state;
        std::optional<DectCtrlType> unitType;
        std::optional<DectAbonentType> abonentType;
    };
    const Case cases[] = {
        {L"{}", std::nullopt, std::nullopt, std::nullopt},
        {L"{\"ConnectionState\":\"Connected\",\"DectUnitType\":\"VX606M2\",\"AbonentType\":\"Unit\"}",
         DeviceConnectionState::Connected, DectCtrlType::VX606M2, DectAbonentType::Unit},
        {L"{\"ConnectionState\":\"Disconnected\",\"DectUnitType\":\"VX606\",\"AbonentType\":\"Router\"}",
         DeviceConnectionState::Disconnected, DectCtrlType::VX606, DectAbonentType::Router},
        // Any other state text is a unit that is not configured; unknown
        // unit and abonent type texts leave their members unset.
        {L"{\"ConnectionState\":\"NotConfigured\",\"DectUnitType\":\"VX607\",\"AbonentType\":\"router\"}",
         DeviceConnectionState::NotConfigured, std::nullopt, std::nullopt},
        {L"{\"ConnectionState\":\"connected\"}", DeviceConnectionState::NotConfigured, std::nullopt, std::nullopt},
        {L"{\"ConnectionState\":1,\"DectUnitType\":0,\"AbonentType\":null}", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        const std::string name = testing::PrintToString(std::wstring(c.json));
        const auto dect = ReadFrom<AbonentDectSpecific>(c.json);
        EXPECT_EQ(dect.connectionState, c.state) << name;
        EXPECT_EQ(dect.dectUnitType, c.unitType) << name;
        EXPECT_EQ(dect.abonentType, c.abonentType) << name;
    }

    AbonentDectSpecific dect;
    EXPECT_THROW(dect.FromJson(Parsed(L"[]")), JSON::Exception);
    EXPECT_THROW(dect.FromJson(Parsed(L"\"DectSpecific\"")), JSON::Exception);
}

TEST(AbonentDectSpecific, RoamingThresholdsMissingFromTheJsonReadAsZero)
{
    // Present: the thresholds the JSON does not give are 0, not the unit's
    // construction values; the two words that never travel keep theirs.
    auto dect = ReadFrom<AbonentDectSpecific>(L"{\"DectRoamingParam\":{\"RssiForConnect\":80}}");
    ASSERT_TRUE(dect.dectRoamingParam.has_value());
    const DectRoamingParam expected{0, 80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 18, 0};
    EXPECT_EQ(*dect.dectRoamingParam, expected);

    dect = ReadFrom<AbonentDectSpecific>(L"{\"DectRoamingParam\":{}}");
    ASSERT_TRUE(dect.dectRoamingParam.has_value());
    EXPECT_EQ(dect.dectRoamingParam->RssiThrTxPowerOn, 0);
    EXPECT_EQ(dect.dectRoamingParam->ThrUnackForReconnect, 0);

    dect = ReadFrom<AbonentDectSpecific>(L"{\"DectUnitId\":\"u\"}");
    EXPECT_FALSE(dect.dectRoamingParam.has_value());
}

TEST(AbonentDectSpecific, WriterReplacesTheValue)
{
    AbonentDectSpecific dect;
    JSON::Value value = Parsed(L"{\"Old\":1}");
    dect.ToJson(value);
    EXPECT_EQ(value.ToString(), L"{}");

    // A state other than the two link states is written as not configured;
    // types without a text as "".
    dect.connectionState = static_cast<DeviceConnectionState>(9);
    dect.dectUnitType = static_cast<DectCtrlType>(3);
    dect.abonentType = static_cast<DectAbonentType>(-1);
    EXPECT_EQ(Written(dect), L"{\"AbonentType\":\"\",\"ConnectionState\":\"NotConfigured\",\"DectUnitType\":\"\"}");
}

TEST(AbonentTrunkSpecific, LinkedReferenceIsReadWhenPresent)
{
    struct Case
    {
        const wchar_t* json;
        std::optional<IntercomAbonentRef> linked;
    };
    const Case cases[] = {
        {L"{}", std::nullopt},
        {L"{\"LinkedAbonentRef\":{\"Type\":\"Group\",\"Id\":\"g\"}}", IntercomAbonentRef{AbonentType::Group, L"g"}},
        // Present but unreadable: a cleared reference.
        {L"{\"LinkedAbonentRef\":null}", IntercomAbonentRef{}},
        {L"{\"LinkedAbonentRef\":{\"Type\":\"Channel\",\"Id\":7}}", IntercomAbonentRef{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadFrom<AbonentTrunkSpecific>(c.json).linkedAbonentRef, c.linked)
            << testing::PrintToString(std::wstring(c.json));

    // The writer replaces the value; an unset reference is left out, as
    // every unset member is (whether a change may carry that is the
    // editor's to decide).
    AbonentTrunkSpecific trunk;
    JSON::Value value = Parsed(L"{\"Old\":1}");
    EXPECT_NO_THROW(trunk.ToJson(value));
    EXPECT_EQ(value.ToString(), L"{}");
    EXPECT_EQ(ReadFrom<AbonentTrunkSpecific>(value.ToString()), trunk);
    trunk.linkedAbonentRef = IntercomAbonentRef{AbonentType::Abonent, L"a"};
    trunk.ToJson(value);
    EXPECT_EQ(value.ToString(), L"{\"LinkedAbonentRef\":{\"Id\":\"a\",\"Type\":\"Abonent\"}}");
}
} // namespace
