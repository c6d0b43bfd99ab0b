// The emulated panels without talk controls, VX-601/605 and VX-603: their
// sizes and cells, and, worked with the real mouse over the recording
// bridge, what the VX-601/605 screen's joystick, a right click or a drop on
// one of its slots and its readiness send; the VX-603 microphone key's GPI
// switching and key report, over a bridge with a GPI list and over the
// administrator's, which has none.

#include "AdminPanelStandIns.h"
#include "ItemTree.h"
#include "PanelAreaHost.h"
#include "WaitFor.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

namespace controllesspanelstest
{
using qttest::ItemNamed;
using qttest::PanelAreaHost;
using qttest::PanelCallText;
using qttest::PanelCallTexts;
using qttest::PanelRectOf;
using recordingbridge::RecordedSignal;

// The place a host's layout gives a VX-601 or VX-605 panel.
const char kControllessPlace[] = "width: 852; height: 179";
// Timestamp distance given to a release after a long press: past the icon
// key's 0.5 s, so the release is no tap.
const int kControllessLongPressMs = 800;
// Long enough for the long-press timer on a loaded machine.
const std::chrono::seconds kControllessLongPressDeadline{20};

std::string GpiText(const QVariantList& gpi)
{
    return PanelCallText({QVariant(gpi)});
}

struct PanelCells
{
    const char* component;
    const char* members;
    double width;
    double height;
    int screenCount;
    double spacing;
    bool equalWidths;
    std::vector<qttest::PanelCellSpan> cells;
};

// Each panel's size and count, and its one row of cells: 150 high, left to
// right at the grid's spacing, across the panel's whole width, each within
// its limits (the VX-603's three of one width).
TEST(ControllessPanelsTest, EachPanelLaysOutOneRowOfCells)
{
    const PanelCells panels[] = {
        {"ControllessArea",
         kControllessPlace,
         852,
         179,
         1,
         4,
         false,
         {{"leadCell", 200, 200}, {"screenCell0", 200, 0}, {"gpioCell", 220, 220}, {"trailCell", 200, 0}}},
        {"Vx603Area",
         "",
         870,
         179,
         14,
         5,
         true,
         {{"leadCell", 0, 0}, {"middleCell", 280, 0}, {"microphoneCell", 0, 0}}},
    };
    for (const PanelCells& p : panels)
    {
        SCOPED_TRACE(p.component);
        PanelAreaHost host;
        QQuickItem* const panel = host.Show(p.component, QLatin1String(p.members));
        ASSERT_NE(panel, nullptr);
        qttest::ExpectPanelSize(panel, p.width, p.height, p.screenCount);
        EXPECT_EQ(panel->property("screenPanelWidth").toInt(), 240);
        qttest::ExpectCellsInOneRow(host, p.cells, 150, p.spacing, p.width, p.height);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        if (p.equalWidths)
        {
            const double firstWidth = host.Named(QLatin1String(p.cells.front().name))->width();
            // Within the layout's snapping to whole pixels.
            for (const qttest::PanelCellSpan& c : p.cells)
                EXPECT_NEAR(host.Named(QLatin1String(c.name))->width(), firstWidth, 1) << c.name;
        }
    }
}

// Left to the host's layout, the VX-601/605 panel asks for the width of
// one screen.
TEST(ControllessPanelsTest, TheControllessPanelAsksForOneScreensWidth)
{
    PanelAreaHost host;
    QQuickItem* const panel = host.Show("ControllessArea");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->implicitWidth(), 120);
    EXPECT_EQ(panel->width(), 120);
}

