// The servers state: what its getters answer before any record and after
// one, that an unchanged record is kept but still signalled, which RTP queue
// block each device type reads, and its requests, also as QML calls them.

#include "objects/UiServersState.h"

#include "QtTestApp.h"
#include "../../core/brain/RecordingRestClient.h"

#include "qtsupport/EnumConvert.h"
#include "rest_api/ServerConfig.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
using OrvAdmin::Ui::UiServersState;
namespace UiE = OrvanelCommon::Ui;
using RedundancyRole = UiE::ServerRedundancyRole;

// Each block with its own delays: block n has receive delay n and maximum
// 100 + n.
std::shared_ptr<RestApi::ServerConfig> DistinctBlocks()
{
    auto config = std::make_shared<RestApi::ServerConfig>();
    config->ipAddrs = {L"127.0.0.3", L"127.0.0.1", L"127.0.0.2"};
    config->version.buildVersion = L"5.2.1";
    config->version.buildDate = L"2026-12-01";
    config->rtpPortMin = 20000;
    config->rtpPortMax = 20999;
    config->redundancyIpAddrA0 = L"127.0.1.1";
    config->redundancyIpAddrA1 = L"127.0.1.2";
    config->redundancyIpAddrB0 = L"127.0.2.1";
    config->redundancyIpAddrB1 = L"127.0.2.2";
    config->redundancyPort = 7100;
    // Role B and mode Redundancy differ from the initial role A and mode Offline, so a getter that
    // ignored the record would be noticed.
    config->redundancyRole = Redundancy::ServerRole::B;
    config->operationMode = Redundancy::OperationMode::Redundancy;
    // The second property has Cyrillic text, so the conversion from wide strings to QString is
    // checked beyond ASCII.
    config->properties = {{L"Uptime", L"3 d"}, {L"Ключ", L"значение"}};
    // The order of this array gives the blocks their numbers: device 1, session 2, desktop 3,
    // VX6xx 4, SIP proxy 5, ingest 6, trunk 7. The Block enum and the literal delays in the tests
    // below repeat these numbers, so a reordering here has to be followed there.
    Orvanel::Core::RtpQueueParams* blocks[] = {
        &config->deviceRtpQueueParams, &config->sessionRtpQueueParams, &config->desktopRtpQueueParams,
        &config->vx6xxRtpQueueParams,  &config->sipProxyRtpQueueParams, &config->ingestRtpQueueParams,
        &config->trunkRtpQueueParams};
    std::uint32_t n = 1;
    for (Orvanel::Core::RtpQueueParams* block : blocks)
    {
        block->recvDelay = n;
        block->recvDelayMax = 100 + n;
        ++n;
    }
    // Only this block gets stretch buffer settings, so reading Soxr and q=hq back shows that the
    // VX6xx block was the one taken.
    config->vx6xxRtpQueueParams.stretchBufferParams = {Orvanel::Core::StretchBufferType::Soxr, L"q=hq"};
    return config;
}

class UiServersStateTest : public ::testing::Test
{
protected:
    // Must be declared before m_state, whose initializer uses it. The test keeps its own pointer
    // to the client, to read the recorded calls later.
    std::shared_ptr<RestApi::testdouble::RecordingRestClient> m_rest =
        std::make_shared<RestApi::testdouble::RecordingRestClient>();
    UiServersState m_state{m_rest};
};

