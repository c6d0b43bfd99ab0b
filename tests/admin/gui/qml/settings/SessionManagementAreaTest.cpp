// The sessions view over a real QML bridge and the program's REST client,
// logged in to the loopback test server as an administrator while two more
// sessions are open there: which sessions the table lists, when the list is
// asked for (counted in the server's request log), that an unchanged answer
// leaves the table alone, how a replaced session rebuilds it, and which
// session "Remove" ends.
//
// The bridge is one made over the brain: the controller's records of it go
// through a relay that also hands the login and the session lists to it, as
// the controller does to its own.

#include "../../controller/LoopbackAdminFixture.h"
#include "support/QmlViewHarness.h"

#include "bridge/QmlBridge.h"
#include "core/StringConvert.h"
#include "rest_api/SessionInfo.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QTimer>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
// Records as the recording bridge does and passes what the sessions view
// depends on to a real bridge.
class SessionsRelayBridge : public RecordingBridge
{
public:
    using RecordingBridge::RecordingBridge;

    Ui::QmlBridge* target = nullptr;

    void setLoginUserName(const QString& name) override
    {
        RecordingBridge::setLoginUserName(name);
        if (target)
            target->setLoginUserName(name);
    }
    void setSessionId(const QString& id) override
    {
        RecordingBridge::setSessionId(id);
        if (target)
            target->setSessionId(id);
    }
    void ApplySessionsInfo(std::shared_ptr<const std::vector<RestApi::SessionInfo>> sessions) override
    {
        RecordingBridge::ApplySessionsInfo(sessions);
        if (target)
            target->ApplySessionsInfo(sessions);
    }
};

constexpr char kSessionsHostQml[] = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 900
    height: 500
    property bool current: false
    SessionManagementArea {
        objectName: "page"
        isCurrent: host.current
    }
}
)";

// An interval long enough that only the tick at the start goes out in a
// test, and one short enough that the next one follows at once.
constexpr int kSessionsIdleInterval = 3600 * 1000;
constexpr int kSessionsShortInterval = 20;

class SessionManagementAreaTest : public LoopbackAdminFixture
{
protected:
    SessionManagementAreaTest() : LoopbackAdminFixture("sess-admin", "sess-pw") {}