// The VX-601/605 screen fills its cell below a margin of 10, screen 0 with
// slots 0 and 1 beside joystick 0; the VX-603 microphone key sits 20 from
// its cell's left edge, centred in height, a 40 x 40 chevron that reports
// press and release.
TEST(ControllessPanelsTest, TheControlsSitInTheirCells)
{
    {
        PanelAreaHost host;
        QQuickItem* const panel = host.Show("ControllessArea", QLatin1String(kControllessPlace));
        ASSERT_NE(panel, nullptr);
        QQuickItem* const cell = host.Named(QStringLiteral("screenCell0"));
        QQuickItem* const unit = host.Named(QStringLiteral("controllessScreen0"));
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(unit, nullptr);
        const QRectF cellRect = PanelRectOf(cell, panel);
        const QRectF unitRect = PanelRectOf(unit, panel);
        EXPECT_EQ(unitRect.top() - cellRect.top(), 10);
        EXPECT_EQ(unitRect.bottom(), cellRect.bottom());
        EXPECT_EQ(unitRect.left(), cellRect.left());
        EXPECT_EQ(unitRect.right(), cellRect.right());
        EXPECT_EQ(unit->property("screenId").toInt(), 0);
        ASSERT_NE(host.Screen(0), nullptr);
        EXPECT_TRUE(unitRect.contains(PanelRectOf(host.Screen(0), panel)));
        EXPECT_NE(host.Slot(0, 0), nullptr);
        EXPECT_NE(host.Slot(0, 1), nullptr);
        ASSERT_NE(host.Joystick(0), nullptr);
        EXPECT_EQ(host.Joystick(0)->property("joystick_id").toInt(), 0);
        EXPECT_EQ(host.Joystick(1), nullptr);
    }
    {
        PanelAreaHost host;
        QQuickItem* const panel = host.Show("Vx603Area");
        ASSERT_NE(panel, nullptr);
        QQuickItem* const cell = host.Named(QStringLiteral("microphoneCell"));
        QQuickItem* const key = host.Named(QStringLiteral("microphoneButton"));
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(key, nullptr);
        const QRectF cellRect = PanelRectOf(cell, panel);
        const QRectF keyRect = PanelRectOf(key, panel);
        EXPECT_EQ(keyRect.left() - cellRect.left(), 20);
        EXPECT_DOUBLE_EQ(keyRect.center().y(), cellRect.center().y());
        EXPECT_EQ(host.harness.Eval(key, QStringLiteral("icon.width")).toInt(), 40);
        EXPECT_EQ(host.harness.Eval(key, QStringLiteral("icon.height")).toInt(), 40);
        EXPECT_TRUE(host.harness.Eval(key, QStringLiteral("icon.source.toString()"))
                        .toString()
                        .endsWith(QStringLiteral("/images/keyboard-arrow-down.svg")));
        EXPECT_EQ(key->property("padding").toDouble(), 0);
        EXPECT_FALSE(key->property("useClick").toBool());
        EXPECT_FALSE(key->property("holdable").toBool());
        // Nothing else on the panel takes input.
        EXPECT_EQ(host.Screen(0), nullptr);
        EXPECT_EQ(host.Joystick(0), nullptr);
    }
}

// A click of a direction of the VX-601/605 joystick calls the bridge's
// screenJoystickAction with the device, screen 0 and joystick 0 for the
// press and the release, each before the panel's own signal with the same
// values.
TEST(ControllessPanelsTest, TheJoystickGoesToTheBridgeThenToTheHost)
{
    for (int direction : {0, 1, 2, 3})
    {
        SCOPED_TRACE("direction " + std::to_string(direction));
        PanelAreaHost host;
        ASSERT_NE(host.Show("ControllessArea", QLatin1String(kControllessPlace)), nullptr);
        QQuickItem* const joystick = host.Joystick(0);
        ASSERT_NE(joystick, nullptr);
        qttest::ExpectJoystickReachesBridgeThenHost(
            host, [&] { host.ClickSegment(joystick, direction); }, "dev-a 0 0 " + std::to_string(direction) + " ");
    }
}

// A right click on a slot of the VX-601/605 screen asks the host for its
// menu with the device, screen 0, the slot and the global point; a drop of
// one object on it hands the host the object with screen 0 and the slot.
// The bridge hears of neither.
TEST(ControllessPanelsTest, SlotsReportMenusAndDropsToTheHost)
{
    for (int slotNumber : {1, 0})
    {
        SCOPED_TRACE("slot " + std::to_string(slotNumber));
        PanelAreaHost host;
        ASSERT_NE(host.Show("ControllessArea", QLatin1String(kControllessPlace)), nullptr);
        qttest::ExpectSlotReportsMenuAndDrop(host, 0, slotNumber);
    }
}

// The VX-605 canvas becoming ready asks once to monitor the device; later
// reports of the screen or to the panel ask nothing until management of
// this device (not another's) resets the panel, after which the next ready
// report asks again.
TEST(ControllessPanelsTest, TheReadyScreenStartsMonitoringOncePerManagement)
{
    PanelAreaHost host;
    host.device.setDeviceType(OrvanelCommon::Ui::DeviceType::VX605);
    ASSERT_NE(host.Show("ControllessArea", QLatin1String(kControllessPlace)), nullptr);
    qttest::ExpectMonitoringOncePerManagement(host, QStringLiteral("controllessScreen0"), true);
}

