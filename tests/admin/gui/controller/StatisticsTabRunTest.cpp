// The Logging tab of the program's own main window, run by the GUI
// controller against the loopback test server, whose configuration names
// the server's own event-log query service: an administrator presses F6;
// the tab shows the service in its chooser and the Statistics page; Request
// asks the service for the statistics and the table fills with a row per
// generated connection, drawn with the totals under it. The System page,
// shown for the first time with "Auto refresh" on, loads the servers' log at
// once, with no action of the user's; it shows both servers' logs side by
// side; a coordinator, whatever rights it holds, is offered neither the
// System nor the Audit page. The views' own requests trust the
// installation's authority: a secure service whose certificate it signed
// answers the Statistics page.

#include "MainWindowRunFixture.h"

#include "support/EventLogRequests.h"

#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <string>
#include <utility>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class StatisticsTabRunTest : public MainWindowRunFixture
{
protected:
    // The event-log requests the server took.
    std::vector<json> EventLogRequests() { return guitest::EventLogRequests(m_server, false); }
    static QString Text(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

    // The rows model `table` shows.
    static int Rows(QQuickItem* table)
    {
        QObject* model = table ? table->property("model").value<QObject*>() : nullptr;
        int rows = -1;
        if (model)
            QMetaObject::invokeMethod(model, "rowCount", Q_RETURN_ARG(int, rows));
        return rows;
    }
    // Presses F6 and waits for the tab area.
    QQuickItem* OpenTheLoggingTab(QQuickWindow& window)
    {
        window.resize(1400, 800);
        QTest::keyClick(&window, Qt::Key_F6);
        QQuickItem* area = nullptr;
        PumpUntil([&] {
            area = Named(window, "statisticsTabArea");
            return area && area->isVisible();
        });
        return area && area->isVisible() ? area : nullptr;
    }

    std::size_t m_connections = 0;
};

TEST_F(StatisticsTabRunTest, F6ShowsTheServiceAndRequestFillsTheStatisticsTableWithItsTotals)
{
    const int port = guitest::EventLogPort(m_server);
    ASSERT_GT(port, 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    const guitest::ConfigurationEdit services = guitest::EventLogServicesAt({url});
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword, [&](testserver::gen::Configuration& config) {
        services(config);
        if (const testserver::gen::Collection* connections = config.Find(testserver::gen::names::kConnections))
            m_connections = connections->records.size();
    }));
    ASSERT_GT(m_connections, 0u) << "the generated configuration holds no connections";
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        window.resize(1400, 800);
        QTest::keyClick(&window, Qt::Key_F6);
        QQuickItem* area = nullptr;
        QQuickItem* request = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            area = Named(window, "statisticsTabArea");
            // The other pages have request bars of their own.
            request = Inside(Inside(area, QStringLiteral("statisticsRequestButtons")), QStringLiteral("requestButton"));
            return area && area->isVisible() && request && request->isVisible() && request->isEnabled();
        })) << "F6 did not show the Logging tab with its Statistics page";
        QQuickItem* chooser = Inside(area, QStringLiteral("urlComboBox"));
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->property("currentText").toString().toStdString(), url);

        m_server.Control({{"cmd", "clear_log"}});
        Click(window, request);
        QQuickItem* totals = Inside(area, QStringLiteral("statisticsTotals"));
        ASSERT_NE(totals, nullptr);
        QQuickItem* result = Inside(totals, QStringLiteral("resultLabel"));
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return Text(result).startsWith(QStringLiteral("Last loaded on ")); }))
            << "the request did not load: " << Text(result).toStdString();
        const std::vector<json> requests = EventLogRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests.front().value("method", ""), "GET");
        EXPECT_EQ(requests.front().value("target", ""), "/statistics");

        QQuickItem* table = Inside(area, QStringLiteral("statisticsTable"));
        ASSERT_NE(table, nullptr);
        QObject* model = table->property("model").value<QObject*>();
        ASSERT_NE(model, nullptr);
        int rows = 0;
        ASSERT_TRUE(QMetaObject::invokeMethod(model, "rowCount", Q_RETURN_ARG(int, rows)));
        EXPECT_EQ(rows, static_cast<int>(m_connections));
        QQuickItem* created = Inside(area, QStringLiteral("totalCreatedLabel"));
        ASSERT_NE(created, nullptr);
        EXPECT_TRUE(Text(created).startsWith(QStringLiteral("Total connections created: "))) << Text(created).toStdString();

        // Drawn: the rows of the table and the totals line.
        const QImage shot = window.grabWindow();
        const QRectF tableAt = SceneRect(table);
        ASSERT_LE(tableAt.bottom(), window.height()) << "the table lies beyond the window";
        const QRectF rowsAt(tableAt.left(), tableAt.top() + 40, tableAt.width(), std::min(120.0, tableAt.height() - 40));
        EXPECT_GT(ColoursIn(shot, rowsAt).size(), 2u) << "the table's rows are not drawn";
        for (const char* name : {"totalCreatedLabel", "totalDeletedLabel", "totalActiveTimeLabel", "resultLabel"})
        {
            QQuickItem* label = Inside(totals, QString::fromLatin1(name));
            ASSERT_NE(label, nullptr) << name;
            EXPECT_GT(ColoursIn(shot, SceneRect(label)).size(), 2u) << name << " is not drawn";
        }
    });
    EXPECT_EQ(result, 0);
}

