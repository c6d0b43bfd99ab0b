// The Servers tab of the program's own main window, run by the GUI
// controller against the loopback test server with a generated
// configuration: an administrator presses F7; the State page shows server
// A's generated build version beside a green lamp, drawn in the window.

#include "MainWindowRunFixture.h"
#include "QtTestApp.h"

#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class ServerStateTabRunTest : public MainWindowRunFixture
{
protected:
    // The item named `name` in server `server`'s group of the State page.
    static QQuickItem* InStateGroup(QQuickWindow& window, char server, const char* name)
    {
        QQuickItem* group = Named(window, server == 'A' ? "serverStateGroupA" : "serverStateGroupB");
        return group ? qobject_cast<QQuickItem*>(MainWindowRunFind(
                           group, [name](QObject* o) { return o->objectName() == QLatin1String(name); }))
                     : nullptr;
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
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
