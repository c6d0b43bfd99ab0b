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

#include "MainWindowRunFixture.h"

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
using nlohmann::json;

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

class ControlScreenPanelRunTest : public MainWindowRunFixture
{
protected:
    // Starts the program on a generated configuration that holds every
    // device type; the profile holds the first panel of each model, the
    // VX-624's first.
    void StartWithPanels()
    {
        testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
        options.devices = testserver::gen::kDeviceTypeCount;
        ASSERT_TRUE(StartAs(
            Chief(), kChiefPassword,
            [&](testserver::gen::Configuration& config) {
                const testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices);
                ASSERT_NE(devices, nullptr);
                for (const ControlPanelRunModel& model : kControlPanelRunModels)
                {
                    for (const json& device : devices->records)
                        if (device.value("Type", "") == model.type)
                        {
                            m_deviceIds.push_back(device.value("Id", ""));
                            break;
                        }
                    ASSERT_EQ(m_deviceIds.size(), static_cast<std::size_t>(&model - kControlPanelRunModels + 1))
                        << "the generated configuration holds no " << model.type;
                }
            },
            false, options));
        m_deviceId = m_deviceIds.front();
    }

    void SetUp() override
    {
        MainWindowRunFixture::SetUp();
        profileEdit = [this](ServerConnection& profile) {
            for (const std::string& id : m_deviceIds)
                profile.RemoteVx6xxPanels.push_back({Utf8ToWide(id), false});
        };
    }

    // The "btn" messages of a device that the server took since its log was
    // last cleared, as "id direction action" each, in order.
    std::vector<std::string> ButtonsTaken(const std::string& deviceId)
    {
        std::vector<std::string> taken;
        for (const json& entry : m_server.Control({{"cmd", "log"}}).value("entries", json::array()))
        {
            if (entry.value("msg", "") != "btn")
                continue;
            const json& message = entry["message"];
            if (message.value("device_id", "") != deviceId)
                continue;
            taken.push_back(std::to_string(message.value("btn_id", -1)) + " " +
                            std::to_string(message.value("direction_id", -1)) + " " +
                            std::to_string(message.value("action", -1)));
        }
        return taken;
    }

    // The VX-624's monitoring requests of that state ("Monitored",
    // "NotMonitored") that the server took since its log was last cleared.
    std::size_t MonitoringWrites(const char* state)
    {
        std::size_t count = 0;
        for (const json& body : RestWrites({"PUT"}, "/api/device_monitored/" + m_deviceId))
            count += body.is_object() && body.value("MonitoredState", "") == state;
        return count;
    }

    // A left press and release inside the down segment of `joystick`.
    static void ClickDown(QQuickWindow& window, QQuickItem* joystick)
    {
        QQuickItem* down = qobject_cast<QQuickItem*>(MainWindowRunFind(
            joystick, [](QObject* o) { return o->objectName() == QStringLiteral("joystickDownButton"); }));
        ASSERT_NE(down, nullptr);
        const QPoint at = down->mapToScene(QPointF(7, 9)).toPoint();
        QTest::mouseMove(&window, at);
        QTest::mousePress(&window, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QTest::mouseRelease(&window, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }

    std::vector<std::string> m_deviceIds;
    // The VX-624's.
    std::string m_deviceId;
};

TEST_F(ControlScreenPanelRunTest, ThePanelsAreMonitoredShowTheServersScreensAndSendTheirControls)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanels());
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        window.resize(1600, 1000);
        ASSERT_TRUE(PumpUntil([&] { return window.width() == 1600; })) << "the window keeps its width";
        Qml(window, &window, QStringLiteral("main_stack.ratio = 0.3"));

        // "Manage": the stored panels, the VX-624's on top, whose screens
        // get ready.
        QQuickItem* manage = Named(window, "manageButton");
        ASSERT_NE(manage, nullptr);
        Click(window, manage);
        const auto panelOf = [&](const ControlPanelRunModel& model, const std::string& deviceId) -> QQuickItem* {
            QQuickItem* row = Named(window, ("remotePanel:" + deviceId).c_str());
            return row ? qobject_cast<QQuickItem*>(MainWindowRunFind(row, [&](QObject* o) {
                return MainWindowRunIsOfType(o, model.component);
            }))
                       : nullptr;
        };
        const auto inside = [](QQuickItem* root, const QString& name) {
            return qobject_cast<QQuickItem*>(
                MainWindowRunFind(root, [&](QObject* o) { return o->objectName() == name; }));
        };
        QQuickItem* panel = nullptr;
        QQuickItem* screen7 = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            panel = panelOf(kControlPanelRunModels[0], m_deviceId);
            screen7 = panel ? inside(panel, QStringLiteral("screenCanvas7")) : nullptr;
            return screen7 && screen7->isVisible() && panel->property("managed").toBool();
        })) << "the stored VX-624 panel is not shown with all its screens ready";
        EXPECT_TRUE(PumpUntil([&] { return MonitoringWrites("Monitored") > 0; }))
            << "the server was not asked to monitor the device";
        QCoreApplication::processEvents();
        EXPECT_EQ(MonitoringWrites("Monitored"), 1u) << "monitoring is asked for more than once";

        // The server's region for screen 7: its top left 8 x 8 pixels lit,
        // no other screen's.
        QObject* surface = inside(screen7, QStringLiteral("screenSurface"));
        ASSERT_NE(surface, nullptr);
        const QColor draw = surface->property("drawColor").value<QColor>();
        QQuickItem* screen6 = inside(panel, QStringLiteral("screenCanvas6"));
        ASSERT_NE(screen6, nullptr);
        EXPECT_EQ(PixelsOf(window.grabWindow(), screen7, draw), 0) << "the screen is lit before any region";
        const auto region = [](const std::string& deviceId, int screen) {
            return json{{"cmd", "tcp.send"},
                        {"message",
                         {{"msg", "screen"},
                          {"screen_id", screen},
                          {"x", 0},
                          {"y", 0},
                          {"width", 8},
                          {"height", 8},
                          {"device_id", deviceId}}},
                        {"attachment_hex", "ffffffffffffffff"}};
        };
        ASSERT_TRUE(m_server.Control(region(m_deviceId, 7)).value("ok", false));
        EXPECT_TRUE(PumpUntil([&] { return PixelsOf(window.grabWindow(), screen7, draw) == 64; }))
            << "the region does not light the 64 pixels of screen 7; lit: "
            << PixelsOf(window.grabWindow(), screen7, draw);
        EXPECT_EQ(PixelsOf(window.grabWindow(), screen6, draw), 0) << "another screen is lit too";

        // The second joystick under screen 7 and the menu joystick: press
        // and release, with their device-wide ids, downwards.
        QQuickItem* screenJoystick = inside(panel, QStringLiteral("joystick15"));
        QQuickItem* menuJoystick = inside(panel, QStringLiteral("menuJoystick"));
        ASSERT_TRUE(screenJoystick && menuJoystick);
        EXPECT_EQ(screenJoystick->property("joystickLabel").toString(), QStringLiteral("15 "));
        (void)m_server.Control({{"cmd", "log"}, {"clear", true}});
        ClickDown(window, screenJoystick);
        EXPECT_TRUE(PumpUntil([&] { return ButtonsTaken(m_deviceId).size() >= 2; })) << TcpLog();
        EXPECT_EQ(ButtonsTaken(m_deviceId), (std::vector<std::string>{"15 2 1", "15 2 2"}));
        (void)m_server.Control({{"cmd", "log"}, {"clear", true}});
        ClickDown(window, menuJoystick);
        EXPECT_TRUE(PumpUntil([&] { return ButtonsTaken(m_deviceId).size() >= 2; })) << TcpLog();
        EXPECT_EQ(ButtonsTaken(m_deviceId), (std::vector<std::string>{"29 2 1", "29 2 2"}));

        // The management stops: the program tells the server and the
        // screens go blank.
        const std::size_t stops = MonitoringWrites("NotMonitored");
        Qml(window, &window,
            QStringLiteral("_remote_vx6xx_model.setManaged('%1', false)").arg(QString::fromStdString(m_deviceId)));
        EXPECT_TRUE(PumpUntil([&] { return PixelsOf(window.grabWindow(), screen7, draw) == 0; }))
            << "the screen stays lit after the management stopped";
        EXPECT_TRUE(PumpUntil([&] { return MonitoringWrites("NotMonitored") == stops + 1; }))
            << "the server was not told that the monitoring stopped";

        // Each model's panel, brought into view: its size, a region on its
        // screen 0 in place, a joystick's label.
        QObject* list = MainWindowRunFind(&window, [](QObject* o) {
            return MainWindowRunIsOfType(o, "RemoteVx6xxPanelsView");
        });
        ASSERT_NE(list, nullptr);
        for (std::size_t i = 0; i < std::size(kControlPanelRunModels); ++i)
        {
            const ControlPanelRunModel& model = kControlPanelRunModels[i];
            const std::string& deviceId = m_deviceIds[i];
            SCOPED_TRACE(model.type);
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, static_cast<int>(i)),
                                      Q_ARG(int, 1 /* ListView.Beginning */));
            QQuickItem* shown = nullptr;
            QQuickItem* screen0 = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                shown = panelOf(model, deviceId);
                screen0 = shown ? inside(shown, QStringLiteral("screenCanvas0")) : nullptr;
                return screen0 && screen0->isVisible() && screen0->width() > 0;
            })) << "the panel is not shown";
            QQuickItem* place = shown->parentItem();
            EXPECT_EQ(shown->width(), model.width > 0 ? model.width : place->width());
            EXPECT_EQ(shown->height(), place->height());
            QQuickItem* joystick = inside(shown, QStringLiteral("joystick%1").arg(model.joystick));
            ASSERT_NE(joystick, nullptr);
            EXPECT_EQ(joystick->property("joystickLabel").toString(), QString::fromUtf8(model.label));
            const double scale = screen0->property("screenScale").toDouble();
            const int expected = static_cast<int>(64 * scale * scale);
            ASSERT_TRUE(m_server.Control(region(deviceId, 0)).value("ok", false));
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
                QQuickItem* key = inside(shown, QStringLiteral("keypadKey42"));
                ASSERT_NE(key, nullptr);
                (void)m_server.Control({{"cmd", "log"}, {"clear", true}});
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
