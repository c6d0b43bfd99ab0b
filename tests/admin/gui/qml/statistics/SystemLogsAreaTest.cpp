// The System page of the logging area over the real system-log model, its
// requests going to the test server's event-log stand-in: Request sends the
// interval headers only; "Pull new logs" sends only the last row's time,
// appends, and stays disabled until the reply or its timer; the auto
// refresh runs only while the page is shown and the box is checked, and
// the first showing with the box checked pulls at once; each
// panel shows its own server's rows, narrowed by its level filter; a
// narrow panel hides its filter groups while a filter switched on keeps
// acting; the header never sorts and new rows scroll into view; the
// ratios and "Auto refresh" come back in a fresh engine; overlapping pulls
// append once; a cropped reply warns; a failed request keeps the rows.
//
// The page is the one the logging tab area makes for an administrator,
// its service chooser on the stand-in's address. The timers are reached by
// their object names and shortened or lengthened where a case needs it, so
// that no case waits on a clock.

#include "StatisticsFrameFixture.h"

#include "../../logs/LogTimeZone.h"
#include "WaitFor.h"
#include "support/EventLogRequests.h"
#include "support/LoopbackSetup.h"
#include "support/TempAppSettings.h"

#include <QtCore/QSettings>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A namespace of its own: the test files of this folder are compiled
// together, and the frame's request tests have helpers of these names.
namespace systemlogstest
{
namespace
{
using nlohmann::json;
using statisticstest::StatisticsFrameFixture;
using statisticstest::StatisticsRole;
using HeaderList = std::vector<std::pair<std::string, std::string>>;

constexpr std::chrono::seconds kRequestWait{20};
constexpr int kSeededRows = 30;
// A timer interval that no case outlives.
constexpr int kNever = 3600000;

// The logging area as the main area holds it, wide enough for every filter
// group of both panels; `current` is the main area's choice of the tab.
const char kSystemHost[] = R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: host
    width: 1600
    height: 800
    property bool current: true

    StatisticsTabArea {
        objectName: "area"
        anchors.fill: parent
        isCurrent: host.current
    }
}
)";

using guitest::ViewHeaders;

// A line of the system log: its server, level and message, at second
// `second` of 2024/02/01 (UTC). No event id, so that the model keeps every
// repeat: a reply applied twice shows twice.
struct Line
{
    const char* server;
    int level;
    std::string message;
    int second;
};

std::string LogPage(const std::vector<Line>& lines, const json& messages = json())
{
    json rows = json::array();
    for (const Line& line : lines)
    {
        char stamp[40];
        std::snprintf(stamp, sizeof stamp, "2024/02/01 10:%02d:%02d.000", line.second / 60, line.second % 60);
        rows.push_back({{"EventTimestamp", stamp},
                        {"ThreadId", 1000 + line.second},
                        {"ServerRole", line.server},
                        {"Message", line.message},
                        {"Level", line.level}});
    }
    json page{{"Logs", rows}};
    if (!messages.is_null())
        page["Messages"] = messages;
    return page.dump();
}

class SystemLogsAreaTest : public StatisticsFrameFixture
{
protected:
    void TearDown() override { harness.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(server.Start()) << server.Error();
        port = guitest::EventLogPort(server);
        ASSERT_NE(port, 0);
        server.Control({{"cmd", "event_log_pages"}, {"seed", 7}, {"system", kSeededRows}});
        SetServices({"http://127.0.0.1:" + std::to_string(port)});
    }

