// The whole initial loading end to end against the loopback test server
// holding a generated configuration, once for each user role: every loading
// step's request as the server logged it, in the role's order, and every
// record of the configuration posted exactly once. The expected records come
// from the test server's own seeded generator and are compared through
// nlohmann::json, so that the client's JSON code is not its own judge.
// Beside it, the operator's and the trunk's changes as the client sends
// them, answered and announced by the server.

#include "rest_client/RestClientInternal.h"

#include "LoopbackServer.h"
#include "RestTestEvents.h"
#include "ScriptedServerWatch.h"
#include "WaitFor.h"
#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/Device.h"
#include "rest_api/EventLogQueryServiceConfig.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/LoginParams.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_api/User.h"
#include "rest_api/Notify.h"
#include "rest_api/OperatorAbonentChangeRequest.h"
#include "rest_api/TrunkData.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/RestClient.h"
#include "rest_client/RestClientConfig.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "gen_base/PathIds.h"
#include "rest_api/TrunkState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
using nlohmann::json;
using OrvanelCommon::Event::RestClientDataReceived;
using OrvanelCommon::Event::RestClientLoadingStatus;
using OrvanelCommon::Event::RestClientNotificationsReceived;
using RestApi::RestClientInternal;
using State = RestApi::RestClientInternal::EState;
using Watch = resttest::ScriptedServerWatch;
namespace gen = testserver::gen;

constexpr std::chrono::seconds kWait{120};

struct Step
{
    int requestType;
    const char* target;
    // The configuration list the step's data event carries; empty for a
    // single record.
    std::string_view collection;
};

// Every loading step in loading order.
const Step kSteps[] = {
    {3, "/api/user_current", {}},
    {9, "/api/custom_attributes", gen::names::kCustomAttributes},
    {63, "/api/mixer_config", {}},
    {65, "/api/server_intercom_config", {}},
    {67, "/api/dect_config", {}},
    {5, "/api/devices", gen::names::kDevices},
    {50, "/api/groups", gen::names::kGroups},
    {55, "/api/layouts", gen::names::kLayouts},
    {7, "/api/orv_intercom/connections", gen::names::kConnections},
    {8, "/api/users", gen::names::kUsers},
    {61, "/api/pfl", {}},
    {13, "/api/mail_config", {}},
    {14, "/api/trunks", gen::names::kTrunks},
    {16, "/api/automation/capabilities", {}},
    {15, "/api/automation/state_machines", gen::names::kStateMachines},
    {81, "/api/echo_canceller_config", {}},
    {17, "/api/event_log_query_services", gen::names::kEventLogServices},
    {94, "/api/ui_filters", {}},
};

struct RoleCase
{
    const char* role;
    std::vector<int> steps;
};

// The writer's JSON of a record, read back by the independent library.
template <class R> json WrittenJson(const R& record)
{
    JSON::Value value;
    record.ToJson(value);
    return json::parse(value.ToUtf8String());
}

// The written records of a list payload; none for any other payload.
template <class T, class = void> struct IsList : std::false_type
{
};
template <class T>
struct IsList<std::shared_ptr<std::vector<T>>, std::void_t<decltype(std::declval<T>().ToJson(std::declval<JSON::Value&>()))>>
    : std::true_type
{
};

// The records must be complete here, or a list would read as no list.
static_assert(IsList<OrvanelCommon::Event::SharedList<RestApi::Device>>::value);
static_assert(IsList<OrvanelCommon::Event::SharedList<RestApi::EventLogQueryServiceConfig>>::value);

std::vector<json> WrittenList(const OrvanelCommon::Event::RestData& data)
{
    std::vector<json> out;
    std::visit(
        [&](const auto& payload) {
            using P = std::decay_t<decltype(payload)>;
            if constexpr (IsList<P>::value)
            {
                if (payload)
                    for (const auto& record : *payload)
                        out.push_back(WrittenJson(record));
            }
        },
        data);
    return out;
}

class FullLoadTest : public ::testing::TestWithParam<RoleCase>
{
protected:
    void SetUp() override
    {
        m_generator.seed = 11;
        testsupport::TestServerOptions options;
        options.seed = m_generator.seed;
        options.devices = m_generator.devices;
        options.abonents = m_generator.abonents;
        options.slotCount = m_generator.slotCount;
        options.connections = m_generator.connections;
        ASSERT_TRUE(m_server.Start(options)) << m_server.Error();
        m_config = gen::Generate(m_generator);
        m_watch = std::make_shared<Watch>(m_server.MakeClient("A"), m_server.MakeClient("B"));
        m_options.stepDeadline = std::chrono::seconds(60);
        m_session = std::make_shared<RestClientInternal>(m_events, m_watch, m_options);
        m_client = std::make_unique<RestApi::RestClient>(m_events, m_session);
        ASSERT_TRUE(m_client->Init(RestApi::RestClientConfig{}).IsOk());
        ASSERT_TRUE(m_client->Start().IsOk());
        m_watch->Report(Watch::A);
        ASSERT_TRUE(testsupport::WaitFor([&] { return m_session->State() == State::WaitingUserCredentials; }, kWait));
    }
    void TearDown() override
    {
        if (m_client)
            m_client->Stop();
        m_client.reset();
        m_session.reset();
    }

