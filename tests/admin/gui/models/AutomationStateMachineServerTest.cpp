// End to end: the program's state machine model, made by its GUI controller
// over its data manager and fed by the REST client, against the loopback
// test server. The view's create, edit, switch-off and remove go through
// REST; the server applies each and announces the whole record. After each
// the model equals one that loaded the server's machines afresh (rows,
// every stored field, the references and the members' marks).

#include "StateMachineWorld.h"

#include "../controller/GuiControllerFixture.h"
#include "../objects/EditTestSupport.h"

#include "brain/AdminBrain.h"
#include "brain/ControllerId.h"
#include "brain/ProgramRestClient.h"
#include "core/StringConvert.h"
#include "datamanager/IntercomDataManager.h"
#include "entryobjects/AutomationStateMachineObject.h"
#include "qtsupport/QtText.h"
#include "rest_api/LoginParams.h"
#include "rest_client/HttpClient.h"
#include "rest_client/IRestClient.h"

#include "support/LoopbackSetup.h"

#include <QtQml/QJSEngine>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// The server's answer to one request of a session (`session` empty: none).
json SmServerAnswer(Web::HttpClient& http, std::wstring method, std::wstring path, const std::wstring& session,
                    std::optional<std::wstring> body = std::nullopt)
{
    Web::HttpRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.body = std::move(body);
    if (!session.empty())
        request.headers = {{L"Orvanel-SessionId", session}};
    const Web::HttpAnswer answer = http.Send(request);
    EXPECT_EQ(answer.status, 200) << WideToUtf8(request.path);
    return json::parse(WideToUtf8(answer.body), nullptr, false);
}

class AutomationStateMachineServerTest : public GuiControllerFixture
{
protected:
    // A bound for each wait, only so that a fault ends the test.
    static constexpr std::chrono::seconds kSmWait{120};
    static constexpr char kSmPassword[] = "sm-pw";

    void SetUp() override
    {
        // The controller makes the manager and the model.
        recording.receivers.dataManager = nullptr;
        recording.receivers.gpio = nullptr;
        recording.receivers.stateMachines = nullptr;
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        ASSERT_FALSE(guitest::LoadConfigurationWithOperator(m_server, kSmPassword).empty());
        // A login the configuration lists as no user is an administrator's,
        // whose load includes the machines (an operator's skips them).
        m_server.Control(
            {{"cmd", "set_accounts"}, {"accounts", json::array({{{"Login", m_login}, {"Password", kSmPassword}}})}});
        const Storage::KeyValuePairs stored{{L"C1", ServerProfile()}, {kAdminConfigKey, ConfigSelecting(L"C1")}};
        ASSERT_NO_FATAL_FAILURE(StartBrain(stored, MakeRestClientFactory(resttest::LoopbackPollerOptions(m_server))));
        model = controller->StateMachines();
        ASSERT_NE(model, nullptr);
        m_tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        auto params = std::make_shared<RestApi::LoginParams>();
        params->login = Utf8ToWide(m_login);
        params->password = Utf8ToWide(kSmPassword);
        params->workstationId = L"ws-sm";
        ASSERT_NE(brain->GetRestClient()->Login(params), -1);
        ASSERT_TRUE(PumpUntil([&] { return recording.log->Contains("bridge.ApplyLoadingStatus(1,none)"); }, kSmWait))
            << "the configuration did not load";
    }
    void TearDown() override
    {
        m_tester.reset();
        EndBrain();
    }

    // The saved connection to the loopback servers.
    std::shared_ptr<ServerConnectionValue> ServerProfile()
    {
        auto value = std::make_shared<ServerConnectionValue>();
        value->Payload() = guitest::LoopbackProfile(m_server, L"C1", L"C1", L"");
        return value;
    }

    // The server's devices, connections and machines, read by a session of
    // the test's own and loaded into a model of their own.
    std::unique_ptr<smmodeltest::SmWorld> LoadFresh()
    {
        const std::shared_ptr<Web::HttpClient> http = m_server.MakeClient("A");
        if (http == nullptr)
            return nullptr;
        const json login = {{"Login", m_login}, {"Password", kSmPassword}, {"WorkstationId", "ws-fresh"}};
        const json session = SmServerAnswer(*http, L"POST", L"/api/authorization", L"", Utf8ToWide(login.dump()));
        if (!session.is_string())
            return nullptr;
        const std::wstring id = Utf8ToWide(session.get<std::string>());
        const json config = {
            {"devices", SmServerAnswer(*http, L"GET", L"/api/devices", id)},
            {"connections", SmServerAnswer(*http, L"GET", L"/api/orv_intercom/connections", id)},
            {"state_machines", SmServerAnswer(*http, L"GET", L"/api/automation/state_machines", id)},
        };
        (void)SmServerAnswer(*http, L"DELETE", L"/api/authorization", id);
        const std::string text = config.dump();
        JSON::Value value;
        if (!entrytest::ParseConfigText(text, value))
            return nullptr;
        entrytest::ConfigRecords records = entrytest::ReadConfigRecords(value);
        auto fresh = std::make_unique<smmodeltest::SmWorld>(text);
        fresh->model.LoadStateMachines(
            std::make_shared<const std::vector<RestApi::AutomationStateMachine>>(std::move(records.stateMachines)));
        return fresh;
    }

