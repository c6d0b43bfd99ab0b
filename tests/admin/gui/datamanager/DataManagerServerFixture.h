#pragma once
// End to end: the program's data manager and state machine model (made by
// its GUI controller, fed by the REST client) against the loopback test
// server. A login loads a generated configuration; batches of changes
// follow, each sent through REST by the manager's editor or the program's
// REST client (the server applies it and announces the whole record),
// queued as notifications of a kind (records with only what the server
// announces), or queued as records with only the changed fields, beside
// the same change given to the server's configuration. After each batch the
// manager and the model, following the notifications alone, equal a second
// manager and model that loaded the server's configuration afresh over a
// session of their own, and every model passes QAbstractItemModelTester.

#include "DataManagerCompare.h"

#include "../controller/GuiControllerFixture.h"
#include "../entries/ConfigEntries.h"

#include "EnvTestDebugLog.h"
#include "RecordingRequestClient.h"
#include "TestTempDir.h"
#include "brain/AdminBrain.h"
#include "brain/ControllerId.h"
#include "brain/ProgramRestClient.h"
#include "bridge/QmlBridge.h"
#include "core/StringConvert.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entryobjects/AbonentObject.h"
#include "entryobjects/AbonentObjects.h"
#include "entryobjects/DeviceObjects.h"
#include "models/AutomationStateMachineModel.h"
#include "objects/OrvEditableObject.h"
#include "qtsupport/QtText.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/LoginParams.h"
#include "rest_api/PflParams.h"
#include "rest_client/HttpClient.h"
#include "rest_client/IRestClient.h"
#include "rest_client/PathSegment.h"
#include "rest_client/ServerPoller.h"

#include "support/LoopbackSetup.h"

