// The emulated front panels without control screens in the program's own
// main window, run by the GUI controller against the loopback test server.
// The saved profile holds a panel of each of the seven models; on the
// "Manage" page each shows at its place, every panel with a screen asks the
// server once to monitor its device and lights a region the server sends
// for its screen. A key of the VX-610's button screen, an arrow of the
// VX-604's pad and the VX-603's microphone key reach the server as "btn",
// press then release; the VX-603's key still does with this bridge, which
// keeps no GPI list. The board slots of the VX-604 and the VX-607 offer the
// board types and read "None", in Russian "Нет" (a panel made after the
// language changed).

#include "PanelRunFixture.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
// A model, the width of its panel's place, the panel's own width (0: it
// sets none, its place's layout lays it out), its board slots and whether
// it has a screen.
struct KeyBoardPanelRunModel
{
    const char* type;
    const char* component;
    int placeWidth;
    int width;
    int boards;
    bool screen;
};
const KeyBoardPanelRunModel kKeyBoardPanelRunModels[] = {
    {"VX601", "ControllessArea", 632, 0, 0, true}, {"VX603", "Vx603Area", 870, 870, 0, false},
    {"VX603BP", "Vx603BPArea", 908, 908, 0, true}, {"VX604", "Vx604Area", 1600, 1600, 4, true},
    {"VX605", "ControllessArea", 852, 0, 0, true}, {"VX607", "Vx607Area", 1152, 1152, 2, false},
    {"VX610", "Vx610Area", 792, 792, 0, true},
};
constexpr std::size_t kVx603Row = 1;
constexpr std::size_t kVx604Row = 3;
constexpr std::size_t kVx607Row = 5;
constexpr std::size_t kVx610Row = 6;

class KeyAndBoardPanelsRunTest : public PanelRunFixture
{
protected:
    void StartWithPanels()
    {
        std::vector<std::string> types;
        for (const KeyBoardPanelRunModel& model : kKeyBoardPanelRunModels)
            types.emplace_back(model.type);
        ASSERT_NO_FATAL_FAILURE(StartWithPanelsOf(types));
    }

    // The panel of the `row`-th model, brought to the top of the list and
    // made; null if it never is.
    QQuickItem* ShownPanel(QQuickWindow& window, std::size_t row)
    {
        ShowPanelRow(window, static_cast<int>(row));
        QQuickItem* panel = nullptr;
        PumpUntil(
            [&]
            {
                panel = PanelOf(window, kKeyBoardPanelRunModels[row].component, m_deviceIds[row]);
                return panel && panel->isVisible() && panel->height() > 0;
            });
        return panel;
    }

    // The texts the board selectors of `panel` show, in order.
    static std::vector<QString> BoardSelectorTexts(QQuickItem* panel)
    {
        std::vector<QString> texts;
        std::vector<QObject*> pending{panel};
        while (!pending.empty())
        {
            QObject* object = pending.front();
            pending.erase(pending.begin());
            if (object->objectName() == QLatin1String("boardTypeSelector"))
                texts.push_back(object->property("displayText").toString());
            if (auto* item = qobject_cast<QQuickItem*>(object))
                for (QQuickItem* child : item->childItems())
                    pending.push_back(child);
        }
        return texts;
    }

    static std::string JoinedBoardSelectorTexts(QQuickItem* panel)
    {
        const std::vector<QString> texts = BoardSelectorTexts(panel);
        return QStringList(texts.begin(), texts.end()).join(QStringLiteral(", ")).toStdString();
    }

    // What the server took from one press and release of `key` at `at`.
    std::vector<std::string> ButtonsOfAClick(QQuickWindow& window, QQuickItem* key, QPointF at,
                                             const std::string& deviceId)
    {
        ClearServerLog();
        PressAndRelease(window, key, at);
        PumpUntil([&] { return ButtonsTaken(deviceId).size() >= 2; });
        return ButtonsTaken(deviceId);
    }
};

