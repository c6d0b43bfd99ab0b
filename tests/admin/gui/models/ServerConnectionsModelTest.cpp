// The saved server connections list and its sort by title, over the GUI
// controller's storage of a brain with a temporary storage folder: what a
// load restores equals what was stored, the edge cases of the list's calls,
// the calls that reach the storage and in which order, and a stored
// connection the type registry cannot make.

#include "controller/GuiControllerFixture.h"

#include <functional>
#include <map>
#include <regex>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QRegularExpression>
#include <QtTest/QAbstractItemModelTester>

#include "controller/ConnectionStorage.h"
#include "controller/IServerConnectionsStorage.h"
#include "models/ServerConnectionsListModel.h"
#include "models/ServerConnectionsSortModel.h"
#include "qtsupport/QtText.h"
#include "storage/StorageValueRegistry.h"
#include "support/QmlViewHarness.h"
#include "QmlCallOrder.h"

#include <QtQuick/QQuickItem>

namespace OrvAdmin::testdouble
{
namespace
{
using ConnTexts = std::vector<std::string>;
using Ui::ServerConnectionsListModel;
using Ui::ServerConnectionsSortModel;

std::string ConnU8(const QString& text)
{
    return text.toStdString();
}

// Records each storage call (with the list's row count at that moment) and
// passes it on to `target` when there is one.
class RecordingConnectionsStorage : public Ui::IServerConnectionsStorage
{
public:
    // Without a target a call is recorded and goes no further, so a test of the models alone needs
    // no brain. The target is borrowed, not owned.
    explicit RecordingConnectionsStorage(Ui::IServerConnectionsStorage* target = nullptr) : m_target(target) {}

    void StoreServerConnection(std::shared_ptr<Ui::ServerConnection> connection) override
    {
        // The connection is dereferenced here, so this overload takes no null, unlike the one for
        // values. The text is built before the pointer is moved on.
        calls.push_back("StoreProfile(" + ConnU8(connection->id) + "," + ConnU8(connection->title) + ")" + Rows());
        if (m_target)
            m_target->StoreServerConnection(std::move(connection));
    }
    void StoreServerConnection(std::shared_ptr<ServerConnectionValue> value) override
    {
        // A null value gets a text of its own instead of being read, because
        // createDefaultConnection hands one over when its type is not registered.
        calls.push_back(value ? "StoreValue(" + ConnU8(QtCommon::ToQString(value->Payload().Id)) + ")" + Rows()
                              : "StoreValue(null)" + Rows());
        if (m_target)
            m_target->StoreServerConnection(std::move(value));
    }
    void RemoveServerConnection(QString id) override
    {
        calls.push_back("Remove(" + ConnU8(id) + ")" + Rows());
        if (m_target)
            m_target->RemoveServerConnection(std::move(id));
    }

    ConnTexts calls;
    // Set by the ConnModels constructor. While it is null, the recorded texts carry no row count.
    const ServerConnectionsListModel* model = nullptr;

private:
    // The count tells on which side of the row change a call was made. With three rows loaded, a
    // removal recorded with "rows=3" came before the row went, and an append recorded with
    // "rows=4" came after the new row was in.
    std::string Rows() const { return model ? " rows=" + std::to_string(model->rowCount()) : std::string(); }

    Ui::IServerConnectionsStorage* m_target;
};

// A list model and its sort model over `storage`, each watched by Qt's
// model tester (a broken signal or index aborts the test program).
struct ConnModels
{
    // The recorder keeps a bare pointer to this list, so it serves one ConnModels at a time and
    // must get no call once that object is gone. The tests declare the storage first, so it
    // outlives the models that use it.
    explicit ConnModels(RecordingConnectionsStorage& storage)
        : list(&storage), sorted(&list),
          listTester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal),
          sortTester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal)
    {
        storage.model = &list;
    }