    // A fresh engine and view with the page on show (the previous ones go
    // first), once what its first showing asked for has been answered.
    void OpenPage()
    {
        harness.reset();
        SetRights(StatisticsRole::Admin);
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        models.PublishIn(*harness->Engine().rootContext());
        host = harness->Load(QString::fromUtf8(kSystemHost));
        ASSERT_NE(host, nullptr);
        harness->View().resize(1600, 800);
        ASSERT_TRUE(WaitUntil([&] { return Page("systemLoader") != nullptr && page() != nullptr; }))
            << "the System tab's page is made";
        // An administrator sees the Statistics tab first.
        ClickTab(3);
        ASSERT_TRUE(WaitUntil([&] { return ShownPage() == 3 && page()->isVisible(); })) << ShownPage();
        // The split view has laid out both panels before anything is
        // clicked in them.
        ASSERT_TRUE(WaitUntil([&] {
            harness->Grab();
            return Panel(true)->width() > 0 && Panel(false)->width() > 0 &&
                   Panel(true)->width() + Panel(false)->width() > InPageScope("split.width").toDouble() - 20;
        }));
        ASSERT_TRUE(WaitUntil([&] { return InPageScope("puller.currentRequest === null").toBool(); }))
            << "the first showing's pull is never answered";
        firstShowRequests = TakeRequests();
        errorsTaken = ErrorLines().size();
    }
    QQuickItem* page() { return Page("systemLoader"); }
    bool WaitUntil(const std::function<bool()>& condition)
    {
        return testsupport::WaitFor(
            [&]
            {
                Settle();
                return condition();
            },
            kRequestWait);
    }
    QQuickItem* Piece(const char* name) { return page() ? page()->findChild<QQuickItem*>(name) : nullptr; }
    QObject* Timer(const char* name) { return page() ? page()->findChild<QObject*>(name) : nullptr; }
    // An expression among the page's own ids (root, ctx, puller, pull_button,
    // auto_refresh_timer, left_panel, right_panel, split, ...).
    QVariant InPageScope(const QString& expression) { return Eval(Piece("systemLogFilters"), expression); }
    QVariant InPageScope(const char* expression) { return InPageScope(QString::fromUtf8(expression)); }
    QQuickItem* Panel(bool left) { return Piece(left ? "leftPanel" : "rightPanel"); }
    QQuickItem* InPanel(bool left, const char* name)
    {
        QQuickItem* panel = Panel(left);
        return panel ? panel->findChild<QQuickItem*>(name) : nullptr;
    }
    // An expression among a panel's own ids (root, ctx, sort_model,
    // filters, log_table, columns_menu, ...).
    QVariant InPanelScope(bool left, const QString& expression)
    {
        return Eval(InPanel(left, "panelTitle"), expression);
    }
    QVariant InPanelScope(bool left, const char* expression)
    {
        return InPanelScope(left, QString::fromUtf8(expression));
    }
    int Shown(bool left) { return InPanelScope(left, "sort_model.count").toInt(); }
    // The messages of a panel's rows, in order.
    QStringList Messages(bool left)
    {
        return InPanelScope(left, "(() => { const c = Array.from({ length: sort_model.columnCount() }, (_, i) => "
                                  "sort_model.getColumnRole(i)).indexOf(Enums.SystemLogModelRole.Message); "
                                  "return Array.from({ length: sort_model.rowCount() }, (_, r) => "
                                  "String(sort_model.data(sort_model.index(r, c)))) })()")
            .toStringList();
    }

    // The event-log requests the service took since the last call.
    std::vector<json> TakeRequests() { return guitest::EventLogRequests(server); }
    void Answer(const std::string& body, int status = 200)
    {
        server.Control({{"cmd", "event_log_answer"}, {"path", "/system_logs"}, {"status", status}, {"body", body}});
    }
    void Stall() { server.Control({{"cmd", "event_log_answer"}, {"path", "/system_logs"}, {"stall", true}}); }