TEST_F(UiServersStateTest, BeforeAnyRecordTheGettersGiveTheInitialValues)
{
    // Both servers have to start out alike, so each expectation runs for A and for B.
    for (const RedundancyRole role : {RedundancyRole::A, RedundancyRole::B})
    {
        const QVariantMap server = m_state.getServerConfig(role);
        EXPECT_EQ(server.value(QStringLiteral("ipAddrs")).toString(), QString());
        // The lowest and the highest port are joined into one text for display.
        EXPECT_EQ(server.value(QStringLiteral("rtpPorts")).toString(), QStringLiteral("11000 - 12000"));
        const QVariantMap version = m_state.getVersion(role);
        EXPECT_TRUE(version.value(QStringLiteral("buildVersion")).toString().isEmpty());
        EXPECT_TRUE(version.value(QStringLiteral("buildDate")).toString().isEmpty());
        const QVariantMap redundancy = m_state.getRedundancyConfig(role);
        // Role A is expected for server B as well: the value comes from the stored data, which
        // start with role A, and not from the role passed in.
        EXPECT_EQ(redundancy.value(QStringLiteral("redundancyRole")).toString(), UiE::EnumConvert::ServerRoleToStr(RedundancyRole::A));
        EXPECT_EQ(redundancy.value(QStringLiteral("operationMode")).toString(),
                  UiE::EnumConvert::ServerRunningModeToStr(UiE::ServerRunningMode::Offline));
        EXPECT_EQ(redundancy.value(QStringLiteral("redundancyPort")).toInt(), 0);
        EXPECT_TRUE(redundancy.value(QStringLiteral("redundancyIpAddrB1")).toString().isEmpty());
        EXPECT_TRUE(m_state.getServerProperties(role).isEmpty());
        // A type served by the VX6xx block. The session block below and the device block read
        // through DECT start with the same delays of 15 and 30.
        const QVariantMap queue = m_state.getRtpQueueParams(role, UiE::DeviceType::VX612);
        EXPECT_EQ(queue.value(QStringLiteral("recvDelay")).toUInt(), 15u);
        EXPECT_EQ(queue.value(QStringLiteral("recvDelayMax")).toUInt(), 30u);
        EXPECT_EQ(queue.value(QStringLiteral("stretchBufferType")).toString(),
                  UiE::EnumConvert::StretchBufferTypeToStr(UiE::StretchBufferType::Default));
        EXPECT_TRUE(queue.value(QStringLiteral("stretchBufferArgs")).toString().isEmpty());
        const QVariantMap session = m_state.getSessionRtpQueueParams(role);
        EXPECT_EQ(session.value(QStringLiteral("recvDelay")).toUInt(), 15u);
        EXPECT_EQ(session.value(QStringLiteral("recvDelayMax")).toUInt(), 30u);
        // The pair holds the delay first and the maximum second, the same numbers the maps give
        // under recvDelay and recvDelayMax.
        EXPECT_EQ(m_state.GetRecvDelays(role, UiE::DeviceType::DECT), std::make_pair(15u, 30u));
        const OrvAdmin::Ui::ServerConfigData copy = m_state.copyServerState(role);
        // Timeout, secure TCP and the gain control flag start with values other than zero or
        // false. They are spelled out because the comparison with a default-constructed copy below
        // would still hold if those defaults changed.
        EXPECT_EQ(copy.sessionTimeout, 180);
        EXPECT_TRUE(copy.redundancySecureTcp);
        EXPECT_TRUE(copy.disableAutoGainControl);
        EXPECT_FALSE(copy.devicesDiagnosticMode);
        EXPECT_EQ(copy, OrvAdmin::Ui::ServerConfigData{});
    }
}