TEST_F(StatisticsTabRunTest, ASecureServiceSignedByTheInstallationsAuthorityAnswersTheStatisticsPage)
{
    const int port = guitest::EventLogPort(m_server, true);
    ASSERT_GT(port, 0);
    const std::string url = "https://127.0.0.1:" + std::to_string(port);
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword, guitest::EventLogServicesAt({url})));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        QQuickItem* area = OpenTheLoggingTab(window);
        ASSERT_NE(area, nullptr) << "F6 did not show the Logging tab";
        QQuickItem* request = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            request = Inside(Inside(area, QStringLiteral("statisticsRequestButtons")), QStringLiteral("requestButton"));
            return request && request->isVisible() && request->isEnabled();
        }));
        m_server.Control({{"cmd", "clear_log"}});
        Click(window, request);
        QQuickItem* result = Inside(Inside(area, QStringLiteral("statisticsTotals")), QStringLiteral("resultLabel"));
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return Text(result).startsWith(QStringLiteral("Last loaded")); }));
        EXPECT_TRUE(Text(result).startsWith(QStringLiteral("Last loaded on "))) << Text(result).toStdString();
        const std::vector<json> requests = EventLogRequests();
        ASSERT_EQ(requests.size(), 1u) << "the request never reached the service";
        EXPECT_EQ(requests.front().value("tls", false), true);
        EXPECT_EQ(requests.front().value("target", ""), "/statistics");
        EXPECT_GT(Rows(Inside(area, QStringLiteral("statisticsTable"))), 0);
    });
    EXPECT_EQ(result, 0);
}

