#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GeneratedJson.h"
#include "RestTestJson.h"
#include "gen_model/Generator.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "records/RecordFields.h"
#include "rest_api/EchoCancellerItem.h"
#include "rest_api/MixerConfig.h"
#include "rest_api/ReduParams.h"
#include "rest_api/ReduState.h"
#include "rest_api/ServerConfig.h"
#include "rest_api/ServerIntercomConfig.h"

namespace
{
using namespace RestApi;
using nlohmann::json;
using Orvanel::Core::StretchBufferType;
using OrvanelCommon::EIncomingConnectionIndication;
using OrvanelCommon::IntercomOperationMode;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::ToOurs;
using resttest::Written;

// The smallest configuration that holds every required key.
json RequiredOnly()
{
    json config = json::object();
    config["Version"] = json::object();
    config["LogShareParams"] = json::object();
    config["LevelIndicatorsConfig"] = json::object();
    for (const char* key : {"DeviceRtpQueueParams", "SessionRtpQueueParams", "DesktopRtpQueueParams",
                            "Vx6xxRtpQueueParams", "SipProxyRtpQueueParams", "IngestRtpQueueParams",
                            "TrunkRtpQueueParams", "StretchBufferBaseParams"})
        config[key] = json::object();
    return config;
}

ServerConfig ReadConfig(const json& document)
{
    ServerConfig config;
    EXPECT_TRUE(config.FromJson(ToOurs(document))) << document.dump();
    return config;
}

std::string ExceptionText(ServerConfig& config, const json& document)
{
    try
    {
        (void)config.FromJson(ToOurs(document));
    }
    catch (const JSON::Exception& e)
    {
        return e.what();
    }
    return "no exception";
}

// ---------------------------------------------------------------- ServerConfig

TEST(ServerConfig, MissingKeysGiveTheReadingDefaultsNotTheInitialValues)
{
    const ServerConfig fresh;
    EXPECT_EQ(fresh.rtpPortMin, 11000u);
    EXPECT_EQ(fresh.rtpPortMax, 12000u);
    EXPECT_EQ(fresh.sessionTimeout, 180u);
    EXPECT_FALSE(fresh.disableAutoGainControl);

    const ServerConfig config = ReadConfig(RequiredOnly());
    EXPECT_TRUE(config.ipAddrs.empty());
    EXPECT_EQ(config.rtpPortMin, 0u);
    EXPECT_EQ(config.rtpPortMax, 0u);
    EXPECT_EQ(config.sessionTimeout, 0u);
    EXPECT_EQ(config.sessionRtpPacketLength, 10u);
    EXPECT_TRUE(config.disableAutoGainControl);
    EXPECT_TRUE(config.redundancySecureTcp);
    EXPECT_FALSE(config.devicesDiagnosticMode);
    EXPECT_EQ(config.redundancyRole, Redundancy::ServerRole::A);
    EXPECT_EQ(config.operationMode, Redundancy::OperationMode::Offline);
    EXPECT_EQ(config.levelIndicatorsConfig.indicatorType, LevelIndicatorType::Default);
    EXPECT_EQ(config.levelIndicatorsConfig.maxLevel, 12);
    EXPECT_EQ(config.levelIndicatorsConfig.minLevel, -52);
    EXPECT_EQ(config.deviceRtpQueueParams.recvDelayMax, 30u);
    EXPECT_EQ(config.deviceRtpQueueParams.recvDelay, 15u);
    EXPECT_TRUE(config.properties.empty());
}

TEST(ServerConfig, LevelLimitsAndQueueSets)
{
    struct Case
    {
        json levels;
        std::int32_t maxLevel;
        std::int32_t minLevel;
        LevelIndicatorType type;
    };
    const std::vector<Case> cases = {
        {{{"MaxLevel", 20}, {"MinLevel", -80}}, 12, -52, LevelIndicatorType::Default},
        {{{"MaxLevel", 5}, {"MinLevel", -30}, {"IndicatorType", "Squares"}}, 5, -30, LevelIndicatorType::Squares},
        {{{"MaxLevel", 12}, {"MinLevel", -52}, {"IndicatorType", "squares"}}, 12, -52, LevelIndicatorType::Default},
        {{{"MaxLevel", "5"}, {"MinLevel", 2.5}}, 12, -52, LevelIndicatorType::Default},
        // Present but not an object: read as an empty object.
        {json::array({1}), 12, -52, LevelIndicatorType::Default},
    };
    for (const Case& c : cases)
    {
        json document = RequiredOnly();
        document["LevelIndicatorsConfig"] = c.levels;
        const ServerConfig config = ReadConfig(document);
        EXPECT_EQ(config.levelIndicatorsConfig.maxLevel, c.maxLevel) << c.levels.dump();
        EXPECT_EQ(config.levelIndicatorsConfig.minLevel, c.minLevel) << c.levels.dump();
        EXPECT_EQ(config.levelIndicatorsConfig.indicatorType, c.type) << c.levels.dump();
    }

    json document = RequiredOnly();
    document["SessionRtpQueueParams"] = {{"RecvDelay", 40}};
    document["TrunkRtpQueueParams"] = {
        {"RecvDelayMax", 90}, {"RecvDelay", -1}, {"StretchBufferParams", {{"Type", "Soxr"}, {"Args", "q=2"}}}};
    document["StretchBufferBaseParams"] = {{"Type", "Unknown"}, {"Args", 3}};
    const ServerConfig config = ReadConfig(document);
    EXPECT_EQ(config.sessionRtpQueueParams.recvDelay, 40u);
    EXPECT_EQ(config.sessionRtpQueueParams.recvDelayMax, 30u);
    EXPECT_EQ(config.sessionRtpQueueParams.stretchBufferParams, Orvanel::Core::StretchBufferParams{});
    EXPECT_EQ(config.trunkRtpQueueParams.recvDelayMax, 90u);
    // Out of range: the value the record held.
    EXPECT_EQ(config.trunkRtpQueueParams.recvDelay, 15u);
    EXPECT_EQ(config.trunkRtpQueueParams.stretchBufferParams.type, StretchBufferType::Soxr);
    EXPECT_EQ(config.trunkRtpQueueParams.stretchBufferParams.args, L"q=2");
    EXPECT_EQ(config.stretchBufferBaseParams.type, StretchBufferType::Default);
    EXPECT_EQ(config.stretchBufferBaseParams.args, L"");
}

TEST(ServerConfig, LogPathsAndQueueDelaysKeepWhatTheRecordHeld)
{
    ServerConfig config;
    config.logShareParams.server1AudioLogPath = L"/kept";
    config.deviceRtpQueueParams.recvDelayMax = 77;
    json document = RequiredOnly();
    document["LogShareParams"] = {{"Server2AudioLogPath", "/new"}, {"Server1OperationLogPath", 5}};
    EXPECT_TRUE(config.FromJson(ToOurs(document)));
    EXPECT_EQ(config.logShareParams.server1AudioLogPath, L"/kept");
    EXPECT_EQ(config.logShareParams.server2AudioLogPath, L"/new");
    EXPECT_EQ(config.logShareParams.server1OperationLogPath, L"");
    EXPECT_EQ(config.deviceRtpQueueParams.recvDelayMax, 77u);
}

TEST(ServerConfig, RedundancyTextsAreExact)
{
    struct Case
    {
        const char* role;
        const char* mode;
        Redundancy::ServerRole expectedRole;
        Redundancy::OperationMode expectedMode;
    };
    const std::vector<Case> cases = {
        {"B", "Redundancy", Redundancy::ServerRole::B, Redundancy::OperationMode::Redundancy},
        {"b", "Standalone", Redundancy::ServerRole::A, Redundancy::OperationMode::Standalone},
        {"A", "redundancy", Redundancy::ServerRole::A, Redundancy::OperationMode::Offline},
        {"B ", "Invalid", Redundancy::ServerRole::A, Redundancy::OperationMode::Offline},
    };
    for (const Case& c : cases)
    {
        json document = RequiredOnly();
        document["RedundancyRole"] = c.role;
        document["OperationMode"] = c.mode;
        const ServerConfig config = ReadConfig(document);
        EXPECT_EQ(config.redundancyRole, c.expectedRole) << c.role;
        EXPECT_EQ(config.operationMode, c.expectedMode) << c.mode;
    }
    json document = RequiredOnly();
    document["RedundancyRole"] = 1;
    EXPECT_EQ(ReadConfig(document).redundancyRole, Redundancy::ServerRole::A);
}

TEST(ServerConfig, AddressesAndProperties)
{
    json document = RequiredOnly();
    document["IpAddrs"] = {"127.0.0.2", "127.0.0.1", "127.0.0.2"};
    document["Properties"] = json::array({{{"Key", "a"}, {"Value", "1"}}, {{"Key", "b"}, {"Value", "2"}}});
    const ServerConfig config = ReadConfig(document);
    EXPECT_EQ(config.ipAddrs, (std::set<std::wstring>{L"127.0.0.1", L"127.0.0.2"}));
    ASSERT_EQ(config.properties.size(), 2u);
    EXPECT_EQ(config.properties[0].key, L"a");
    EXPECT_EQ(config.properties[0].value, L"1");
    EXPECT_EQ(config.properties[1].key, L"b");
    EXPECT_EQ(config.properties[1].value, L"2");

    // Not arrays: both lists empty, the rest read.
    document["IpAddrs"] = "127.0.0.1";
    document["Properties"] = json::object();
    document["RedundancyPort"] = 7001;
    ServerConfig again = config;
    EXPECT_TRUE(again.FromJson(ToOurs(document)));
    EXPECT_TRUE(again.ipAddrs.empty());
    EXPECT_TRUE(again.properties.empty());
    EXPECT_EQ(again.redundancyPort, 7001u);
}

TEST(ServerConfig, RequiredKeysAndMalformedListsThrow)
{
    struct Case
    {
        std::string name;
        json document;
        std::string error;
    };
    std::vector<Case> cases;
    const json required = RequiredOnly();
    for (const auto& [key, value] : required.items())
    {
        json document = RequiredOnly();
        document.erase(key);
        cases.push_back({"without " + key, document, "key not found in object{} for item access"});
    }
    cases.push_back({"empty object", json::object(), "access item in empty object{}"});
    cases.push_back({"array", json::array(), "access object{} item for non-object object"});
    cases.push_back({"text", json("config"), "access object{} item for non-object object"});
    json badAddress = RequiredOnly();
    badAddress["IpAddrs"] = {"127.0.0.1", 5};
    cases.push_back({"address not a text", badAddress, "access 'wstring' value for non-string object"});
    json numberValue = RequiredOnly();
    numberValue["Properties"] = json::array({{{"Key", "a"}, {"Value", 1}}});
    cases.push_back({"value not a text", numberValue, "access 'wstring' value for non-string object"});
    json noKey = RequiredOnly();
    noKey["Properties"] = json::array({{{"Key", "a"}, {"Value", "1"}}, {{"Value", "2"}}});
    cases.push_back({"property without key", noKey, "key not found in object{} for item access"});
    json textElement = RequiredOnly();
    textElement["Properties"] = json::array({"a"});
    cases.push_back({"property not an object", textElement, "access object{} item for non-object object"});

    for (const Case& c : cases)
    {
        ServerConfig config;
        EXPECT_EQ(ExceptionText(config, c.document), c.error) << c.name;
    }
}

TEST(ServerConfig, FieldsBeforeTheFailingKeyAreReadLaterOnesKept)
{
    json document = RequiredOnly();
    document.erase("LogShareParams");
    document["Version"] = {{"BuildVersion", "5.1"}};
    document["RtpPortMin"] = 20000;
    document["RedundancyPort"] = 7001;
    ServerConfig config;
    EXPECT_THROW(config.FromJson(ToOurs(document)), JSON::Exception);
    EXPECT_EQ(config.version.buildVersion, L"5.1");
    EXPECT_EQ(config.rtpPortMin, 20000u);
    EXPECT_EQ(config.rtpPortMax, 0u); // missing: its reading default
    // After the failing key: the initial values.
    EXPECT_EQ(config.redundancyPort, 0u);
    EXPECT_FALSE(config.disableAutoGainControl);
    EXPECT_EQ(config.sessionRtpQueueParams.recvDelayMax, 30u);
}

TEST(ServerConfig, GeneratedConfigurationsReadCompletely)
{
    testserver::gen::GeneratorOptions options;
    options.seed = 31;
    const testserver::gen::Configuration generated = testserver::gen::Generate(options);
    for (auto name : {testserver::gen::names::kServerConfigA, testserver::gen::names::kServerConfigB})
    {
        const json& document = generated.Find(name)->records;
        ServerConfig config = ReadConfig(document);
        EXPECT_EQ(config.properties.size(), 2u);
        // Every key of the document is read: written again, it is the same.
        JSON::Value written;
        WriteRecord(config, written);
        EXPECT_EQ(json::parse(written.ToUtf8String()), document) << std::string(name);
    }
}

// ---------------------------------------------------------------- ServerIntercomConfig

TEST(ServerIntercomConfig, EnumeratedMembersFallBackOrKeep)
{
    struct Case
    {
        std::wstring text;
        std::optional<IntercomOperationMode> abonentMode;
        std::optional<EIncomingConnectionIndication> indication;
    };
    const std::vector<Case> cases = {
        {L"{}", std::nullopt, std::nullopt},
        {L"{\"DefaultAbonentOperationMode\":\"Vox\",\"IncomingConnectionIndication\":\"Off\"}",
         IntercomOperationMode::Vox, EIncomingConnectionIndication::Off},
        {L"{\"DefaultAbonentOperationMode\":\"NoSuchMode\",\"IncomingConnectionIndication\":\"off\"}",
         IntercomOperationMode::ForcedOff, EIncomingConnectionIndication::FlashingScreen},
        {L"{\"DefaultAbonentOperationMode\":\"\",\"IncomingConnectionIndication\":2}", IntercomOperationMode::ForcedOff,
         std::nullopt},
        {L"[]", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        const ServerIntercomConfig config = ReadFrom<ServerIntercomConfig>(c.text);
        EXPECT_EQ(config.defaultAbonentOperationMode, c.abonentMode) << testing::PrintToString(c.text);
        EXPECT_EQ(config.incomingConnectionIndication, c.indication) << testing::PrintToString(c.text);
        EXPECT_EQ(config.defaultIgsOperationMode, std::nullopt);
    }

    // A missing member or one that is not a text leaves the enumerations as
    // they were; the other members follow their keys.
    ServerIntercomConfig config;
    config.defaultIgsOperationMode = IntercomOperationMode::Any;
    config.incomingConnectionIndication = EIncomingConnectionIndication::FlashingIcon;
    config.auditRecordsMaxDaysAlive = 30u;
    EXPECT_TRUE(config.FromJson(Parsed(L"{\"IncomingConnectionIndication\":2}")));
    EXPECT_EQ(config.defaultIgsOperationMode, IntercomOperationMode::Any);
    EXPECT_EQ(config.incomingConnectionIndication, EIncomingConnectionIndication::FlashingIcon);
    EXPECT_EQ(config.auditRecordsMaxDaysAlive, std::nullopt);
}

TEST(ServerIntercomConfig, WritesSetMembersAndReadsThemBack)
{
    EXPECT_EQ(Written(ServerIntercomConfig{}), L"{}");
    ServerIntercomConfig config;
    config.defaultAbonentOperationMode = IntercomOperationMode::IndependentTapDialog;
    config.incomingConnectionIndication = EIncomingConnectionIndication::FlashingIcon;
    config.showOnAirInVx6xxThGroup = false;
    config.criticalMixingTimeExceededAlarm = 9u;
    EXPECT_EQ(Written(config), L"{\"CriticalMixingTimeExceededAlarm\":9,\"DefaultAbonentOperationMode\":"
                               L"\"IndependentTapDialog\",\"IncomingConnectionIndication\":\"FlashingIcon\","
                               L"\"ShowOnAirInVx6xxThGroup\":false}");
    EXPECT_EQ(ReadFrom<ServerIntercomConfig>(Written(config)), config);
}

// ---------------------------------------------------------------- redundancy

TEST(ReduParams, StateTexts)
{
    struct Case
    {
        std::int32_t state;
        std::wstring written;
    };
    const std::vector<Case> cases = {
        {0, L"{\"ServerState\":\"Inactive\"}"},
        {1, L"{\"ServerState\":\"Standby\"}"},
        {2, L"{\"ServerState\":\"Active\"}"},
        {5, L"{\"ServerState\":\"Invalid\"}"},
        {-1, L"{\"ServerState\":\"Invalid\"}"},
    };
    for (const Case& c : cases)
    {
        ReduParams params;
        params.serverState = static_cast<Redundancy::OperationState>(c.state);
        EXPECT_EQ(Written(params), c.written);
    }

    struct ReadCase
    {
        std::wstring text;
        Redundancy::OperationState state;
    };
    const std::vector<ReadCase> reads = {
        {L"{\"ServerState\":\"Standby\"}", Redundancy::OperationState::Standby},
        {L"{\"ServerState\":\"Active\"}", Redundancy::OperationState::Active},
        {L"{}", Redundancy::OperationState::Inactive},
        {L"{\"ServerState\":\"active\"}", Redundancy::OperationState::Inactive},
        {L"{\"ServerState\":\"Invalid\"}", Redundancy::OperationState::Inactive},
        {L"{\"ServerState\":2}", Redundancy::OperationState::Inactive},
        {L"\"Active\"", Redundancy::OperationState::Inactive},
    };
    for (const ReadCase& c : reads)
    {
        ReduParams params;
        params.serverState = Redundancy::OperationState::Active;
        EXPECT_TRUE(params.FromJson(Parsed(c.text)));
        EXPECT_EQ(params.serverState, c.state) << testing::PrintToString(c.text);
    }
}

TEST(ReduState, PollerReadsStatesAndLinksWithExactTexts)
{
    using Redundancy::ConnectionState;
    using Redundancy::OperationState;
    struct Case
    {
        std::wstring text;
        ReduState expected;
    };
    const std::vector<Case> cases = {
        {L"{}", ReduState{}},
        {L"{\"ServerState\":\"Active\",\"StorageSyncState\":true,\"ErrorDesc\":\"disk\",\"PartnerState\":\"Standby\","
         L"\"MainLinkState\":\"StateConnected\",\"ReserveLinkState\":\"WaitConnect\"}",
         ReduState{OperationState::Active, true, L"disk", OperationState::Standby, ConnectionState::StateConnected,
                   ConnectionState::WaitConnect}},
        {L"{\"ServerState\":\"Standby\",\"PartnerState\":\"Active\",\"MainLinkState\":\"StateConnectSent\","
         L"\"ReserveLinkState\":\"StateDisconnected\"}",
         ReduState{OperationState::Standby, false, L"", OperationState::Active, ConnectionState::StateConnectSent,
                   ConnectionState::StateDisconnected}},
        // Case matters; a text of the other table is unknown; wrong types.
        {L"{\"ServerState\":\"ACTIVE\",\"PartnerState\":\"StateConnected\",\"MainLinkState\":\"Connected\","
         L"\"ReserveLinkState\":\"stateConnected\",\"StorageSyncState\":\"yes\",\"ErrorDesc\":5}",
         ReduState{}},
        {L"[\"Active\"]", ReduState{}},
    };
    for (const Case& c : cases)
    {
        ReduState state;
        state.serverState = OperationState::Active;
        state.mainLinkState = ConnectionState::StateConnected;
        EXPECT_TRUE(state.FromJson(Parsed(c.text)));
        EXPECT_EQ(state, c.expected) << testing::PrintToString(c.text) << " " << testing::PrintToString(LogText(state));
    }

    // The generated answers of both servers.
    testserver::gen::GeneratorOptions options;
    const testserver::gen::Configuration generated = testserver::gen::Generate(options);
    const json& a = generated.Find(testserver::gen::names::kRedundancyStateA)->records;
    const json& b = generated.Find(testserver::gen::names::kRedundancyStateB)->records;
    ReduState stateA;
    ReduState stateB;
    EXPECT_TRUE(stateA.FromJson(ToOurs(a)));
    EXPECT_TRUE(stateB.FromJson(ToOurs(b)));
    EXPECT_EQ(stateA, (ReduState{OperationState::Active, true, L"", OperationState::Standby,
                                 ConnectionState::StateConnected, ConnectionState::StateConnected}));
    EXPECT_EQ(stateB.serverState, OperationState::Standby);
    EXPECT_EQ(stateB.partnerState, OperationState::Active);
    // The log form shows the texts read.
    JSON::Value written;
    WriteRecord(stateA, written);
    EXPECT_EQ(json::parse(written.ToUtf8String()), a);
}

// ---------------------------------------------------------------- mixer and echo canceller

TEST(MixerConfig, ReadsAndWritesOnlyWhatIsSet)
{
    MixerConfig mixer;
    mixer.sine2dBFS = -6;
    EXPECT_EQ(Written(mixer), L"{\"Sine2dBFS\":-6}");
    EXPECT_EQ(Written(MixerConfig{}), L"{}");

    const MixerConfig read = ReadFrom<MixerConfig>(
        L"{\"Sine1Freq\":1000,\"Sine2Freq\":-5,\"Sine1dBFS\":-18,\"Sine2dBFS\":2147483648,"
        L"\"ApplyNominalLevel\":null,\"ChannelsCycleStatisticsEnabled\":\"on\"}");
    EXPECT_EQ(read.sine1Freq, 1000u);
    EXPECT_EQ(read.sine2Freq, std::nullopt);
    EXPECT_EQ(read.sine1dBFS, -18);
    EXPECT_EQ(read.sine2dBFS, std::nullopt);
    EXPECT_EQ(read.applyNominalLevel, false);
    EXPECT_EQ(read.channelsCycleStatisticsEnabled, std::nullopt);
    EXPECT_EQ(ReadFrom<MixerConfig>(L"7"), MixerConfig{});
}

TEST(InterchannelEchoCancellerConfig, ListReading)
{
    using Config = InterchannelEchoCancellerConfig;
    struct Case
    {
        std::wstring text;
        std::size_t items;
    };
    const std::vector<Case> cases = {
        {L"{}", 0},
        {L"{\"EchoCancellerItems\":{}}", 0},
        {L"{\"EchoCancellerItems\":[{},{\"AbonentId\":\"a\"}]}", 2},
        {L"{\"EchoCancellerItems\":[{},\"x\",{}]}", 3},
    };
    for (const Case& c : cases)
    {
        Config config;
        config.echoCancellerItems.resize(5);
        EXPECT_TRUE(config.FromJson(Parsed(c.text)));
        EXPECT_EQ(config.echoCancellerItems.size(), c.items) << testing::PrintToString(c.text);
        for (const auto& item : config.echoCancellerItems)
        {
            EXPECT_TRUE(item.enabled);
            EXPECT_TRUE(item.abonentIn);
            EXPECT_FALSE(item.refAbonentIn);
        }
    }
    for (const wchar_t* text : {L"[]", L"\"x\"", L"null"})
    {
        Config config;
        EXPECT_THROW(config.FromJson(Parsed(text)), JSON::Exception) << text;
    }
    EXPECT_EQ(Written(Config{}), L"{\"EchoCancellerItems\":[]}");
}

TEST(ServerRecords, GeneratedDocumentsWriteBackUnchanged)
{
    testserver::gen::GeneratorOptions options;
    options.seed = 77;
    const testserver::gen::Configuration generated = testserver::gen::Generate(options);
    const json& mixer = generated.Find(testserver::gen::names::kMixerConfig)->records;
    const json& intercom = generated.Find(testserver::gen::names::kIntercomConfig)->records;
    const json& echo = generated.Find(testserver::gen::names::kEchoCancellerConfig)->records;
    MixerConfig mixerConfig;
    ServerIntercomConfig intercomConfig;
    InterchannelEchoCancellerConfig echoConfig;
    EXPECT_EQ(resttest::WrittenBack(mixer, mixerConfig), mixer);
    EXPECT_EQ(resttest::WrittenBack(intercom, intercomConfig), intercom);
    EXPECT_EQ(resttest::WrittenBack(echo, echoConfig), echo);
    EXPECT_FALSE(echoConfig.echoCancellerItems.empty());
}
} // namespace