    ConnTexts ListTitles() const
    {
        ConnTexts titles;
        for (int row = 0; row < list.rowCount(); ++row)
            titles.push_back(ConnU8(list.get(row).value("serverTitle").toString()));
        return titles;
    }
    ConnTexts SortedTitles() const
    {
        ConnTexts titles;
        for (int row = 0; row < sorted.rowCount(); ++row)
            titles.push_back(ConnU8(sorted.get(row).value("serverTitle").toString()));
        return titles;
    }

    // The declaration order matters: the sort model is given the list, and each tester the model
    // it watches. On destruction the testers go first, then the sort model, then the list.
    ServerConnectionsListModel list;
    ServerConnectionsSortModel sorted;
    QAbstractItemModelTester listTester;
    QAbstractItemModelTester sortTester;
};

// Made directly and not through the type registry. The defaults go in first; set afterwards, they
// could overwrite the id and title.
std::shared_ptr<ServerConnectionValue> StoredConn(const std::wstring& id, const std::wstring& title)
{
    auto value = std::make_shared<ServerConnectionValue>();
    value->Payload().SetDefaults();
    value->Payload().Id = id;
    value->Payload().Title = title;
    return value;
}

// The helpers reach the store inside OnBrainThread. Their lambdas capture locals by reference and
// the results are used right after, which relies on that call returning after its lambda has run.
class ServerConnectionsModelTest : public GuiControllerFixture
{
protected:
    // The brain has run every write posted so far.
    void SettleWrites() { OnBrainThread([] {}); }

    // Every stored connection by id.
    std::map<std::wstring, OrvAdmin::ServerConnection> Stored()
    {
        // The list's writes are posted to the brain, so without this wait the reading could miss
        // the latest one.
        SettleWrites();
        std::map<std::wstring, OrvAdmin::ServerConnection> stored;
        // A value of another type casts to null and is skipped. The key is the id inside the
        // payload, not the storage key, so two values with the same payload id would count once.
        OnBrainThread([&] {
            Ui::ConnectionStorage storage(Store(), m_connLog);
            for (const Storage::KeyValuePair& pair : storage.ReadConnections())
                if (const auto value = Storage::CastValue<ServerConnectionValue>(pair.second))
                    stored[value->Payload().Id] = value->Payload();
        });
        return stored;
    }

    // The list a start-up builds from what is stored now: the controller's
    // reading handed to a new list, as its GUI-thread start does.
    void LoadInto(ServerConnectionsListModel& list)
    {
        SettleWrites();
        Storage::KeyValuePairs connections;
        // The brain thread just fills the local copy; the rows are appended on the test's own
        // thread, where the list was made.
        OnBrainThread([&] { connections = Ui::ConnectionStorage(Store(), m_connLog).ReadConnections(); });
        // A pair of another type casts to null here, and AppendConnection adds no row for null.
        for (const Storage::KeyValuePair& pair : connections)
            list.AppendConnection(Storage::CastValue<ServerConnectionValue>(pair.second));
    }

    Ui::ControllerLog m_connLog;
};

