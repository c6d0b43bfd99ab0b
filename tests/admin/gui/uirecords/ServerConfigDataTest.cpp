/*
 * Checks how a server configuration becomes the UI's ServerConfigData and how that object compares
 * itself with a server record. Both tests start from one sample record: the first converts it and
 * reads the members back, the second edits copies of it and compares each with a stored
 * conversion. EqualsRest is held to the same answer as converting the edited record and using
 * operator==, so the two ways of detecting a change cannot drift apart.
 */
#include "uirecords/ServerConfigData.h"

#include "rest_api/ServerConfig.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace OrvAdmin::Ui;
using namespace OrvanelCommon::Ui;

// Builds a new record on each call, so a test may edit its copy freely. The comparison cases below
// depend on these values: B1 is filled so that clearing it is a change, the role is B so that A
// differs, and there are two distinct properties so that swapping them matters. Changing a value
// here to one that a case assigns would turn that case into no change at all.
RestApi::ServerConfig SampleConfig()
{
    RestApi::ServerConfig config;
    config.ipAddrs = {L"127.0.0.2", L"127.0.0.1"};
    config.version.buildVersion = L"5.1";
    config.version.buildDate = L"2026-01-01";
    config.rtpPortMin = 20000;
    config.rtpPortMax = 21000;
    config.sessionTimeout = 90;
    config.vx6xxRtpQueueParams.recvDelay = 25;
    config.trunkRtpQueueParams.stretchBufferParams.args = L"a=1";
    config.stretchBufferBaseParams.type = Orvanel::Core::StretchBufferType::Soxr;
    config.devicesDiagnosticMode = true;
    config.redundancyIpAddrB1 = L"127.0.0.9";
    config.redundancyPort = 7000;
    config.redundancySecureTcp = false;
    config.redundancyRole = Redundancy::ServerRole::B;
    config.operationMode = Redundancy::OperationMode::Redundancy;
    config.properties = {{L"k1", L"v1"}, {L"Ключ", L"значение"}};
    return config;
}

