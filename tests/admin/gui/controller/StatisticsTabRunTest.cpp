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
// answers the Statistics page. In a window of a small screen, in either
// language, every participant of a connection is drawn within its row, and
// the interval fields show their placeholder and a whole date unelided.

#include "MainWindowRunFixture.h"

#include "bridge/QmlBridge.h"
#include "qtsupport/UiEnums.h"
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
using StatisticsRunLanguage = OrvanelCommon::Ui::UiLanguage;

// A statistics page whose connections have `counts[i]` abonents each, every
// other title Cyrillic.
std::string StatisticsRunPage(const std::vector<int>& counts)
{
    json rows = json::array();
    for (std::size_t row = 0; row < counts.size(); ++row)
    {
        json abonents = json::array();
        for (int a = 0; a < counts[row]; ++a)
        {
            const std::string id = "abo-" + std::to_string(row) + "-" + std::to_string(a);
            abonents.push_back({{"Id", id}, {"Title", (a % 2 ? "Пост " : "Desk ") + std::to_string(a + 1)}});
        }
        rows.push_back({{"ConnectionId", "conn-" + std::to_string(row)},
                        {"CommutationType", "Intercom"},
                        {"ReplicationMasters", json::array({{{"Id", "m-" + std::to_string(row)}, {"Title", "Master"}}})},
                        {"CreationTimestamp", "2024/01/02 03:04:05.000"},
                        {"CreationAuthor", "chief"},
                        {"Abonents", std::move(abonents)}});
    }
    return json{{"ConnectionStatistics", std::move(rows)}}.dump();
}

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

    // The language set as the General page's Apply sets it, then a few
    // turns of the event loop with their frames.
    static void SwitchTo(QQuickWindow& window, StatisticsRunLanguage language)
    {
        Ui::QmlBridge* bridge = Bridge(window);
        ASSERT_NE(bridge, nullptr);
        if (bridge->uiLanguage() != language)
            bridge->setUiLanguage(language);
        Settle(window);
    }
    // Logs in, resizes the window, shows the Statistics page and presses
    // Request; the page's area once the table holds `rows` rows.
    QQuickItem* LoadStatistics(QQuickWindow& window, int width, int height, int rows)
    {
        LogInAndLoad(window);
        window.resize(width, height);
        QTest::keyClick(&window, Qt::Key_F6);
        QQuickItem* area = nullptr;
        QQuickItem* request = nullptr;
        const bool shown = PumpUntil([&] {
            area = Named(window, "statisticsTabArea");
            request = Inside(Inside(area, QStringLiteral("statisticsRequestButtons")), QStringLiteral("requestButton"));
            return area && area->isVisible() && request && request->isVisible() && request->isEnabled();
        });
        EXPECT_TRUE(shown) << "F6 did not show the Statistics page";
        if (!shown)
            return nullptr;
        if (rows > 0)
        {
            Click(window, request);
            EXPECT_TRUE(PumpUntil([&] { return Rows(Inside(area, QStringLiteral("statisticsTable"))) == rows; }))
                << "the request did not load the " << rows << " rows";
        }
        Settle(window);
        return area;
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

// Rows of 1, 6 and 12 abonents in a window of a 1920 x 1200 laptop at
// scale 2 (960 x 600 logical pixels; the scale multiplies every logical
// size alike), English and Russian: each abonent's line lies whole within
// its row and within the cell's list as it is shown (not scrolled, nothing
// cut off at the list's bottom).
TEST_F(StatisticsTabRunTest, EveryAbonentOfAConnectionIsDrawnWholeWithinItsRow)
{
    const int port = guitest::EventLogPort(m_server);
    ASSERT_GT(port, 0);
    const std::vector<int> counts = {1, 6, 12};
    const json scripted =
        m_server.Control({{"cmd", "event_log_answer"}, {"path", "/statistics"}, {"body", StatisticsRunPage(counts)}});
    ASSERT_EQ(scripted.value("ok", false), true) << scripted.dump();
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword,
                        guitest::EventLogServicesAt({"http://127.0.0.1:" + std::to_string(port)})));
    const int result = RunScenario([&](QQuickWindow& window) {
        QQuickItem* area = LoadStatistics(window, 960, 600, static_cast<int>(counts.size()));
        ASSERT_NE(area, nullptr);
        QQuickItem* table = Inside(area, QStringLiteral("statisticsTable"));
        ASSERT_NE(table, nullptr);
        const int column = Qml(window, table,
                               QStringLiteral("Array.from({ length: model.columnCount() }, (_, c) => "
                                              "model.getColumnRole(c)).indexOf(Enums.StatisticsModelRole.Abonents)"))
                               .toInt();
        ASSERT_GE(column, 0) << "no Abonents column";
        for (const StatisticsRunLanguage language : {StatisticsRunLanguage::en_US, StatisticsRunLanguage::ru_RU})
        {
            ASSERT_NO_FATAL_FAILURE(SwitchTo(window, language));
            for (int row = 0; row < static_cast<int>(counts.size()); ++row)
            {
                SCOPED_TRACE(std::string(language == StatisticsRunLanguage::ru_RU ? "Russian" : "English") +
                             ", row of " + std::to_string(counts[static_cast<std::size_t>(row)]) + " abonents");
                (void)Qml(window, table, QStringLiteral("table.positionViewAtRow(%1, TableView.Contain)").arg(row));
                Settle(window);
                auto* cell = qvariant_cast<QQuickItem*>(
                    Qml(window, table, QStringLiteral("table.itemAtCell(Qt.point(%1, %2))").arg(column).arg(row)));
                ASSERT_NE(cell, nullptr);
                QQuickItem* list = Inside(cell, QStringLiteral("arrayCellList"));
                ASSERT_NE(list, nullptr);
                const int entries = list->property("count").toInt();
                ASSERT_EQ(entries, counts[static_cast<std::size_t>(row)]);
                EXPECT_EQ(list->property("contentY").toReal(), 0.0) << "the list is scrolled";
                for (int entry = 0; entry < entries; ++entry)
                {
                    auto* line = qvariant_cast<QQuickItem*>(Qml(window, list, QStringLiteral("itemAtIndex(%1)").arg(entry)));
                    ASSERT_NE(line, nullptr) << "entry " << entry << " is not made";
                    QQuickItem* text = nullptr;
                    for (QQuickItem* child : line->childItems())
                        if (child->inherits("QQuickText"))
                            text = child;
                    ASSERT_NE(text, nullptr) << "entry " << entry;
                    EXPECT_FALSE(text->property("text").toString().isEmpty()) << "entry " << entry;
                    const QRectF inCell = text->mapRectToItem(cell, QRectF(0, 0, text->width(), text->height()));
                    const QRectF inList = text->mapRectToItem(list, QRectF(0, 0, text->width(), text->height()));
                    EXPECT_GE(inCell.top(), 0.0) << "entry " << entry;
                    EXPECT_LE(inCell.bottom(), cell->height()) << "entry " << entry << " lies below its row";
                    EXPECT_GE(inList.top(), 0.0) << "entry " << entry;
                    EXPECT_LE(inList.bottom(), list->height()) << "entry " << entry << " is cut off by its list";
                }
            }
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}

// The two interval fields in the windows of a 1920 x 1200 laptop at scale 2
// (960 x 600) and of a 1366 x 768 laptop at scale 2 (683 x 384), English
// and Russian: empty, the placeholder reads whole; holding a date, the date
// does; and each field lies within the filters' box and the window (the
// filters make room by wrapping, not by squeezing the fields).
TEST_F(StatisticsTabRunTest, TheIntervalFieldsShowTheirPlaceholderAndAWholeDateInASmallWindow)
{
    const int port = guitest::EventLogPort(m_server);
    ASSERT_GT(port, 0);
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword,
                        guitest::EventLogServicesAt({"http://127.0.0.1:" + std::to_string(port)})));
    const int result = RunScenario([&](QQuickWindow& window) {
        QQuickItem* area = LoadStatistics(window, 960, 600, 0);
        ASSERT_NE(area, nullptr);
        const struct
        {
            int width;
            int height;
        } sizes[] = {{960, 600}, {683, 384}};
        for (const auto& size : sizes)
            for (const StatisticsRunLanguage language : {StatisticsRunLanguage::en_US, StatisticsRunLanguage::ru_RU})
            {
                SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) +
                             (language == StatisticsRunLanguage::ru_RU ? ", Russian" : ", English"));
                window.resize(size.width, size.height);
                ASSERT_NO_FATAL_FAILURE(SwitchTo(window, language));
                QQuickItem* box = Inside(area, QStringLiteral("statisticsFilters"));
                ASSERT_NE(box, nullptr);
                const QRectF boxAt = SceneRect(box);
                for (const char* name : {"intervalStartFilter", "intervalEndFilter"})
                {
                    SCOPED_TRACE(name);
                    // The other pages have interval fields of their own.
                    QQuickItem* field = Inside(box, QString::fromLatin1(name));
                    ASSERT_NE(field, nullptr);
                    const QString placeholderText = field->property("placeholderText").toString();
                    ASSERT_FALSE(placeholderText.isEmpty());
                    QQuickItem* placeholder = nullptr;
                    for (QQuickItem* child : field->childItems())
                        if (child->inherits("QQuickText") && child->property("text").toString() == placeholderText)
                            placeholder = child;
                    ASSERT_NE(placeholder, nullptr);
                    field->setProperty("text", QString());
                    Settle(window);
                    EXPECT_TRUE(placeholder->isVisible());
                    EXPECT_FALSE(placeholder->property("truncated").toBool()) << placeholderText.toStdString();
                    EXPECT_LE(placeholder->property("contentWidth").toReal(), placeholder->width())
                        << placeholderText.toStdString();

                    field->setProperty("text", QStringLiteral("2025-06-01 12:00:00"));
                    Settle(window);
                    const qreal room = field->width() - field->property("leftPadding").toReal() -
                                       field->property("rightPadding").toReal();
                    EXPECT_LE(field->property("contentWidth").toReal(), room) << "the date is cut";
                    const QRectF fieldAt = SceneRect(field);
                    EXPECT_LE(fieldAt.right(), boxAt.right()) << "the field lies beyond the filters' box";
                    EXPECT_LE(fieldAt.right(), window.width()) << "the field lies beyond the window";
                    field->setProperty("text", QString());
                }
                QQuickItem* clear = Inside(box, QStringLiteral("clearFilterButton"));
                ASSERT_NE(clear, nullptr);
                EXPECT_LE(SceneRect(clear).right(), boxAt.right()) << "\"Clear filter\" lies beyond the filters' box";
            }
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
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