TEST_F(ServerConnectionsModelTest, WhatALoadRestoresEqualsWhatWasStored)
{
    StartBrain({{L"C1", StoredConn(L"C1", L"Plant A")}, {kAdminConfigKey, ConfigSelecting(L"C1")}});
    RecordingConnectionsStorage storage(controller);
    ConnModels models(storage);
    LoadInto(models.list);
    ASSERT_EQ(models.list.rowCount(), 1);

    // These are edit keys, not role names: "title" is read back as "serverTitle". Two entries are
    // there to be ignored: the new row gets its own id instead of "MINE", and the JSON port stays
    // at 15352 instead of 1.
    const QVariantMap full{{"id", "MINE"},
                           {"title", "Plant B"},
                           {"serverIpAddrA1", "10.0.0.1"},
                           {"serverIpAddrA2", "10.1.0.1"},
                           {"serverRestPortA", 8080},
                           {"serverIpAddrB1", "10.0.0.2"},
                           {"serverIpAddrB2", "10.1.0.2"},
                           {"serverRestPortB", 8081},
                           {"overrideServerRecvDelay", true},
                           {"overriddenRecvDelay", 20},
                           {"overriddenRecvDelayMax", 40},
                           {"controllerModeEnabled", true},
                           {"controllerModeDeviceId", "dev-7"},
                           {"serverJsonTcpPortA", 1}};
    const QString added = models.sorted.append(full);
    EXPECT_NE(added, "MINE") << "a new profile takes a new id";
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}$").match(added).hasMatch()) << ConnU8(added);
    models.list.createDefaultConnection();
    // The loaded connection is row 0 and the appended one row 1, so the default connection is row
    // 2.
    const QString defaultId = models.list.get(2).value("id").toString();
    // An edit of the loaded connection keeps its login.
    OnBrainThread([&] {
        // The login is changed in the storage alone, behind the list's back, and on a clone, so
        // the value read from the store stays as it was. The edit that follows names just a title
        // and a port: the login survives if the profile is merged into what is stored, and is lost
        // if it replaces the whole value.
        auto copy = Storage::CloneValue(*Storage::GetTypedValue<ServerConnectionValue>(Store(), L"C1"));
        copy->Payload().Login = L"operator";
        Storage::StoreValue(Store(), L"C1", copy, nullptr);
    });
    models.list.set(models.list.findRowById("C1"), {{"title", "Plant A2"}, {"serverRestPortB", 7000}});

    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 3u);
    const OrvAdmin::ServerConnection& b = stored.at(QtCommon::ToStdWString(added));
    EXPECT_EQ(b.Title, L"Plant B");
    EXPECT_EQ(b.ServerIpAddrA2, L"10.1.0.1");
    EXPECT_EQ(b.ServerRestPortB, 8081);
    EXPECT_EQ(b.ServerJsonTcpPortA, 15352);
    EXPECT_EQ(b.ServerJsonTcpPortB, 15352);
    EXPECT_EQ(b.ControlAreaCells, (std::vector<std::wstring>{L""}));
    EXPECT_EQ(b.OverriddenRecvDelayMax, 40);
    EXPECT_EQ(b.ControllerModeDeviceId, L"dev-7");
    EXPECT_EQ(stored.at(L"C1").Login, L"operator");
    EXPECT_EQ(stored.at(L"C1").Title, L"Plant A2");
    EXPECT_EQ(stored.at(L"C1").ServerRestPortB, 7000);
    const OrvAdmin::ServerConnection& d = stored.at(QtCommon::ToStdWString(defaultId));
    EXPECT_EQ(d.Title, L"localhost");
    EXPECT_EQ(d.Login, L"admin");
    EXPECT_EQ(d.ServerIpAddrB1, L"127.0.0.2");

    // A new list read from the storage shows every row as the edited list
    // does.
    RecordingConnectionsStorage unused;
    // This recorder has no target, so a write attempted by the reload would show in its calls and
    // not reach the storage.
    ConnModels reloaded(unused);
    LoadInto(reloaded.list);
    ASSERT_EQ(reloaded.list.rowCount(), 3);
    // Rows are matched by id, since the storage need not give the connections in the order in
    // which the edited list got them.
    for (const QString& id : {QString("C1"), added, defaultId})
    {
        const QVariantMap before = models.list.get(models.list.findRowById(id));
        // Keeps the comparison below from passing on nothing: an id missing from both lists would
        // give row -1 and an empty map on both sides, and two empty maps are equal.
        EXPECT_EQ(before.size(), 13) << ConnU8(id);
        EXPECT_EQ(reloaded.list.get(reloaded.list.findRowById(id)), before) << ConnU8(id);
    }
    // Uppercase letters sort before lowercase ones, so "localhost" comes after both plants.
    EXPECT_EQ(reloaded.SortedTitles(), (ConnTexts{"Plant A2", "Plant B", "localhost"}));
    EXPECT_TRUE(unused.calls.empty()) << "a load writes nothing";
}

