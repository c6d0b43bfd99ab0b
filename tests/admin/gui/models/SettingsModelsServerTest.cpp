// End to end: the program's users, mail servers and trunks models, made by
// its GUI controller and fed by the REST client, against the loopback test
// server. The views' calls go through REST; the server applies each and
// announces the record. After the load and after each batch every model
// holds what models that load the server's lists afresh hold, and passes
// QAbstractItemModelTester throughout. The echo canceller pairs follow the
// server the same way; the control cells and remote panels are kept through
// the controller's storage and come back from it.

#include "../controller/LoopbackAdminFixture.h"

#include "brain/AdminBrain.h"
#include "brain/ProgramRestClient.h"
#include "core/StringConvert.h"
#include "datamanager/IntercomDataManager.h"
#include "entries/TrunkStateEntry.h"
#include "entryobjects/TrunkStateObject.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "models/ControlListModel.h"
#include "models/DevAboSlotTreeModel.h"
#include "models/GPIOModel.h"
#include "models/InterchannelEchoCancellerConfigModel.h"
#include "models/RemoteVx6xxModel.h"
#include "rest_api/EchoCancellerItem.h"
#include "models/MailServersModel.h"
#include "models/MailServersSortModel.h"
#include "models/TrunksModel.h"
#include "models/UsersModel.h"
#include "qtsupport/QtText.h"
#include "rest_api/MailConfigData.h"
#include "rest_api/TrunkData.h"
#include "rest_api/TrunkState.h"
#include "rest_api/User.h"
#include "rest_client/IRestClient.h"

#include "RecordingRequestClient.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtQml/QJSEngine>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>

#include <nlohmann/json.hpp>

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
    // The client, the log and the bridge are declared ahead of the models that are built on them.
    // Members are destroyed in reverse order, so the models go first and never hold a reference to
    // something already gone.
    RestApi::testdouble::RecordingRequestClient client;
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    RecordingBridge bridge{log};
    Ui::UsersModel users{client};
    Ui::MailServersModel mail{client};
    // A pointer, unlike the other two models, because its constructor also needs the controller's
    // data manager, which LoadFresh has at hand and a default member initializer here does not.
    std::unique_ptr<Ui::TrunksModel> trunks;
};

// The tests share one pattern: note CompletedRequests(), make the view's call, let FollowServer
// wait with that count and a condition on the model, then compare with a fresh load. The count has
// to be taken before the call, or the call's own request could already be part of it.
class SettingsModelsServerTest : public LoopbackAdminFixture
{
protected:
    SettingsModelsServerTest() : LoopbackAdminFixture("settings-admin", "settings-pw") {}