    std::string ResultMsg() { return InPageScope("root.resultMsg").toString().toStdString(); }
    QQuickItem* RequestButton() { return Piece("requestButton"); }
    QQuickItem* PullButton() { return Piece("pullNewLogsButton"); }
    // Presses Request, waits for the outcome; the headers it sent.
    HeaderList Request()
    {
        (void)TakeRequests();
        InPageScope("root.resultMsg = ''");
        QQuickItem* button = RequestButton();
        EXPECT_NE(button, nullptr);
        if (button == nullptr)
            return {};
        harness->Click(button);
        EXPECT_TRUE(WaitUntil([&] { return ResultMsg().rfind("Last loaded", 0) == 0; })) << ResultMsg();
        // The modal busy dialog has gone: clicks reach the page again.
        QObject* dialog = page()->findChild<QObject*>(QStringLiteral("requestLoadingDialog"));
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return dialog == nullptr || !dialog->property("visible").toBool(); }));
        const std::vector<json> requests = TakeRequests();
        EXPECT_EQ(requests.size(), 1u);
        if (requests.empty())
            return {};
        EXPECT_EQ(requests.back().value("target", ""), "/system_logs");
        return ViewHeaders(requests.back());
    }
    void SetInterval(const char* timer, int ms)
    {
        QObject* found = Timer(timer);
        ASSERT_NE(found, nullptr) << timer;
        found->setProperty("interval", ms);
    }
    // The error list's lines added since the last call.
    QStringList TakeErrorLines()
    {
        const QStringList lines = ErrorLines().mid(errorsTaken);
        errorsTaken = ErrorLines().size();
        return lines;
    }
    // Makes the left panel `width` pixels wide, as a drag of the handle
    // ends.
    void LeftPanelWidth(double width)
    {
        const double total = InPageScope("split.width").toDouble();
        ASSERT_GT(total, width + 66);
        InPageScope(QStringLiteral("left_panel.ratio = %1; right_panel.ratio = %2")
                        .arg(width / total)
                        .arg(1 - width / total));
        ASSERT_TRUE(WaitUntil([&] { return std::abs(Panel(true)->width() - width) < 2; }))
            << Panel(true)->width() << " for " << width;
    }

    resttest::LoopbackServer server;
    int port = 0;
    qsizetype errorsTaken = 0;
    // What the last `OpenPage` sent when the page was first shown.
    std::vector<json> firstShowRequests;
    guitest::TempAppSettings appSettings;
    // Three hours ahead of UTC.
    OrvAdmin::testdouble::LogTimeZone zone{"Etc/GMT-3"};
    QQuickItem* host = nullptr;
};

