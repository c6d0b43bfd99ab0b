// End to end: the program's users, mail servers and trunks models, made by
// its GUI controller and fed by the REST client, against the loopback test
// server. The views' calls go through REST; the server applies each and
// announces the record. After the load and after each batch every model
// holds what models that load the server's lists afresh hold, and passes
// QAbstractItemModelTester throughout.

#include "../controller/GuiControllerFixture.h"

#include "brain/AdminBrain.h"
#include "brain/ControllerId.h"
#include "brain/ProgramRestClient.h"
#include "core/StringConvert.h"
#include "datamanager/IntercomDataManager.h"
#include "entries/TrunkStateEntry.h"
#include "entryobjects/TrunkStateObject.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "models/GPIOModel.h"
#include "models/MailServersModel.h"
#include "models/MailServersSortModel.h"
#include "models/TrunksModel.h"
#include "models/UsersModel.h"
#include "qtsupport/QtText.h"
#include "rest_api/LoginParams.h"
#include "rest_api/MailConfigData.h"
#include "rest_api/TrunkData.h"
#include "rest_api/TrunkState.h"
#include "rest_api/User.h"
#include "rest_client/HttpClient.h"
#include "rest_client/IRestClient.h"

#include "RecordingRequestClient.h"
#include "support/LoopbackSetup.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtQml/QJSEngine>
#include <QtTest/QAbstractItemModelTester>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// The server's lists, read by a session of the test's own, in the models a
// fresh load fills.
struct SettingsFresh
{
    RestApi::testdouble::RecordingRequestClient client;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    RecordingBridge bridge{log};
    Ui::UsersModel users{client};
    Ui::MailServersModel mail{client};
    std::unique_ptr<Ui::TrunksModel> trunks;
};

class SettingsModelsServerTest : public GuiControllerFixture
{
protected:
    // A bound for each wait, only so that a fault ends the test.
    static constexpr std::chrono::seconds kSettingsWait{120};
    static constexpr char kSettingsPassword[] = "settings-pw";

