// The screen unit of the panels that control talks: its joysticks numbered
// device-wide from the screen's number, the free-channel and control
// joysticks marked, the labels counted within the screen's row, the slots
// above numbered like the joysticks less two per row; and every report of
// the screen and of the joysticks handed on with the screen's number, worked
// with the real mouse.

#include "ItemTree.h"
#include "JoystickSegments.h"
#include "QuickViewHarness.h"
#include "RecordingVx6xxBridge.h"
#include "SignalLogHost.h"
#include "WaitFor.h"

#include <QtCore/QPointF>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace controlscreentest
{
using qttest::ItemNamed;
using recordingbridge::RecordingVx6xxBridge;

const char kScreenStyle[] = "Fusion";

// The units under test, each logging its four signals with its name.
QString ScreensHost()
{
    const QString unit = QStringLiteral(
        "    OrvCommonUi.ControlScreen {\n"
        "        objectName: \"%1\"\n"
        "        x: %2\n"
        "        y: %3\n"
        "        width: %4\n"
        "        height: 150\n"
        "        bridgeObj: testBridge\n"
        "        deviceObj: testDevice\n"
        "        %5\n"
        "        onJoystickAction: (s, j, d, a) => host.log.push('joystick ' + s + ' ' + j + ' ' + d + ' ' + a)\n"
        "        onContextMenuCallAction: (s, j, p) => host.log.push('menu ' + s + ' ' + j + ' ' + p.x + ' ' + "
        "p.y)\n"
        "        onDropObjAction: (j, objects) => host.log.push('drop ' + j + ' ' + objects.length)\n"
        "        onCanvasAvailable: (s, available) => host.log.push('ready ' + s + ' ' + available)\n"
        "    }\n");
    return qttest::SignalLogHostQml(
        unit.arg(QStringLiteral("screen6"))
            .arg(0)
            .arg(0)
            .arg(170)
            .arg(QStringLiteral("screenId: 6; freeChannelJoystickNum: 12; controlJoystickNum: 13")) +
        unit.arg(QStringLiteral("screen7"))
            .arg(180)
            .arg(0)
            .arg(170)
            .arg(QStringLiteral("screenId: 7; screenRow: 1; freeChannelJoystickNum: 12; controlJoystickNum: 13")) +
        unit.arg(QStringLiteral("screen5"))
            .arg(0)
            .arg(200)
            .arg(260)
            .arg(QStringLiteral("screenId: 5; screenRow: 1; joystickAmount: 4; screenScale: 2")) +
        unit.arg(QStringLiteral("screen0"))
            .arg(280)
            .arg(200)
            .arg(260)
            .arg(QStringLiteral("joystickAmount: 4; screenScale: 2")));
}

class ControlScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device.setDeviceId(QStringLiteral("dev-a"));
        harness.SetContextProperty(QStringLiteral("testBridge"), &bridge);
        harness.SetContextProperty(QStringLiteral("testDevice"), &device);
        root = harness.Load(ScreensHost());
        ASSERT_NE(root, nullptr);
        // Real geometry before the first pointer event.
        (void)harness.Grab();
    }

    QQuickItem* Screen(const char* name) { return harness.Find(QString::fromLatin1(name)); }
    QQuickItem* JoystickOf(const char* screen, int id)
    {
        return ItemNamed(Screen(screen), QStringLiteral("joystick%1").arg(id));
    }
    std::string Log() { return qttest::SignalLog(harness, root); }

    qttest::QuickViewHarness harness{kScreenStyle};
    RecordingVx6xxBridge bridge;
    Vx6xx::QmlVx6xxBridge device;
    QQuickItem* root = nullptr;
};

// Ids, kinds, labels and the slot numbers over them, screen by screen.
TEST_F(ControlScreenTest, JoysticksAndSlotsAreNumberedDeviceWide)
{
    const int numbered = 3;
    const int control = 1;
    const int freeChannel = 2;
    struct JoystickCase
    {
        const char* screen;
        int id;
        int kind;
        const char* label;
        int slot;
    };
    const std::vector<JoystickCase> cases = {
        {"screen6", 12, freeChannel, "13 ", 12}, {"screen6", 13, control, "≡", 13},
        {"screen7", 14, numbered, "14 ", 12},    {"screen7", 15, numbered, "15 ", 13},
        {"screen5", 20, numbered, "20 ", 18},    {"screen5", 21, numbered, "21 ", 19},
        {"screen5", 22, numbered, "22 ", 20},    {"screen5", 23, numbered, "23 ", 21},
        {"screen0", 0, numbered, "1 ", 0},       {"screen0", 3, numbered, "4 ", 3},
    };
    for (const JoystickCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.screen) + " joystick " + std::to_string(c.id));
        QQuickItem* const joystick = JoystickOf(c.screen, c.id);
        ASSERT_NE(joystick, nullptr);
        EXPECT_EQ(joystick->property("joystickType").toInt(), c.kind);
        EXPECT_EQ(joystick->property("joystickLabel").toString().toStdString(), c.label);
        // The slot above the joystick: the same column of the screen.
        QQuickItem* const slot = ItemNamed(Screen(c.screen), QStringLiteral("screenSlot%1").arg(c.slot));
        ASSERT_NE(slot, nullptr);
        const QPointF joystickCentre = joystick->mapToScene(QPointF(joystick->width() / 2, 0));
        const QPointF slotLeft = slot->mapToScene(QPointF(0, 0));
        EXPECT_GE(joystickCentre.x(), slotLeft.x());
        EXPECT_LT(joystickCentre.x(), slotLeft.x() + slot->width());
        EXPECT_GT(joystick->mapToScene(QPointF(0, 0)).y(), slotLeft.y() + slot->height());
    }
    // Each screen has exactly its own joysticks.
    EXPECT_EQ(JoystickOf("screen6", 14), nullptr);
    EXPECT_EQ(JoystickOf("screen5", 24), nullptr);
    EXPECT_EQ(JoystickOf("screen0", 4), nullptr);
}