    // The order matters: the receivers are emptied before StartOnServer, the models are fetched
    // once the controller exists, and the testers are attached before the login, so the rows
    // brought by the first load are checked too.
    void SetUp() override
    {
        // The controller makes the manager and the models.
        recording.receivers.dataManager = nullptr;
        recording.receivers.gpio = nullptr;
        recording.receivers.stateMachines = nullptr;
        recording.receivers.users = nullptr;
        recording.receivers.mailServers = nullptr;
        recording.receivers.trunks = nullptr;
        recording.receivers.echoCanceller = nullptr;
        recording.receivers.controlCells = nullptr;
        recording.receivers.remotePanels = nullptr;
        // A fatal assertion inside a helper only leaves that helper. The wrapper ends SetUp as
        // well, so the lines below never reach for a controller that failed to start.
        ASSERT_NO_FATAL_FAILURE(StartOnServer());
        users = controller->Users();
        mail = controller->MailServers();
        trunks = controller->Trunks();
        echo = controller->EchoCanceller();
        cells = controller->ControlCells();
        panels = controller->RemotePanels();
        // These checks come before the loop below, which hands every pointer to a tester.
        ASSERT_NE(echo, nullptr);
        ASSERT_NE(cells, nullptr);
        ASSERT_NE(panels, nullptr);
        ASSERT_NE(users, nullptr);
        ASSERT_NE(mail, nullptr);
        ASSERT_NE(controller->MailServersSorted(), nullptr);
        ASSERT_NE(trunks, nullptr);
        // The sorted mail model gets a tester of its own beside the model it sorts, since its row
        // mapping can break while the source stays consistent. In Fatal mode the first broken rule
        // ends the process instead of being counted as a test failure.
        for (QAbstractItemModel* model : std::initializer_list<QAbstractItemModel*>{
                 users, mail, controller->MailServersSorted(), trunks, echo, cells, panels})
            m_testers.push_back(
                std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal));
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(L"ws-settings"));
    }
    void TearDown() override
    {
        // The testers go before EndBrain, so nothing is still checking the models while the
        // session is taken down.
        m_testers.clear();
        EndBrain();
    }

    // Turns a value of the test's JSON library into a record by writing it out as text and parsing
    // it again, because FromJson takes the program's own JSON type. A function with a return value
    // can't use ASSERT, so a bad text or a throwing FromJson is recorded as a failure and the
    // record is still returned, empty or partly filled.
    template <class Record> static Record Read(const json& value)
    {
        Record record;
        JSON::Value parsed;
        EXPECT_TRUE(JSON::ParseUtf8Text(value.dump(), parsed)) << value.dump();
        EXPECT_NO_THROW(record.FromJson(parsed));
        return record;
    }

    // Fills new models with the same calls for every comparison. Returns null when the lists can't
    // be read, which the caller must check before using the result.
    std::unique_ptr<SettingsFresh> LoadFresh()
    {
        const std::optional<std::vector<json>> answers =
            ReadInOwnSession({L"/api/users", L"/api/mail_config", L"/api/trunks"});
        if (!answers)
            return nullptr;
        // The answers stand in the order of the paths requested above, so a path added or moved
        // there has to be matched here.
        const json& userList = (*answers)[0];
        const json& mailConfig = (*answers)[1];
        const json& trunkList = (*answers)[2];

        auto fresh = std::make_unique<SettingsFresh>();
        // The fresh trunks model shares the running controller's data manager. Only the trunk
        // records are read anew; whatever it takes from the manager is the same on both sides of
        // the comparison.
        fresh->trunks = std::make_unique<Ui::TrunksModel>(fresh->client, fresh->bridge,
                                                          *controller->DataManager());
        for (const json& user : userList)
            fresh->users.AddUser(Read<RestApi::User>(user));
        // Both parts of the mail configuration are optional. Without a server list the fresh model
        // stays empty, and without a default it keeps the one it was constructed with.
        const auto config = Read<RestApi::MailConfigData>(mailConfig);
        if (config.mailServers)
            for (const RestApi::MailServerData& server : *config.mailServers)
                fresh->mail.AddMailServer(server);
        if (config.defaultSrvId)
            fresh->mail.SetDefaultServer(*config.defaultSrvId);
        // Users and mail servers are added one by one, but the trunks are handed over as one
        // complete list.
        auto states = std::make_shared<std::vector<RestApi::TrunkState>>();
        for (const json& trunk : trunkList)
            states->push_back(Read<RestApi::TrunkState>(trunk));
        fresh->trunks->LoadTrunks(states);
        return fresh;
    }

    // Compares row by row, so the order of the rows counts as well as their content: a model that
    // appends a record the server lists elsewhere fails here. The text given in after names the
    // step in every failure message.
    void ExpectEqualToAFreshLoad(const char* after)
    {
        SCOPED_TRACE(after);
        const std::unique_ptr<SettingsFresh> fresh = LoadFresh();
        ASSERT_NE(fresh, nullptr) << "the server's lists could not be read";
        // Fatal, because the loop below uses one row number for both models and would read past
        // the end of the shorter one.
        ASSERT_EQ(users->Rows().size(), fresh->users.Rows().size());
        for (std::size_t row = 0; row < users->Rows().size(); ++row)
        {
            const Ui::UserData& a = users->Rows()[row]->data;
            const Ui::UserData& b = fresh->users.Rows()[row]->data;
            // The tied tuples compare these seven fields in a single expectation, so a failure
            // names the user by id but not the field that differs.
            EXPECT_EQ(std::tie(a.id, a.name, a.role, a.permissions, a.blocked, a.blockReason, a.passwordExpirationTime),
                      std::tie(b.id, b.name, b.role, b.permissions, b.blocked, b.blockReason, b.passwordExpirationTime))
                << a.id.toStdString();
            // Each row also stores its own position. With rows 0, 1 and 2, deleting row 1 must
            // renumber the old row 2 to 1, or this fails although the data is equal.
            EXPECT_EQ(users->Rows()[row]->index, row);
        }
        EXPECT_EQ(mail->Rows(), fresh->mail.Rows());
        EXPECT_EQ(mail->getDefaultMailServerGUID(), fresh->mail.getDefaultMailServerGUID());
        // Trunk rows are compared in their data and in their link states separately, so a failure
        // shows which of the two went stale. The stored row number follows the same rule as the
        // users' index.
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

    // The model pointers are borrowed from the controller in SetUp and are never deleted here.
    Ui::UsersModel* users = nullptr;
    Ui::MailServersModel* mail = nullptr;
    Ui::TrunksModel* trunks = nullptr;
    Ui::InterchannelEchoCancellerConfigModel* echo = nullptr;
    Ui::ControlListModel* cells = nullptr;
    Ui::RemoteVx6xxModel* panels = nullptr;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
};