#include <QtTest/QAbstractItemModelTester>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace OrvAdmin::testdouble
{
// Writes the controller's detail lines, among them each dispatched
// notification.
class DataManagerServerLog : public envtest::RecordingDebugLog
{
public:
    DataManagerServerLog() { SetLoggingLevel(9); }
};

// How the program's manager comes to hold what the server holds after a
// batch: by applying the server's notifications, or by loading the initial
// data again.
enum class ServerFollow
{
    Notifications,
    Reload,
};

// A request that an operation of QML sends without handing out its id, as
// the server takes it: the method and the path (without a query).
struct ServerSent
{
    std::string method;
    std::string path;
};

// One batch: the changes sent through the live manager's editor or the
// program's REST client (the ids of the requests; each change the server
// applies announces one notification), the notification kinds queued at
// the server, a check of what the fresh manager shows afterwards, how the
// live manager follows, texts the live manager's log holds afterwards,
// records with only the changed fields: `partial` makes the same change in
// the server's configuration (which is loaded back as the fresh load's
// reference) and answers the notifications that announce it; and the
// requests the edits sent through operations that hand out no id, in the
// order the server takes them (each announces one notification).
struct ServerBatch
{
    const char* name;
    std::function<std::vector<int>(Ui::IntercomDataManager& live, RestApi::IRestClient& rest)> edits;
    std::vector<std::string> queued;
    std::function<void(Ui::IntercomDataManager& fresh)> check;
    ServerFollow follow;
    std::vector<std::wstring> logged = {};
    std::function<nlohmann::json(nlohmann::json& configuration, Ui::IntercomDataManager& live)> partial = {};
    std::vector<ServerSent> sent = {};
};

// An abonent no connection holds: no free slot, no place on a channel
// slot. The batches that change structure use such abonents: a connection
// that a change replaces takes its places after those of the other
// connections, where a fresh load lists them in the server's order, so
// only abonents it holds alone keep one order in both.
inline bool ServerSpareAbonent(const Ui::AbonentEntry& abonent)
{
    if (!abonent.freeSlots.empty())
        return false;
    for (const Ui::SlotEntry& slot : abonent.channelSlots)
        if (slot.inNode.HasConnections() || slot.outNode.HasConnections() || slot.ioNode.HasConnections())
            return false;
    return true;
}

// The records of a collection of the configuration "load" takes.
inline nlohmann::json& ServerRecords(nlohmann::json& configuration, std::string_view name)
{
    for (nlohmann::json& collection : configuration["collections"])
        if (collection.value("name", std::string()) == name)
            return collection["records"];
    ADD_FAILURE() << "no collection " << name;
    static nlohmann::json none;
    none = nlohmann::json::array();
    return none;
}

// The record of that id; null when there is none.
inline nlohmann::json* ServerRecord(nlohmann::json& records, const std::string& key, const std::string& id)
{
    for (nlohmann::json& record : records)
        if (record.value(key, std::string()) == id)
            return &record;
    return nullptr;
}

// A second manager over its own brain (never started) and a recording REST
// client, loaded from the server's answers to a session of its own.
struct ServerFreshManager
{
    static Core::BaseBrainParams Params(const testsupport::TempDir& folder)
    {
        Core::BaseBrainParams params;
        params.baseFolder = folder.Wide();
        return params;
    }

    RestApi::testdouble::RecordingRequestClient client;
    testsupport::TempDir folder;
    AdminBrain brain{Params(folder), [](Sync::IEventSender&) { return nullptr; }};
    Ui::QmlBridge bridge{brain};
    Ui::IntercomDataManager manager{client, bridge};
    // The state machine model as the GUI controller wires it.
    Ui::AutomationStateMachineModel stateMachines{Ui::AutomationStateMachineModel::Links{
        client, bridge, manager, manager, manager.DevAboSlotTree(), manager.IcomConnectionsTree(),
        [this](const Ui::DeviceEntry& device, const QList<int>& roles) {
            manager.NotifyDeviceChanged(device, roles, true);
        }}};
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;

    ServerFreshManager()
    {
        manager.SetConnectionMadeHandler(
            [this](Ui::IcomConnectionEntry& connection) { stateMachines.OnConnectionMade(connection); });
        for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
                 &manager.DevAboSlotTree(), &manager.IcomConnectionsTree(), &manager.Gpio(), &manager.MatrixGroups(),
                 &manager.MatrixLayouts(), &stateMachines})
            testers.push_back(
                std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    ~ServerFreshManager()
    {
        testers.clear();
        manager.SetConnectionMadeHandler(nullptr);
    }
    ServerFreshManager(const ServerFreshManager&) = delete;
    ServerFreshManager& operator=(const ServerFreshManager&) = delete;
};

class DataManagerServerFixture : public GuiControllerFixture,
                              public ::testing::WithParamInterface<testserver::gen::GeneratorOptions>
{
protected:
    using json = nlohmann::json;

    // A bound for each wait, only so that a fault ends the test.
    static constexpr std::chrono::seconds kWait{180};

    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_server.Control({{"cmd", "set_accounts"}, {"accounts", json::array({{{"Login", "e2e-admin"}, {"Password", "pw1"}}})}});
        const testserver::gen::GeneratorOptions& sizes = GetParam();
        m_server.Control({{"cmd", "load"},
                          {"devices", sizes.devices},
                          {"abonents", sizes.abonents},
                          {"slots", sizes.slotCount},
                          {"connections", sizes.connections},
                          {"seed", sizes.seed}});
    }
    void TearDown() override
    {
        m_editedObjects.clear();
        m_testers.clear();
        EndBrain();
    }

    // The controller makes the manager; its trees get their testers before
    // anything is loaded. Logs in and waits for the whole load.
    void StartAndLogIn()
    {
        recording.receivers.dataManager = nullptr;
        recording.receivers.gpio = nullptr;
        recording.receivers.stateMachines = nullptr;
        auto connection = std::make_shared<ServerConnectionValue>();
        connection->Payload() = guitest::LoopbackProfile(m_server, L"C1", L"Title of C1", L"");
        ASSERT_NO_FATAL_FAILURE(StartBrain({{L"C1", connection}, {kAdminConfigKey, ConfigSelecting(L"C1")}},
                                           MakeRestClientFactory(resttest::LoopbackPollerOptions(m_server))));
        live = controller->DataManager();
        ASSERT_NE(live, nullptr);
        stateMachines = controller->StateMachines();
        ASSERT_NE(stateMachines, nullptr);
        for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
                 &live->DevAboSlotTree(), &live->IcomConnectionsTree(), &live->Gpio(), &live->MatrixGroups(),
                 &live->MatrixLayouts(), stateMachines})
            m_testers.push_back(
                std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal));

        auto params = std::make_shared<RestApi::LoginParams>();
        params->login = L"e2e-admin";
        params->password = L"pw1";
        params->workstationId = L"ws-1";
        ASSERT_NE(brain->GetRestClient()->Login(params), -1);
        ASSERT_NO_FATAL_FAILURE(WaitForLoads(1));
    }

    // The load, then the server's session-data notice: the batches of the
    // other areas start from both.
    void StartWithSessionData()
    {
        ASSERT_NO_FATAL_FAILURE(StartAndLogIn());
        ASSERT_NO_FATAL_FAILURE(RunBatch(
            {"the load, then the session data the server announces", {}, {"SessionDataNotify"}, {},
             ServerFollow::Notifications}));
    }

    void WaitForLoads(std::size_t loads)
    {
        ASSERT_TRUE(PumpUntil([&] { return Count("bridge.ApplyLoadingStatus(1,none)") >= loads; }, kWait))
            << "the configuration did not load";
    }

    std::size_t Count(const std::string& text) const
    {
        std::size_t count = 0;
        for (const std::string& call : recording.log->Texts())
            count += call == text;
        return count;
    }

    std::size_t Dispatched() const
    {
        static const std::wstring kPrefix = L"GuiController: Processing notification of type: ";
        std::size_t count = 0;
        for (const auto& record : m_log->Records())
            count += record.text.rfind(kPrefix, 0) == 0;
        return count;
    }

    // A fresh manager loaded from what the server holds now.
    std::unique_ptr<ServerFreshManager> LoadFresh()
    {
        const std::shared_ptr<Web::HttpClient> http = m_server.MakeClient("A");
        if (http == nullptr)
            return nullptr;
        const auto send = [&http](const std::wstring& method, const std::wstring& path, const std::wstring& session,
                                  std::optional<std::wstring> body) -> json {
            Web::HttpRequest request;
            request.method = method;
            request.path = path;
            if (!session.empty())
                request.headers.emplace_back(L"Orvanel-SessionId", session);
            request.body = std::move(body);
            const Web::HttpAnswer answer = http->Send(request);
            EXPECT_EQ(answer.status, 200) << WideToUtf8(path) << ": " << WideToUtf8(answer.body);
            return json::parse(WideToUtf8(answer.body), nullptr, false);
        };
        const json session =
            send(L"POST", L"/api/authorization", L"", LR"({"Login":"e2e-admin","Password":"pw1","WorkstationId":"ws-2"})");
        if (!session.is_string())
            return nullptr;
        const std::wstring id = Utf8ToWide(session.get<std::string>());
        json config = json::object();
        const json attributes = send(L"GET", L"/api/custom_attributes", id, std::nullopt);
        const json pfl = send(L"GET", L"/api/pfl", id, std::nullopt);
        config["devices"] = send(L"GET", L"/api/devices", id, std::nullopt);
        config["groups"] = send(L"GET", L"/api/groups", id, std::nullopt);
        config["layouts"] = json::array();
        for (const json& layout : send(L"GET", L"/api/layouts", id, std::nullopt))
            config["layouts"].push_back(
                send(L"GET", L"/api/layout/" + RestApi::EncodePathSegment(Utf8ToWide(layout["Id"].get<std::string>())), id,
                     std::nullopt));
        config["connections"] = send(L"GET", L"/api/orv_intercom/connections", id, std::nullopt);
        config["state_machines"] = send(L"GET", L"/api/automation/state_machines", id, std::nullopt);
        (void)send(L"DELETE", L"/api/authorization", id, std::nullopt);

        JSON::Value value;
        if (!entrytest::ParseConfigText(config.dump(), value))
            return nullptr;
        const entrytest::ConfigRecords records = entrytest::ReadConfigRecords(value);
        EXPECT_TRUE(records.problems.empty()) << records.problems.front();
        // The definitions come first, as in a login's load: the devices'
        // values are kept by the attributes they name.
        std::vector<OrvanelCommon::CustomAttribute> definitions;
        for (const json& record : attributes)
        {
            JSON::Value item;
            EXPECT_TRUE(entrytest::ParseConfigText(record.dump(), item));
            EXPECT_TRUE(definitions.emplace_back().FromJson(item)) << record.dump();
        }
        auto fresh = std::make_unique<ServerFreshManager>();
        fresh->manager.LoadCustomAttributes(
            std::make_shared<const std::vector<OrvanelCommon::CustomAttribute>>(std::move(definitions)));
        fresh->manager.LoadDevices(std::make_shared<const std::vector<RestApi::Device>>(records.devices));
        fresh->manager.LoadMatrixGroups(std::make_shared<const std::vector<RestApi::Group>>(records.groups));
        fresh->manager.LoadMatrixLayouts(std::make_shared<const std::vector<RestApi::Layout>>(records.layouts));
        fresh->manager.LoadConnections(
            std::make_shared<const std::vector<RestApi::OrvIntercomConnection>>(records.connections));
        JSON::Value pflValue;
        RestApi::PflParams pflParams;
        EXPECT_TRUE(entrytest::ParseConfigText(pfl.dump(), pflValue) && pflParams.FromJson(pflValue)) << pfl.dump();
        fresh->manager.ApplySessionData(pflParams);
        fresh->stateMachines.LoadStateMachines(
            std::make_shared<const std::vector<RestApi::AutomationStateMachine>>(records.stateMachines));
        return fresh;
    }

    void ExpectEqualToAFreshLoad(const char* after, const std::function<void(Ui::IntercomDataManager&)>& check = {})
    {
        SCOPED_TRACE(after);
        const std::unique_ptr<ServerFreshManager> fresh = LoadFresh();
        ASSERT_NE(fresh, nullptr) << "the server's configuration could not be loaded afresh";
        if (check)
            check(fresh->manager);
        ASSERT_GT(live->DevAboSlotTree().columnCount(), 0) << "the tree has columns of its own";
        datamanagertest::ManagerDifferences differences =
            datamanagertest::CompareManagers(*live, fresh->manager, datamanagertest::ConnectionOrder::ById);
        datamanagertest::CompareStateMachines(*stateMachines, fresh->stateMachines, differences);
        EXPECT_TRUE(differences.Empty()) << differences.Text();
    }

    // The requests that change something, as the server took them since its
    // log was last cleared.
    std::vector<json> ServerWrites()
    {
        std::vector<json> writes;
        const json answer = m_server.Control({{"cmd", "log"}});
        for (const json& entry : answer.value("entries", json::array()))
            if (entry.value("source", std::string()) == "rest" && entry.value("method", std::string()) != "GET" &&
                entry.value("target", std::string()) != "/api/authorization")
                writes.push_back(entry);
        return writes;
    }

    std::vector<std::string> RefusedRequests() const { return recording.log->TextsStartingWith("bridge.requestFailed("); }

    // Waits until the server has taken the requests `batch` names (or the
    // client reports one refused) and checks them.
    void ExpectSent(const ServerBatch& batch, std::size_t refusedBefore)
    {
        std::vector<json> writes;
        ASSERT_TRUE(PumpUntil(
            [&] {
                writes = ServerWrites();
                return writes.size() >= batch.sent.size() || RefusedRequests().size() > refusedBefore;
            },
            kWait))
            << writes.size() << " of " << batch.sent.size() << " requests reached the server";
        ASSERT_EQ(writes.size(), batch.sent.size()) << json(writes).dump();
        for (std::size_t i = 0; i < writes.size(); ++i)
        {
            const std::string target = writes[i].value("target", std::string());
            EXPECT_EQ(writes[i].value("method", std::string()), batch.sent[i].method) << "request " << i;
            EXPECT_EQ(target.substr(0, target.find('?')), batch.sent[i].path) << "request " << i;
        }
    }

    void RunBatch(const ServerBatch& batch)
    {
        SCOPED_TRACE(batch.name);
        const std::size_t dispatchedBefore = Dispatched();
        const std::size_t loadsBefore = Count("bridge.ApplyLoadingStatus(1,none)");
        const std::size_t refusedBefore = RefusedRequests().size();
        if (!batch.sent.empty())
            m_server.Control({{"cmd", "clear_log"}});
        const std::vector<int> ids = batch.edits ? batch.edits(*live, *brain->GetRestClient()) : std::vector<int>();
        for (const int id : ids)
        {
            ASSERT_GE(id, 0) << "an edit of the batch was not sent";
            const std::string done = "bridge.requestCompleted(" + std::to_string(id) + ")";
            const std::string failed = "bridge.requestFailed(" + std::to_string(id) + ",";
            ASSERT_TRUE(PumpUntil(
                [&] {
                    for (const std::string& call : recording.log->Texts())
                        if (call == done || call.rfind(failed, 0) == 0)
                            return true;
                    return false;
                },
                kWait));
            EXPECT_EQ(Count(done), 1u) << "the server did not take request " << id;
        }
        if (!batch.sent.empty())
        {
            ASSERT_NO_FATAL_FAILURE(ExpectSent(batch, refusedBefore));
        }
        // The server queued a notification with each change it applied.
        if (!batch.queued.empty())
            m_server.Control({{"cmd", "queue_notifications"}, {"kinds", batch.queued}});
        std::size_t partial = 0;
        if (batch.partial)
        {
            const json answer = m_server.Control({{"cmd", "configuration"}});
            json configuration = answer.value("configuration", json::object());
            const json notifications = batch.partial(configuration, *live);
            ASSERT_TRUE(notifications.is_array());
            m_server.Control({{"cmd", "load"}, {"configuration", configuration}});
            m_server.Control({{"cmd", "queue_notifications"}, {"notifications", notifications}});
            partial = notifications.size();
        }
        if (!ids.empty() || !batch.queued.empty() || partial != 0 || !batch.sent.empty())
            brain->PostEvent(kNotificationsReadyEventId);
        const std::size_t expected = dispatchedBefore + ids.size() + batch.queued.size() + partial + batch.sent.size();
        ASSERT_TRUE(PumpUntil([&] { return Dispatched() >= expected || RefusedRequests().size() > refusedBefore; },
                              kWait))
            << Dispatched() - dispatchedBefore << " of " << expected - dispatchedBefore << " notifications dispatched";
        const std::vector<std::string> refused = RefusedRequests();
        ASSERT_EQ(refused.size(), refusedBefore) << "the server refused a request: " << refused.back();
        if (batch.follow == ServerFollow::Reload)
        {
            brain->GetRestClient()->ReloadData();
            ASSERT_NO_FATAL_FAILURE(WaitForLoads(loadsBefore + 1));
        }
        ExpectEqualToAFreshLoad(batch.name, batch.check);
        for (const std::wstring& text : batch.logged)
        {
            bool found = false;
            for (const auto& record : m_log->Records())
                found = found || record.text.find(text) != std::wstring::npos;
            EXPECT_TRUE(found) << "not logged: " << WideToUtf8(text);
        }
    }

    // The objects of one device of each type and of one abonent of each
    // device type, made as the views make them, each holding an unapplied
    // comment.
    void EditObjectsOfEveryKind()
    {
        std::map<OrvanelCommon::Ui::DeviceType, bool> deviceTypes;
        for (Ui::DeviceEntry* device : live->GetDevices())
        {
            if (deviceTypes[device->data.deviceType])
                continue;
            deviceTypes[device->data.deviceType] = true;
            Ui::DeviceEntry& entry = *device;
            QObject* object = entry.GetObject([this, &entry] { return Ui::MakeDeviceObject(*live, entry, {}); });
            m_editedObjects.emplace_back(object);
            ASSERT_TRUE(object->setProperty("comment", kServerUnappliedComment));
            if (!entry.abonents.empty())
            {
                Ui::AbonentObject* abonent = Ui::GetAbonentObject(*live, entry.abonents.front());
                m_editedObjects.emplace_back(abonent);
                ASSERT_TRUE(abonent->setProperty("comment", kServerUnappliedComment));
            }
        }
        for (const auto& object : m_editedObjects)
            ASSERT_TRUE(static_cast<Ui::OrvEditableObject*>(object.get())->modified()) << "an edit is pending";
    }

    void ExpectTheEditsKept(const char* after) const
    {
        SCOPED_TRACE(after);
        for (const auto& object : m_editedObjects)
        {
            EXPECT_EQ(object->property("comment").toString(), kServerUnappliedComment)
                << object->metaObject()->className();
            EXPECT_TRUE(static_cast<const Ui::OrvEditableObject*>(object.get())->modified())
                << object->metaObject()->className();
        }
    }

    static inline const QString kServerUnappliedComment = QStringLiteral("A comment not yet applied");

    std::shared_ptr<DataManagerServerLog> m_log = std::make_shared<DataManagerServerLog>();
    envtest::ScopedProcessDebugLog m_scoped{m_log};
    resttest::LoopbackServer m_server;
    Ui::IntercomDataManager* live = nullptr;
    Ui::AutomationStateMachineModel* stateMachines = nullptr;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
    std::vector<std::unique_ptr<QObject>> m_editedObjects;
};


// The sizes each end-to-end test runs with: a small configuration and the
// default one. The largest takes minutes per batch: it joins only when
// ORV_LARGEST_TESTS is set, for a run by hand. The small one's seed leaves
// paged and other abonents that no connection holds, for the batches'
// own connections and state machines.
inline std::vector<testserver::gen::GeneratorOptions> ServerSizes()
{
    std::vector<testserver::gen::GeneratorOptions> sizes{
        testserver::gen::GeneratorOptions{9, 6, 24, 32, 10, {}, {}, {}, {}, {}, {}, {}, {}},
        testserver::gen::GeneratorOptions{}};
    if (std::getenv("ORV_LARGEST_TESTS") != nullptr)
        sizes.push_back(testserver::gen::LargestOptions(11));
    return sizes;
}

inline std::string ServerSizeName(const ::testing::TestParamInfo<testserver::gen::GeneratorOptions>& info)
{
    return std::to_string(info.param.devices) + "Devices" + std::to_string(info.param.abonents) + "Abonents";
}
} // namespace OrvAdmin::testdouble