// The kinds follow the two numbers exactly: the same numbers on another
// screen mark nothing, and none marks nothing.
TEST_F(ControlScreenTest, OnlyTheNamedJoysticksAreOfTheFreeChannelAndControlKinds)
{
    for (int id : {14, 15})
        EXPECT_EQ(JoystickOf("screen7", id)->property("joystickType").toInt(), 3) << id;
    for (int id = 0; id < 4; ++id)
        EXPECT_EQ(JoystickOf("screen0", id)->property("joystickType").toInt(), 3) << id;
    EXPECT_EQ(JoystickOf("screen6", 13)->property("joystickLabel").toString(), QStringLiteral("≡"));
}

// A joystick's press and release leave the unit with the screen's number and
// the joystick's id; the unit calls nothing on the bridge itself.
TEST_F(ControlScreenTest, JoystickActionsCarryTheScreenAndTheJoystick)
{
    struct ActionCase
    {
        const char* screen;
        int joystick;
        int direction;
        const char* log;
    };
    const std::vector<ActionCase> cases = {
        {"screen6", 13, 2, "joystick 6 13 2 1 joystick 6 13 2 2"},
        {"screen6", 12, 0, "joystick 6 12 0 1 joystick 6 12 0 2"},
        {"screen7", 15, 1, "joystick 7 15 1 1 joystick 7 15 1 2"},
        {"screen5", 22, 3, "joystick 5 22 3 1 joystick 5 22 3 2"},
    };
    qttest::ClearSignalLog(harness, root);
    for (const ActionCase& c : cases)
    {
        SCOPED_TRACE(c.log);
        QQuickItem* const segment = qttest::JoystickSegmentOf(JoystickOf(c.screen, c.joystick), c.direction);
        ASSERT_NE(segment, nullptr);
        const QPoint at = qttest::InsideSegment(segment, c.direction);
        QTest::mousePress(&harness.View(), Qt::LeftButton, {}, at);
        harness.Settle();
        QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, at);
        harness.Settle();
        EXPECT_EQ(Log(), c.log);
        qttest::ClearSignalLog(harness, root);
    }
    EXPECT_TRUE(bridge.monitorRequests.isEmpty());
}

// A right click on a slot asks for its menu with the screen's number, the
// slot's number and the global position of the click.
TEST_F(ControlScreenTest, ARightClickOnASlotAsksForItsMenuWithTheScreen)
{
    struct MenuCase
    {
        const char* screen;
        int slot;
    };
    for (const MenuCase& c : {MenuCase{"screen7", 13}, MenuCase{"screen7", 12}, MenuCase{"screen5", 18},
                              MenuCase{"screen6", 13}})
    {
        SCOPED_TRACE(std::string(c.screen) + " slot " + std::to_string(c.slot));
        qttest::ClearSignalLog(harness, root);
        QQuickItem* const slot = ItemNamed(Screen(c.screen), QStringLiteral("screenSlot%1").arg(c.slot));
        ASSERT_NE(slot, nullptr);
        const QPointF inSlot(slot->width() / 3, slot->height() / 2);
        harness.ClickAt(slot, inSlot, Qt::RightButton);
        const QPoint global = harness.View().mapToGlobal(slot->mapToScene(inSlot).toPoint());
        const int screenId = Screen(c.screen)->property("screenId").toInt();
        EXPECT_EQ(Log(), "menu " + std::to_string(screenId) + " " + std::to_string(c.slot) + " " +
                             std::to_string(global.x()) + " " + std::to_string(global.y()));
    }
}

// Each screen reports its canvas ready once it is shown, with its own
// number, through the unit.
TEST_F(ControlScreenTest, TheCanvasReadinessIsHandedOn)
{
    const std::string expected[] = {"ready 6 true", "ready 7 true", "ready 5 true", "ready 0 true"};
    ASSERT_TRUE(testsupport::WaitFor([&] {
        const std::string log = Log();
        for (const std::string& entry : expected)
            if (log.find(entry) == std::string::npos)
                return false;
        return true;
    }));
    EXPECT_EQ(Log().find("false"), std::string::npos);
}
} // namespace controlscreentest