// With `screenVisible` false the screen and its joystick are hidden and the
// four cells stay where they were; made true again, both show.
TEST(ControllessPanelsTest, AHiddenScreenKeepsTheCellsInPlace)
{
    const char* const cells[] = {"leadCell", "screenCell0", "gpioCell", "trailCell"};
    std::vector<QRectF> shownPlaces;
    {
        PanelAreaHost host;
        QQuickItem* const panel = host.Show("ControllessArea", QLatin1String(kControllessPlace));
        ASSERT_NE(panel, nullptr);
        for (const char* name : cells)
            shownPlaces.push_back(PanelRectOf(host.Named(QLatin1String(name)), panel));
        EXPECT_TRUE(host.Named(QStringLiteral("controllessScreen0"))->isVisible());
        EXPECT_TRUE(host.Joystick(0)->isVisible());
    }
    PanelAreaHost host;
    QQuickItem* const panel =
        host.Show("ControllessArea", QStringLiteral("%1; screenVisible: false").arg(QLatin1String(kControllessPlace)));
    ASSERT_NE(panel, nullptr);
    QQuickItem* const unit = host.Named(QStringLiteral("controllessScreen0"));
    ASSERT_NE(unit, nullptr);
    for (QQuickItem* item : {unit, host.Screen(0), host.Joystick(0)})
    {
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->isVisible()) << item->objectName().toStdString();
    }
    for (size_t i = 0; i < std::size(cells); ++i)
    {
        QQuickItem* const cell = host.Named(QLatin1String(cells[i]));
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->isVisible()) << cells[i];
        EXPECT_EQ(PanelRectOf(cell, panel), shownPlaces[i]) << cells[i];
    }

    panel->setProperty("screenVisible", true);
    host.harness.Settle();
    EXPECT_TRUE(unit->isVisible());
    EXPECT_TRUE(host.Joystick(0)->isVisible());
    for (size_t i = 0; i < std::size(cells); ++i)
        EXPECT_EQ(PanelRectOf(host.Named(QLatin1String(cells[i])), panel), shownPlaces[i]) << cells[i];
}

enum class MicrophoneGesture
{
    // Shorter than the key's half second: press and release at the release.
    Click,
    // Held past the half second: the release alone.
    LongPress,
};

// A gesture on the VX-603 microphone key, with the real mouse.
void RunMicrophoneGesture(qttest::QuickViewHarness& harness, QQuickItem* key, MicrophoneGesture gesture)
{
    const QPoint at = qttest::PanelSceneCentreOf(key).toPoint();
    QSignalSpy longPresses(key->findChild<QObject*>(QStringLiteral("leftTap")), SIGNAL(longPressed()));
    QTest::mousePress(&harness.View(), Qt::LeftButton, {}, at);
    harness.Settle();
    if (gesture == MicrophoneGesture::Click)
    {
        QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, at);
    }
    else
    {
        EXPECT_TRUE(testsupport::WaitFor(
            [&]
            {
                harness.Settle();
                return longPresses.count() > 0;
            },
            kControllessLongPressDeadline));
        QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, at, kControllessLongPressMs);
    }
    harness.Settle();
}

struct MicrophoneCase
{
    const char* name;
    QVariantList gpi;
    MicrophoneGesture gesture;
    // What the bridge sent, in order: "gpi" the list it then held, and the
    // signals with their arguments.
    std::vector<std::string> sent;
    std::string finalGpi;
};

