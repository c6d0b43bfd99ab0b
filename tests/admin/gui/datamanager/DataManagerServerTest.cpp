// End to end: the program's data manager (made by its GUI controller, fed by
// the REST client) against the loopback test server. A login loads a
// generated configuration; batches of changes follow, each sent through
// REST by the manager's editor or the program's REST client (the server
// applies it and announces the whole record) and queued as notifications
// (records with only what the server announces). After each batch the
// manager, following the notifications alone, equals a second manager that
// loaded the server's configuration afresh over a session of its own, and
// both trees pass QAbstractItemModelTester.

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
#include "entryobjects/AbonentObjects.h"
#include "entryobjects/DeviceObjects.h"
#include "objects/OrvEditableObject.h"
#include "qtsupport/QtText.h"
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
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;
using Ui::IntercomDataManager;
namespace UiEnums = OrvanelCommon::Ui;
using OrvAdmin::Ui::Role;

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

// One batch: the changes sent through the live manager's editor or the
// program's REST client (the ids of the requests; each change the server
// applies announces one notification), the notification kinds queued at
// the server, a check of what the fresh manager shows afterwards, how the
// live manager follows, and texts the live manager's log holds afterwards.
struct ServerBatch
{
    const char* name;
    std::function<std::vector<int>(IntercomDataManager& live, RestApi::IRestClient& rest)> edits;
    std::vector<std::string> queued;
    std::function<void(IntercomDataManager& fresh)> check;
    ServerFollow follow;
    std::vector<std::wstring> logged = {};
};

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
    IntercomDataManager manager{client, bridge};
    QAbstractItemModelTester deviceTreeTester{&manager.DevAboSlotTree(),
                                              QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester connectionTreeTester{&manager.IcomConnectionsTree(),
                                                  QAbstractItemModelTester::FailureReportingMode::Fatal};
};

class DataManagerServerTest : public GuiControllerFixture,
                              public ::testing::WithParamInterface<testserver::gen::GeneratorOptions>
{
protected:
    // A bound for each wait, only so that a fault ends the test.
    static constexpr std::chrono::seconds kWait{180};

    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_server.Control({{"cmd", "set_accounts"}, {"accounts", json::array({{{"Login", "op1"}, {"Password", "pw1"}}})}});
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
        auto connection = std::make_shared<ServerConnectionValue>();
        connection->Payload() = guitest::LoopbackProfile(m_server, L"C1", L"Title of C1", L"");
        ASSERT_NO_FATAL_FAILURE(StartBrain({{L"C1", connection}, {kAdminConfigKey, ConfigSelecting(L"C1")}},
                                           MakeRestClientFactory(guitest::LoopbackPollerOptions(m_server))));
        live = controller->DataManager();
        ASSERT_NE(live, nullptr);
        for (QAbstractItemModel* tree :
             std::initializer_list<QAbstractItemModel*>{&live->DevAboSlotTree(), &live->IcomConnectionsTree()})
            m_testers.push_back(
                std::make_unique<QAbstractItemModelTester>(tree, QAbstractItemModelTester::FailureReportingMode::Fatal));

        auto params = std::make_shared<RestApi::LoginParams>();
        params->login = L"op1";
        params->password = L"pw1";
        params->workstationId = L"ws-1";
        ASSERT_NE(brain->GetRestClient()->Login(params), -1);
        ASSERT_NO_FATAL_FAILURE(WaitForLoads(1));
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
            send(L"POST", L"/api/authorization", L"", LR"({"Login":"op1","Password":"pw1","WorkstationId":"ws-2"})");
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
        return fresh;
    }

    void ExpectEqualToAFreshLoad(const char* after, const std::function<void(IntercomDataManager&)>& check = {})
    {
        SCOPED_TRACE(after);
        const std::unique_ptr<ServerFreshManager> fresh = LoadFresh();
        ASSERT_NE(fresh, nullptr) << "the server's configuration could not be loaded afresh";
        if (check)
            check(fresh->manager);
        ASSERT_GT(live->DevAboSlotTree().columnCount(), 0) << "the tree has columns of its own";
        const datamanagertest::ManagerDifferences differences = datamanagertest::CompareManagers(*live, fresh->manager);
        EXPECT_TRUE(differences.Empty()) << differences.Text();
    }

    void RunBatch(const ServerBatch& batch)
    {
        SCOPED_TRACE(batch.name);
        const std::size_t dispatchedBefore = Dispatched();
        const std::size_t loadsBefore = Count("bridge.ApplyLoadingStatus(1,none)");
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
        // The server queued a notification with each change it applied.
        if (!batch.queued.empty())
            m_server.Control({{"cmd", "queue_notifications"}, {"kinds", batch.queued}});
        if (!ids.empty() || !batch.queued.empty())
            brain->PostEvent(kNotificationsReadyEventId);
        const std::size_t expected = dispatchedBefore + ids.size() + batch.queued.size();
        ASSERT_TRUE(PumpUntil([&] { return Dispatched() >= expected; }, kWait))
            << Dispatched() - dispatchedBefore << " of " << expected - dispatchedBefore << " notifications dispatched";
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
        std::map<UiEnums::DeviceType, bool> deviceTypes;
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
    IntercomDataManager* live = nullptr;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
    std::vector<std::unique_ptr<QObject>> m_editedObjects;
};

