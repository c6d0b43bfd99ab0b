#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GeneratedJson.h"
#include "RestTestJson.h"
#include "gen_model/Generator.h"
#include "gen_model/RestAnswers.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "rest_api/EventLogQueryServiceList.h"
#include "rest_api/MailConfigData.h"
#include "rest_api/TrunkState.h"

namespace
{
using namespace RestApi;
using nlohmann::json;
using OrvanelCommon::DeviceConnectionState;
using OrvanelCommon::TrunkOperationMode;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

testserver::gen::Configuration Generated(std::uint64_t seed)
{
    testserver::gen::GeneratorOptions options;
    options.seed = seed;
    options.devices = 30;
    options.abonents = 90;
    options.connections = 20;
    options.slotCount = 60;
    options.trunks = 40;
    options.mailServers = 12;
    options.users = 40;
    return testserver::gen::Generate(options);
}

// ---------------------------------------------------------------- trunks

TEST(TrunkData, ReadingTable)
{
    TrunkData::SideX setX;
    setX.aServerIpAddr0 = L"127.0.0.5";
    setX.trunkIpAddrB1 = L"127.0.0.6";
    struct Case
    {
        std::wstring text;
        std::wstring id;
        std::optional<std::uint32_t> channels;
        std::optional<bool> enabled;
        std::optional<std::uint16_t> portXA;
        std::optional<std::wstring> addressXA0;
        std::optional<TrunkOperationMode> mode;
        bool yAllUnset;
    };
    const std::vector<Case> cases = {
        {L"{\"UniqueId\":\"t1\",\"NumOfChannels\":4,\"X\":{\"AServerTcpPort\":70000}}", L"t1", 4u, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt, false},
        {L"{\"X\":{\"AServerTcpPort\":65535,\"AServerIpAddr0\":\"127.0.0.9\"},\"Enabled\":true,"
         L"\"OperationMode\":\"Proxy\"}",
         L"", std::nullopt, true, std::uint16_t{65535}, L"127.0.0.9", TrunkOperationMode::Proxy, false},
        // Sides that are missing keep what they held.
        {L"{\"OperationMode\":\"proxy\",\"NumOfChannels\":-1}", L"", std::nullopt, std::nullopt, std::nullopt,
         L"127.0.0.5", std::nullopt, false},
        // A side that is not an object reads as all unset.
        {L"{\"X\":[1],\"Y\":\"partner\",\"OperationMode\":1}", L"", std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, true},
        {L"{\"OperationMode\":\"Conference\",\"X\":{\"AServerTcpPort\":\"80\"}}", L"", std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, TrunkOperationMode::Conference, false},
    };
    for (const Case& c : cases)
    {
        TrunkData trunk;
        trunk.x = setX;
        trunk.y.serverSecureTcp = true;
        EXPECT_TRUE(trunk.FromJson(Parsed(c.text)));
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(trunk.uniqueId, c.id);
        EXPECT_EQ(trunk.numOfChannels, c.channels);
        EXPECT_EQ(trunk.enabled, c.enabled);
        EXPECT_EQ(trunk.x.aServerTcpPort, c.portXA);
        EXPECT_EQ(trunk.x.aServerIpAddr0, c.addressXA0);
        EXPECT_EQ(trunk.operationMode, c.mode);
        EXPECT_EQ(trunk.y == TrunkData::Side{}, c.yAllUnset);
    }

    // A new trunk read from the first case: side Y stays all unset.
    const TrunkData fresh = ReadFrom<TrunkData>(cases[0].text);
    EXPECT_EQ(fresh.y, TrunkData::Side{});
    EXPECT_EQ(fresh.x.aServerTcpPort, std::nullopt);
    EXPECT_EQ(fresh.enabled, std::nullopt);
    EXPECT_EQ(fresh.numOfChannels, 4u);
}

TEST(TrunkData, ValueThatIsNoObjectThrowsAtTheSides)
{
    for (const wchar_t* text : {L"[]", L"\"t\"", L"4", L"null"})
    {
        TrunkData trunk;
        trunk.title = L"old";
        EXPECT_THROW(trunk.FromJson(Parsed(text)), JSON::Exception) << text;
        // The members before the sides took their defaults.
        EXPECT_EQ(trunk.title, std::nullopt);
        EXPECT_EQ(trunk.numOfChannels, std::nullopt);
    }
}

TEST(TrunkData, WritingStartsAfreshAndSidesWithoutContentAreEmptyObjects)
{
    const TrunkState fresh;
    EXPECT_EQ(Written(fresh.config), L"{\"Enabled\":false,\"NumOfChannels\":8,\"UniqueId\":\"\",\"X\":{},\"Y\":{}}");

    TrunkData trunk;
    trunk.uniqueId = L"t-9";
    trunk.title = L"Nord";
    trunk.comment = L"";
    trunk.numOfChannels.reset();
    trunk.enabled.reset();
    trunk.operationMode = TrunkOperationMode::Conference;
    trunk.x.bServerTcpPort = std::uint16_t{7100};
    trunk.x.trunkIpAddrA1 = L"127.0.0.14";
    trunk.y.serverSecureTcp = false;
    // Members the caller put into the value before are dropped.
    JSON::Value value = Parsed(L"{\"Stale\":1,\"X\":{\"Old\":2}}");
    trunk.ToJson(value);
    EXPECT_EQ(value.ToString(), L"{\"Comment\":\"\",\"OperationMode\":\"Conference\",\"Title\":\"Nord\","
                                L"\"UniqueId\":\"t-9\",\"X\":{\"BServerTcpPort\":7100,\"TrunkIpAddrA1\":"
                                L"\"127.0.0.14\"},\"Y\":{\"ServerSecureTCP\":false}}");
    EXPECT_EQ(ReadFrom<TrunkData>(value.ToString()), trunk);

    TrunkData odd;
    odd.operationMode = static_cast<TrunkOperationMode>(7);
    EXPECT_EQ(Written(odd), L"{\"Enabled\":false,\"NumOfChannels\":8,\"OperationMode\":\"\",\"UniqueId\":\"\","
                            L"\"X\":{},\"Y\":{}}");
}

TEST(TrunkStatus, LinkStates)
{
    struct Case
    {
        std::wstring text;
        DeviceConnectionState expected;
    };
    const std::vector<Case> cases = {
        {L"{\"OverallLinkState\":\"Connected\"}", DeviceConnectionState::Connected},
        {L"{\"OverallLinkState\":\"Disconnected\"}", DeviceConnectionState::Disconnected},
        {L"{\"OverallLinkState\":\"NotConfigured\"}", DeviceConnectionState::NotConfigured},
        {L"{\"OverallLinkState\":\"connected\"}", DeviceConnectionState::Disconnected},
        {L"{\"OverallLinkState\":1}", DeviceConnectionState::Disconnected},
        {L"{}", DeviceConnectionState::Disconnected},
        {L"[\"Connected\"]", DeviceConnectionState::Disconnected},
    };
    for (const Case& c : cases)
    {
        TrunkStatus status;
        status.overallLinkState = DeviceConnectionState::Connected;
        EXPECT_TRUE(status.FromJson(Parsed(c.text)));
        EXPECT_EQ(status.overallLinkState, c.expected) << testing::PrintToString(c.text);
    }

    TrunkStatus status;
    status.overallLinkState = DeviceConnectionState::NotConfigured;
    status.linkStateA1 = DeviceConnectionState::Connected;
    status.linkStateB2 = static_cast<DeviceConnectionState>(9);
    EXPECT_EQ(Written(status), L"{\"LinkStateA1\":\"Connected\",\"LinkStateA2\":\"Disconnected\",\"LinkStateB1\":"
                               L"\"Disconnected\",\"LinkStateB2\":\"NotConfigured\",\"OverallLinkState\":"
                               L"\"NotConfigured\"}");
    // Read back, a state that is not known stays not configured.
    const TrunkStatus back = ReadFrom<TrunkStatus>(Written(status));
    EXPECT_EQ(back.overallLinkState, DeviceConnectionState::NotConfigured);
    EXPECT_EQ(back.linkStateA1, DeviceConnectionState::Connected);
    EXPECT_EQ(back.linkStateA2, DeviceConnectionState::Disconnected);
    EXPECT_EQ(back.linkStateB2, DeviceConnectionState::NotConfigured);
}

TEST(TrunkState, ReadsConfigAndBothEndsWhenPresent)
{
    TrunkState state;
    state.status.y.linkStateA1 = DeviceConnectionState::Connected;
    EXPECT_TRUE(state.FromJson(Parsed(L"{\"Config\":{\"UniqueId\":\"t\"},\"Status\":{\"X\":{\"LinkStateB1\":"
                                      L"\"Connected\"}}}")));
    EXPECT_EQ(state.config.uniqueId, L"t");
    EXPECT_EQ(state.config.numOfChannels, std::nullopt);
    EXPECT_EQ(state.status.x.linkStateB1, DeviceConnectionState::Connected);
    // "Y" was not sent: kept.
    EXPECT_EQ(state.status.y.linkStateA1, DeviceConnectionState::Connected);

    const TrunkState fresh;
    EXPECT_EQ(ReadFrom<TrunkState>(L"{}"), fresh);
    EXPECT_EQ(ReadFrom<TrunkState>(L"{\"Status\":5}"), fresh);
    for (const wchar_t* text : {L"[]", L"\"t\"", L"{\"Config\":\"t\"}", L"{\"Config\":[]}"})
    {
        TrunkState bad;
        EXPECT_THROW(bad.FromJson(Parsed(text)), JSON::Exception) << text;
    }
}

TEST(TrunkState, GeneratedTrunksWriteBackUnchanged)
{
    const testserver::gen::Configuration generated = Generated(41);
    const json& trunks = generated.Find(testserver::gen::names::kTrunks)->records;
    ASSERT_EQ(trunks.size(), 40u);
    std::size_t proxies = 0;
    for (const json& trunk : trunks)
    {
        TrunkState state;
        EXPECT_EQ(resttest::WrittenBack(trunk, state), trunk) << trunk.dump();
        proxies += state.config.operationMode == TrunkOperationMode::Proxy ? 1 : 0;
    }
    EXPECT_GT(proxies, 0u);
}

// ---------------------------------------------------------------- mail

TEST(MailConfigData, ReadingAndWriting)
{
    MailConfigData empty = ReadFrom<MailConfigData>(L"{}");
    EXPECT_EQ(empty.mailServers, std::nullopt);
    EXPECT_EQ(empty.defaultSrvId, std::nullopt);
    EXPECT_EQ(Written(empty), L"{}");

    const MailConfigData notArray = ReadFrom<MailConfigData>(L"{\"MailServers\":3}");
    ASSERT_TRUE(notArray.mailServers.has_value());
    EXPECT_TRUE(notArray.mailServers->empty());
    EXPECT_EQ(Written(notArray), L"{\"MailServers\":[]}");

    // An element without "Port" leaves it unset, although a new server
    // proposes 25; an element that is not an object reads as all defaults.
    const MailConfigData config =
        ReadFrom<MailConfigData>(L"{\"DefaultSrvId\":\"m2\",\"MailServers\":[{\"Id\":\"m1\"},{\"Id\":\"m2\",\"Port\":"
                                 L"465},7,{\"Id\":\"m3\"}]}");
    ASSERT_TRUE(config.mailServers.has_value());
    ASSERT_EQ(config.mailServers->size(), 4u);
    EXPECT_EQ((*config.mailServers)[0].port, std::nullopt);
    EXPECT_EQ((*config.mailServers)[0].withTls, std::nullopt);
    EXPECT_EQ((*config.mailServers)[1].port, 465u);
    EXPECT_EQ(config.defaultSrvId, L"m2");
    EXPECT_EQ(Written(config), L"{\"DefaultSrvId\":\"m2\",\"MailServers\":[{\"Id\":\"m1\"},{\"Id\":\"m2\",\"Port\":"
                               L"465},{\"Id\":\"\"},{\"Id\":\"m3\"}]}");
}

TEST(MailConfigData, ValueThatIsNoObjectReportsFailure)
{
    for (const wchar_t* text : {L"[]", L"\"m\"", L"null", L"1"})
    {
        MailConfigData config;
        config.mailServers.emplace(1);
        config.defaultSrvId = L"kept";
        EXPECT_FALSE(config.FromJson(Parsed(text))) << text;
        EXPECT_EQ(config.mailServers, std::nullopt);
        EXPECT_EQ(config.defaultSrvId, L"kept");
    }
}

TEST(MailConfigData, GeneratedAnswerWritesBackUnchanged)
{
    const testserver::gen::Configuration generated = Generated(43);
    const json answer =
        testserver::gen::ListAnswer(generated, *generated.Find(testserver::gen::names::kMailConfig));
    ASSERT_EQ(answer["MailServers"].size(), 12u);
    MailConfigData config;
    EXPECT_EQ(resttest::WrittenBack(answer, config), answer) << answer.dump();
}

// ---------------------------------------------------------------- event-log services

TEST(EventLogQueryServices, ServiceAndListForms)
{
    const EventLogQueryServiceConfig service =
        ReadFrom<EventLogQueryServiceConfig>(L"{\"Url\":\"127.0.0.31:8086\",\"Login\":5}");
    EXPECT_EQ(service.url, L"127.0.0.31:8086");
    EXPECT_EQ(service.login, L"");
    EXPECT_EQ(service.password, L"");
    EXPECT_EQ(Written(service), L"{\"Login\":\"\",\"Password\":\"\",\"Url\":\"127.0.0.31:8086\"}");
    EXPECT_EQ(ReadFrom<EventLogQueryServiceConfig>(L"[\"x\"]"), EventLogQueryServiceConfig{});

    struct Case
    {
        std::wstring text;
        std::size_t services;
    };
    const std::vector<Case> cases = {
        {L"{}", 0},
        {L"{\"EventLogQueryServices\":{}}", 0},
        {L"{\"EventLogQueryServices\":[{\"Url\":\"a\"},{}]}", 2},
    };
    for (const Case& c : cases)
    {
        EventLogQueryServiceList list;
        list.services.resize(3);
        EXPECT_TRUE(list.FromJson(Parsed(c.text)));
        EXPECT_EQ(list.services.size(), c.services) << testing::PrintToString(c.text);
    }
    EXPECT_EQ(Written(EventLogQueryServiceList{}), L"{\"EventLogQueryServices\":[]}");
    for (const wchar_t* text : {L"[]", L"\"s\"", L"null"})
    {
        EventLogQueryServiceList list;
        EXPECT_THROW(list.FromJson(Parsed(text)), JSON::Exception) << text;
    }
}

TEST(EventLogQueryServices, GeneratedServicesWriteBackUnchanged)
{
    const testserver::gen::Configuration generated = Generated(47);
    const json& services = generated.Find(testserver::gen::names::kEventLogServices)->records;
    ASSERT_FALSE(services.empty());
    for (const json& generatedService : services)
    {
        EventLogQueryServiceConfig service;
        EXPECT_EQ(resttest::WrittenBack(generatedService, service), generatedService);
        EXPECT_FALSE(service.password.empty());
    }
    // The object form of the change notification.
    const json notification = {{"EventLogQueryServices", services}};
    EventLogQueryServiceList list;
    EXPECT_EQ(resttest::WrittenBack(notification, list), notification);
}
} // namespace