TEST_F(SystemLogsAreaTest, RequestSendsOnlyTheIntervalHeadersAndReplacesTheRows)
{
    struct Case
    {
        const char* name;
        std::function<void()> act;
        HeaderList expected;
    };
    const auto type = [&](const char* field, const char* text) {
        harness->ReplaceText(Piece(field), QString::fromUtf8(text));
        Settle();
    };
    const std::vector<Case> cases = {
        {"nothing set", [] {}, {}},
        {"interval start, local time to UTC", [&] { type("intervalStartFilter", "2023-06-01 12:00:00"); },
         {{"IntervalStart", "2023-06-01 09:00:00.000"}}},
        {"both, in the order set",
         [&] {
             type("intervalEndFilter", "2025-03-01 00:30:00");
             type("intervalStartFilter", "2023-02-28 00:00:00");
         },
         {{"IntervalEnd", "2025-02-28 21:30:00.000"}, {"IntervalStart", "2023-02-27 21:00:00.000"}}},
        {"an entry of another page is not sent",
         [&] {
             InPageScope("root.filters = [{ key: 'CommutationType', value: 'Admin' }]");
             type("intervalEndFilter", "2025-03-01 00:30:00");
         },
         {{"IntervalEnd", "2025-02-28 21:30:00.000"}}},
        {"Clear filter",
         [&] {
             type("intervalEndFilter", "2025-03-01 00:30:00");
             type("intervalStartFilter", "2025-02-28 00:00:00");
             harness->Click(Piece("clearFilterButton"));
             Settle();
             EXPECT_EQ(Piece("intervalStartFilter")->property("text").toString(), QString());
             EXPECT_EQ(Piece("intervalEndFilter")->property("text").toString(), QString());
             EXPECT_EQ(InPageScope("root.filters.length").toInt(), 0);
         },
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        OpenPage();
        // Rows of an earlier load go: Request replaces them.
        systemLog.setJsonData(QString::fromStdString(LogPage({{"A", 1, "old", 1}})));
        c.act();
        EXPECT_EQ(Request(), c.expected);
        EXPECT_EQ(systemLog.loadedCount(), kSeededRows);
        EXPECT_EQ(ResultMsg().rfind("Last loaded on ", 0), 0u) << ResultMsg();
    }
}

TEST_F(SystemLogsAreaTest, PullNewLogsWaitsForTheReplyOrItsTimerAndSendsOnlyTheLastRowsTime)
{
    OpenPage();
    SetInterval("autoRefreshTimer", kNever);
    SetInterval("pullButtonTimer", kNever);
    InPageScope("root.filters = [{ key: 'IntervalEnd', value: '2025-01-01 00:00:00.000' }]");
    QQuickItem* pull = PullButton();
    ASSERT_NE(pull, nullptr);
    // The first showing has loaded the seeded lines; this case starts from
    // none.
    systemLog.setJsonData(QString::fromStdString(LogPage({})));
    ASSERT_EQ(systemLog.loadedCount(), 0);

    // No rows yet, and no reply: the button stays off, a second click is
    // impossible, and only the timer brings it back.
    Stall();
    harness->Click(pull);
    ASSERT_TRUE(WaitUntil([&] { return server.Control({{"cmd", "event_log_state"}}).value("held", 0) == 1; }));
    std::vector<json> requests = TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].value("target", ""), "/system_logs");
    EXPECT_EQ(ViewHeaders(requests[0]), (HeaderList{{"IntervalStart", ""}})) << "the page's filters are not sent";
    EXPECT_FALSE(pull->isEnabled());
    harness->Click(pull);
    Settle();
    EXPECT_TRUE(TakeRequests().empty()) << "the disabled button sends nothing";
    SetInterval("pullButtonTimer", 1);
    ASSERT_TRUE(WaitUntil([&] { return pull->isEnabled(); })) << "the timer gives the button back";
    EXPECT_EQ(systemLog.loadedCount(), 0);

    // The reply gives the button back, long before its timer, and the rows
    // are appended; the pull still held is superseded.
    SetInterval("pullButtonTimer", kNever);
    Answer(LogPage({{"A", 1, "loaded one", 1}, {"B", 1, "loaded two", 2}}));
    (void)Request();
    ASSERT_EQ(systemLog.loadedCount(), 2);
    const std::string last = systemLog.getLastRefreshedTimestamp().toStdString();
    Answer(LogPage({{"A", 2, "pulled one", 3}, {"B", 3, "pulled two", 4}}));
    harness->Click(pull);
    // A reply on the loopback may be handled within the click already.
    ASSERT_TRUE(WaitUntil([&] { return pull->isEnabled() && systemLog.loadedCount() == 4; }));
    EXPECT_FALSE(Timer("pullButtonTimer")->property("running").toBool());
    requests = TakeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(ViewHeaders(requests[0]), (HeaderList{{"IntervalStart", last}}));
    EXPECT_EQ(Messages(true), (QStringList{"loaded one", "pulled one"}));
    EXPECT_EQ(Messages(false), (QStringList{"loaded two", "pulled two"}));
    EXPECT_TRUE(TakeErrorLines().isEmpty());

    // A failed pull adds nothing; it is reported and gives the button back.
    Answer("busy", 500);
    harness->Click(pull);
    ASSERT_TRUE(WaitUntil([&] { return pull->isEnabled(); }));
    EXPECT_EQ(systemLog.loadedCount(), 4);
    const QStringList errors = TakeErrorLines();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].endsWith(
        QStringLiteral("Last operation to db server http://127.0.0.1:%1/system_logs failed: 500 Internal Server Error: "
                       "busy")
            .arg(port)))
        << errors[0].toStdString();
}