    void SetUp() override
    {
        m_relay = std::make_shared<SessionsRelayBridge>(recording.log);
        recording.receivers.bridge = m_relay;
        ASSERT_NO_FATAL_FAILURE(StartOnServer());
        m_server.Control({{"cmd", "set_accounts"},
                          {"accounts", nlohmann::json::array({{{"Login", m_login}, {"Password", m_password}},
                                                              {{"Login", "sess-one"}, {"Password", "pw-one"}},
                                                              {{"Login", "sess-two"}, {"Password", "pw-two"}},
                                                              {{"Login", "sess-three"}, {"Password", "pw-three"}}})}});
        bridge = std::make_unique<Ui::QmlBridge>(*brain, "orvadmin v1.0.0 Jan  1 2027 00:00:00 Linux-GCC");
        m_relay->target = bridge.get();
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(L"ws-sessions"));
        ASSERT_TRUE(PumpUntil([&] { return !bridge->sessionId().isEmpty(); }));
        m_http = m_server.MakeClient("A");
        ASSERT_NE(m_http, nullptr);
        one = OpenSession("sess-one", "pw-one");
        two = OpenSession("sess-two", "pw-two");
        ASSERT_FALSE(one.empty());
        ASSERT_FALSE(two.empty());

        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        host = harness->Load(QString::fromUtf8(kSessionsHostQml));
        ASSERT_NE(host, nullptr);
        page = harness->Find(QStringLiteral("page"));
        table = harness->Find(QStringLiteral("sessionsTable"));
        model = page->findChild<QAbstractItemModel*>(QStringLiteral("sessionsModel"));
        timer = page->findChild<QObject*>(QStringLiteral("sessionsPollTimer"));
        ASSERT_NE(model, nullptr);
        ASSERT_NE(timer, nullptr);
        timer->setProperty("interval", kSessionsIdleInterval);
        (void)m_server.TakeRequests();
    }

    void TearDown() override
    {
        harness.reset();
        m_relay->target = nullptr;
        bridge.reset();
        EndBrain();
    }

    std::string OpenSession(const std::string& login, const std::string& password)
    {
        // A workstation of its own each time: a second session of a login
        // does not end the first.
        const nlohmann::json body = {{"Login", login},
                                     {"Password", password},
                                     {"WorkstationId", "ws-" + login + std::to_string(++m_workstations)}};
        const nlohmann::json id = ServerAnswer(*m_http, L"POST", L"/api/authorization", L"", Utf8ToWide(body.dump()));
        return id.is_string() ? id.get<std::string>() : std::string();
    }

    void CloseSession(const std::string& id)
    {
        (void)ServerAnswer(*m_http, L"DELETE", L"/api/authorization", Utf8ToWide(id));
    }

    // The requests the server took since the last look, kept in order.
    const std::vector<nlohmann::json>& Requests()
    {
        for (nlohmann::json& request : m_server.TakeRequests())
            m_requests.push_back(std::move(request));
        return m_requests;
    }

    std::vector<std::string> Targets(const std::string& method, const std::string& prefix)
    {
        std::vector<std::string> found;
        for (const nlohmann::json& request : Requests())
        {
            const std::string target = request.value("target", std::string());
            if (request.value("method", std::string()) == method && target.rfind(prefix, 0) == 0)
                found.push_back(target);
        }
        return found;
    }

    std::size_t SessionGets() { return Targets("GET", "/api/sessions").size(); }

    std::vector<std::string> Removals() { return Targets("PUT", "/api/session/"); }

    void SetCurrent(bool current)
    {
        host->setProperty("current", current);
        harness->Settle();
    }

    // Shown and waited for: the first list with `rows` rows.
    void ShowWithRows(int rows)
    {
        QSignalSpy lists(bridge.get(), &Ui::QmlBridge::sessionsInfoChanged);
        SetCurrent(true);
        ASSERT_TRUE(PumpUntil([&] { return !lists.isEmpty(); }, kServerWait));
        ASSERT_TRUE(PumpUntil([&] { return model->rowCount() == rows; }, kServerWait));
        harness->Grab();
    }

    // One more list asked for, as a tick does, and waited for.
    void NextList()
    {
        QSignalSpy lists(bridge.get(), &Ui::QmlBridge::sessionsInfoChanged);
        bridge->requestSessionsInfo();
        ASSERT_TRUE(PumpUntil([&] { return !lists.isEmpty(); }, kServerWait));
        harness->Settle();
    }

    std::string RowId(int row) { return model->index(row, 0).data().toString().toStdString(); }

    int RowOf(const std::string& id)
    {
        for (int row = 0; row < model->rowCount(); ++row)
            if (RowId(row) == id)
                return row;
        return -1;
    }

    std::set<std::string> ShownIds()
    {
        std::set<std::string> ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids.insert(RowId(row));
        return ids;
    }

    std::string CurrentId()
    {
        return harness->Eval(table, QStringLiteral("selection.currentIndex.valid ? "
                                                   "sessions_model.getRow(selection.currentIndex.row).id : ''"))
            .toString()
            .toStdString();
    }

    // A click on the name cell of `row` (the id column has no width).
    void ClickRow(int row)
    {
        harness->ClickAt(table, QPointF(50, row * 30 + 15));
        harness->Settle();
    }

    QObject* Dialog() { return page->findChild<QObject*>(QStringLiteral("removeSessionDialog")); }

    void PressRemove()
    {
        harness->Click(harness->Find(QStringLiteral("removeSessionButton")));
        harness->Settle();
    }

    // The server's record of session `id`, null when it has none.
    nlohmann::json ServerSession(const std::string& id)
    {
        const nlohmann::json reply = m_server.Control({{"cmd", "sessions"}});
        for (const nlohmann::json& session : reply["sessions"])
            if (session.value("Id", std::string()) == id)
                return session;
        return nullptr;
    }

    bool MarkedOnServer(const std::string& id)
    {
        const nlohmann::json session = ServerSession(id);
        return session.is_object() && session.value("ForDeletion", false);
    }

    std::shared_ptr<SessionsRelayBridge> m_relay;
    std::unique_ptr<Ui::QmlBridge> bridge;
    std::shared_ptr<Web::HttpClient> m_http;
    std::vector<nlohmann::json> m_requests;
    int m_workstations = 0;
    std::unique_ptr<guitest::QmlViewHarness> harness;
    std::string one;
    std::string two;
    QQuickItem* host = nullptr;
    QQuickItem* page = nullptr;
    QQuickItem* table = nullptr;
    QAbstractItemModel* model = nullptr;
    QObject* timer = nullptr;
};