// The id in the edit map is dropped while the title beside it is taken. If the id were taken too,
// the profile would be stored under OTHER and leave a second connection beside C1.
TEST_F(ServerConnectionsModelTest, SetNeverTakesAnIdSoNoSecondConnectionIsStored)
{
    StartBrain({{L"C1", StoredConn(L"C1", L"Plant A")}, {kAdminConfigKey, ConfigSelecting(L"C1")}});
    RecordingConnectionsStorage storage(controller);
    ConnModels models(storage);
    LoadInto(models.list);
    const std::size_t before = Stored().size();

    models.sorted.set(0, {{"id", "OTHER"}, {"title", "Renamed"}});
    EXPECT_EQ(models.list.get(0).value("id").toString(), "C1");
    EXPECT_EQ(models.list.findRowById("OTHER"), -1);
    EXPECT_EQ(storage.calls, (ConnTexts{"StoreProfile(C1,Renamed) rows=1"}));
    const auto stored = Stored();
    EXPECT_EQ(stored.size(), before);
    EXPECT_EQ(stored.count(L"OTHER"), 0u);
    EXPECT_EQ(stored.at(L"C1").Title, L"Renamed");
}

// Restores the registry's "ServerConnection" type when the test ends.
class ConnTypeUnregistered
{
public:
    // While this object lives, the registry cannot make a ServerConnection value. The test gives
    // it a block of its own, so the type is back for the appends after that block and for later
    // tests.
    ConnTypeUnregistered() { Storage::UnregisterValueType(ServerConnectionTypeId); }
    ~ConnTypeUnregistered() { Storage::RegisterValueType(ServerConnectionTypeId, &ServerConnectionValue::Create); }
    ConnTypeUnregistered(const ConnTypeUnregistered&) = delete;
    ConnTypeUnregistered& operator=(const ConnTypeUnregistered&) = delete;
};

TEST(ServerConnectionsListModel, WithoutAStoredConnectionToMakeNothingIsAdded)
{
    RecordingConnectionsStorage storage;
    ConnModels models(storage);
    models.list.AppendConnection(StoredConn(L"C1", L"Plant A"));
    {
        ConnTypeUnregistered unregistered;
        // An empty id is how append reports that no row was added.
        EXPECT_EQ(models.list.append({{"title", "Plant B"}}), QString());
        EXPECT_EQ(models.sorted.append({{"title", "Plant C"}}), QString());
        models.list.createDefaultConnection();
    }
    EXPECT_EQ(models.ListTitles(), (ConnTexts{"Plant A"}));
    // The default connection hands its empty value over, which the storage
    // ignores; append hands over nothing.
    EXPECT_EQ(storage.calls, (ConnTexts{"StoreValue(null) rows=1"}));
    // Registered again, both add their row.
    EXPECT_FALSE(models.list.append({{"title", "Plant B"}}).isEmpty());
    models.list.createDefaultConnection();
    EXPECT_EQ(models.ListTitles(), (ConnTexts{"Plant A", "Plant B", "localhost"}));
}