TEST_F(SettingsModelsServerTest, UsersCreatedChangedUnlockedAndDeletedThroughRestEqualAFreshLoad)
{
    ASSERT_GT(users->rowCount(), 0) << "the load brings the generated users";
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("the load"));
    // Kept as the base for the later counts: a create must give loaded + 1 rows and the final
    // delete must return to exactly this number.
    const int loaded = users->rowCount();

    std::size_t completed = CompletedRequests();
    users->createUser("made-end-to-end", 2, "pw-e2e", {{"Connections", true}, {"Trunks", true}});
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return users->rowCount() == loaded + 1; }, "a create"));
    const int row = users->findRowByName("made-end-to-end");
    ASSERT_GE(row, 0);
    // The later steps go by this id, because the name changes along the way.
    const QString id = users->get(row).value("id").toString();
    EXPECT_TRUE(users->get(row).value("usrVisibleTabs").toMap().value("Trunks").toBool());
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a create"));

    completed = CompletedRequests();
    // The map replaces the permissions rather than adding to them: Trunks was granted at the
    // create, is not named here, and must read false afterwards. Waiting for the new name at the
    // same row number also shows that a rename doesn't move the row.
    users->changeUser(id, "renamed-end-to-end", 2, "", {{"Devices", true}});
    ASSERT_NO_FATAL_FAILURE(FollowServer(
        completed, [&] { return users->findRowByName("renamed-end-to-end") == row; }, "a change"));
    EXPECT_FALSE(users->get(row).value("usrVisibleTabs").toMap().value("Trunks").toBool());
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a change"));

    // A blocked account, blocked by the server, unlocked from the page.
    completed = CompletedRequests();
    // Sent straight through the brain's REST client, so the model has no part in the request and
    // can learn of the block only from what comes back. Only the id and the two block fields are
    // filled in.
    auto block = std::make_shared<RestApi::User>();
    block->id = QtCommon::ToStdWString(id);
    block->blocked = true;
    block->blockReason = L"locked out";
    ASSERT_NE(brain->GetRestClient()->ChangeUser(block), -1);
    ASSERT_NO_FATAL_FAILURE(FollowServer(
        completed, [&] { return users->get(row).value("usrBloked").toString() == "blocked"; }, "a block"));
    completed = CompletedRequests();
    // Goes through the model like a click on the page. The row has to read "blocked" first, which
    // the wait above ensures; otherwise "unblocked" could be true before the request did anything.
    users->unlockUser(id);
    ASSERT_NO_FATAL_FAILURE(FollowServer(
        completed, [&] { return users->get(row).value("usrBloked").toString() == "unblocked"; }, "an unlock"));
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("an unlock"));

    completed = CompletedRequests();
    users->deleteUser(id);
    // Back at the loaded count, so the comparison that follows shows that the other users survived
    // the whole sequence.
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return users->rowCount() == loaded; }, "a delete"));
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a delete"));
}