TEST_F(StatisticsTabRunTest, TheSystemPageShowsBothServersLogsSideBySideAfterARequest)
{
    const int port = guitest::EventLogPort(m_server);
    ASSERT_GT(port, 0);
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword,
                        guitest::EventLogServicesAt({"http://127.0.0.1:" + std::to_string(port)})));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        QQuickItem* area = OpenTheLoggingTab(window);
        ASSERT_NE(area, nullptr) << "F6 did not show the Logging tab";
        QQuickItem* tab = Inside(area, QStringLiteral("systemTab"));
        ASSERT_TRUE(tab && tab->isVisible()) << "an administrator is not offered the System page";
        Click(window, tab);
        // The other pages have request buttons of their own.
        QQuickItem* request = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            request = Inside(Inside(area, QStringLiteral("systemLogRequestButtons")), QStringLiteral("requestButton"));
            return request && request->isVisible() && request->isEnabled();
        })) << "the System tab did not show its page";
        QQuickItem* left = Inside(area, QStringLiteral("leftPanel"));
        QQuickItem* right = Inside(area, QStringLiteral("rightPanel"));
        ASSERT_TRUE(left && right);
        QQuickItem* leftTable = Inside(left, QStringLiteral("panelTable"));
        QQuickItem* rightTable = Inside(right, QStringLiteral("panelTable"));
        ASSERT_TRUE(leftTable && rightTable);
        // The first showing has loaded the log by itself; Request loads it
        // anew.
        ASSERT_TRUE(PumpUntil([&] { return Rows(leftTable) > 0 && Rows(rightTable) > 0; }))
            << "the first showing loaded nothing";
        ASSERT_TRUE(PumpUntil([&] {
            return Qml(window, Inside(area, QStringLiteral("systemLogPuller")), QStringLiteral("currentRequest === null"))
                .toBool();
        }));

        m_server.Control({{"cmd", "clear_log"}});
        Click(window, request);
        // The panels hold the first showing's rows already: the request has
        // ended once the service has taken it and the bar holds none.
        QQuickItem* bar = Inside(area, QStringLiteral("systemLogRequestButtons"));
        ASSERT_TRUE(PumpUntil([&] {
            return !EventLogRequests().empty() && Qml(window, bar, QStringLiteral("xhrLogs === null")).toBool();
        })) << "the request never ended";
        ASSERT_TRUE(Rows(leftTable) > 0 && Rows(rightTable) > 0)
            << "the request left a panel empty: " << Rows(leftTable) << " and " << Rows(rightTable) << " rows";
        const std::vector<json> requests = EventLogRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests.front().value("method", ""), "GET");
        EXPECT_EQ(requests.front().value("target", ""), "/system_logs");

        EXPECT_EQ(Text(Inside(left, QStringLiteral("panelTitle"))), QStringLiteral("Server A"));
        EXPECT_EQ(Text(Inside(right, QStringLiteral("panelTitle"))), QStringLiteral("Server B"));
        // Side by side, both inside the window.
        const QRectF leftAt = SceneRect(left);
        const QRectF rightAt = SceneRect(right);
        EXPECT_LE(leftAt.right(), rightAt.left() + 1);
        EXPECT_NEAR(leftAt.top(), rightAt.top(), 1.0);
        EXPECT_GT(leftAt.width(), 200);
        EXPECT_GT(rightAt.width(), 200);
        ASSERT_LE(rightAt.right(), window.width() + 1);

        // Drawn: each panel's title and the rows under its header.
        const QImage shot = window.grabWindow();
        for (QQuickItem* panel : {left, right})
        {
            const QString title = Text(Inside(panel, QStringLiteral("panelTitle")));
            EXPECT_GT(ColoursIn(shot, SceneRect(Inside(panel, QStringLiteral("panelTitle")))).size(), 2u)
                << title.toStdString() << ": the title is not drawn";
            const QRectF tableAt = SceneRect(Inside(panel, QStringLiteral("panelTable")));
            ASSERT_LE(tableAt.bottom(), window.height() + 1);
            const QRectF rowsAt(tableAt.left(), tableAt.top() + 40, tableAt.width(),
                                std::min(120.0, tableAt.height() - 40));
            EXPECT_GT(ColoursIn(shot, rowsAt).size(), 2u) << title.toStdString() << ": the rows are not drawn";
        }
    });
    EXPECT_EQ(result, 0);
}