TEST(ServerConnectionsListModel, AnEmptyMapGivesTheFreshProfileAndGetAnswersByRoleName)
{
    RecordingConnectionsStorage storage;
    ConnModels models(storage);
    const QString id = models.list.append({});
    const QVariantMap row = models.list.get(0);
    const QVariantMap expected{{"id", id},
                               {"serverTitle", ""},
                               {"serverIpAddrA1", ""},
                               {"serverIpAddrA2", ""},
                               {"serverRestPortA", 0},
                               {"serverIpAddrB1", ""},
                               {"serverIpAddrB2", ""},
                               {"serverRestPortB", 0},
                               {"overrideServerRecvDelay", false},
                               {"overriddenRecvDelay", 15u},
                               {"overriddenRecvDelayMax", 30u},
                               {"controllerModeEnabled", false},
                               {"controllerModeDeviceId", ""}};
    EXPECT_EQ(row, expected);
    EXPECT_EQ(storage.calls, (ConnTexts{"StoreValue(" + ConnU8(id) + ") rows=1"})) << "stored once the row is there";
    // Roles by number and name; out of range: invalid.
    const QHash<int, QByteArray> names = models.list.roleNames();
    // The 13 names run from 256 to 268 (268 - 256 + 1 = 13), so 269 below is the first number past
    // them.
    EXPECT_EQ(names.value(256), "id");
    EXPECT_EQ(names.value(257), "serverTitle");
    EXPECT_EQ(names.value(268), "controllerModeDeviceId");
    EXPECT_EQ(names.size(), 13);
    EXPECT_FALSE(models.list.data(models.list.index(0, 0), 269).isValid());
    EXPECT_FALSE(models.list.data(models.list.index(1, 0), 256).isValid());
    EXPECT_TRUE(models.list.get(1).isEmpty());
    EXPECT_TRUE(models.list.get(-1).isEmpty());
    EXPECT_TRUE(models.sorted.get(1).isEmpty());
    // An empty value adds nothing.
    models.list.AppendConnection(nullptr);
    EXPECT_EQ(models.list.rowCount(), 1);
}

struct ServerConnEdgeCase
{
    const char* name;
    // Gets both models, so a case can address a row by its place in the list or by its place in
    // title order.
    std::function<void(ConnModels&)> act;
    ConnTexts calls;
    // Titles in the list's order afterwards.
    ConnTexts titles;
};

TEST(ServerConnectionsListModel, EdgeCasesThroughBothModels)
{
    // Loaded in this order; sorted case-sensitively: "Alpha", "alpha", "beta".
    const ConnTexts loaded{"beta", "Alpha", "alpha"};
    // Sorted row 0 is "Alpha", which is list row 1, so setting it stores id A and gives "beta",
    // "Zeta", "alpha". Sorted row 1 is "alpha", list row 2, so removing it removes id a. Rows
    // outside 0 to 2 change and store nothing. An edit with the key "serverTitle" is still stored
    // once, with the old title; an append with that key alone gives a row with an empty title.
    const ServerConnEdgeCase cases[] = {
        {"set row -1", [](ConnModels& m) { m.list.set(-1, {{"title", "x"}}); }, {}, loaded},
        {"set row = rowCount", [](ConnModels& m) { m.list.set(3, {{"title", "x"}}); }, {}, loaded},
        {"sorted set row = rowCount", [](ConnModels& m) { m.sorted.set(3, {{"title", "x"}}); }, {}, loaded},
        {"remove row -1", [](ConnModels& m) { m.list.remove(-1); }, {}, loaded},
        {"remove row = rowCount", [](ConnModels& m) { m.list.remove(3); }, {}, loaded},
        {"sorted remove row -1", [](ConnModels& m) { m.sorted.remove(-1); }, {}, loaded},
        {"sorted set row 0 edits the first title",
         [](ConnModels& m) { m.sorted.set(0, {{"title", "Zeta"}}); },
         {"StoreProfile(A,Zeta) rows=3"},
         {"beta", "Zeta", "alpha"}},
        {"remove is stored before the row goes",
         [](ConnModels& m) { m.sorted.remove(1); },
         {"Remove(a) rows=3"},
         {"beta", "Alpha"}},
        {"serverTitle is no edit key",
         [](ConnModels& m) { m.list.set(0, {{"serverTitle", "x"}, {"serverRestPortA", 5}}); },
         {"StoreProfile(B,beta) rows=3"},
         loaded},
        {"append with serverTitle has no title",
         [](ConnModels& m) { EXPECT_FALSE(m.sorted.append({{"serverTitle", "x"}}).isEmpty()); },
         {"StoreValue(*) rows=4"},
         {"beta", "Alpha", "alpha", ""}},
    };
    for (const ServerConnEdgeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        RecordingConnectionsStorage storage;
        ConnModels models(storage);
        // Two of the ids, "A" and "a", differ by case alone, and so do their titles, so a match
        // that ignored case could pick the wrong row.
        models.list.AppendConnection(StoredConn(L"B", L"beta"));
        models.list.AppendConnection(StoredConn(L"A", L"Alpha"));
        models.list.AppendConnection(StoredConn(L"a", L"alpha"));
        ASSERT_EQ(models.SortedTitles(), (ConnTexts{"Alpha", "alpha", "beta"}));
        c.act(models);
        // A copy is rewritten for the comparison. The pattern wants eight hex digits, so a null
        // value or a one-letter id stays as recorded.
        ConnTexts calls = storage.calls;
        // A new id is not known in advance.
        for (std::string& call : calls)
            call = std::regex_replace(call, std::regex("StoreValue\\([0-9A-F]{8}\\)"), "StoreValue(*)");
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(models.ListTitles(), c.titles);
    }
}