TEST_F(UiServersStateTest, AStoredRecordIsAnsweredForItsServerOnly)
{
    // Each server has its own signal, so a listener for A is not woken by a record for B.
    QSignalSpy updatedA(&m_state, &UiServersState::configAUpdated);
    QSignalSpy updatedB(&m_state, &UiServersState::configBUpdated);
    m_state.SetServerState(DistinctBlocks(), RedundancyRole::B);
    EXPECT_EQ(updatedA.count(), 0);
    EXPECT_EQ(updatedB.count(), 1);

    const QVariantMap server = m_state.getServerConfig(RedundancyRole::B);
    EXPECT_EQ(server.value(QStringLiteral("ipAddrs")).toString(), QStringLiteral("127.0.0.1, 127.0.0.2, 127.0.0.3"));
    EXPECT_EQ(server.value(QStringLiteral("rtpPorts")).toString(), QStringLiteral("20000 - 20999"));
    // Server A still answers with its initial ports, so the record went into one slot only.
    EXPECT_EQ(m_state.getServerConfig(RedundancyRole::A).value(QStringLiteral("rtpPorts")).toString(),
              QStringLiteral("11000 - 12000"));
    const QVariantMap version = m_state.getVersion(RedundancyRole::B);
    EXPECT_EQ(version.value(QStringLiteral("buildVersion")).toString(), QStringLiteral("5.2.1"));
    EXPECT_EQ(version.value(QStringLiteral("buildDate")).toString(), QStringLiteral("2026-12-01"));
    const QVariantMap redundancy = m_state.getRedundancyConfig(RedundancyRole::B);
    // The role and the mode pass through two enums, the record's and the UI's, before they become
    // text; comparing with the UI texts covers both steps.
    EXPECT_EQ(redundancy.value(QStringLiteral("redundancyRole")).toString(), UiE::EnumConvert::ServerRoleToStr(RedundancyRole::B));
    EXPECT_EQ(redundancy.value(QStringLiteral("operationMode")).toString(),
              UiE::EnumConvert::ServerRunningModeToStr(UiE::ServerRunningMode::Redundancy));
    EXPECT_EQ(redundancy.value(QStringLiteral("redundancyIpAddrA0")).toString(), QStringLiteral("127.0.1.1"));
    EXPECT_EQ(redundancy.value(QStringLiteral("redundancyIpAddrA1")).toString(), QStringLiteral("127.0.1.2"));
    EXPECT_EQ(redundancy.value(QStringLiteral("redundancyIpAddrB0")).toString(), QStringLiteral("127.0.2.1"));
    EXPECT_EQ(redundancy.value(QStringLiteral("redundancyIpAddrB1")).toString(), QStringLiteral("127.0.2.2"));
    EXPECT_EQ(redundancy.value(QStringLiteral("redundancyPort")).toInt(), 7100);
    const QVariantList properties = m_state.getServerProperties(RedundancyRole::B);
    // An ASSERT, because the lines below index the list. The properties are expected in the order
    // the record gives them.
    ASSERT_EQ(properties.size(), 2);
    EXPECT_EQ(properties[0].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Uptime"));
    EXPECT_EQ(properties[1].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Ключ"));
    EXPECT_EQ(properties[1].toMap().value(QStringLiteral("value")).toString(), QStringLiteral("значение"));
    // VX640T reads the VX6xx block, number 4, hence 4 and 104; the session getter takes no device
    // type and reads block 2, hence 2 and 102.
    const QVariantMap panel = m_state.getRtpQueueParams(RedundancyRole::B, UiE::DeviceType::VX640T);
    EXPECT_EQ(panel.value(QStringLiteral("recvDelay")).toUInt(), 4u);
    EXPECT_EQ(panel.value(QStringLiteral("recvDelayMax")).toUInt(), 104u);
    EXPECT_EQ(panel.value(QStringLiteral("stretchBufferType")).toString(),
              UiE::EnumConvert::StretchBufferTypeToStr(UiE::StretchBufferType::Soxr));
    EXPECT_EQ(panel.value(QStringLiteral("stretchBufferArgs")).toString(), QStringLiteral("q=hq"));
    const QVariantMap session = m_state.getSessionRtpQueueParams(RedundancyRole::B);
    EXPECT_EQ(session.value(QStringLiteral("recvDelay")).toUInt(), 2u);
    EXPECT_EQ(session.value(QStringLiteral("recvDelayMax")).toUInt(), 102u);

    // A role other than A reads and stores server B.
    EXPECT_EQ(m_state.getServerConfig(static_cast<RedundancyRole>(5)), server);
    // Role -1 also lands in server B and replaces its whole record. The expected value is
    // converted from an empty record and not default-constructed, so the test does not rely on
    // those two being equal.
    m_state.SetServerState(std::make_shared<RestApi::ServerConfig>(), static_cast<RedundancyRole>(-1));
    EXPECT_EQ(updatedB.count(), 2);
    EXPECT_EQ(m_state.copyServerState(RedundancyRole::B), OrvAdmin::Ui::ServerConfigData(RestApi::ServerConfig{}));
}

TEST_F(UiServersStateTest, AnEqualRecordIsKeptButStillSignalled)
{
    QSignalSpy updatedA(&m_state, &UiServersState::configAUpdated);
    QSignalSpy updatedB(&m_state, &UiServersState::configBUpdated);
    const auto record = DistinctBlocks();
    m_state.SetServerState(record, RedundancyRole::A);
    // Taken after the first store, as the reference that the three following calls must leave
    // unchanged.
    const OrvAdmin::Ui::ServerConfigData stored = m_state.copyServerState(RedundancyRole::A);
    m_state.SetServerState(record, RedundancyRole::A);
    // A record that differs only in what the state does not take.
    auto packetLength = std::make_shared<RestApi::ServerConfig>(*record);
    // Set on a copy, so the shared record keeps its own length. What the state keeps of the two
    // records is equal.
    packetLength->sessionRtpPacketLength = 40;
    m_state.SetServerState(packetLength, RedundancyRole::A);
    // An empty answer changes nothing either.
    m_state.SetServerState(nullptr, RedundancyRole::A);
    // Four calls give four signals: the record twice, the one with another packet length and the
    // null. The signal means that an answer came in, not that the data changed, so a listener
    // cannot take it as proof of a change.
    EXPECT_EQ(updatedA.count(), 4);
    EXPECT_EQ(updatedB.count(), 0);
    EXPECT_EQ(m_state.copyServerState(RedundancyRole::A), stored);
    EXPECT_EQ(m_state.copyServerState(RedundancyRole::B), OrvAdmin::Ui::ServerConfigData{});

    // A record that does differ replaces the stored one as a whole.
    auto changed = std::make_shared<RestApi::ServerConfig>(*record);
    // Only the addresses differ from the stored record, and that is enough to replace it; the
    // comparison at the end covers the other fields too.
    changed->ipAddrs = {L"127.0.0.9"};
    m_state.SetServerState(changed, RedundancyRole::A);
    EXPECT_EQ(updatedA.count(), 5);
    EXPECT_EQ(m_state.getServerConfig(RedundancyRole::A).value(QStringLiteral("ipAddrs")).toString(), QStringLiteral("127.0.0.9"));
    EXPECT_EQ(m_state.copyServerState(RedundancyRole::A), OrvAdmin::Ui::ServerConfigData(*changed));
}

TEST_F(UiServersStateTest, EveryDeviceTypeReadsItsBlock)
{
    m_state.SetServerState(DistinctBlocks(), RedundancyRole::A);
    // Each value is both the block's number in DistinctBlocks() and its expected delay. The enum
    // is unscoped so that it converts to a number in 100 + block and in the comparisons. Number 2,
    // the session block, is left out because no device type reads it.
    enum Block : std::uint32_t
    {
        Device = 1,
        Desktop = 3,
        Vx6xx = 4,
        SipProxy = 5,
        Ingest = 6,
        Trunk = 7,
    };
    using T = UiE::DeviceType;
    // VX604 and VX607 read the device block although the other VX6 types here read the VX6xx one.
    // None, Virtual, DECT, Merivo and the value 97, which stands for a type the enum does not
    // name, end up there too.
    const std::vector<std::pair<T, Block>> cases{
        {T::None, Device},      {T::VX604, Device},     {T::Desktop, Desktop},   {T::VX601, Vx6xx},
        {T::VX602, Vx6xx},      {T::VX603, Vx6xx},      {T::VX603BP, Vx6xx},     {T::VX605, Vx6xx},
        {T::VX608, Vx6xx},      {T::VX610, Vx6xx},      {T::VX612, Vx6xx},       {T::VX616, Vx6xx},
        {T::VX616S, Vx6xx},     {T::VX620, Vx6xx},      {T::VX624, Vx6xx},       {T::VX632, Vx6xx},
        {T::VX640, Vx6xx},      {T::VX640T, Vx6xx},     {T::SipProxy, SipProxy}, {T::Trunk, Trunk},
        {T::Ingest, Ingest},    {T::Virtual, Device},   {T::DECT, Device},       {T::VX607, Device},
        {T::Merivo, Device},    {static_cast<T>(97), Device},
    };
    // The table names every UI device type.
    EXPECT_EQ(cases.size(), QMetaEnum::fromType<T>().keyCount() + 1u);
    for (const auto& [type, block] : cases)
    {
        // Names the device type in a failure message, since all cases share the same expectations.
        SCOPED_TRACE(static_cast<int>(type));
        // The pair and the map must agree on the block: Trunk, for example, gives 7 and 107 both
        // ways.
        EXPECT_EQ(m_state.GetRecvDelays(RedundancyRole::A, type), (std::pair<std::uint32_t, std::uint32_t>(block, 100 + block)));
        const QVariantMap map = m_state.getRtpQueueParams(RedundancyRole::A, type);
        EXPECT_EQ(map.value(QStringLiteral("recvDelay")).toUInt(), block);
        EXPECT_EQ(map.value(QStringLiteral("recvDelayMax")).toUInt(), 100u + block);
        // Server B has no record yet: its defaults.
        EXPECT_EQ(m_state.GetRecvDelays(RedundancyRole::B, type), std::make_pair(15u, 30u));
    }
}

TEST_F(UiServersStateTest, RequestsAskTheServerOfTheRole)
{
    // The result is -1 with the recording client and also with no client at all, so it does not
    // tell whether a request went out. The recorded names below do.
    EXPECT_EQ(m_state.requestServerState(RedundancyRole::A), -1);
    EXPECT_EQ(m_state.requestServerState(RedundancyRole::B), -1);
    EXPECT_EQ(m_state.requestServerState(static_cast<RedundancyRole>(3)), -1);
    // A asks for server 0 and B for server 1; role 3 is treated as B, as in the getters and the
    // setter.
    EXPECT_EQ(m_rest->Names(), L"GetServerConfig 0 GetServerConfig 1 GetServerConfig 1");

    // A state without a client can be built and asked; the request returns -1 and does not touch
    // the null pointer.
    UiServersState withoutClient(nullptr);
    EXPECT_EQ(withoutClient.requestServerState(RedundancyRole::A), -1);
}

TEST_F(UiServersStateTest, QmlCallsTheInvokables)
{
    m_state.SetServerState(DistinctBlocks(), RedundancyRole::B);
    const auto engine = qttest::MakeEngine();
    // The expressions below run without a scope object, so they reach the state by this name. The
    // context does not take ownership of it; the engine is local to the test and goes before the
    // fixture's state.
    engine->rootContext()->setContextProperty(QStringLiteral("serversState"), &m_state);
    // QML passes the role as a plain number, 0 for A and 1 for B. Only B has a record here, so 0
    // answers with the initial ports.
    EXPECT_EQ(qttest::Evaluate(*engine, nullptr, QStringLiteral("serversState.getServerConfig(0).rtpPorts")).toString(),
              QStringLiteral("11000 - 12000"));
    EXPECT_EQ(qttest::Evaluate(*engine, nullptr, QStringLiteral("serversState.getServerConfig(1).ipAddrs")).toString(),
              QStringLiteral("127.0.0.1, 127.0.0.2, 127.0.0.3"));
    // Any role other than A reads server B.
    EXPECT_EQ(qttest::Evaluate(*engine, nullptr, QStringLiteral("serversState.getVersion(7).buildVersion")).toString(),
              QStringLiteral("5.2.1"));
    // The device type also arrives as a number, written into the expression through %1. Trunk
    // reads block 7.
    EXPECT_EQ(qttest::Evaluate(*engine, nullptr,
                               QStringLiteral("serversState.getRtpQueueParams(1, %1).recvDelay")
                                   .arg(static_cast<int>(UiE::DeviceType::Trunk)))
                  .toUInt(),
              7u);
    // The list reaches JavaScript as an array of objects, so index 1 is the second property, and
    // its Cyrillic value has to survive the way through the engine.
    EXPECT_EQ(qttest::Evaluate(*engine, nullptr, QStringLiteral("serversState.getServerProperties(1)[1].value"))
                  .toString(),
              QStringLiteral("значение"));
    EXPECT_EQ(qttest::Evaluate(*engine, nullptr, QStringLiteral("serversState.getSessionRtpQueueParams(1).recvDelayMax"))
                  .toUInt(),
              102u);
    // This is the single call the client records: the getters evaluated above answer from the
    // stored data and send no request.
    EXPECT_EQ(qttest::Evaluate(*engine, nullptr, QStringLiteral("serversState.requestServerState(0)")).toInt(), -1);
    EXPECT_EQ(m_rest->Names(), L"GetServerConfig 0");
}
} // namespace