    // The login of the configuration's first user of that role: the test
    // server acts as the user that a login names.
    std::string LoginOf(const std::string& role) const
    {
        for (const json& user : m_config.Find(gen::names::kUsers)->records)
            if (user.value("Role", "") == role)
                return user.value("Id", "");
        return {};
    }

    void LogInAs(const std::string& login)
    {
        auto params = std::make_shared<RestApi::LoginParams>();
        params->login = Utf8ToWide(login);
        params->password = L"secret";
        params->workstationId = L"ws-1";
        ASSERT_NE(m_client->Login(params), -1);
        ASSERT_TRUE(testsupport::WaitFor([&] { return Statuses(1) == 1; }, kWait)) << "nothing loaded";
        ASSERT_TRUE(testsupport::WaitFor([&] { return m_session->State() == State::PollingNotifications; }, kWait));
        m_client->Pipeline().WaitForAll();
    }

    size_t Statuses(int status) const
    {
        size_t n = 0;
        for (const auto& event : m_events.OfType<RestClientLoadingStatus>())
            n += event->Status == status ? 1 : 0;
        return n;
    }

    // The ids of a list as the server holds it, read by the collection's own
    // id pointer.
    std::vector<std::string> GeneratedIds(std::string_view name) const
    {
        const gen::Collection* collection = m_config.Find(name);
        std::vector<std::string> ids;
        for (const json& record : collection->records)
            ids.push_back(collection->IdOf(record));
        return ids;
    }
    std::vector<std::string> PostedIds(std::string_view name, const std::vector<json>& written) const
    {
        const gen::Collection* collection = m_config.Find(name);
        std::vector<std::string> ids;
        for (const json& record : written)
            ids.push_back(collection->IdOf(record));
        return ids;
    }

    gen::GeneratorOptions m_generator;
    gen::Configuration m_config;
    std::shared_ptr<resttest::ClientDetailLog> m_log = std::make_shared<resttest::ClientDetailLog>();
    envtest::ScopedProcessDebugLog m_scopedLog{m_log};
    resttest::LoopbackServer m_server;
    resttest::RecordingEvents m_events;
    RestApi::RestSessionOptions m_options;
    std::shared_ptr<Watch> m_watch;
    std::shared_ptr<RestClientInternal> m_session;
    std::unique_ptr<RestApi::RestClient> m_client;
};

