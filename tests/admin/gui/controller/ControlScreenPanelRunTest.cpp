// The emulated front panels with control screens in the program's own main
// window, run by the GUI controller against the loopback test server. The
// saved profile holds a panel of each of the eight models, the VX-624's
// first; on the "Manage" page its fourteen screens get ready and the
// program asks the server once to monitor the device. A region the server
// sends for one screen lights exactly that screen's pixels; a screen
// joystick, the menu joystick and a key of the VX-640T's keypad reach the
// server as "btn" with their device-wide ids, press then release; when the
// management stops, the panel's screens go blank. Each model's panel shows
// at its size, with a region the server sends lit on its screen 0 and its
// joysticks' labels.

#include "PanelRunFixture.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
// A model, its panel's width (0: it fills the row) and one joystick's id
// with the label it shows.
struct ControlPanelRunModel
{
    const char* type;
    const char* component;
    int width;
    int joystick;
    const char* label;
};
const ControlPanelRunModel kControlPanelRunModels[] = {
    {"VX624", "Vx624Area", 0, 14, "14 "},       {"VX608", "Vx608Area", 540, 6, "7 "},
    {"VX612", "Vx612Area", 1408, 13, "\u2261"}, {"VX616", "Vx616Area", 810, 12, "13 "},
    {"VX620", "Vx620Area", 1592, 19, "\u2261"}, {"VX632", "Vx632Area", 1560, 20, "21 "},
    {"VX640", "Vx640Area", 1560, 20, "20 "},    {"VX640T", "Vx640TArea", 1582, 20, "20 "},
};

class ControlScreenPanelRunTest : public PanelRunFixture
{
protected:
    void StartWithPanels()
    {
        std::vector<std::string> types;
        for (const ControlPanelRunModel& model : kControlPanelRunModels)
            types.emplace_back(model.type);
        ASSERT_NO_FATAL_FAILURE(StartWithPanelsOf(types));
        m_deviceId = m_deviceIds.front();
    }

    // A left press and release inside the down segment of `joystick`.
    static void ClickDown(QQuickWindow& window, QQuickItem* joystick)
    {
        QQuickItem* down = Inside(joystick, QStringLiteral("joystickDownButton"));
        ASSERT_NE(down, nullptr);
        PressAndRelease(window, down, QPointF(7, 9));
    }

    // The VX-624's.
    std::string m_deviceId;
};