TEST(ServerConnectionsListModel, TheSortModelOrdersByTitleAndMapsRowsBothWays)
{
    RecordingConnectionsStorage storage;
    ConnModels models(storage);
    // Loaded in falling title order, so the two models number the rows in opposite ways: "Zulu" is
    // list row 0 and sorted row 2. A row number passed on without mapping would be noticed.
    models.list.AppendConnection(StoredConn(L"Z", L"Zulu"));
    models.list.AppendConnection(StoredConn(L"M", L"Mike"));
    models.list.AppendConnection(StoredConn(L"A", L"Alpha"));
    EXPECT_EQ(models.SortedTitles(), (ConnTexts{"Alpha", "Mike", "Zulu"}));
    EXPECT_EQ(models.sorted.get(0).value("id").toString(), "A");
    EXPECT_EQ(models.sorted.findRowById("Z"), 2);
    EXPECT_EQ(models.list.findRowById("Z"), 0);
    EXPECT_EQ(models.sorted.findRowById("none"), -1);
    EXPECT_EQ(models.list.findRowById("none"), -1);
    EXPECT_EQ(models.list.findRowById("a"), -1) << "ids compare case-sensitively";

    // A new title re-sorts; a new row takes its sorted place.
    models.sorted.set(0, {{"title", "Yankee"}});
    EXPECT_EQ(models.SortedTitles(), (ConnTexts{"Mike", "Yankee", "Zulu"}));
    const QString id = models.sorted.append({{"title", "November"}});
    // One row, two numbers: second by title, after "Mike", and last in the list, where new rows go
    // to the end.
    EXPECT_EQ(models.sorted.findRowById(id), 1);
    EXPECT_EQ(models.list.findRowById(id), 3);
    models.sorted.createDefaultConnection();
    EXPECT_EQ(models.SortedTitles(), (ConnTexts{"Mike", "November", "Yankee", "Zulu", "localhost"}));
    models.sorted.remove(models.sorted.findRowById("M"));
    EXPECT_EQ(models.SortedTitles(), (ConnTexts{"November", "Yankee", "Zulu", "localhost"}));
    EXPECT_EQ(models.list.rowCount(), 4);
}
// Both models as the login form reaches them, every method in the order
// the classes declare them, called from QML: the answer as QML reads it and
// the storage calls made.
TEST(ServerConnectionsListModel, QmlCallsEveryMethodOfBothModelsInTheirOrder)
{
    RecordingConnectionsStorage storage;
    ConnModels models(storage);
    models.list.AppendConnection(StoredConn(L"B", L"beta"));
    models.list.AppendConnection(StoredConn(L"A", L"Alpha"));
    guitest::QmlViewHarness harness;
    // The harness is declared after the models, so it is destroyed before them and its context
    // properties do not outlive what they point to.
    harness.SetContextProperty(QStringLiteral("_server_conn_model"), &models.sorted);
    harness.SetContextProperty(QStringLiteral("_server_conn_list"), &models.list);
    QQuickItem* root = harness.Load(QStringLiteral("import QtQuick\nItem {}\n"));
    ASSERT_NE(root, nullptr);

    struct Call
    {
        const char* signature;
        QString call;
        // The JSON text of the answer, so a string has its quotes and a method without a result
        // reads as undefined.
        QString answer;
        ConnTexts stored;
    };
    // The sorted model first (Alpha, beta), then the list (beta, Alpha).
    const std::pair<const QObject*, std::vector<Call>> models_calls[] = {
        {&models.sorted,
         {
             {"get(int)", "_server_conn_model.get(0).serverTitle", "\"Alpha\"", {}},
             {"get(int)", "Object.keys(_server_conn_model.get(2)).length", "0", {}},
             {"append(QVariantMap)", "_server_conn_model.append({title: \"gamma\", serverRestPortA: 8080}).length", "8",
              {"StoreValue(*) rows=3"}},
             {"set(int,QVariantMap)", "_server_conn_model.set(1, {title: \"Beta\"})", "undefined",
              {"StoreProfile(B,Beta) rows=3"}},
             {"remove(int)", "_server_conn_model.remove(3)", "undefined", {}},
             {"findRowById(QString)", "_server_conn_model.findRowById(\"A\")", "0", {}},
             {"findRowById(QString)", "_server_conn_model.findRowById(\"none\")", "-1", {}},
             {"createDefaultConnection()", "_server_conn_model.createDefaultConnection()", "undefined",
              {"StoreValue(*) rows=4"}},
         }},
        {&models.list,
         {
             {"get(int)", "_server_conn_list.get(0).serverTitle", "\"Beta\"", {}},
             {"append(QVariantMap)", "_server_conn_list.append({title: \"delta\"}).length", "8",
              {"StoreValue(*) rows=5"}},
             {"set(int,QVariantMap)", "_server_conn_list.set(9, {title: \"x\"})", "undefined", {}},
             {"remove(int)", "_server_conn_list.remove(4)", "undefined", {"Remove(*) rows=5"}},
             {"findRowById(QString)", "_server_conn_list.findRowById(\"A\")", "1", {}},
             {"createDefaultConnection()", "_server_conn_list.createDefaultConnection()", "undefined",
              {"StoreValue(*) rows=5"}},
         }},
    };
    // Rows carry over from call to call. The sort model's calls add "gamma", rename B to "Beta",
    // find no row 3 to remove and add a default connection, which makes four rows. The list then
    // reads "Beta" at row 0, adds "delta" as row 4, removes that row and adds another default,
    // ending at five. A call added or moved shifts the counts expected after it.
    for (const auto& [model, calls] : models_calls)
    {
        // A method added to either class, or moved within it, fails here until the table follows.
        // Neighbouring entries with the same signature, as for get(int), stand for one method.
        EXPECT_EQ(qmlcallorder::CalledMethods(calls), qmlcallorder::DeclaredMethods(*model->metaObject()))
            << model->metaObject()->className();
        for (const Call& c : calls)
        {
            SCOPED_TRACE(c.call.toStdString());
            storage.calls.clear();
            // For an undefined answer JSON.stringify gives undefined and not a text; String turns
            // that into the word, so the comparison works for it too.
            EXPECT_EQ(harness.Eval(root, QStringLiteral("String(JSON.stringify(%1))").arg(c.call)).toString(), c.answer);
            // Remove is in the pattern here as well, since the list's remove(4) takes the row
            // appended just before, whose id is a new one.
            ConnTexts calls_made = storage.calls;
            for (std::string& call : calls_made)
                call = std::regex_replace(call, std::regex("(StoreValue|Remove)\\([0-9A-F]{8}\\)"), "$1(*)");
            EXPECT_EQ(calls_made, c.stored);
        }
    }
    EXPECT_EQ(models.list.rowCount(), 5);
}
} // namespace
} // namespace OrvAdmin::testdouble