TEST_P(FullLoadTest, EveryStepIsAskedInOrderAndEveryRecordIsPostedOnce)
{
    const RoleCase& role = GetParam();
    const std::string login = LoginOf(role.role);
    ASSERT_FALSE(login.empty()) << "the configuration has no " << role.role;
    (void)m_server.TakeRequests();
    LogInAs(login);
    const std::string sessionId = WideToUtf8(*m_session->GetSessionId());

    // The requests of the loading as the server logged them: the steps in
    // the role's order, each layout read by its id after the layout list.
    std::map<int, const Step*> byType;
    for (const Step& step : kSteps)
        byType[step.requestType] = &step;
    std::vector<std::string> expected;
    for (int type : role.steps)
    {
        expected.push_back(byType.at(type)->target);
        if (type == 55)
            for (const std::string& id : GeneratedIds(gen::names::kLayouts))
                expected.push_back("/api/layout/" + id);
    }
    std::vector<std::string> sent;
    for (const json& r : m_server.TakeRequests())
    {
        if (r["target"] == "/api/authorization" || r["target"] == "/api/notify")
            continue;
        EXPECT_EQ(r["method"], "GET") << r["target"];
        EXPECT_EQ(r["server"], "A") << r["target"];
        EXPECT_EQ(resttest::LoopbackServer::Header(r, "Orvanel-SessionId"), sessionId) << r["target"];
        // A layout's id as the server decodes it.
        std::string target = r["target"].get<std::string>();
        const std::string layout = "/api/layout/";
        if (target.rfind(layout, 0) == 0)
            target = layout + gen::DecodePathId(target.substr(layout.size())).value_or("(bad escape)");
        sent.push_back(target);
    }
    EXPECT_EQ(sent, expected);

    // One data event for every step, none for a step the role skips; each
    // list holds every record of the configuration once, in its order.
    std::map<int, std::vector<std::shared_ptr<RestClientDataReceived>>> data;
    for (const auto& event : m_events.OfType<RestClientDataReceived>())
        data[event->RequestType].push_back(event);
    for (const Step& step : kSteps)
    {
        SCOPED_TRACE(step.target);
        const bool loaded = std::find(role.steps.begin(), role.steps.end(), step.requestType) != role.steps.end();
        ASSERT_EQ(data[step.requestType].size(), loaded ? 1u : 0u);
        if (!loaded || step.collection.empty())
            continue;
        const std::vector<json> written = WrittenList(data[step.requestType][0]->Data);
        EXPECT_EQ(PostedIds(step.collection, written), GeneratedIds(step.collection));
    }

    // The abonents travel inside their devices: each one once.
    const std::vector<json> devices = WrittenList(data[5][0]->Data);
    std::vector<std::string> abonents;
    for (const json& device : devices)
        for (const json& abonent : device.value("Abonents", json::array()))
            abonents.push_back(abonent.value("Id", ""));
    std::vector<std::string> generatedAbonents = GeneratedIds(gen::names::kAbonents);
    std::sort(abonents.begin(), abonents.end());
    std::sort(generatedAbonents.begin(), generatedAbonents.end());
    EXPECT_EQ(abonents, generatedAbonents);

    EXPECT_EQ(Statuses(0), 0u) << "no step failed";
    EXPECT_TRUE(m_events.OfType<OrvanelCommon::Event::RestClientRequestError>().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Roles, FullLoadTest,
    ::testing::Values(RoleCase{"Operator", {3, 9, 5, 50, 55, 7, 61}},
                      RoleCase{"Coordinator", {3, 9, 63, 65, 67, 5, 50, 55, 7, 61, 14, 16, 15, 81, 17, 94}},
                      RoleCase{"Admin", {3, 9, 63, 65, 67, 5, 50, 55, 7, 8, 61, 13, 14, 16, 15, 81, 17, 94}}),
    [](const ::testing::TestParamInfo<RoleCase>& info) { return std::string(info.param.role); });

using ChangeTest = FullLoadTest;

TEST_F(ChangeTest, TheOperatorDataAndATrunkChangeAreTakenAndComeBackAsNotifications)
{
    // Any role's loading will do; the admin's loads the trunks too.
    LogInAs(LoginOf("Admin"));
    (void)m_server.TakeRequests();
    const size_t batches = m_events.OfType<RestClientNotificationsReceived>().size();

    const json& abonent = m_config.Find(gen::names::kAbonents)->records.at(0);
    auto operatorData = std::make_shared<RestApi::OperatorAbonentChangeRequest>();
    operatorData->Id = Utf8ToWide(abonent["Id"].get<std::string>());
    operatorData->DeviceId = Utf8ToWide(abonent["DeviceId"].get<std::string>());
    operatorData->Alias = L"Front desk";
    operatorData->InGain = 3.5f;

    const json& trunkRecord = m_config.Find(gen::names::kTrunks)->records.at(0);
    JSON::Value trunkJson;
    ASSERT_TRUE(JSON::ParseUtf8Text(trunkRecord["Config"].dump(), trunkJson));
    auto trunk = std::make_shared<RestApi::TrunkData>();
    ASSERT_TRUE(trunk->FromJson(trunkJson));
    trunk->title = L"Renamed trunk";

    const int changes[] = {m_client->ChangeAbonentOperatorData(operatorData), m_client->ChangeTrunk(trunk)};
    for (int id : changes)
        ASSERT_GE(id, 0);
    m_client->Pipeline().WaitForAll();
    for (int id : changes)
    {
        size_t successes = 0;
        for (const auto& e : m_events.OfType<OrvanelCommon::Event::RestClientRequestSuccess>())
            successes += e->RequestId == id ? 1 : 0;
        EXPECT_EQ(successes, 1u) << id;
    }
    // Two request types: they run side by side, in either order.
    std::vector<std::string> targets;
    for (const json& r : m_server.TakeRequests())
        targets.push_back(r["method"].get<std::string>() + " " + r["target"].get<std::string>());
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{"PUT /api/abonent/operator_data", "PUT /api/trunk"}));

    // Both changes are announced.
    m_client->FetchNotifications();
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return m_events.OfType<RestClientNotificationsReceived>().size() > batches; }, kWait));
    std::vector<std::wstring> kinds;
    for (const auto& batch : m_events.OfType<RestClientNotificationsReceived>())
        for (const auto& notify : *batch->Notifications)
            kinds.push_back(notify->typeName);
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), L"AbonentNotify"), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), L"TrunkChangeNotify"), kinds.end());

    // The server holds the new configuration and keeps the link status
    // beside it.
    const int list = m_client->GetTrunks();
    ASSERT_GE(list, 0);
    m_client->Pipeline().WaitForAll();
    std::vector<json> listed;
    for (const auto& e : m_events.OfType<RestClientDataReceived>())
        if (e->RequestId == list)
            listed = WrittenList(e->Data);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed[0]["Config"]["UniqueId"], trunkRecord["Config"]["UniqueId"]);
    EXPECT_EQ(listed[0]["Config"]["Title"], "Renamed trunk");
    JSON::Value generated;
    ASSERT_TRUE(JSON::ParseUtf8Text(trunkRecord.dump(), generated));
    RestApi::TrunkState before;
    ASSERT_TRUE(before.FromJson(generated));
    EXPECT_EQ(listed[0]["Status"], WrittenJson(before)["Status"]);
}
} // namespace