// Values the edits write, found again in the fresh manager.
const QString kServerEditedDeviceTitle = QStringLiteral("Edited through the tree");
const QString kServerEditedAbonentTitle = QStringLiteral("Edited abonent");
constexpr float kServerEditedInGain = 4.5f;

// The device the edits change: the first with abonents other than a
// VX-616S; the same in both managers, whose lists have one order.
Ui::DeviceEntry* ServerEditedDevice(IntercomDataManager& manager)
{
    for (Ui::DeviceEntry* device : manager.GetDevices())
        if (!device->abonents.empty() && !device->isVx616S)
            return device;
    return nullptr;
}

Ui::DeviceEntry* ServerFirstVx616S(IntercomDataManager& manager)
{
    for (Ui::DeviceEntry* device : manager.GetDevices())
        if (device->isVx616S)
            return device;
    return nullptr;
}

// The batches, in order. Every kind of change joins as a row: edits through
// the editor, notification kinds queued at the server, or both.
std::vector<ServerBatch> ServerBatches()
{
    return {
        // The session's PFL parameters reach the manager as the server
        // announces them (a load leaves them to the notification).
        {"the load, then the session data the server announces",
         {},
         {"SessionDataNotify"},
         {},
         ServerFollow::Notifications},
        {"a device title and enabled flag as cell edits",
         [](IntercomDataManager& live, RestApi::IRestClient&) {
             Ui::DeviceEntry* device = ServerEditedDevice(live);
             if (device == nullptr)
                 return std::vector<int>{-1};
             return std::vector<int>{
                 live.ApplyEntryRoleEdit(*device, kServerEditedDeviceTitle, static_cast<int>(Role::DeviceTitle)),
                 live.ApplyEntryRoleEdit(*device, !device->data.enabled, static_cast<int>(Role::DeviceEnabled))};
         },
         {},
         [](IntercomDataManager& fresh) {
             Ui::DeviceEntry* device = ServerEditedDevice(fresh);
             ASSERT_NE(device, nullptr);
             EXPECT_EQ(device->data.title, kServerEditedDeviceTitle);
         },
         ServerFollow::Notifications},
        {"an abonent's title, in-gain and noise gate as cell edits",
         [](IntercomDataManager& live, RestApi::IRestClient&) {
             Ui::DeviceEntry* device = ServerEditedDevice(live);
             if (device == nullptr)
                 return std::vector<int>{-1};
             const Ui::AbonentEntry& abonent = device->abonents.front();
             return std::vector<int>{
                 live.ApplyEntryRoleEdit(abonent, kServerEditedAbonentTitle, static_cast<int>(Role::AbonentTitle)),
                 live.ApplyEntryRoleEdit(abonent, kServerEditedInGain, static_cast<int>(Role::AbonentInGain)),
                 live.ApplyEntryRoleEdit(abonent, !abonent.data.noiseGateEnabled,
                                         static_cast<int>(Role::NoiseGateEnabled))};
         },
         {},
         [](IntercomDataManager& fresh) {
             Ui::DeviceEntry* device = ServerEditedDevice(fresh);
             ASSERT_NE(device, nullptr);
             EXPECT_EQ(device->abonents.front().data.title, kServerEditedAbonentTitle);
             EXPECT_EQ(device->abonents.front().data.inGain, kServerEditedInGain);
         },
         ServerFollow::Notifications},
        {"the key layouts of a VX-616S device",
         [](IntercomDataManager& live, RestApi::IRestClient&) {
             const Ui::DeviceEntry* panel = ServerFirstVx616S(live);
             const Ui::DeviceEntry* other = ServerEditedDevice(live);
             if (panel == nullptr || other == nullptr)
                 return std::vector<int>{};
             const std::wstring abonent = QtCommon::ToStdWString(other->abonents.front().data.abonentId);
             return std::vector<int>{live.SendSelectorLayouts({{L"Edited layout", {{0, abonent}, {2, abonent}}}},
                                                              QtCommon::ToStdWString(panel->data.deviceId))};
         },
         {},
         {},
         ServerFollow::Notifications},
        {"the PFL parameters through the server, then announced unchanged",
         [](IntercomDataManager& live, RestApi::IRestClient& rest) {
             const Ui::DeviceEntry* device = ServerEditedDevice(live);
             if (device == nullptr)
                 return std::vector<int>{-1};
             auto params = std::make_shared<RestApi::PflParams>();
             params->AbonentId = QtCommon::ToStdWString(device->abonents.front().data.abonentId);
             params->PflType = OrvanelCommon::PflType::Listen;
             return std::vector<int>{rest.SetPflParams(std::move(params))};
         },
         {"SessionDataNotify"},
         [](IntercomDataManager& fresh) {
             const Ui::DeviceEntry* device = ServerEditedDevice(fresh);
             ASSERT_NE(device, nullptr);
             EXPECT_EQ(fresh.pflParams()->abonentId(), device->abonents.front().data.abonentId);
             EXPECT_EQ(fresh.pflParams()->pflType(), UiEnums::PflType::Listen);
         },
         ServerFollow::Notifications},
        {"custom attribute definitions through the server, then announced unchanged",
         [](IntercomDataManager& live, RestApi::IRestClient& rest) {
             const auto& attributes = live.GetDeviceValueCustomAttributes();
             if (attributes.empty() || attributes.front() == nullptr)
                 return std::vector<int>{-1};
             // One definition renamed and shown for abonents too, and one
             // new definition for devices.
             auto changed = std::make_shared<OrvanelCommon::CustomAttribute>();
             attributes.front()->ToRest(*changed);
             for (auto& [language, title] : changed->titles)
                 title += L" (renamed)";
             changed->enableForAbonents = !changed->enableForAbonents;
             auto created = std::make_shared<OrvanelCommon::CustomAttribute>(*changed);
             created->id = L"attr-added-by-the-test";
             created->enableForAbonents = false;
             created->enableForDevices = true;
             return std::vector<int>{rest.ChangeCustomAttribute(std::move(changed)),
                                     rest.CreateCustomAttribute(std::move(created))};
         },
         {"CustomAttributesConfigChangeNotify"},
         [](IntercomDataManager& fresh) {
             bool added = false;
             for (const Ui::CustomAttributeData* attribute : fresh.GetDeviceValueCustomAttributes())
                 added = added || attribute->id == QStringLiteral("attr-added-by-the-test");
             EXPECT_TRUE(added);
         },
         ServerFollow::Notifications},
        {"device states announced with what a state notification carries",
         {},
         {"DeviceStateNotify", "DeviceStateNotify", "DeviceStateNotify"},
         {},
         ServerFollow::Notifications},
        {"the server's messages",
         {},
         {"ErrorNotify", "ErrorNotify", "ErrorNotify"},
         {},
         ServerFollow::Notifications,
         {L"Device link lost: K\u00fcche 0", L"Device link lost: K\u00fcche 1", L"Device link lost: K\u00fcche 2"}},
    };
}