TEST_F(SystemLogsAreaTest, AutoRefreshRunsOnlyWhileShownAndChecked)
{
    OpenPage();
    QObject* timer = Timer("autoRefreshTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->property("interval").toInt(), 60000);
    QQuickItem* check = Piece("autoRefreshCheck");
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(check->property("checked").toBool()) << "checked the first time";
    // Shown for the first time, checked: the page pulled at once, from the
    // service's beginning, and shows what came.
    ASSERT_EQ(firstShowRequests.size(), 1u);
    EXPECT_EQ(firstShowRequests[0].value("target", ""), "/system_logs");
    EXPECT_EQ(ViewHeaders(firstShowRequests[0]), (HeaderList{{"IntervalStart", ""}}));
    EXPECT_EQ(systemLog.loadedCount(), kSeededRows);
    EXPECT_EQ(Shown(true) + Shown(false), kSeededRows);

    struct Case
    {
        const char* name;
        bool checked;
        bool current;
    };
    const Case cases[] = {
        {"shown and checked", true, true},
        {"another tab or area", true, false},
        {"unchecked", false, true},
        {"neither", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (check->property("checked").toBool() != c.checked)
            harness->Click(check);
        host->setProperty("current", c.current);
        Settle();
        EXPECT_EQ(InPageScope("root.isCurrent").toBool(), c.current);
        EXPECT_EQ(timer->property("running").toBool(), c.checked && c.current);
        EXPECT_TRUE(TakeRequests().empty()) << "becoming shown again pulls nothing at once";
    }

    // While it runs, each period pulls, and the button is left alone.
    if (!check->property("checked").toBool())
        harness->Click(check);
    host->setProperty("current", true);
    Settle();
    Stall();
    timer->setProperty("interval", 20);
    ASSERT_TRUE(WaitUntil([&] { return !TakeRequests().empty(); }));
    EXPECT_TRUE(PullButton()->isEnabled());
    // Off again: the period starts anew on the next showing.
    host->setProperty("current", false);
    Settle();
    EXPECT_FALSE(timer->property("running").toBool());
}

TEST_F(SystemLogsAreaTest, EachPanelShowsItsServerAndItsLevelFilterActsOnItAlone)
{
    OpenPage();
    EXPECT_EQ(InPanel(true, "panelTitle")->property("text").toString(), QStringLiteral("Server A"));
    EXPECT_EQ(InPanel(false, "panelTitle")->property("text").toString(), QStringLiteral("Server B"));
    Answer(LogPage({{"A", -1, "a none", 1},
                 {"A", 0, "a 0", 2},
                 {"B", 1, "b 1", 3},
                 {"A", 2, "a 2", 4},
                 {"A", 3, "a 3", 5},
                 {"B", -1, "b none", 6},
                 {"A", 5, "a 5", 7},
                 {"B", 4, "b 4", 8}}));
    (void)Request();
    EXPECT_EQ(Messages(true), (QStringList{"a none", "a 0", "a 2", "a 3", "a 5"}));
    EXPECT_EQ(Messages(false), (QStringList{"b 1", "b none", "b 4"}));

    // The level box acts while its check box is on.
    QQuickItem* levels = InPanel(true, "levelFilter");
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->property("displayText").toString(), QStringLiteral("5 Everything"));
    EXPECT_FALSE(levels->isEnabled());
    harness->Click(InPanel(true, "levelFilterCheck"));
    Settle();
    ASSERT_TRUE(levels->isEnabled());
    levels->setProperty("currentIndex", 2);
    Settle();
    EXPECT_EQ(levels->property("displayText").toString(), QStringLiteral("2 Connection status"));
    EXPECT_EQ(Messages(true), (QStringList{"a none", "a 0", "a 2"}));
    harness->Click(InPanel(true, "showNoLevelCheck"));
    Settle();
    EXPECT_EQ(Messages(true), (QStringList{"a 0", "a 2"}));
    EXPECT_EQ(Messages(false), (QStringList{"b 1", "b none", "b 4"})) << "the other panel keeps its view";
    harness->Click(InPanel(true, "levelFilterCheck"));
    Settle();
    EXPECT_EQ(Messages(true), (QStringList{"a 0", "a 2", "a 3", "a 5"}))
        << "switched off: every level, and \"Show no level\" still acts";
    harness->Click(InPanel(true, "showNoLevelCheck"));
    Settle();
    EXPECT_EQ(Shown(true), 5);
}

TEST_F(SystemLogsAreaTest, ANarrowPanelHidesItsFilterGroupsWhileAFilterSwitchedOnKeepsActing)
{
    OpenPage();
    Answer(LogPage({{"A", 1, "door open", 1}, {"A", 1, "door closed", 2}, {"A", 2, "fan", 3}}));
    (void)Request();
    harness->Click(InPanel(true, "textFilterCheck"));
    harness->ReplaceText(InPanel(true, "textFilter"), QStringLiteral("door"));
    Settle();
    ASSERT_EQ(Messages(true), (QStringList{"door open", "door closed"}));

    struct Case
    {
        double width;
        bool text, search, level;
    };
    const Case cases[] = {
        {150, false, false, false}, {300, true, false, false}, {600, true, true, false}, {800, true, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        LeftPanelWidth(c.width);
        EXPECT_EQ(InPanel(true, "textFilterGroup")->isVisible(), c.text);
        EXPECT_EQ(InPanel(true, "searchGroup")->isVisible(), c.search);
        EXPECT_EQ(InPanel(true, "levelFilterGroup")->isVisible(), c.level);
        EXPECT_EQ(Messages(true), (QStringList{"door open", "door closed"})) << "the text filter acts";
        EXPECT_TRUE(InPanel(true, "textFilterCheck")->property("checked").toBool());
    }
}

TEST_F(SystemLogsAreaTest, TheHeaderNeverSortsAndNewRowsScrollToTheEnd)
{
    server.Control({{"cmd", "event_log_pages"}, {"system", 400}});
    OpenPage();
    (void)Request();
    const QStringList before = Messages(true);
    ASSERT_GT(before.size(), 50);
    for (const char* role : {"Enums.SystemLogModelRole.EventTimestamp", "Enums.SystemLogModelRole.Message"})
    {
        SCOPED_TRACE(role);
        const int column = InPanelScope(true, QStringLiteral("Array.from({ length: sort_model.columnCount() }, (_, c) "
                                                             "=> sort_model.getColumnRole(c)).indexOf(%1)")
                                                  .arg(QLatin1String(role)))
                               .toInt();
        ASSERT_GE(column, 0);
        // Twice, as a second click reverses a sort; the heading is looked up
        // anew, since the header may make its cells again.
        for (int click = 0; click < 2; ++click)
        {
            auto* heading = qvariant_cast<QQuickItem*>(
                InPanelScope(true, QStringLiteral("log_table.tableHeader.itemAtCell(Qt.point(%1, 0))").arg(column)));
            ASSERT_NE(heading, nullptr);
            harness->Click(heading);
            Settle();
        }
        EXPECT_EQ(Messages(true), before);
    }

    // The view shows the top; the rows a pull brings bring the end into
    // view.
    InPanelScope(true, "log_table.table.contentY = 0");
    Answer(LogPage({{"A", 1, "the newest line", 59 * 60 + 59}}));
    harness->Click(PullButton());
    ASSERT_TRUE(WaitUntil([&] { return Messages(true).size() == before.size() + 1; }));
    ASSERT_TRUE(WaitUntil([&] {
        return InPanelScope(true, "log_table.table.contentY + log_table.table.height + 2 >= "
                                  "log_table.table.contentHeight && log_table.table.contentY > 0")
            .toBool();
    })) << InPanelScope(true, "log_table.table.contentY").toDouble() << " of "
        << InPanelScope(true, "log_table.table.contentHeight").toDouble();
}

TEST_F(SystemLogsAreaTest, RatiosAutoRefreshAndLayoutsComeBackInAFreshEngine)
{
    OpenPage();
    EXPECT_DOUBLE_EQ(InPageScope("left_panel.ratio").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(InPageScope("right_panel.ratio").toDouble(), 0.5);
    LeftPanelWidth(400);
    const double left = InPageScope("left_panel.ratio").toDouble();
    // A drag of the handle ends: both ratios follow the widths.
    InPageScope("ctx.splitResized()");
    EXPECT_NEAR(InPageScope("left_panel.ratio").toDouble(), left, 0.01);
    harness->Click(Piece("autoRefreshCheck"));
    Settle();
    harness.reset();
    {
        QSettings stored;
        EXPECT_FALSE(stored.value(QStringLiteral("System_Log/autoRefresh")).toBool());
        EXPECT_NEAR(stored.value(QStringLiteral("System_Log/leftPanelRatio")).toDouble(), left, 0.01);
        for (const char* category : {"System_Log_Left_Area", "System_Log_Right_Area"})
        {
            SCOPED_TRACE(category);
            stored.beginGroup(QString::fromUtf8(category));
            EXPECT_TRUE(stored.value(QStringLiteral("initialized")).toBool());
            EXPECT_EQ(stored.value(QStringLiteral("storedColumnsOrder")).toString(), QStringLiteral("[257,260]"));
            // None set by hand: the defaults only start the columns.
            EXPECT_EQ(stored.value(QStringLiteral("manualColumnWidths")).toString(), QStringLiteral("{}"));
            stored.endGroup();
        }
    }

    OpenPage();
    EXPECT_FALSE(Piece("autoRefreshCheck")->property("checked").toBool());
    EXPECT_FALSE(Timer("autoRefreshTimer")->property("running").toBool()) << "shown, but unchecked";
    EXPECT_TRUE(firstShowRequests.empty()) << "shown for the first time, unchecked: nothing is pulled";
    EXPECT_NEAR(InPageScope("left_panel.ratio").toDouble(), left, 0.01);
    EXPECT_TRUE(WaitUntil([&] { return std::abs(Panel(true)->width() - 400) < 3; })) << Panel(true)->width();
}

TEST_F(SystemLogsAreaTest, OverlappingPullsAppendTheRowsOnce)
{
    OpenPage();
    SetInterval("pullButtonTimer", kNever);
    SetInterval("autoRefreshTimer", kNever);
    (void)Request();
    // The button's pull stalls; the timer's pull overtakes it.
    Stall();
    harness->Click(PullButton());
    ASSERT_TRUE(WaitUntil([&] { return server.Control({{"cmd", "event_log_state"}}).value("held", 0) == 1; }));
    Answer(LogPage({{"A", 1, "once", 1}, {"B", 1, "once too", 2}}));
    // One period of the auto refresh ends.
    ASSERT_TRUE(QMetaObject::invokeMethod(Timer("autoRefreshTimer"), "triggered"));
    ASSERT_TRUE(WaitUntil([&] { return systemLog.loadedCount() > kSeededRows; }));
    EXPECT_TRUE(PullButton()->isEnabled()) << "the newer pull's reply gives the button back";
    server.Control({{"cmd", "event_log_reset"}});
    Settle();
    // A last pull ends after whatever the held one could still bring.
    Answer(LogPage({}));
    harness->Click(PullButton());
    ASSERT_TRUE(WaitUntil([&] { return PullButton()->isEnabled(); }));
    EXPECT_EQ(systemLog.loadedCount(), kSeededRows + 2);
    EXPECT_EQ(Messages(true).count(QStringLiteral("once")), 1);
    EXPECT_EQ(Messages(false).count(QStringLiteral("once too")), 1);
    EXPECT_TRUE(TakeErrorLines().isEmpty()) << TakeErrorLines().join('\n').toStdString();
}

TEST_F(SystemLogsAreaTest, ACroppedReplyWarnsAndAFailedRequestKeepsTheRows)
{
    OpenPage();
    Answer(LogPage({{"A", 1, "kept", 1}, {"B", 1, "kept too", 2}},
                json::array({{{"Type", 0},
                              {"RowsLimit", 2},
                              {"LoadedFromDateTime", "2024/02/01 10:00:01"},
                              {"LoadedUntilDateTime", "2024/02/01 10:00:02"}}})));
    (void)Request();
    EXPECT_EQ(Messages(true), QStringList{"kept"});
    EXPECT_EQ(Messages(false), QStringList{"kept too"});
    QStringList errors = TakeErrorLines();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Too many rows are going to be loaded. Cropping to 2 records from "
                                                  "01.02.2024 13:00:01 until 01.02.2024 13:00:02")))
        << errors[0].toStdString();

    Answer("busy", 500);
    (void)Request();
    EXPECT_EQ(ResultMsg().rfind("Last loaded failed on ", 0), 0u) << ResultMsg();
    EXPECT_EQ(Messages(true), QStringList{"kept"});
    EXPECT_EQ(Messages(false), QStringList{"kept too"});
    errors = TakeErrorLines();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].endsWith(QStringLiteral("failed: 500 Internal Server Error: busy")))
        << errors[0].toStdString();
}
} // namespace
} // namespace systemlogstest