    void SetUp() override
    {
        // The controller makes the manager and the models.
        recording.receivers.dataManager = nullptr;
        recording.receivers.gpio = nullptr;
        recording.receivers.stateMachines = nullptr;
        recording.receivers.users = nullptr;
        recording.receivers.mailServers = nullptr;
        recording.receivers.trunks = nullptr;
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        ASSERT_FALSE(guitest::LoadConfigurationWithOperator(m_server, kSettingsPassword).empty());
        // A login the configuration lists as no user is an administrator's,
        // whose load brings users, mail and trunks.
        m_server.Control({{"cmd", "set_accounts"},
                          {"accounts", json::array({{{"Login", m_login}, {"Password", kSettingsPassword}}})}});
        auto profile = std::make_shared<ServerConnectionValue>();
        profile->Payload() = guitest::LoopbackProfile(m_server, L"C1", L"C1", L"");
        ASSERT_NO_FATAL_FAILURE(StartBrain({{L"C1", profile}, {kAdminConfigKey, ConfigSelecting(L"C1")}},
                                           MakeRestClientFactory(guitest::LoopbackPollerOptions(m_server))));
        users = controller->Users();
        mail = controller->MailServers();
        trunks = controller->Trunks();
        ASSERT_NE(users, nullptr);
        ASSERT_NE(mail, nullptr);
        ASSERT_NE(controller->MailServersSorted(), nullptr);
        ASSERT_NE(trunks, nullptr);
        for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
                 users, mail, controller->MailServersSorted(), trunks})
            m_testers.push_back(
                std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        auto params = std::make_shared<RestApi::LoginParams>();
        params->login = Utf8ToWide(m_login);
        params->password = Utf8ToWide(kSettingsPassword);
        params->workstationId = L"ws-settings";
        ASSERT_NE(brain->GetRestClient()->Login(params), -1);
        ASSERT_TRUE(PumpUntil([&] { return recording.log->Contains("bridge.ApplyLoadingStatus(1,none)"); },
                              kSettingsWait))
            << "the configuration did not load";
    }
    void TearDown() override
    {
        m_testers.clear();
        EndBrain();
    }

    // The server's answer to a request of the test's own session.
    json Answer(Web::HttpClient& http, std::wstring method, std::wstring path, const std::wstring& session,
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

    template <class Record> static Record Read(const json& value)
    {
        Record record;
        JSON::Value parsed;
        EXPECT_TRUE(JSON::ParseUtf8Text(value.dump(), parsed)) << value.dump();
        EXPECT_NO_THROW(record.FromJson(parsed));
        return record;
    }

    std::unique_ptr<SettingsFresh> LoadFresh()
    {
        const std::shared_ptr<Web::HttpClient> http = m_server.MakeClient("A");
        if (http == nullptr)
            return nullptr;
        const json login = {{"Login", m_login}, {"Password", kSettingsPassword}, {"WorkstationId", "ws-fresh"}};
        const json session = Answer(*http, L"POST", L"/api/authorization", L"", Utf8ToWide(login.dump()));
        if (!session.is_string())
            return nullptr;
        const std::wstring id = Utf8ToWide(session.get<std::string>());
        const json userList = Answer(*http, L"GET", L"/api/users", id);
        const json mailConfig = Answer(*http, L"GET", L"/api/mail_config", id);
        const json trunkList = Answer(*http, L"GET", L"/api/trunks", id);
        (void)Answer(*http, L"DELETE", L"/api/authorization", id);

        auto fresh = std::make_unique<SettingsFresh>();
        fresh->trunks = std::make_unique<Ui::TrunksModel>(fresh->client, fresh->bridge,
                                                          *controller->DataManager());
        for (const json& user : userList)
            fresh->users.AddUser(Read<RestApi::User>(user));
        const auto config = Read<RestApi::MailConfigData>(mailConfig);
        if (config.mailServers)
            for (const RestApi::MailServerData& server : *config.mailServers)
                fresh->mail.AddMailServer(server);
        if (config.defaultSrvId)
            fresh->mail.SetDefaultServer(*config.defaultSrvId);
        auto states = std::make_shared<std::vector<RestApi::TrunkState>>();
        for (const json& trunk : trunkList)
            states->push_back(Read<RestApi::TrunkState>(trunk));
        fresh->trunks->LoadTrunks(states);
        return fresh;
    }

    void ExpectEqualToAFreshLoad(const char* after)
    {
        SCOPED_TRACE(after);
        const std::unique_ptr<SettingsFresh> fresh = LoadFresh();
        ASSERT_NE(fresh, nullptr) << "the server's lists could not be read";
        ASSERT_EQ(users->Rows().size(), fresh->users.Rows().size());
        for (std::size_t row = 0; row < users->Rows().size(); ++row)
        {
            const Ui::UserData& a = users->Rows()[row]->data;
            const Ui::UserData& b = fresh->users.Rows()[row]->data;
            EXPECT_EQ(std::tie(a.id, a.name, a.role, a.permissions, a.blocked, a.blockReason, a.passwordExpirationTime),
                      std::tie(b.id, b.name, b.role, b.permissions, b.blocked, b.blockReason, b.passwordExpirationTime))
                << a.id.toStdString();
            EXPECT_EQ(users->Rows()[row]->index, row);
        }
        EXPECT_EQ(mail->Rows(), fresh->mail.Rows());
        EXPECT_EQ(mail->getDefaultMailServerGUID(), fresh->mail.getDefaultMailServerGUID());
        ASSERT_EQ(trunks->Rows().size(), fresh->trunks->Rows().size());
        for (std::size_t row = 0; row < trunks->Rows().size(); ++row)
        {
            const Ui::TrunkStateEntry& a = *trunks->Rows()[row];
            const Ui::TrunkStateEntry& b = *fresh->trunks->Rows()[row];
            EXPECT_TRUE(a.data == b.data) << a.data.uniqueId.toStdString();
            EXPECT_TRUE(a.linkStates == b.linkStates) << a.data.uniqueId.toStdString();
            EXPECT_EQ(a.row, row);
        }
    }

    std::size_t CompletedRequests() const { return recording.log->TextsStartingWith("bridge.requestCompleted(").size(); }

    // Once the server has taken the request sent since `completedBefore`
    // requests had completed, has the client fetch the notification it
    // queued, and pumps until `done` holds.
    void FollowServer(std::size_t completedBefore, const std::function<bool()>& done, const char* what)
    {
        ASSERT_TRUE(PumpUntil([&] { return CompletedRequests() > completedBefore; }, kSettingsWait))
            << "the server did not take the request for " << what << ": "
            << (recording.log->TextsStartingWith("bridge.requestFailed(").empty()
                    ? std::string("no answer")
                    : recording.log->TextsStartingWith("bridge.requestFailed(").back());
        // A "notifications ready" that reaches the client while it is not
        // polling is dropped: said again each second until the change came.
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
            kSettingsWait))
            << what;
    }

    resttest::LoopbackServer m_server;
    std::string m_login = "settings-admin";
    Ui::UsersModel* users = nullptr;
    Ui::MailServersModel* mail = nullptr;
    Ui::TrunksModel* trunks = nullptr;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

