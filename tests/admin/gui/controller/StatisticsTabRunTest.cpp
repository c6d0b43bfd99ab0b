// The Logging tab of the program's own main window, run by the GUI
// controller against the loopback test server, whose configuration names
// the server's own event-log query service: an administrator presses F6;
// the tab shows the service in its chooser and the Statistics page; Request
// asks the service for the statistics and the table fills with a row per
// generated connection, drawn with the totals under it.

#include "MainWindowRunFixture.h"

#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <string>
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
    std::vector<json> EventLogRequests()
    {
        std::vector<json> requests;
        const json log = m_server.Control({{"cmd", "log"}});
        for (const json& entry : log.value("entries", json::array()))
            if (entry.value("source", "") == "event_log")
                requests.push_back(entry);
        return requests;
    }
    static QString Text(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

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
} // namespace
} // namespace OrvAdmin::testdouble
