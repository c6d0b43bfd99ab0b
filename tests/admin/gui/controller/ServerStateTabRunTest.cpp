// The Servers tab of the program's own main window, run by the GUI
// controller against the loopback test server with a generated
// configuration: an administrator presses F7; the State page shows server
// A's generated build version beside a green lamp, and the Statistics page
// server A's core statistics and the names of its nine mixer statistics,
// all drawn in the window.

#include "MainWindowRunFixture.h"
#include "QtTestApp.h"

#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <set>
#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// The names of the mixer's statistics, in their rows' order.
const char* const kServerStatsRunNames[] = {
    "Number of streams per mixer, total streams: ", "Number of devices per 1 stream",
    "Total mixing cycle time (µs)",                 "Connection table rebuild time (µs)",
    "Round-trip time with audio processing (µs)",   "Mixing time (µs)",
    "Time to clear input buffers (µs)",             "Time to clear output buffers (µs)",
    "Downtime (µs)"};

class ServerStateTabRunTest : public MainWindowRunFixture
{
protected:
    // The items below `root` that show a text, by their text.
    static std::vector<QQuickItem*> TextItems(QQuickItem* root)
    {
        std::vector<QQuickItem*> items;
        if (root != nullptr)
            for (QObject* o : MainWindowRunDescendants(root))
                if (auto* item = qobject_cast<QQuickItem*>(o);
                    item && item->isVisible() && o->metaObject()->indexOfProperty("text") >= 0 &&
                    !o->property("text").toString().isEmpty())
                    items.push_back(item);
        return items;
    }
    // The item named `name` in server `server`'s group of the State page.
    static QQuickItem* InStateGroup(QQuickWindow& window, char server, const char* name)
    {
        return Inside(Named(window, server == 'A' ? "serverStateGroupA" : "serverStateGroupB"), QString::fromLatin1(name));
    }
};

TEST_F(ServerStateTabRunTest, F7ShowsServerAsBuildVersionByAGreenLamp)
{
    std::string buildVersion;
    ASSERT_TRUE(StartAs(Chief(), kChiefPassword, [&](testserver::gen::Configuration& config) {
        // Server A's configuration is one document.
        if (const testserver::gen::Collection* a = config.Find(testserver::gen::names::kServerConfigA);
            a != nullptr && a->records.is_object() && a->records.contains("Version"))
            buildVersion = a->records["Version"].value("BuildVersion", "");
    }));
    ASSERT_FALSE(buildVersion.empty()) << "the generated configuration has no build version of server A";
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));

        QTest::keyClick(&window, Qt::Key_F7);
        QQuickItem* field = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            field = InStateGroup(window, 'A', "buildVersionField");
            return field != nullptr && field->isVisible() &&
                   field->property("text").toString() == QString::fromStdString(buildVersion);
        })) << "the State page never showed server A's build version " << buildVersion << "; it shows \""
            << (field ? field->property("text").toString().toStdString() : std::string("no field")) << "\"";

        QQuickItem* lamp = InStateGroup(window, 'A', "serverLamp");
        ASSERT_NE(lamp, nullptr);
        EXPECT_TRUE(lamp->property("active").toBool()) << "server A is active";
        const QImage shot = window.grabWindow();
        const QColor green = lamp->property("color").value<QColor>();
        EXPECT_GT(PixelsOf(shot, lamp, green), 0) << "the lamp is not drawn green";
        const QRectF at = field->mapRectToScene(QRectF(0, 0, field->width(), field->height()));
        EXPECT_GT(ColoursIn(shot, at).size(), 2u) << "the build version field is blank";

        // The Statistics page: server A's core text and its mixer's rows.
        Click(window, Named(window, "serversStatsTabButton"));
        QQuickItem* panel = nullptr;
        QQuickItem* text = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            panel = Named(window, "serverStatsA");
            text = Inside(panel, QStringLiteral("serverStatsText"));
            return text != nullptr && text->isVisible() && text->property("text").toString().startsWith(QLatin1String("CPU load"));
        })) << "server A's core statistics never arrived: \""
            << (text ? text->property("text").toString().toStdString() : std::string("no text")) << "\"";
        QQuickItem* table = Inside(panel, QStringLiteral("serverStatisticsTable"));
        ASSERT_NE(table, nullptr);
        std::vector<QQuickItem*> rows;
        ASSERT_TRUE(PumpUntil([&] {
            rows.clear();
            for (const char* name : kServerStatsRunNames)
                for (QQuickItem* item : TextItems(table))
                    if (item->property("text").toString().trimmed().startsWith(QString::fromUtf8(name).trimmed()))
                    {
                        rows.push_back(item);
                        break;
                    }
            return rows.size() == std::size(kServerStatsRunNames);
        })) << "the statistics table shows " << rows.size() << " of the nine names";
        const QImage stats = window.grabWindow();
        const QRectF textAt = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        EXPECT_GT(ColoursIn(stats, textAt).size(), 2u) << "the core text is not drawn";
        for (QQuickItem* row : rows)
        {
            const QRectF rowAt = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            if (rowAt.bottom() <= window.height())
            {
                EXPECT_GT(ColoursIn(stats, rowAt).size(), 2u)
                    << "the row " << row->property("text").toString().toStdString() << " is not drawn";
            }
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