TEST_F(SettingsModelsServerTest, MailServersAndTheDefaultThroughRestEqualAFreshLoad)
{
    // The calls go through the sorted model, whose row numbers differ from those of the source
    // model. Ids, not rows, tie the two together.
    Ui::MailServersSortModel& sorted = *controller->MailServersSorted();
    ASSERT_GT(mail->rowCount(), 0) << "the load brings the generated mail servers";
    ASSERT_FALSE(mail->getDefaultMailServerGUID().isEmpty());
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("the load"));
    const int loaded = mail->rowCount();

    std::size_t completed = CompletedRequests();
    // The id is passed empty and read back from the row after the create. The name begins with a
    // digit so that the new server sorts to row 0, which the later steps rely on.
    sorted.createMailServer("", "0 first", "smtp.new.invalid", "e2e", 2525, "pw", "TLSv1.2");
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return mail->rowCount() == loaded + 1; }, "a create"));
    ASSERT_EQ(sorted.findRowByName("0 first"), 0) << "sorted first by its name";
    const QString id = sorted.get(0).value("mailSrvId").toString();
    // The row holds the scrambled form of the password, never the plain text typed in above.
    EXPECT_EQ(sorted.get(0).value("mailSrvPwd").toString(), Ui::ScrambledMailPassword("pw"));
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a create"));

    completed = CompletedRequests();
    // The password goes back in the scrambled form the row shows, as from a page where it wasn't
    // edited. The expectation below fails if it were scrambled a second time. The name stays the
    // same, so the server is still at row 0 while the wait reads its port there.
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
    // At least one server was loaded and one was created, so there are two or more, and the
    // default among several must not be removable.
    EXPECT_FALSE(sorted.canBeRemoved(0)) << "the default of several";
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a default"));

    // Another server goes; then the configuration names no default.
    completed = CompletedRequests();
    // Row 0 is the new default, so row 1 is a server that is not the default. It exists because
    // the load brought at least one.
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
    // With C++ ownership the QML engine's garbage collector leaves the object alone. The test
    // deletes both this object and the later one itself at the end.
    QJSEngine::setObjectOwnership(dialog, QJSEngine::CppOwnership);
    dialog->dataObj()->setTitle(QStringLiteral("Made end to end"));
    dialog->dataObj()->sideX()->setTrunkIpAddrA0(QStringLiteral("127.0.0.15"));
    std::size_t completed = CompletedRequests();
    trunks->createTrunk(dialog);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return trunks->rowCount() == loaded + 1; }, "a create"));
    // The model gives the created entry's address as an integer, with 0 for none. The reference
    // made from it is used through all later steps, so the entry must stay at that address while
    // the model changes, and it must not be read after the delete.
    const qulonglong created = trunks->getSwitchToCreatedIdPtr();
    ASSERT_NE(created, 0u);
    auto& entry = *reinterpret_cast<Ui::TrunkStateEntry*>(created);
    EXPECT_EQ(entry.data.title, "Made end to end");
    // This test never set the number of channels; 16 has to come from the empty trunk the model
    // handed out.
    EXPECT_EQ(entry.data.numOfChannels, 16u);
    EXPECT_EQ(entry.data.sideX.trunkIpAddrA0, "127.0.0.15");
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a create"));

    // The server changes the channels while the view holds an unapplied
    // comment: the channels are taken, the comment stays the view's.
    Ui::TrunkStateObject* object = trunks->getObject(created);
    // This object is the view's editing copy. Setting its comment marks it as modified but leaves
    // entry.data as the server last announced it.
    ASSERT_NE(object, nullptr);
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    object->dataObj()->setComment(QStringLiteral("changed"));
    ASSERT_TRUE(object->modified());
    auto record = std::make_shared<RestApi::TrunkData>();
    // Copied from the entry and not from the view's object, so the record carries the old comment.
    // Only then does a comment that still reads "changed" afterwards prove that the view's edit
    // was kept.
    Ui::TrunkData changedByServer = entry.data;
    changedByServer.numOfChannels = 3;
    changedByServer.ToRest(*record);
    completed = CompletedRequests();
    ASSERT_NE(brain->GetRestClient()->ChangeTrunk(record), -1);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return entry.data.numOfChannels == 3u; }, "a change"));
    // The object merges field by field: the untouched channel count follows the server from 16 to
    // 3, the edited comment stays, and the object still counts as modified because that comment is
    // not applied yet.
    EXPECT_EQ(object->dataObj()->numOfChannels(), 3u);
    EXPECT_EQ(object->dataObj()->comment(), "changed");
    EXPECT_TRUE(object->modified());
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a change by the server"));

    // The view applies its comment.
    completed = CompletedRequests();
    ASSERT_GE(object->applyChanges(false), 0);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return entry.data.comment == "changed"; }, "an apply"));
    EXPECT_FALSE(object->modified());
    // The apply must not send back the count the object was opened with. A result of 16 here would
    // mean that the view had overwritten the server's change.
    EXPECT_EQ(entry.data.numOfChannels, 3u);
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("an apply"));

    completed = CompletedRequests();
    // The id is read from the entry before the row goes. From here on only the object is looked
    // at.
    trunks->deleteTrunk(entry.data.uniqueId);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return trunks->rowCount() == loaded; }, "a delete"));
    // The object outlives its trunk: a view may still hold it, so it has to report itself as
    // invalid instead of being destroyed with the row.
    EXPECT_FALSE(object->valid());
    ASSERT_NO_FATAL_FAILURE(ExpectEqualToAFreshLoad("a delete"));
    delete object;
    delete dialog;
}

// The echo canceller configuration the server holds now, read by a
// session of the test's own.
class SettingsEchoCancellerServerTest : public SettingsModelsServerTest
{
protected:
    // A read that fails gives an empty list, the same as a configuration without pairs.
    std::vector<Ui::EchoCancellerItemData> ServerItems()
    {
        std::vector<Ui::EchoCancellerItemData> items;
        const std::optional<std::vector<json>> answers = ReadInOwnSession({L"/api/echo_canceller_config"});
        if (!answers)
            return items;
        const json& config = answers->front();
        // The loop binds directly to a data member of the temporary record, which keeps the whole
        // record alive until the loop ends. A getter returning a reference would not do that
        // before C++23.
        for (const auto& item : Read<RestApi::InterchannelEchoCancellerConfig>(config).echoCancellerItems)
            items.emplace_back(item);
        return items;
    }
};