TEST_F(SessionManagementAreaTest, ListsTheOtherSessionsAndNeverTheOwnOne)
{
    ASSERT_NO_FATAL_FAILURE(ShowWithRows(2));
    EXPECT_EQ(ShownIds(), (std::set<std::string>{one, two}));
    EXPECT_EQ(RowOf(bridge->sessionId().toStdString()), -1);
    for (int row = 0; row < model->rowCount(); ++row)
    {
        const nlohmann::json user = ServerSession(RowId(row))["UserInfo"];
        EXPECT_EQ(model->index(row, 1).data().toString().toStdString(), user.value("Name", std::string()));
        EXPECT_EQ(model->index(row, 2).data().toString().toStdString(), user.value("Role", std::string()));
        EXPECT_FALSE(model->index(row, 3).data().toString().isEmpty());
        EXPECT_FALSE(model->index(row, 4).data().toString().isEmpty());
    }
    // The id column takes no width: no cell showing an id is laid out.
    const std::set<std::string> ids = ShownIds();
    for (QQuickItem* cell : table->findChildren<QQuickItem*>(QStringLiteral("sessionCell")))
        EXPECT_FALSE(cell->isVisible() && cell->width() > 0
                     && ids.count(cell->property("display").toString().toStdString()) > 0)
            << "a cell shows the id " << cell->property("display").toString().toStdString();
    EXPECT_FALSE(harness->Find(QStringLiteral("removeSessionButton"))->isEnabled()) << "no row is chosen yet";

    // The header shows the titles of the laid-out columns, left to right.
    std::map<qreal, std::string> titles;
    std::vector<QQuickItem*> pending{harness->Find(QStringLiteral("sessionsHeader"))};
    while (!pending.empty())
    {
        QQuickItem* item = pending.back();
        pending.pop_back();
        if (item->objectName() == QLatin1String("headerCaption") && item->isVisible() && item->width() > 0)
            titles[item->mapToScene(QPointF(0, 0)).x()] = item->property("text").toString().toStdString();
        for (QQuickItem* child : item->childItems())
            pending.push_back(child);
    }
    std::vector<std::string> inOrder;
    for (const auto& [x, title] : titles)
        inOrder.push_back(title);
    EXPECT_EQ(inOrder, (std::vector<std::string>{"Name", "Role", "Time of creation", "Last activity time"}));
}

TEST_F(SessionManagementAreaTest, AsksAtOnceWhenCurrentThenEachTickAndStopsWhenLeft)
{
    EXPECT_EQ(SessionGets(), 0u) << "nothing is asked before the page is on screen";
    SetCurrent(true);
    ASSERT_TRUE(PumpUntil([&] { return SessionGets() == 1; }, kServerWait)) << "the first request goes out at once";

    timer->setProperty("interval", kSessionsShortInterval);
    ASSERT_TRUE(PumpUntil([&] { return SessionGets() >= 3; }, kServerWait)) << "each tick asks again";

    SetCurrent(false);
    // One request may still be under way; once a list has arrived after the
    // test's own request, none is, and the log holds every request sent.
    ASSERT_NO_FATAL_FAILURE(NextList());
    const std::size_t stopped = SessionGets();
    int probeTicks = 0;
    QTimer probe;
    probe.setInterval(kSessionsShortInterval);
    QObject::connect(&probe, &QTimer::timeout, [&] { ++probeTicks; });
    probe.start();
    ASSERT_TRUE(PumpUntil([&] { return probeTicks >= 10; }));
    ASSERT_NO_FATAL_FAILURE(NextList());
    EXPECT_EQ(SessionGets(), stopped + 1) << "only the test's own request went out while the page was left";

    timer->setProperty("interval", kSessionsIdleInterval);
    SetCurrent(true);
    ASSERT_TRUE(PumpUntil([&] { return SessionGets() == stopped + 2; }, kServerWait))
        << "coming back asks at once";
}