TEST_F(SettingsModelsServerTest, UsersCreatedChangedUnlockedAndDeletedThroughRestEqualAFreshLoad)
{
    ASSERT_GT(users->rowCount(), 0) << "the load brings the generated users";
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("the load"));
    const int loaded = users->rowCount();

    std::size_t completed = CompletedRequests();
    users->createUser("made-end-to-end", 2, "pw-e2e", {{"Connections", true}, {"Trunks", true}});
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return users->rowCount() == loaded + 1; }, "a create"));
    const int row = users->findRowByName("made-end-to-end");
    ASSERT_GE(row, 0);
    const QString id = users->get(row).value("id").toString();
    EXPECT_TRUE(users->get(row).value("usrVisibleTabs").toMap().value("Trunks").toBool());
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a create"));

    completed = CompletedRequests();
    users->changeUser(id, "renamed-end-to-end", 2, "", {{"Devices", true}});
    ASSERT_NO_FATAL_FAILURE(FollowServer(
        completed, [&] { return users->findRowByName("renamed-end-to-end") == row; }, "a change"));
    EXPECT_FALSE(users->get(row).value("usrVisibleTabs").toMap().value("Trunks").toBool());
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a change"));

    // A blocked account, blocked by the server, unlocked from the page.
    completed = CompletedRequests();
    auto block = std::make_shared<RestApi::User>();
    block->id = QtCommon::ToStdWString(id);
    block->blocked = true;
    block->blockReason = L"locked out";
    ASSERT_NE(brain->GetRestClient()->ChangeUser(block), -1);
    ASSERT_NO_FATAL_FAILURE(FollowServer(
        completed, [&] { return users->get(row).value("usrBloked").toString() == "blocked"; }, "a block"));
    completed = CompletedRequests();
    users->unlockUser(id);
    ASSERT_NO_FATAL_FAILURE(FollowServer(
        completed, [&] { return users->get(row).value("usrBloked").toString() == "unblocked"; }, "an unlock"));
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("an unlock"));

    completed = CompletedRequests();
    users->deleteUser(id);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return users->rowCount() == loaded; }, "a delete"));
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a delete"));
}

TEST_F(SettingsModelsServerTest, MailServersAndTheDefaultThroughRestEqualAFreshLoad)
{
    Ui::MailServersSortModel& sorted = *controller->MailServersSorted();
    ASSERT_GT(mail->rowCount(), 0) << "the load brings the generated mail servers";
    ASSERT_FALSE(mail->getDefaultMailServerGUID().isEmpty());
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("the load"));
    const int loaded = mail->rowCount();

    std::size_t completed = CompletedRequests();
    sorted.createMailServer("", "0 first", "smtp.new.invalid", "e2e", 2525, "pw", "TLSv1.2");
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return mail->rowCount() == loaded + 1; }, "a create"));
    ASSERT_EQ(sorted.findRowByName("0 first"), 0) << "sorted first by its name";
    const QString id = sorted.get(0).value("mailSrvId").toString();
    EXPECT_EQ(sorted.get(0).value("mailSrvPwd").toString(), Ui::ScrambledMailPassword("pw"));
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a create"));

    completed = CompletedRequests();
    sorted.changeMailServer(id, "0 first", "smtp.changed.invalid", "e2e", 465,
                            sorted.get(0).value("mailSrvPwd").toString(), "TLSv1.3", false);
    ASSERT_NO_FATAL_FAILURE(FollowServer(
        completed, [&] { return sorted.get(0).value("mailSrvPort").toUInt() == 465u; }, "a change"));
    EXPECT_EQ(sorted.get(0).value("mailSrvPwd").toString(), Ui::ScrambledMailPassword("pw")) << "kept as it was";
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a change"));

    completed = CompletedRequests();
    sorted.setDefault(id);
    ASSERT_NO_FATAL_FAILURE(
        FollowServer(completed, [&] { return sorted.getDefaultMailServerGUID() == id; }, "a default"));
    EXPECT_FALSE(sorted.canBeRemoved(0)) << "the default of several";
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a default"));

    // Another server goes; then the configuration names no default.
    completed = CompletedRequests();
    const QString other = sorted.get(1).value("mailSrvId").toString();
    sorted.deleteMailServer(other);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return !sorted.doesIdExist(other); }, "a delete"));
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a delete"));
}