TEST_F(SettingsEchoCancellerServerTest, TheConfigurationAndItsChangesGoThroughRestAndComeBackAsTheServerHoldsThem)
{
    EXPECT_EQ(echo->Items(), ServerItems()) << "the load";
    const Ui::DeviceEntry* device = controller->DataManager()->GetDevices().empty()
                                        ? nullptr
                                        : controller->DataManager()->GetDevices().front();
    // The tests need a real abonent id from the loaded configuration, so a missing device or an
    // empty one stops here, before front() is called on an empty list.
    ASSERT_NE(device, nullptr);
    ASSERT_FALSE(device->abonents.empty());
    const QString abonent = device->abonents.front().data.abonentId;
    const int loaded = echo->rowCount();

    // A new pair: the notification rebuilds the rows and selects it.
    QSignalSpy selected(echo, &Ui::InterchannelEchoCancellerConfigModel::selectChangedRow);
    std::size_t completed = CompletedRequests();
    // Row -1 means a new pair. The waits use the selection signal and not the rows, because the
    // model shows an edit at once and the rows would look finished before the server had answered.
    echo->set(-1, abonent, true, abonent, false, 42, true);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return !selected.isEmpty(); }, "a new pair"));
    // Rows count from 0, so after loading two pairs the new one is row 2, which is the loaded
    // count itself.
    EXPECT_EQ(selected.back().front().toInt(), loaded);
    ASSERT_EQ(echo->rowCount(), loaded + 1);
    EXPECT_EQ(echo->get(loaded).value("abonentTitle").toString(), device->abonents.front().GetTitleOrId());
    EXPECT_EQ(echo->Items(), ServerItems()) << "a new pair";

    // Switched off.
    selected.clear();
    completed = CompletedRequests();
    echo->activateEchoCanceller(loaded, false);
    // The spy was emptied first; otherwise the signal of the previous step would end this wait
    // immediately.
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return !selected.isEmpty(); }, "switched off"));
    EXPECT_FALSE(echo->get(loaded).value("enabled").toBool());
    EXPECT_EQ(echo->Items(), ServerItems()) << "switched off";

    // The server refuses a change: the rows are the server's again.
    m_server.Control({{"cmd", "set_fault"},
                      {"kind", "status"},
                      {"path", "/api/echo_canceller_config"},
                      {"method", "PUT"},
                      {"status", 500},
                      {"nth", 1}});
    // Counted before the edit, so that only a failure reported after it ends the wait below.
    const std::size_t failed = recording.log->TextsStartingWith("bridge.requestFailed(").size();
    // The rows as the server last confirmed them. The edit changes both flags and the number, so
    // it can't happen to equal them.
    const std::vector<Ui::EchoCancellerItemData> before = echo->Items();
    echo->set(loaded, abonent, false, abonent, true, 7, true);
    EXPECT_NE(echo->Items(), before) << "shown at once";
    // PumpUntil is used here, with the reported failure as its condition, because the refused
    // request produces no selection to follow. The rows may return to the server's state later
    // than the failure is reported, hence the second wait.
    ASSERT_TRUE(PumpUntil([&] { return recording.log->TextsStartingWith("bridge.requestFailed(").size() > failed; },
                          kServerWait));
    ASSERT_TRUE(PumpUntil([&] { return echo->Items() == before; }, kServerWait)) << "the refused edit stays";
    EXPECT_EQ(echo->Items(), ServerItems());
    m_server.Control({{"cmd", "clear_faults"}});

    // Removed again.
    selected.clear();
    completed = CompletedRequests();
    echo->remove(loaded);
    ASSERT_NO_FATAL_FAILURE(FollowServer(completed, [&] { return !selected.isEmpty(); }, "a removal"));
    // After a removal there is no changed row left to select, which the signal expresses as -1.
    EXPECT_EQ(selected.back().front().toInt(), -1);
    EXPECT_EQ(echo->rowCount(), loaded);
    EXPECT_EQ(echo->Items(), ServerItems()) << "a removal";
}

// The control cells and remote panels of the loaded configuration, kept
// through the GUI controller's storage (the brain's temporary one).
class SettingsCellsAndPanelsTest : public SettingsModelsServerTest
{
protected:
    // The tree that turns abonent and device ids into the model indexes the cells and panels are
    // assigned from.
    Ui::DevAboSlotTreeModel& Tree() { return controller->DataManager()->DevAboSlotTree(); }

    // The devices with more than one abonent row of their own, and the
    // abonents of the first.
    const Ui::DeviceEntry* MultiAbonentDevice()
    {
        // Three abonents are the least that work for every test here: the steps use the first two
        // by position, and a device put at cell 1022 runs past the last cell, 1023, only with a
        // third. Returns null when no device qualifies.
        for (const Ui::DeviceEntry* device : controller->DataManager()->GetDevices())
            if (!device->alwaysOneAbonent && device->abonents.size() >= 3 &&
                device->data.deviceType != OrvanelCommon::Ui::DeviceType::DECT)
                return device;
        return nullptr;
    }

    // A free cell gives an empty string, the form the controller's storage uses too, so both can
    // be checked against one expected list.
    std::vector<std::wstring> CellIds() const
    {
        std::vector<std::wstring> ids;
        for (const Ui::ControlListModel::Cell& cell : cells->Cells())
            ids.push_back(QtCommon::ToStdWString(cell.abonentId));
        return ids;
    }