TEST_F(SessionManagementAreaTest, AnUnchangedAnswerTouchesNeitherRowsNorSelection)
{
    ASSERT_NO_FATAL_FAILURE(ShowWithRows(2));
    ClickRow(1);
    const std::string chosen = RowId(1);
    ASSERT_EQ(CurrentId(), chosen);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const char* signal : {SIGNAL(modelReset()), SIGNAL(rowsInserted(QModelIndex,int,int)),
                               SIGNAL(rowsRemoved(QModelIndex,int,int)),
                               SIGNAL(dataChanged(QModelIndex,QModelIndex,QList<int>)),
                               SIGNAL(layoutChanged(QList<QPersistentModelIndex>,QAbstractItemModel::LayoutChangeHint))})
        spies.push_back(std::make_unique<QSignalSpy>(model, signal));

    ASSERT_NO_FATAL_FAILURE(NextList());
    ASSERT_NO_FATAL_FAILURE(NextList());

    for (const auto& spy : spies)
        EXPECT_TRUE(spy->isEmpty()) << spy->signal().toStdString();
    EXPECT_EQ(CurrentId(), chosen);
    EXPECT_TRUE(harness->Find(QStringLiteral("removeSessionButton"))->isEnabled());
}

// One session is replaced by another, the count staying the same: the
// table is rebuilt; the chosen session is chosen again, or none when it
// was the one replaced.
TEST_F(SessionManagementAreaTest, AReplacedSessionRebuildsAndKeepsTheChosenOne)
{
    struct Case
    {
        const char* what;
        bool replaceChosen;
    };
    ASSERT_NO_FATAL_FAILURE(ShowWithRows(2));
    for (const Case& c : {Case{"the other one replaced", false}, Case{"the chosen one replaced", true}})
    {
        SCOPED_TRACE(c.what);
        ClickRow(RowOf(one));
        ASSERT_EQ(CurrentId(), one);
        ASSERT_NO_FATAL_FAILURE(NextList()); // the chosen id is saved with a list

        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        std::string& replaced = c.replaceChosen ? one : two;
        const std::string kept = c.replaceChosen ? two : one;
        CloseSession(replaced);
        const std::string fresh = OpenSession("sess-three", "pw-three");
        ASSERT_FALSE(fresh.empty());
        ASSERT_NO_FATAL_FAILURE(NextList());

        EXPECT_FALSE(resets.isEmpty()) << "the table is rebuilt";
        EXPECT_EQ(ShownIds(), (std::set<std::string>{kept, fresh}));
        EXPECT_EQ(CurrentId(), c.replaceChosen ? std::string() : one);
        replaced = fresh;
    }
}

// Escape leaves every session; Return (OK) ends the session on the row
// current when "Remove" was pressed, also when another row was current when
// the last list arrived.
TEST_F(SessionManagementAreaTest, RemoveEndsTheSessionOfTheRowChosenLast)
{
    ASSERT_NO_FATAL_FAILURE(ShowWithRows(2));
    const int firstRow = RowOf(one);
    const int secondRow = RowOf(two);
    ClickRow(firstRow);
    ASSERT_NO_FATAL_FAILURE(NextList()); // the list arrives with the first row chosen

    PressRemove();
    ASSERT_TRUE(Dialog()->property("visible").toBool());
    EXPECT_TRUE(harness->Eval(Dialog(), QStringLiteral("standardButton(Dialog.Cancel).activeFocus")).toBool())
        << "Cancel takes the focus";
    harness->Key(Qt::Key_Escape);
    EXPECT_FALSE(Dialog()->property("visible").toBool());

    ClickRow(secondRow);
    PressRemove();
    ASSERT_TRUE(Dialog()->property("visible").toBool());
    harness->Key(Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return !Removals().empty(); }, kServerWait));
    ASSERT_TRUE(PumpUntil([&] { return MarkedOnServer(two); }, kServerWait));
    EXPECT_EQ(Removals(), (std::vector<std::string>{"/api/session/" + two + "/mark_for_deletion"}));
    EXPECT_FALSE(MarkedOnServer(one));
    EXPECT_FALSE(Dialog()->property("visible").toBool());
    EXPECT_FALSE(harness->Find(QStringLiteral("removeSessionButton"))->isEnabled())
        << "disabled until another row is chosen";
}
} // namespace
} // namespace OrvAdmin::testdouble
