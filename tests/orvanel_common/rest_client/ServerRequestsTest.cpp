// The server configuration operations against the loopback test server:
// the per-server requests go to server A or B as asked, the reads deliver
// what the server holds, the changes send the writers' text.

#include "RequestsTestSupport.h"

#include "brain/Redundancy.h"
#include "rest_api/EchoCancellerItem.h"
#include "rest_api/EventLogQueryServiceConfig.h"
#include "rest_api/MailConfigData.h"
#include "rest_api/MailServerData.h"
#include "rest_api/MixerConfig.h"
#include "rest_api/ReduParams.h"
#include "rest_api/ServerConfig.h"
#include "rest_api/ServerIntercomConfig.h"
#include "rest_api/TrunkData.h"
#include "rest_api/TrunkState.h"

#include <functional>

namespace
{
using namespace RestApi;
using OrvanelCommon::Event::SharedList;
using resttest::json;

class ServerRequestsTest : public resttest::RequestsTest
{
};

TEST_F(ServerRequestsTest, PerServerRequestsGoToTheServerAsked)
{
    const ServerConfig configA = ServerRecord<ServerConfig>(L"/api/server/config", "A");
    const ServerConfig configB = ServerRecord<ServerConfig>(L"/api/server/config", "B");
    ASSERT_FALSE(configA == configB);
    const ReduParams reduA = ServerRecord<ReduParams>(L"/api/server/redundancy/state", "A");
    const std::wstring statistics = RawGet(L"/api/server_statistics", "A");
    (void)ServerRequests();

    const int a = m_client->GetServerConfig(0);
    const int b = m_client->GetServerConfig(1);
    const int redu = m_client->GetRedundancyParams(0);
    const int stats = m_client->GetServerStatistics(0);
    Drain();
    std::map<std::string, std::string> serverOf;
    for (const json& r : ServerRequests())
        serverOf[r["target"].get<std::string>() + "#" + r["server"].get<std::string>()] = r["method"];
    EXPECT_EQ(serverOf.size(), 4u);
    EXPECT_TRUE(serverOf.count("/api/server/config#A") && serverOf.count("/api/server/config#B"));
    EXPECT_TRUE(serverOf.count("/api/server/redundancy/state#A") && serverOf.count("/api/server_statistics#A"));

    const auto receivedA = Data<std::shared_ptr<ServerConfig>>(a);
    const auto receivedB = Data<std::shared_ptr<ServerConfig>>(b);
    ASSERT_TRUE(receivedA && receivedB);
    EXPECT_EQ(*receivedA, configA);
    EXPECT_EQ(*receivedB, configB);
    const auto reduParams = Data<std::shared_ptr<ReduParams>>(redu);
    ASSERT_TRUE(reduParams);
    EXPECT_EQ(*reduParams, reduA);
    EXPECT_EQ(Data<std::wstring>(stats), statistics);
    std::map<int, int> typeOf;
    for (const auto& e : m_events.OfType<OrvanelCommon::Event::RestClientRequestSuccess>())
        typeOf[e->RequestId] = e->RequestType;
    EXPECT_EQ(typeOf[a], 34);
    EXPECT_EQ(typeOf[b], 35);
    EXPECT_TRUE(Logged(4, L"Server A Configuration Received"));
    EXPECT_TRUE(Logged(4, L"Server B Configuration Received"));
    EXPECT_TRUE(
        Logged(4, L"Server A Redundancy Params Received " + Redundancy::OperationStateToString(reduA.serverState)));
    EXPECT_TRUE(Logged(4, L"Server A Statistics Received"));
    EXPECT_TRUE(m_session->Reports().empty()) << "per-server reads are no loading steps";

    auto active = std::make_shared<ReduParams>();
    active->serverState = Redundancy::OperationState::Active;
    const int set = m_client->SetRedundancyParams(1, active);
    Drain();
    const json request = OneServerRequest();
    EXPECT_EQ(request["server"], "B");
    EXPECT_EQ(request["method"], "PUT");
    EXPECT_EQ(request["target"], "/api/server/redundancy/state");
    EXPECT_EQ(BodyOf(request), (json{{"ServerState", "Active"}}));
    EXPECT_EQ(Successes(set), 1);
    EXPECT_TRUE(Logged(4, L"Server B Redundancy State changed Active"));

    // Server A is standby now: its statistics are refused without an event.
    const int standby = m_client->GetServerStatistics(0);
    Drain();
    EXPECT_TRUE(Errors(standby).empty());
    EXPECT_EQ(DataEvents(standby), 0u);
}

TEST_F(ServerRequestsTest, BusyPerServerReadsDoNotBlockTheOtherServer)
{
    Fault({{"kind", "delay"}, {"path", "*"}, {"ms", 300}});
    EXPECT_GE(m_client->GetServerConfig(1), 0);
    EXPECT_EQ(m_client->GetServerConfig(1), -1);
    EXPECT_GE(m_client->GetServerConfig(0), 0);
    EXPECT_GE(m_client->GetTrunks(), 0);
    EXPECT_EQ(m_client->GetTrunks(), -1);
    Drain();
}

TEST_F(ServerRequestsTest, ActiveServerReadsDeliverWhatItHoldsAndReportTheirLoadingStep)
{
    const int mixer = m_client->GetMixerConfig();
    const int intercom = m_client->GetServerIntercomConfig();
    const int mail = m_client->GetMailConfig();
    const int trunks = m_client->GetTrunks();
    const int services = m_client->GetEventLogQueryServices();
    const int echo = m_client->GetInterchannelEchoCancellerConfig();
    Drain();
    const auto mixerConfig = Data<std::shared_ptr<MixerConfig>>(mixer);
    const auto intercomConfig = Data<std::shared_ptr<ServerIntercomConfig>>(intercom);
    const auto mailConfig = Data<std::shared_ptr<MailConfigData>>(mail);
    const auto trunkList = Data<SharedList<TrunkState>>(trunks);
    const auto serviceList = Data<SharedList<EventLogQueryServiceConfig>>(services);
    const auto echoConfig = Data<std::shared_ptr<InterchannelEchoCancellerConfig>>(echo);
    ASSERT_TRUE(mixerConfig && intercomConfig && mailConfig && trunkList && serviceList && echoConfig);
    EXPECT_EQ(*mixerConfig, ServerRecord<MixerConfig>(L"/api/mixer_config"));
    EXPECT_EQ(*intercomConfig, ServerRecord<ServerIntercomConfig>(L"/api/server_intercom_config"));
    EXPECT_EQ(*mailConfig, ServerRecord<MailConfigData>(L"/api/mail_config"));
    EXPECT_EQ(*trunkList, ServerList<TrunkState>(L"/api/trunks"));
    EXPECT_EQ(serviceList->size(), 2u);
    EXPECT_EQ(*serviceList, ServerList<EventLogQueryServiceConfig>(L"/api/event_log_query_services"));
    EXPECT_EQ(*echoConfig, ServerRecord<InterchannelEchoCancellerConfig>(L"/api/echo_canceller_config"));
    std::vector<int> reports = m_session->Reports();
    std::sort(reports.begin(), reports.end());
    EXPECT_EQ(reports, (std::vector<int>{13, 14, 17, 63, 65, 81}));
    for (const wchar_t* line :
         {L"Mixer config received", L"Server intercom config received", L"Mail config received", L"Trunks received",
          L"Event logging services received", L"Interchannel echo canceller config received"})
        EXPECT_TRUE(Logged(4, line)) << WideToUtf8(line);
}

TEST_F(ServerRequestsTest, ChangesSendTheWritersTextAndLogTheirLines)
{
    auto mixer = std::make_shared<MixerConfig>();
    mixer->sine1Freq = 1000;
    auto intercom = std::make_shared<ServerIntercomConfig>();
    intercom->showOnAirInVx6xxThGroup = true; // no default operation mode
    auto mailConfig = std::make_shared<MailConfigData>(ServerRecord<MailConfigData>(L"/api/mail_config"));
    auto mailServer = std::make_shared<MailServerData>();
    mailServer->id = L"mail 0001";
    mailServer->mailServerAddress = L"smtp.example";
    auto newMailServer = std::make_shared<MailServerData>(*mailServer);
    newMailServer->id = L"mail new";
    auto trunk = std::make_shared<TrunkData>();
    trunk->uniqueId = L"trunk new";
    trunk->title = L"T";
    auto echo = std::make_shared<InterchannelEchoCancellerConfig>();
    (void)ServerRequests();

    ExpectSent({
        {[&] { return m_client->SetMixerConfig(mixer); }, "PUT", "/api/mixer_config", json{{"Sine1Freq", 1000}},
         L"MixerConfig changed: Sine1Freq: 1000 Sine2Freq:0"},
        {[&] { return m_client->SetServerIntercomConfig(intercom); }, "PUT", "/api/server_intercom_config",
         Written(*intercom), L"Server intercom config changed: Any"},
        {[&] { return m_client->ChangeMailConfig(mailConfig); }, "PUT", "/api/mail_config", Written(*mailConfig),
         L"Mail config changed"},
        {[&] { return m_client->ChangeMailServer(mailServer); }, "PUT", "/api/mail_server", Written(*mailServer),
         L"Mail server changed: mail 0001"},
        {[&] { return m_client->CreateMailServer(newMailServer); }, "POST", "/api/mail_server", Written(*newMailServer),
         L"Mail server created: mail new"},
        {[&] { return m_client->SendTestMail(mailServer); }, "POST", "/api/mail_server/test", Written(*mailServer),
         L"Test mail has been sent to the server: mail 0001."},
        {[&] { return m_client->DeleteMailServer(L"mail/0002"); }, "DELETE", "/api/mail_server/mail%2F0002", nullptr,
         L"Mail server removed: mail/0002"},
        {[&] { return m_client->CreateTrunk(trunk); }, "POST", "/api/trunk", Written(*trunk), L""},
        {[&] { return m_client->ChangeTrunk(trunk); }, "PUT", "/api/trunk", Written(*trunk), L""},
        {[&] { return m_client->DeleteTrunk(L"trunk 0001"); }, "DELETE", "/api/trunk/trunk%200001", nullptr,
         L"Trunk removed: trunk 0001"},
        {[&] { return m_client->SetInterchannelEchoCancellerConfig(echo); }, "PUT", "/api/echo_canceller_config",
         json{{"EchoCancellerItems", json::array()}}, L"Interchannel echo canceller config changed"},
    });
}

TEST_F(ServerRequestsTest, RefusalsAndUnusableAnswers)
{
    ExpectRefused({
        [&] { return m_client->SetRedundancyParams(0, nullptr); },
        [&] { return m_client->SetMixerConfig(nullptr); },
        [&] { return m_client->SetServerIntercomConfig(nullptr); },
        [&] { return m_client->ChangeMailConfig(nullptr); },
        [&] { return m_client->ChangeMailServer(nullptr); },
        [&] { return m_client->CreateMailServer(nullptr); },
        [&] { return m_client->SendTestMail(nullptr); },
        [&] { return m_client->DeleteMailServer(L""); },
        [&] { return m_client->ChangeTrunk(nullptr); },
        [&] { return m_client->CreateTrunk(nullptr); },
        [&] { return m_client->DeleteTrunk(L""); },
        [&] { return m_client->SetInterchannelEchoCancellerConfig(nullptr); },
    });

    ExpectFailedReads({
        {{{"kind", "malformed_json"}, {"path", "/api/mixer_config"}}, [&] { return m_client->GetMixerConfig(); }, 63},
        {{{"kind", "truncated_json"}, {"path", "/api/mail_config"}}, [&] { return m_client->GetMailConfig(); }, 13},
        {{{"kind", "non_array"}, {"path", "/api/trunks"}}, [&] { return m_client->GetTrunks(); }, 14},
        {{{"kind", "non_array"}, {"path", "/api/event_log_query_services"}},
         [&] { return m_client->GetEventLogQueryServices(); },
         17},
        {{{"kind", "malformed_json"}, {"path", "/api/server/config"}},
         [&] { return m_client->GetServerConfig(1); },
         35},
        // An array where the echo canceller's object belongs: the reader throws.
        {{{"kind", "wrong_element"}, {"path", "/api/echo_canceller_config"}},
         [&] { return m_client->GetInterchannelEchoCancellerConfig(); },
         81},
    });
}

// A server configuration without a required member: the reader throws and
// the request ends as a failed one.
TEST_F(ServerRequestsTest, AServerConfigurationWithoutARequiredMemberFailsTheRequest)
{
    const json config = {{"name", "server_config_a"},
                         {"listPath", "/api/server/config"},
                         {"itemPath", ""},
                         {"idKey", ""},
                         {"idPointer", ""},
                         {"writePath", ""},
                         {"records", {{"IpAddrs", json::array()}}}};
    Control({{"cmd", "load"}, {"configuration", {{"collections", json::array({config})}}}});
    const int id = m_client->GetServerConfig(0);
    Drain();
    EXPECT_EQ(Successes(id), 1);
    EXPECT_EQ(DataEvents(id), 0u);
    ASSERT_EQ(Errors(id).size(), 1u);
    EXPECT_EQ(m_session->Failed().back(), 34);
    EXPECT_TRUE(LoggedContaining(0, L"ID: " + std::to_wstring(id) + L": unprocessed exception: "));
    EXPECT_GE(m_client->GetServerConfig(0), 0) << "the type is free again";
}
} // namespace