    // The counts of runs of one group title to the right, worked out from
    // the titles the cells show.
    std::vector<quint32> ExpectedGroupCounts() const
    {
        // Works from right to left, each cell taking its neighbour's count plus one when both show
        // the same title. For the titles X, X, X, empty, Y the result is 2, 1, 0, 0, 0. An empty
        // title never forms a run, and the last cell always keeps 0.
        std::vector<quint32> counts(cells->Cells().size(), 0);
        // The row is a signed int on purpose: with no cells the loop starts at -2 and with one
        // cell at -1, so it doesn't run at all.
        for (int row = cells->rowCount() - 2; row >= 0; --row)
        {
            // The title and, in GroupCounts, the count are addressed by their offset from
            // Qt::UserRole, so renumbering the model's roles has to be followed here.
            const QString title = cells->index(row, 0).data(Qt::UserRole + 5).toString();
            if (!title.isEmpty() && title == cells->index(row + 1, 0).data(Qt::UserRole + 5).toString())
                counts[static_cast<std::size_t>(row)] = counts[static_cast<std::size_t>(row) + 1] + 1;
        }
        return counts;
    }
    std::vector<quint32> GroupCounts() const
    {
        std::vector<quint32> counts;
        for (int row = 0; row < cells->rowCount(); ++row)
            counts.push_back(cells->index(row, 0).data(Qt::UserRole + 4).toUInt());
        return counts;
    }
};

TEST_F(SettingsCellsAndPanelsTest, CellsAreStoredAsTheyChangeAndALoadRestoresThem)
{
    const Ui::DeviceEntry* device = MultiAbonentDevice();
    ASSERT_NE(device, nullptr) << "the configuration has a device of several abonents";
    std::vector<std::wstring> abonents;
    for (const Ui::AbonentEntry& abonent : device->abonents)
        abonents.push_back(QtCommon::ToStdWString(abonent.data.abonentId));
    const QString a = device->abonents[0].data.abonentId;
    const QString b = device->abonents[1].data.abonentId;
    // Persistent indexes, because they stay with their row if the tree inserts or removes others
    // while the steps run.
    const QPersistentModelIndex aIndex = Tree().GetAbonentPersistentModelIndex(a);
    const QPersistentModelIndex bIndex = Tree().GetAbonentPersistentModelIndex(b);
    ASSERT_TRUE(aIndex.isValid());

    // Each step starts from the cells the previous one left, so the steps can't be reordered or
    // dropped without reworking the expectations after them.
    struct Step
    {
        const char* name;
        std::function<void()> run;
        std::vector<std::wstring> cells;
    };
    const std::wstring A = QtCommon::ToStdWString(a);
    const std::wstring B = QtCommon::ToStdWString(b);
    // The device's abonents fill consecutive cells from cell 1 on, behind one free cell. With
    // three abonents that makes four cells.
    std::vector<std::wstring> deviceFill = abonents;
    deviceFill.insert(deviceFill.begin(), L"");
    // Whatever the connection kept goes first.
    cells->deleteAllCells();
    // Assigning to row 4 of three cells first grows the list to five, while 1024 and -2 change
    // nothing. A drag takes the cell out and then inserts it: moving B to 2 turns B, free, A,
    // free, free into free, A, B, free, free. Deleting a cell shortens the list; clearing one only
    // frees it.
    const Step steps[] = {
        {"three free cells", [&] { cells->addCells(3); }, {L"", L"", L""}},
        {"an abonent into cell 1", [&] { cells->assign(aIndex, 1); }, {L"", A, L""}},
        {"an abonent past the end", [&] { cells->assign(bIndex, 4); }, {L"", A, L"", L"", B}},
        {"a cell past the bound", [&] { cells->assign(bIndex, 1024); }, {L"", A, L"", L"", B}},
        {"a row below -1", [&] { cells->assign(bIndex, -2); }, {L"", A, L"", L"", B}},
        {"an abonent in no cell dragged", [&] { cells->shiftCells("no-such-abonent", 0); }, {L"", A, L"", L"", B}},
        {"a drag to the front", [&] { cells->shiftCells(b, 0); }, {B, L"", A, L"", L""}},
        {"a drag back", [&] { cells->shiftCells(b, 2); }, {L"", A, B, L"", L""}},
        {"a cell deleted", [&] { cells->deleteCell(0); }, {A, B, L"", L""}},
        {"a cell cleared", [&] { cells->clearAbonent(0); }, {L"", B, L"", L""}},
        {"all cleared", [&] { cells->clearAllAbonents(); }, {L"", L"", L"", L""}},
        {"all deleted", [&] { cells->deleteAllCells(); }, {}},
        {"the device from a free cell 1", [&] {
             cells->addCells(1);
             cells->assign(Tree().getDevicePersistentModelIndex(device->data.deviceId), 1);
         },
         deviceFill},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_EQ(CellIds(), step.cells);
        // The storage is compared after every step, not just at the end, so a change that reaches
        // the rows but is not written shows at the step that caused it.
        EXPECT_EQ(controller->GetCells(), step.cells) << "stored";
        EXPECT_EQ(GroupCounts(), ExpectedGroupCounts());
    }

    // A load restores what was stored, and a stored abonent that is gone
    // leaves a free cell.
    controller->StoreCell(abonents.size() + 1, QStringLiteral("gone"));
    // The entry was written one past the device's cells, directly into the storage. With three
    // abonents the cells are 0 to 3 and "gone" is number 4.
    std::vector<std::wstring> stored = deviceFill;
    stored.push_back(L"gone");
    ASSERT_EQ(controller->GetCells(), stored);
    // Called with both flags off, this empties the model but leaves the stored cells alone.
    // Without that there would be nothing for RestoreCells to read.
    cells->deleteAllCells(false, false);
    cells->RestoreCells();
    // The unknown abonent's cell stays in place but free, and the storage is expected to be
    // corrected as well, not only the rows.
    stored.back().clear();
    EXPECT_EQ(CellIds(), stored);
    EXPECT_EQ(controller->GetCells(), stored);
    // Skips the first and the last cell, which are both free and have no abonent to return.
    for (std::size_t row = 1; row < stored.size() - 1; ++row)
        EXPECT_NE(cells->getAbonentObject(static_cast<int>(row)), nullptr) << row;
}