    // Every row of the live model equals the fresh one's, and so do the
    // marks of the members both hold.
    void ExpectEqualToAFreshLoad(const char* after)
    {
        SCOPED_TRACE(after);
        const std::unique_ptr<smmodeltest::SmWorld> fresh = LoadFresh();
        ASSERT_NE(fresh, nullptr) << "the server's configuration could not be read";
        const auto& live = model->Rows();
        const auto& loaded = fresh->model.Rows();
        ASSERT_EQ(live.size(), loaded.size());
        for (std::size_t row = 0; row < live.size(); ++row)
        {
            const Ui::AutomationStateMachineEntry& a = *live[row];
            const Ui::AutomationStateMachineEntry& b = *loaded[row];
            EXPECT_EQ(a.data, b.data) << WideToUtf8(QtCommon::ToStdWString(a.data.id));
            EXPECT_EQ(std::tie(a.data.errorStr, a.data.validationErrorStr, a.data.triggerCounter),
                      std::tie(b.data.errorStr, b.data.validationErrorStr, b.data.triggerCounter));
            EXPECT_EQ(std::tie(a.startOnVarIds, a.onVarIds, a.offVarIds, a.referencedIds),
                      std::tie(b.startOnVarIds, b.onVarIds, b.offVarIds, b.referencedIds));
            EXPECT_EQ(a.index, row);
        }
        // The members the live manager holds read as the fresh ones do.
        std::map<QString, const Ui::IcomAbonentEntry*> freshMembers;
        for (Ui::IcomConnectionEntry* connection : fresh->connections->GetIcomConnectionsList())
            for (const Ui::IcomAbonentEntry& member : connection->members)
                freshMembers[member.id] = &member;
        for (Ui::IcomConnectionEntry* connection : controller->DataManager()->GetIcomConnectionsList())
            for (const Ui::IcomAbonentEntry& member : connection->members)
            {
                const auto found = freshMembers.find(member.id);
                if (found == freshMembers.end())
                    continue;
                EXPECT_EQ(member.automationNames, found->second->automationNames) << member.id.toStdString();
            }
    }

    std::size_t CompletedRequests() const
    {
        std::size_t count = 0;
        for (const std::string& call : recording.log->Texts())
            count += call.rfind("bridge.requestCompleted(", 0) == 0;
        return count;
    }

    // Once the server has taken the request sent since `completedBefore`
    // requests had completed, has the client fetch the notification it
    // queued, and pumps until `done` holds for the live model.
    void FollowServer(std::size_t completedBefore, const std::function<bool()>& done, const char* what)
    {
        ASSERT_TRUE(PumpUntil([&] { return CompletedRequests() > completedBefore; }, kSmWait))
            << "the server did not take the request for " << what;
        // The server's push channel says "notifications ready" whenever it
        // holds some; a signal that reaches the client while it is not
        // polling is dropped (a check is taken only while polling), so the
        // test says it again each second until the change has arrived.
        auto next = std::chrono::steady_clock::now();
        ASSERT_TRUE(PumpUntil(
            [&] {
                if (std::chrono::steady_clock::now() >= next)
                {
                    brain->PostEvent(kNotificationsReadyEventId);
                    next += std::chrono::seconds(1);
                }
                return done();
            },
            kSmWait))
            << what;
    }

    resttest::LoopbackServer m_server;
    std::string m_login = "sm-admin";
    Ui::AutomationStateMachineModel* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(AutomationStateMachineServerTest, CreateChangeAndDeleteThroughRestEqualAFreshLoad)
{
    ASSERT_GT(model->rowCount(), 0) << "the load brings the generated machines";
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("the load"));
    Ui::IntercomDataManager& manager = *controller->DataManager();
    const int loaded = model->rowCount();

    // A new machine from the views' form.
    auto* form = new Ui::AutomationStateMachineObject(manager, nullptr);
    QJSEngine::setObjectOwnership(form, QJSEngine::CppOwnership);
    form->setUserName(QStringLiteral("Made end to end"));
    form->setEnabled(true);
    form->setComment(QStringLiteral("first"));
    form->setEventsOnId({QStringLiteral("ServerActive:A:On")});
    std::size_t completed = CompletedRequests();
    model->createStateMachine(form);
    delete form;
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return model->rowCount() == loaded + 1; }, "a create"));
    const quint64 created = model->getSwitchToCreatedIdPtr();
    ASSERT_NE(created, 0u);
    auto& entry = *reinterpret_cast<Ui::AutomationStateMachineEntry*>(created);
    EXPECT_EQ(entry.data.userName, "Made end to end");
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a create"));

    // An edit of its object, applied.
    Ui::AutomationStateMachineObject* object = Ui::AutomationStateMachineObject::ObjectOf(manager, entry);
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    object->setComment(QStringLiteral("second"));
    object->setActionsOff({QStringLiteral("ActivateServer:B")});
    completed = CompletedRequests();
    ASSERT_GE(object->applyChanges(false), 0);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return entry.data.comment == "second"; }, "a change"));
    EXPECT_FALSE(object->modified());
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a change"));

    // Switched off.
    completed = CompletedRequests();
    object->setActivated(false);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return !entry.data.enabled; }, "a switch-off"));
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a switch-off"));
    delete object;

    // Removed.
    completed = CompletedRequests();
    model->removeStateMachine(entry.data.id);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return model->rowCount() == loaded; }, "a delete"));
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a delete"));
}
} // namespace
} // namespace OrvAdmin::testdouble