TEST(ServerConfigData, ConvertsTheShownMembers)
{
    const ServerConfigData data(SampleConfig());
    // The sample lists .2 before .1; as the UI member is a set, only the contents count.
    EXPECT_EQ(data.ipAddrs, (std::set<QString>{QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2")}));
    EXPECT_EQ(data.buildVersion, QStringLiteral("5.1"));
    EXPECT_EQ(data.buildDate, QStringLiteral("2026-01-01"));
    EXPECT_EQ(data.rtpPortMin, 20000);
    EXPECT_EQ(data.rtpPortMax, 21000);
    EXPECT_EQ(data.sessionTimeout, 90);
    EXPECT_EQ(data.vx6xxRtpQueueParams.recvDelay, 25u);
    EXPECT_EQ(data.trunkRtpQueueParams.stretchBufferParams.args, L"a=1");
    EXPECT_EQ(data.stretchBufferBaseParams.type, Orvanel::Core::StretchBufferType::Soxr);
    EXPECT_TRUE(data.devicesDiagnosticMode);
    // SampleConfig leaves this member alone, so the default of the server record is what arrives
    // here.
    EXPECT_FALSE(data.disableAutoGainControl);
    EXPECT_EQ(data.redundancyIpAddrB1, QStringLiteral("127.0.0.9"));
    EXPECT_EQ(data.redundancyPort, 7000);
    EXPECT_FALSE(data.redundancySecureTcp);
    EXPECT_EQ(data.redundancyRole, ServerRedundancyRole::B);
    EXPECT_EQ(data.operationMode, ServerRunningMode::Redundancy);
    // Stops the test before properties[1] is read from a list that is too short.
    ASSERT_EQ(data.properties.size(), 2u);
    EXPECT_EQ(data.properties[1].key, QStringLiteral("Ключ"));
    EXPECT_EQ(data.properties[1].value, QStringLiteral("значение"));

    // Numbers outside the known enumeration values must still give a usable UI value: role 7
    // becomes A and mode 9 becomes Offline.
    RestApi::ServerConfig unknown = SampleConfig();
    unknown.redundancyRole = static_cast<Redundancy::ServerRole>(7);
    unknown.operationMode = static_cast<Redundancy::OperationMode>(9);
    const ServerConfigData mapped(unknown);
    EXPECT_EQ(mapped.redundancyRole, ServerRedundancyRole::A);
    EXPECT_EQ(mapped.operationMode, ServerRunningMode::Offline);
    // The raw role 7 is not A, yet the record must count as equal, because the stored A is what 7
    // converts to. A comparison that did not apply the same fallback would report a difference
    // that converting again could never remove.
    EXPECT_TRUE(mapped.EqualsRest(unknown));
}

// Guards against both kinds of error: a missed change in a member the UI carries, and a false
// difference from one it does not. A member added to ServerConfigData needs a row here that
// expects inequality.
TEST(ServerConfigData, EqualsRestSeesEveryShownMemberAndNothingElse)
{
    const ServerConfigData stored(SampleConfig());
    struct Case
    {
        const char* name;
        std::function<void(RestApi::ServerConfig&)> change;
        bool equal;
    };
    // The first six rows expect equality: no edit, the same addresses in another order, and four
    // edits to members that the UI object does not carry. The remaining rows each change something
    // carried and expect a difference. Where SampleConfig does not set the member, as with
    // redundancyIpAddrA0, the row works only while the assigned value differs from the default.
    const Case cases[] = {
        {"nothing", [](RestApi::ServerConfig&) {}, true},
        {"addresses inserted in another order",
         [](RestApi::ServerConfig& c) { c.ipAddrs = {L"127.0.0.1", L"127.0.0.2"}; }, true},
        {"session packet length", [](RestApi::ServerConfig& c) { c.sessionRtpPacketLength = 20; }, true},
        {"log shares", [](RestApi::ServerConfig& c) { c.logShareParams.server1AudioLogPath = L"/x"; }, true},
        {"level indicators", [](RestApi::ServerConfig& c) { c.levelIndicatorsConfig.maxLevel = 0; }, true},
        {"packet post-processing", [](RestApi::ServerConfig& c) { c.asyncPacketsPostProcessing = true; }, true},
        {"an address more", [](RestApi::ServerConfig& c) { c.ipAddrs.insert(L"127.0.0.3"); }, false},
        {"an address other", [](RestApi::ServerConfig& c) { c.ipAddrs = {L"127.0.0.1", L"127.0.0.4"}; }, false},
        {"properties swapped", [](RestApi::ServerConfig& c) { std::swap(c.properties[0], c.properties[1]); }, false},
        {"property value", [](RestApi::ServerConfig& c) { c.properties[0].value = L"v2"; }, false},
        {"property more", [](RestApi::ServerConfig& c) { c.properties.push_back({L"k", L"v"}); }, false},
        {"build version", [](RestApi::ServerConfig& c) { c.version.buildVersion = L"5.2"; }, false},
        {"build date", [](RestApi::ServerConfig& c) { c.version.buildDate = L"x"; }, false},
        {"port min", [](RestApi::ServerConfig& c) { c.rtpPortMin = 1; }, false},
        {"port max", [](RestApi::ServerConfig& c) { c.rtpPortMax = 1; }, false},
        {"session timeout", [](RestApi::ServerConfig& c) { c.sessionTimeout = 1; }, false},
        {"device queue", [](RestApi::ServerConfig& c) { c.deviceRtpQueueParams.recvDelayMax = 1; }, false},
        {"session queue", [](RestApi::ServerConfig& c) { c.sessionRtpQueueParams.recvDelay = 1; }, false},
        {"desktop queue", [](RestApi::ServerConfig& c) { c.desktopRtpQueueParams.stretchBufferParams.type = Orvanel::Core::StretchBufferType::Bypass; }, false},
        {"vx6xx queue", [](RestApi::ServerConfig& c) { c.vx6xxRtpQueueParams.recvDelay = 1; }, false},
        {"sip proxy queue", [](RestApi::ServerConfig& c) { c.sipProxyRtpQueueParams.recvDelay = 1; }, false},
        {"ingest queue", [](RestApi::ServerConfig& c) { c.ingestRtpQueueParams.recvDelay = 1; }, false},
        {"trunk queue arguments", [](RestApi::ServerConfig& c) { c.trunkRtpQueueParams.stretchBufferParams.args = L"b"; }, false},
        {"stretch buffer base", [](RestApi::ServerConfig& c) { c.stretchBufferBaseParams.args = L"c"; }, false},
        {"diagnostic mode", [](RestApi::ServerConfig& c) { c.devicesDiagnosticMode = false; }, false},
        {"auto gain control", [](RestApi::ServerConfig& c) { c.disableAutoGainControl = true; }, false},
        {"redundancy address A0", [](RestApi::ServerConfig& c) { c.redundancyIpAddrA0 = L"127.0.0.5"; }, false},
        {"redundancy address A1", [](RestApi::ServerConfig& c) { c.redundancyIpAddrA1 = L"127.0.0.5"; }, false},
        {"redundancy address B0", [](RestApi::ServerConfig& c) { c.redundancyIpAddrB0 = L"127.0.0.5"; }, false},
        {"redundancy address B1", [](RestApi::ServerConfig& c) { c.redundancyIpAddrB1 = L""; }, false},
        {"redundancy port", [](RestApi::ServerConfig& c) { c.redundancyPort = 1; }, false},
        {"secure redundancy", [](RestApi::ServerConfig& c) { c.redundancySecureTcp = true; }, false},
        {"redundancy role", [](RestApi::ServerConfig& c) { c.redundancyRole = Redundancy::ServerRole::A; }, false},
        {"operation mode", [](RestApi::ServerConfig& c) { c.operationMode = Redundancy::OperationMode::Standalone; }, false},
    };
    for (const Case& c : cases)
    {
        // Starting again from the sample keeps each row to its single edit; otherwise an earlier
        // difference would hide a later one that goes unnoticed.
        RestApi::ServerConfig config = SampleConfig();
        c.change(config);
        EXPECT_EQ(stored.EqualsRest(config), c.equal) << c.name;
        // The comparison agrees with converting the record and comparing.
        EXPECT_EQ(ServerConfigData(config) == stored, c.equal) << c.name;
    }
}
} // namespace