TEST_F(SettingsCellsAndPanelsTest, TheCellsKeepToTheStoragesBound)
{
    const Ui::DeviceEntry* device = MultiAbonentDevice();
    ASSERT_NE(device, nullptr);
    const QPersistentModelIndex deviceIndex = Tree().getDevicePersistentModelIndex(device->data.deviceId);
    // Asks for far more than fits: the request is cut at 1024 cells instead of being refused as a
    // whole, and one more cell after that changes nothing.
    cells->addCells(5000);
    EXPECT_EQ(cells->rowCount(), 1024);
    EXPECT_EQ(controller->GetCells().size(), 1024u);
    cells->addCells(1);
    EXPECT_EQ(cells->rowCount(), 1024);
    // A device whose abonents would run past the last cell fills what
    // there is.
    cells->assign(deviceIndex, 1022);
    EXPECT_EQ(cells->rowCount(), 1024);
    // Only cells 1022 and 1023 are left from the starting point, so they take the first two
    // abonents and the rest of the device is dropped without growing the list.
    EXPECT_EQ(cells->Cells()[1022].abonentId, device->abonents[0].data.abonentId);
    EXPECT_EQ(cells->Cells()[1023].abonentId, device->abonents[1].data.abonentId);
    const std::vector<std::wstring> stored = controller->GetCells();
    ASSERT_EQ(stored.size(), 1024u);
    EXPECT_EQ(stored[1023], QtCommon::ToStdWString(device->abonents[1].data.abonentId));
}

TEST_F(SettingsCellsAndPanelsTest, CellsFindTheirAbonentsAgainAfterTheTreeIsReset)
{
    const Ui::DeviceEntry* device = MultiAbonentDevice();
    ASSERT_NE(device, nullptr);
    // Row -1 appends the device after the existing cells. The size check below holds only if there
    // were none before, and the last expectation, the second abonent at row 1, depends on that
    // too.
    cells->assign(Tree().getDevicePersistentModelIndex(device->data.deviceId), -1);
    const std::vector<std::wstring> before = CellIds();
    ASSERT_EQ(before.size(), device->abonents.size());
    // A new language resets the tree.
    Tree().beginResetModel();
    // Ending the reset invalidates every persistent index into the tree, so the cells can't rely
    // on the ones they hold and have to look their abonents up again by id.
    Tree().endResetModel();
    EXPECT_EQ(CellIds(), before);
    for (int row = 0; row < cells->rowCount(); ++row)
    {
        EXPECT_TRUE(cells->Cells()[static_cast<std::size_t>(row)].Assigned()) << row;
        EXPECT_NE(cells->getAbonentObject(row), nullptr) << row;
    }
    EXPECT_EQ(cells->getFirstAbonentRow(device->abonents[1].data.abonentId), 1);
}