TEST_F(StatisticsTabRunTest, TheSystemPageShownForTheFirstTimeWithAutoRefreshLoadsTheServersLogAtOnce)
{
    const int port = guitest::EventLogPort(m_server);
    ASSERT_GT(port, 0);
    constexpr int kRows = 24;
    const json pages = m_server.Control({{"cmd", "event_log_pages"}, {"seed", 11}, {"system", kRows}});
    ASSERT_EQ(pages.value("ok", false), true) << pages.dump();
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword,
                        guitest::EventLogServicesAt({"http://127.0.0.1:" + std::to_string(port)})));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        QQuickItem* area = OpenTheLoggingTab(window);
        ASSERT_NE(area, nullptr) << "F6 did not show the Logging tab";
        EXPECT_TRUE(EventLogRequests().empty()) << "the Statistics page asked the service by itself";
        QQuickItem* tab = Inside(area, QStringLiteral("systemTab"));
        ASSERT_TRUE(tab && tab->isVisible()) << "an administrator is not offered the System page";
        // The loader has made the page before it is shown; its periodic
        // pull is put beyond the test, so that only the first showing can
        // bring the lines.
        QObject* timer = nullptr;
        ASSERT_TRUE(PumpUntil([&] { return (timer = NamedObject(window, "autoRefreshTimer")) != nullptr; }))
            << "the System page is not made before it is shown";
        timer->setProperty("interval", 24 * 3600 * 1000);
        m_server.Control({{"cmd", "clear_log"}});
        Click(window, tab);

        // No click on the page: its first showing asks the service and the
        // panels show what it answered, server A's lines on the left and
        // B's on the right.
        QQuickItem* check = nullptr;
        QQuickItem* leftTable = nullptr;
        QQuickItem* rightTable = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            check = Inside(area, QStringLiteral("autoRefreshCheck"));
            leftTable = Inside(Inside(area, QStringLiteral("leftPanel")), QStringLiteral("panelTable"));
            rightTable = Inside(Inside(area, QStringLiteral("rightPanel")), QStringLiteral("panelTable"));
            return check && check->isVisible() && leftTable && rightTable;
        })) << "the System tab did not show its page";
        EXPECT_TRUE(check->property("checked").toBool()) << "\"Auto refresh\" is off the first time";
        ASSERT_TRUE(PumpUntil([&] { return Rows(leftTable) + Rows(rightTable) == kRows; }))
            << "the first showing left the panels with " << Rows(leftTable) << " and " << Rows(rightTable)
            << " of the " << kRows << " lines";
        EXPECT_GT(Rows(leftTable), 0);
        EXPECT_GT(Rows(rightTable), 0);
        const std::vector<json> requests = EventLogRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests.front().value("method", ""), "GET");
        EXPECT_EQ(requests.front().value("target", ""), "/system_logs");
        EXPECT_EQ(guitest::ViewHeaders(requests.front()),
                  (guitest::RequestHeaders{std::make_pair(std::string("IntervalStart"), std::string())}))
            << "a first load with no lines yet starts at the service's beginning";
        QQuickItem* pull = Inside(area, QStringLiteral("pullNewLogsButton"));
        ASSERT_NE(pull, nullptr);
        EXPECT_TRUE(pull->isEnabled()) << "the first load took the button of the user's pulls";
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}

TEST_F(StatisticsTabRunTest, ACoordinatorWithTheLoggingRightsSeesNeitherTheAuditNorTheSystemPage)
{
    const int port = guitest::EventLogPort(m_server);
    ASSERT_GT(port, 0);
    // Even the audit right leaves the administrators' pages closed.
    ASSERT_TRUE(StartAs({{"Id", "coord"},
                         {"Name", "Coord"},
                         {"Role", "Coordinator"},
                         {"Permissions", json::array({"Logging", "LoggingStatistics", "LoggingActions", "LoggingAudit"})}},
                        "pw-coord", guitest::EventLogServicesAt({"http://127.0.0.1:" + std::to_string(port)})));
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        QQuickItem* area = OpenTheLoggingTab(window);
        ASSERT_NE(area, nullptr) << "F6 did not show the Logging tab";
        ASSERT_TRUE(PumpUntil([&] {
            QQuickItem* statistics = Inside(area, QStringLiteral("statisticsTab"));
            return statistics && statistics->isVisible();
        }));
        struct Expected
        {
            const char* tab;
            bool shown;
        };
        for (const Expected& expected : {Expected{"statisticsTab", true}, Expected{"actionsTab", true},
                                         Expected{"auditTab", false}, Expected{"systemTab", false}})
        {
            QQuickItem* tab = Inside(area, QString::fromLatin1(expected.tab));
            ASSERT_NE(tab, nullptr) << expected.tab;
            EXPECT_EQ(tab->isVisible(), expected.shown) << expected.tab;
        }
        // The System page may exist for anyone but is never the one shown.
        QQuickItem* system = Inside(area, QStringLiteral("systemLoader"));
        ASSERT_NE(system, nullptr);
        EXPECT_FALSE(system->property("isCurrent").toBool());
        EXPECT_FALSE(system->isVisible());
    });
    EXPECT_EQ(result, 0);
}
} // namespace
} // namespace OrvAdmin::testdouble