TEST_F(SettingsModelsServerTest, TrunksCreatedChangedAndDeletedThroughRestEqualAFreshLoad)
{
    ASSERT_GT(trunks->rowCount(), 0) << "the load brings the generated trunks";
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("the load"));
    const int loaded = trunks->rowCount();

    Ui::TrunkStateObject* dialog = trunks->getEmptyTrunk();
    QJSEngine::setObjectOwnership(dialog, QJSEngine::CppOwnership);
    dialog->dataObj()->setTitle(QStringLiteral("Made end to end"));
    dialog->dataObj()->sideX()->setTrunkIpAddrA0(QStringLiteral("127.0.0.15"));
    std::size_t completed = CompletedRequests();
    trunks->createTrunk(dialog);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return trunks->rowCount() == loaded + 1; }, "a create"));
    const qulonglong created = trunks->getSwitchToCreatedIdPtr();
    ASSERT_NE(created, 0u);
    auto& entry = *reinterpret_cast<Ui::TrunkStateEntry*>(created);
    EXPECT_EQ(entry.data.title, "Made end to end");
    EXPECT_EQ(entry.data.numOfChannels, 16u);
    EXPECT_EQ(entry.data.sideX.trunkIpAddrA0, "127.0.0.15");
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a create"));

    // The server changes the channels while the view holds an unapplied
    // comment: the channels are taken, the comment stays the view's.
    Ui::TrunkStateObject* object = trunks->getObject(created);
    ASSERT_NE(object, nullptr);
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    object->dataObj()->setComment(QStringLiteral("changed"));
    ASSERT_TRUE(object->modified());
    auto record = std::make_shared<RestApi::TrunkData>();
    Ui::TrunkData changedByServer = entry.data;
    changedByServer.numOfChannels = 3;
    changedByServer.ToRest(*record);
    completed = CompletedRequests();
    ASSERT_NE(brain->GetRestClient()->ChangeTrunk(record), -1);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return entry.data.numOfChannels == 3u; }, "a change"));
    EXPECT_EQ(object->dataObj()->numOfChannels(), 3u);
    EXPECT_EQ(object->dataObj()->comment(), "changed");
    EXPECT_TRUE(object->modified());
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a change by the server"));

    // The view applies its comment.
    completed = CompletedRequests();
    ASSERT_GE(object->applyChanges(false), 0);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return entry.data.comment == "changed"; }, "an apply"));
    EXPECT_FALSE(object->modified());
    EXPECT_EQ(entry.data.numOfChannels, 3u);
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("an apply"));

    completed = CompletedRequests();
    trunks->deleteTrunk(entry.data.uniqueId);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return trunks->rowCount() == loaded; }, "a delete"));
    EXPECT_FALSE(object->valid());
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a delete"));
    delete object;
    delete dialog;
}

// The user's device filter of the automation view: the server keeps one
// per user and announces it to that user only, so the session is the
// filter document's own user's.
class SettingsUserFiltersServerTest : public SettingsModelsServerTest
{
protected:
    SettingsUserFiltersServerTest() { m_login = "admin"; }

    // The filter the server stores now, as the model keeps it (ids of its
    // devices only).
    QSet<QString> StoredFilter(const QSet<QString>& devices)
    {
        QSet<QString> stored;
        const std::shared_ptr<Web::HttpClient> http = m_server.MakeClient("A");
        if (http == nullptr)
            return stored;
        const json login = {{"Login", m_login}, {"Password", kSettingsPassword}, {"WorkstationId", "ws-fresh"}};
        const json session = Answer(*http, L"POST", L"/api/authorization", L"", Utf8ToWide(login.dump()));
        if (!session.is_string())
            return stored;
        const std::wstring id = Utf8ToWide(session.get<std::string>());
        const json filters = Answer(*http, L"GET", L"/api/ui_filters", id);
        (void)Answer(*http, L"DELETE", L"/api/authorization", id);
        for (const json& device : filters.value("AutomationDevicesFilter", json::array()))
            if (device.is_string() && devices.contains(QString::fromStdString(device.get<std::string>())))
                stored.insert(QString::fromStdString(device.get<std::string>()));
        return stored;
    }
};

TEST_F(SettingsUserFiltersServerTest, TheDeviceFilterGoesThroughRestAndComesBackAsTheServerStoresIt)
{
    Ui::GPIOModel& gpio = controller->DataManager()->Gpio();
    const QSet<QString> all = gpio.GetAllDeviceIds();
    ASSERT_GT(all.size(), 1) << "the configuration has automation devices to choose from";
    EXPECT_EQ(gpio.GetAutomationDevicesFilter(), StoredFilter(all)) << "the load";

    // One device, other than the filter the load brought (an equal one
    // sends nothing).
    QStringList ids = all.values();
    ids.sort();
    QSet<QString> one{ids.front()};
    if (one == gpio.GetAutomationDevicesFilter())
        one = QSet<QString>{ids.back()};
    std::size_t completed = CompletedRequests();
    gpio.StoreAutomationDevicesFilter(one);
    ASSERT_NO_FATAL_FAILURE(
        FollowServer(completed, [&] { return gpio.GetAutomationDevicesFilter() == one; }, "one device"));
    EXPECT_EQ(StoredFilter(all), one);

    // Every device chosen is no filter at all.
    completed = CompletedRequests();
    gpio.StoreAutomationDevicesFilter(all);
    ASSERT_NO_FATAL_FAILURE(
        FollowServer(completed, [&] { return gpio.GetAutomationDevicesFilter().isEmpty(); }, "every device"));
    EXPECT_TRUE(StoredFilter(all).isEmpty());
}
} // namespace
} // namespace OrvAdmin::testdouble