// The batches each run once after the load, in order, against one
// configuration of each size.
TEST_P(DataManagerServerTest, AfterEachBatchTheManagerEqualsOneThatLoadedTheServersConfigurationAfresh)
{
    ASSERT_NO_FATAL_FAILURE(StartAndLogIn());
    ASSERT_FALSE(live->GetDevices().empty());
    // Unapplied edits survive every notification that changes other fields;
    // a load makes new entries, and their objects go with the old ones.
    ASSERT_NO_FATAL_FAILURE(EditObjectsOfEveryKind());
    for (const ServerBatch& batch : ServerBatches())
    {
        ASSERT_NO_FATAL_FAILURE(RunBatch(batch));
        if (batch.follow == ServerFollow::Reload)
            m_editedObjects.clear();
        ExpectTheEditsKept(batch.name);
    }
}

// The largest configuration takes minutes per batch: it joins only when
// ORV_LARGEST_TESTS is set, for a run by hand.
std::vector<testserver::gen::GeneratorOptions> ServerSizes()
{
    std::vector<testserver::gen::GeneratorOptions> sizes{
        testserver::gen::GeneratorOptions{7, 6, 24, 32, 10, {}, {}, {}, {}, {}, {}, {}, {}},
        testserver::gen::GeneratorOptions{}};
    if (std::getenv("ORV_LARGEST_TESTS") != nullptr)
        sizes.push_back(testserver::gen::LargestOptions(11));
    return sizes;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DataManagerServerTest, ::testing::ValuesIn(ServerSizes()),
    [](const ::testing::TestParamInfo<testserver::gen::GeneratorOptions>& info) {
        return std::to_string(info.param.devices) + "Devices" + std::to_string(info.param.abonents) + "Abonents";
    });
} // namespace
} // namespace OrvAdmin::testdouble