TEST_F(SettingsCellsAndPanelsTest, PanelsAreStoredAsTheyChangeAndALoadRewritesThemInRowOrder)
{
    const auto& devices = controller->DataManager()->GetDevices();
    ASSERT_GE(devices.size(), 3u);
    const QString a = devices[0]->data.deviceId;
    const QString b = devices[1]->data.deviceId;
    const QString c = devices[2]->data.deviceId;
    using Stored = std::vector<RemoteVx6xxPanel>;
    // The storage holds wide strings while the models use QString; this keeps the expected lists
    // short.
    const auto W = [](const QString& id) { return QtCommon::ToStdWString(id); };

    // Stored: A (detached), an empty panel, B, a device that is gone.
    panels->deleteAllPanels();
    controller->StorePanel(0, a, true);
    controller->StorePanel(1, QString(), false);
    controller->StorePanel(2, b, false);
    controller->StorePanel(3, QStringLiteral("gone"), true);
    // The spy has to exist before RestorePanels runs, because the signal comes during that call.
    QSignalSpy restored(panels, &Ui::RemoteVx6xxModel::remoteDevicesRestore);
    panels->RestorePanels();
    // The empty panel and the unknown device are both dropped, and the storage is packed to match:
    // B moves from slot 2 to slot 1, and the old entries behind it are gone.
    ASSERT_EQ(panels->rowCount(), 2);
    EXPECT_EQ(panels->Panels()[0]->deviceId, a);
    EXPECT_EQ(panels->Panels()[1]->deviceId, b);
    EXPECT_EQ(controller->GetPanels(), (Stored{{W(a), true}, {W(b), false}}));
    // One signal carries all restored panels as a list, so a view gets them together with their
    // detached state.
    ASSERT_EQ(restored.count(), 1);
    const QVariantList list = restored.front().front().toList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toMap().value("detached").toBool(), true);

    // Rows and stored panels are given separately because they can differ: clearing the devices
    // keeps three panels on screen but leaves nothing stored.
    struct Step
    {
        const char* name;
        std::function<void()> run;
        Stored stored;
        int rows;
    };
    // Assigning C a second time adds neither a row nor a stored entry. Empty panels are stored as
    // long as panels are added and removed, so two of them lengthen the stored list from two to
    // four.
    const Step steps[] = {
        {"B's panel removed: A stays", [&] { panels->deletePanel(1); }, {{W(a), true}}, 1},
        {"C assigned", [&] { panels->assign(Tree().getDevicePersistentModelIndex(c)); }, {{W(a), true}, {W(c), false}}, 2},
        {"C again", [&] { panels->assign(Tree().getDevicePersistentModelIndex(c)); }, {{W(a), true}, {W(c), false}}, 2},
        {"two empty panels", [&] { panels->addPanels(2); }, {{W(a), true}, {W(c), false}, {L"", false}, {L"", false}}, 4},
        {"A's panel by its device", [&] { panels->deletePanel(Tree().getDevicePersistentModelIndex(a)); },
         {{W(c), false}, {L"", false}, {L"", false}}, 3},
        {"devices cleared", [&] { panels->clearAllDevices(); }, {}, 3},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.run();
        EXPECT_EQ(panels->rowCount(), step.rows);
        EXPECT_EQ(controller->GetPanels(), step.stored);
    }
    // The three panels left by the last step are empty, yet B is appended behind them as row 3
    // instead of taking one of them.
    panels->assign(Tree().getDevicePersistentModelIndex(b));
    // The message counts from one for the user, so row 3 is called control 4.
    EXPECT_EQ(panels->checkAlreadyAssigned(Tree().getDevicePersistentModelIndex(b)),
              QStringLiteral("Device %1 is already assigned to control 4").arg(devices[1]->GetTitleOrId()));
    EXPECT_EQ(panels->getDeviceRow(b), 3);
    EXPECT_NE(panels->getDeviceObject(b), nullptr);
    EXPECT_EQ(panels->getDeviceObject(3), panels->getDeviceObject(b));
}

// The user's device filter of the automation view: the server keeps one
// per user and announces it to that user only, so the session is the
// filter document's own user's.
class SettingsUserFiltersServerTest : public SettingsModelsServerTest
{
protected:
    // The base constructor sets its own login first, so it is replaced in the body. SetUp, which
    // logs in, runs only after construction.
    SettingsUserFiltersServerTest() { m_login = "admin"; }

    // The filter the server stores now, as the model keeps it (ids of its
    // devices only).
    QSet<QString> StoredFilter(const QSet<QString>& devices)
    {
        // An unreadable answer, a missing filter and a filter naming only unknown devices all end
        // as the empty set, which stands for no filter.
        QSet<QString> stored;
        const std::optional<std::vector<json>> answers = ReadInOwnSession({L"/api/ui_filters"});
        if (!answers)
            return stored;
        const json& filters = answers->front();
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
    // With a single device, choosing it would be the same as choosing all of them, and the
    // one-device step could not be told from no filter.
    ASSERT_GT(all.size(), 1) << "the configuration has automation devices to choose from";
    EXPECT_EQ(gpio.GetAutomationDevicesFilter(), StoredFilter(all)) << "the load";

    // One device, other than the filter the load brought (an equal one
    // sends nothing).
    QStringList ids = all.values();
    // A QSet has no dependable order, so the ids are sorted to pick the same device in every run.
    // If the first is already the filter, the last is taken, which differs because there are at
    // least two.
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
    // Choosing all devices is stored as an empty filter, both in the model and on the server,
    // rather than as a list of every id.
    gpio.StoreAutomationDevicesFilter(all);
    ASSERT_NO_FATAL_FAILURE(
        FollowServer(completed, [&] { return gpio.GetAutomationDevicesFilter().isEmpty(); }, "every device"));
    EXPECT_TRUE(StoredFilter(all).isEmpty());
}
} // namespace
} // namespace OrvAdmin::testdouble