TEST_F(ControlScreenPanelRunTest, ThePanelsAreMonitoredShowTheServersScreensAndSendTheirControls)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanels());
    const int result = RunScenario(
        [&](QQuickWindow& window)
        {
            ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
            window.resize(1600, 1000);
            ASSERT_TRUE(PumpUntil([&] { return window.width() == 1600; })) << "the window keeps its width";
            Qml(window, &window, QStringLiteral("main_stack.ratio = 0.3"));

            // "Manage": the stored panels, the VX-624's on top, whose screens
            // get ready.
            QQuickItem* manage = Named(window, "manageButton");
            ASSERT_NE(manage, nullptr);
            Click(window, manage);
            QQuickItem* panel = nullptr;
            QQuickItem* screen7 = nullptr;
            ASSERT_TRUE(PumpUntil(
                [&]
                {
                    panel = PanelOf(window, kControlPanelRunModels[0].component, m_deviceId);
                    screen7 = panel ? Inside(panel, QStringLiteral("screenCanvas7")) : nullptr;
                    return screen7 && screen7->isVisible() && panel->property("managed").toBool();
                }))
                << "the stored VX-624 panel is not shown with all its screens ready";
            EXPECT_TRUE(PumpUntil([&] { return MonitoringWrites(m_deviceId, "Monitored") > 0; }))
                << "the server was not asked to monitor the device";
            QCoreApplication::processEvents();
            EXPECT_EQ(MonitoringWrites(m_deviceId, "Monitored"), 1u) << "monitoring is asked for more than once";

            // The server's region for screen 7: its top left 8 x 8 pixels lit,
            // no other screen's.
            QObject* surface = Inside(screen7, QStringLiteral("screenSurface"));
            ASSERT_NE(surface, nullptr);
            const QColor draw = surface->property("drawColor").value<QColor>();
            QQuickItem* screen6 = Inside(panel, QStringLiteral("screenCanvas6"));
            ASSERT_NE(screen6, nullptr);
            EXPECT_EQ(PixelsOf(window.grabWindow(), screen7, draw), 0) << "the screen is lit before any region";
            ASSERT_TRUE(m_server.Control(CornerRegion(m_deviceId, 7)).value("ok", false));
            EXPECT_TRUE(PumpUntil([&] { return PixelsOf(window.grabWindow(), screen7, draw) == 64; }))
                << "the region does not light the 64 pixels of screen 7; lit: "
                << PixelsOf(window.grabWindow(), screen7, draw);
            EXPECT_EQ(PixelsOf(window.grabWindow(), screen6, draw), 0) << "another screen is lit too";

            // The second joystick under screen 7 and the menu joystick: press
            // and release, with their device-wide ids, downwards.
            QQuickItem* screenJoystick = Inside(panel, QStringLiteral("joystick15"));
            QQuickItem* menuJoystick = Inside(panel, QStringLiteral("menuJoystick"));
            ASSERT_TRUE(screenJoystick && menuJoystick);
            EXPECT_EQ(screenJoystick->property("joystickLabel").toString(), QStringLiteral("15 "));
            ClearServerLog();
            ClickDown(window, screenJoystick);
            EXPECT_TRUE(PumpUntil([&] { return ButtonsTaken(m_deviceId).size() >= 2; })) << TcpLog();
            EXPECT_EQ(ButtonsTaken(m_deviceId), (std::vector<std::string>{"15 2 1", "15 2 2"}));
            ClearServerLog();
            ClickDown(window, menuJoystick);
            EXPECT_TRUE(PumpUntil([&] { return ButtonsTaken(m_deviceId).size() >= 2; })) << TcpLog();
            EXPECT_EQ(ButtonsTaken(m_deviceId), (std::vector<std::string>{"29 2 1", "29 2 2"}));

            // The management stops: the program tells the server and the
            // screens go blank.
            const std::size_t stops = MonitoringWrites(m_deviceId, "NotMonitored");
            Qml(window, &window,
                QStringLiteral("_remote_vx6xx_model.setManaged('%1', false)").arg(QString::fromStdString(m_deviceId)));
            EXPECT_TRUE(PumpUntil([&] { return PixelsOf(window.grabWindow(), screen7, draw) == 0; }))
                << "the screen stays lit after the management stopped";
            EXPECT_TRUE(PumpUntil([&] { return MonitoringWrites(m_deviceId, "NotMonitored") == stops + 1; }))
                << "the server was not told that the monitoring stopped";

            // Each model's panel, brought into view: its size, a region on its
            // screen 0 in place, a joystick's label.
            for (std::size_t i = 0; i < std::size(kControlPanelRunModels); ++i)
            {
                const ControlPanelRunModel& model = kControlPanelRunModels[i];
                const std::string& deviceId = m_deviceIds[i];
                SCOPED_TRACE(model.type);
                ShowPanelRow(window, static_cast<int>(i));
                QQuickItem* shown = nullptr;
                QQuickItem* screen0 = nullptr;
                ASSERT_TRUE(PumpUntil(
                    [&]
                    {
                        shown = PanelOf(window, model.component, deviceId);
                        screen0 = shown ? Inside(shown, QStringLiteral("screenCanvas0")) : nullptr;
                        return screen0 && screen0->isVisible() && screen0->width() > 0;
                    }))
                    << "the panel is not shown";
                QQuickItem* place = shown->parentItem();
                EXPECT_EQ(shown->width(), model.width > 0 ? model.width : place->width());
                EXPECT_EQ(shown->height(), place->height());
                QQuickItem* joystick = Inside(shown, QStringLiteral("joystick%1").arg(model.joystick));
                ASSERT_NE(joystick, nullptr);
                EXPECT_EQ(joystick->property("joystickLabel").toString(), QString::fromUtf8(model.label));
                const double scale = screen0->property("screenScale").toDouble();
                const int expected = static_cast<int>(64 * scale * scale);
                ASSERT_TRUE(m_server.Control(CornerRegion(deviceId, 0)).value("ok", false));
                EXPECT_TRUE(PumpUntil([&] { return PixelsOf(window.grabWindow(), screen0, draw) == expected; }))
                    << "screen 0 does not show the region; lit: " << PixelsOf(window.grabWindow(), screen0, draw)
                    << " of " << expected;
                // Lit where the region lies: the screen's top left corner.
                const QImage shot = window.grabWindow();
                const QPoint corner = screen0->mapToScene(QPointF(scale, scale)).toPoint();
                EXPECT_EQ(QColor(shot.pixel(corner)).rgb(), draw.rgb());
                if (i == std::size(kControlPanelRunModels) - 1)
                {
                    // The VX-640T's keypad: "PGM" sends key 42, down, press
                    // then release.
                    QQuickItem* key = Inside(shown, QStringLiteral("keypadKey42"));
                    ASSERT_NE(key, nullptr);
                    ClearServerLog();
                    Click(window, key);
                    EXPECT_TRUE(PumpUntil([&] { return ButtonsTaken(deviceId).size() >= 2; })) << TcpLog();
                    EXPECT_EQ(ButtonsTaken(deviceId), (std::vector<std::string>{"42 2 1", "42 2 2"}));
                }
            }
        });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