// The microphone key's press switches GPIs 1 to 4 off and GPI 5 on in the
// bridge's list (the rest kept, a short list grown to five), announces the
// list, then reports button 0 of screen 0 pressed; its release the same
// with GPI 5 off and the button released. The host hears nothing.
TEST(ControllessPanelsTest, TheMicrophoneKeySwitchesGpiFiveThenReportsTheKey)
{
    const QVariantList allOn = {1, 1, 1, 1, 1, 1, 1, 1};
    const std::vector<std::string> releaseOfAllOn = {"gpi 0,0,0,0,0,1,1,1", "gpiModify 0,0,0,0,0,1,1,1",
                                                     "screenJoystickAction dev-a 0 0 2 2"};
    std::vector<std::string> clickOfAllOn = {"gpi 0,0,0,0,1,1,1,1", "gpiModify 0,0,0,0,1,1,1,1",
                                             "screenJoystickAction dev-a 0 0 2 1"};
    clickOfAllOn.insert(clickOfAllOn.end(), releaseOfAllOn.begin(), releaseOfAllOn.end());
    const std::vector<std::string> clickOfShort = {
        "gpi 0,0,0,0,1", "gpiModify 0,0,0,0,1", "screenJoystickAction dev-a 0 0 2 1",
        "gpi 0,0,0,0,0", "gpiModify 0,0,0,0,0", "screenJoystickAction dev-a 0 0 2 2"};
    const MicrophoneCase cases[] = {
        {"click over eight GPIs all on", allOn, MicrophoneGesture::Click, clickOfAllOn, "0,0,0,0,0,1,1,1"},
        {"long press over eight GPIs all on", allOn, MicrophoneGesture::LongPress, releaseOfAllOn, "0,0,0,0,0,1,1,1"},
        {"click over two GPIs", {1, 1}, MicrophoneGesture::Click, clickOfShort, "0,0,0,0,0"},
        {"click over no GPIs", {}, MicrophoneGesture::Click, clickOfShort, "0,0,0,0,0"},
    };
    for (const MicrophoneCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        PanelAreaHost host;
        host.bridge.setGpi(c.gpi);
        ASSERT_NE(host.Show("Vx603Area"), nullptr);
        QQuickItem* const key = host.Named(QStringLiteral("microphoneButton"));
        ASSERT_NE(key, nullptr);
        // The list the bridge held at each announcement of a change.
        std::deque<QVariantList> held;
        QObject::connect(&host.bridge, &Vx6xx::QmlVx6xxBridge::gpiChanged, &host.bridge,
                         [&] { held.push_back(host.bridge.gpi()); });
        host.ClearRecorded();

        RunMicrophoneGesture(host.harness, key, c.gesture);

        std::vector<std::string> sent;
        for (const RecordedSignal& signal : host.bridgeSignals->recorded)
        {
            if (signal.name == "gpiChanged")
            {
                ASSERT_FALSE(held.empty());
                sent.push_back("gpi " + GpiText(held.front()));
                held.pop_front();
            }
            else
                sent.push_back(signal.name.toStdString() + " " + PanelCallText(signal.arguments));
        }
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(GpiText(host.bridge.gpi()), c.finalGpi);
        EXPECT_TRUE(host.panelSignals->recorded.empty());
    }
}

// Over the administrator's bridge, which has no GPI list, the microphone
// key still reports button 0 of screen 0, with no script error; the
// VX-601/605 panel asks that bridge to monitor the device once its screen
// is ready.
TEST(ControllessPanelsTest, TheAdministratorsBridgeGetsTheKeysAndTheMonitoring)
{
    {
        adminstandin::AdminPanelHost host(OrvanelCommon::Ui::DeviceType::VX603);
        ASSERT_NE(host.Show("Vx603Area"), nullptr);
        QQuickItem* const key = host.Named(QStringLiteral("microphoneButton"));
        ASSERT_NE(key, nullptr);
        host.bridgeSignals->recorded.clear();

        RunMicrophoneGesture(host.harness, key, MicrophoneGesture::Click);
        RunMicrophoneGesture(host.harness, key, MicrophoneGesture::LongPress);

        EXPECT_EQ(PanelCallTexts(host.bridgeSignals->Of("screenJoystickAction")),
                  (std::vector<std::string>{"dev-a 0 0 2 1", "dev-a 0 0 2 2", "dev-a 0 0 2 2"}));
        EXPECT_EQ(host.bridgeSignals->recorded.size(), 3u);
        EXPECT_TRUE(host.panelSignals->recorded.empty());
        EXPECT_TRUE(host.harness.Warnings().isEmpty()) << host.harness.Warnings().join('\n').toStdString();
    }
    {
        adminstandin::AdminPanelHost host(OrvanelCommon::Ui::DeviceType::VX601);
        ASSERT_NE(host.Show("ControllessArea", QLatin1String(kControllessPlace)), nullptr);
        host.ExpectMonitoringAskedOnce();
    }
}
} // namespace controllesspanelstest