TEST_F(KeyAndBoardPanelsRunTest, ThePanelsShowAtTheirPlacesAreMonitoredShowTheServersScreensAndSendTheirKeys)
{
    ASSERT_NO_FATAL_FAILURE(StartWithPanels());
    const int result = RunScenario(
        [&](QQuickWindow& window)
        {
            ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
            window.resize(1700, 1000);
            ASSERT_TRUE(PumpUntil([&] { return window.width() == 1700; })) << "the window keeps its width";
            Qml(window, &window, QStringLiteral("main_stack.ratio = 0.3"));
            QQuickItem* manage = Named(window, "manageButton");
            ASSERT_NE(manage, nullptr);
            Click(window, manage);

            for (std::size_t i = 0; i < std::size(kKeyBoardPanelRunModels); ++i)
            {
                const KeyBoardPanelRunModel& model = kKeyBoardPanelRunModels[i];
                const std::string& deviceId = m_deviceIds[i];
                SCOPED_TRACE(model.type);
                QQuickItem* panel = ShownPanel(window, i);
                ASSERT_NE(panel, nullptr) << "the panel is not shown";
                QQuickItem* place = panel->parentItem();
                EXPECT_EQ(place->width(), model.placeWidth);
                EXPECT_EQ(panel->height(), place->height());
                if (model.width > 0)
                {
                    EXPECT_EQ(panel->width(), model.width);
                }
                EXPECT_EQ(BoardSelectorTexts(panel),
                          std::vector<QString>(static_cast<std::size_t>(model.boards), QStringLiteral("None")));
                if (!model.screen)
                {
                    EXPECT_EQ(MonitoringWrites(deviceId, "Monitored"), 0u)
                        << "a panel without a screen asks to monitor";
                    continue;
                }
                // The screen gets ready: one monitoring request.
                QQuickItem* screen = nullptr;
                ASSERT_TRUE(PumpUntil(
                    [&]
                    {
                        screen = Inside(panel, QStringLiteral("screenCanvas0"));
                        return screen && screen->isVisible() && screen->width() > 0;
                    }))
                    << "the panel shows no screen";
                EXPECT_TRUE(PumpUntil([&] { return MonitoringWrites(deviceId, "Monitored") > 0; }))
                    << "the server was not asked to monitor the device";
                QCoreApplication::processEvents();
                EXPECT_EQ(MonitoringWrites(deviceId, "Monitored"), 1u) << "monitoring is asked for more than once";

                // The server's region lights the screen's top left corner.
                QObject* surface = Inside(screen, QStringLiteral("screenSurface"));
                ASSERT_NE(surface, nullptr);
                const QColor draw = surface->property("drawColor").value<QColor>();
                const double scale = screen->property("screenScale").toDouble();
                const int expected = static_cast<int>(64 * scale * scale);
                ASSERT_TRUE(m_server.Control(CornerRegion(deviceId, 0)).value("ok", false));
                EXPECT_TRUE(PumpUntil([&] { return PixelsOf(window.grabWindow(), screen, draw) == expected; }))
                    << "the screen does not show the region; lit: " << PixelsOf(window.grabWindow(), screen, draw)
                    << " of " << expected;
                const QImage shot = window.grabWindow();
                const QPoint corner = screen->mapToScene(QPointF(scale, scale)).toPoint();
                EXPECT_EQ(QColor(shot.pixel(corner)).rgb(), draw.rgb());
            }

            // The VX-610's second key, the VX-604's right arrow and the VX-603's
            // microphone key.
            struct KeyCase
            {
                std::size_t row;
                const char* key;
                std::vector<std::string> sent;
            };
            const KeyCase keys[] = {
                {kVx610Row, "screenKey1", {"1 2 1", "1 2 2"}},
                {kVx604Row, "legacyJoystickButton1", {"0 1 1", "0 1 2"}},
                {kVx603Row, "microphoneButton", {"0 2 1", "0 2 2"}},
            };
            for (const KeyCase& c : keys)
            {
                SCOPED_TRACE(c.key);
                QQuickItem* panel = ShownPanel(window, c.row);
                ASSERT_NE(panel, nullptr);
                QQuickItem* key = Inside(panel, QString::fromLatin1(c.key));
                ASSERT_NE(key, nullptr);
                EXPECT_EQ(
                    ButtonsOfAClick(window, key, QPointF(key->width() / 2, key->height() / 2), m_deviceIds[c.row]),
                    c.sent)
                    << TcpLog();
            }

            // In Russian a board panel given to the page anew reads "Нет" in
            // its empty slots: the VX-607's, removed and assigned again.
            Qml(window, &window, QStringLiteral("_qml_bridge.uiLanguage = 1"));
            const QString vx607 = QString::fromStdString(m_deviceIds[kVx607Row]);
            Qml(window, &window,
                QStringLiteral("(function (id) { const device = _remote_vx6xx_model.getDeviceObject(id);"
                               " _remote_vx6xx_model.deletePanel(_remote_vx6xx_model.getDeviceRow(id));"
                               " assignOnRemotePanel(device) })('%1')")
                    .arg(vx607));
            ShowPanelRow(window, static_cast<int>(std::size(kKeyBoardPanelRunModels)) - 1);
            QQuickItem* remade = nullptr;
            ASSERT_TRUE(PumpUntil(
                [&]
                {
                    remade = PanelOf(window, "Vx607Area", m_deviceIds[kVx607Row]);
                    return remade && remade->isVisible();
                }))
                << "the VX-607 panel is not shown again";
            const std::vector<QString> russian(static_cast<std::size_t>(kKeyBoardPanelRunModels[kVx607Row].boards),
                                               QStringLiteral("Нет"));
            EXPECT_TRUE(PumpUntil([&] { return BoardSelectorTexts(remade) == russian; }))
                << JoinedBoardSelectorTexts(remade);
            Qml(window, &window, QStringLiteral("_qml_bridge.uiLanguage = 0"));
        });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
