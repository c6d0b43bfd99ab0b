// The screen units of the panels without talk controls, worked with the
// real mouse: the VX-601/605 unit's screen with slots numbered from the
// screen beside joystick 0, and the VX-604 unit's screen beside the arrow
// pad; that both hand on the screen's and the joystick's reports, with the
// screen's number where the unit adds it, and that neither calls the
// bridge.

#include "ItemTree.h"
#include "JoystickSegments.h"
#include "QuickViewHarness.h"
#include "RecordingVx6xxBridge.h"
#include "SignalLogHost.h"
#include "WaitFor.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointF>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace controllessscreentest
{
using qttest::ItemNamed;
using recordingbridge::RecordingVx6xxBridge;
using recordingbridge::SignalRecorder;

const char kUnitStyle[] = "Fusion";

// Two VX-601 units (screen 0, and screen 2 in row 1) and a VX-604 unit,
// each logging its reports prefixed by its name, and a drag source of one
// object.
QString UnitsHost()
{
    const QString controlless = QStringLiteral(
        "    OrvCommonUi.ControllessScreen {\n"
        "        objectName: \"%1\"\n"
        "        x: 0; y: %2; width: 250; height: 120\n"
        "        bridgeObj: testBridge\n"
        "        deviceObj: testDevice\n"
        "        %3\n"
        "        onScreenJoystickAction: (s, j, d, a) => host.log.push('%1 joystick ' + s + ' ' + j + ' ' + d + ' ' + "
        "a)\n"
        "        onContextMenuCallAction: (s, j, p) => host.log.push('%1 menu ' + s + ' ' + j + ' ' + p.x + ' ' + "
        "p.y)\n"
        "        onDropObjAction: (j, objects) => host.log.push('%1 drop ' + j + ' ' + objects.length + ' ' + "
        "objects[0].objectName)\n"
        "        onSetCanvasAvailable: (s, available) => host.log.push('%1 ready ' + s + ' ' + available)\n"
        "    }\n");
    return qttest::SignalLogHostQml(
        controlless.arg(QStringLiteral("unit0")).arg(0).arg(QString()) +
        controlless.arg(QStringLiteral("unit2")).arg(130).arg(QStringLiteral("screenId: 2; screenRow: 1")) +
        QStringLiteral(
            "    OrvCommonUi.ControllessScreenVx604 {\n"
            "        objectName: \"vx604\"\n"
            "        x: 0; y: 260; width: 260; height: 120\n"
            "        bridgeObj: testBridge\n"
            "        deviceObj: testDevice\n"
            "        onJoystickAction: (s, j, d, a) => host.log.push('vx604 joystick ' + s + ' ' + j + ' ' + d + ' ' + "
            "a)\n"
            "        onContextMenuCallAction: (s, j, p) => host.log.push('vx604 menu ' + s + ' ' + j + ' ' + p.x + "
            "' ' + p.y)\n"
            "        onDropObjAction: (j, objects) => host.log.push('vx604 drop ' + j + ' ' + objects.length + ' ' + "
            "objects[0].objectName)\n"
            "        onSetCanvasAvailable: (s, available) => host.log.push('vx604 ready ' + s + ' ' + available)\n"
            "    }\n"
            "    QtObject {\n"
            "        id: slotObject\n"
            "        objectName: \"slotObject\"\n"
            "    }\n"
            "    Rectangle {\n"
            "        id: dragSource\n"
            "        objectName: \"dragSource\"\n"
            "        x: 600; y: 400; width: 20; height: 20; color: \"red\"\n"
            "        property var draggedObjects: [slotObject]\n"
            "        Drag.active: sourceArea.drag.active\n"
            "        Drag.hotSpot.x: 10\n"
            "        Drag.hotSpot.y: 10\n"
            "        MouseArea {\n"
            "            id: sourceArea\n"
            "            anchors.fill: parent\n"
            "            drag.target: dragSource\n"
            "            drag.threshold: 0\n"
            "            onReleased: dragSource.Drag.drop()\n"
            "        }\n"
            "    }\n"));
}

class ControllessScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        device.setDeviceId(QStringLiteral("dev-a"));
        harness.SetContextProperty(QStringLiteral("testBridge"), &bridge);
        harness.SetContextProperty(QStringLiteral("testDevice"), &device);
        root = harness.Load(UnitsHost());
        ASSERT_NE(root, nullptr);
        bridgeSignals = std::make_unique<SignalRecorder>(&bridge);
        // Real geometry before the first pointer event.
        (void)harness.Grab();
    }

    QQuickItem* Unit(const char* name) { return harness.Find(QString::fromLatin1(name)); }
    QQuickItem* Canvas(const char* unit, int screen)
    {
        return ItemNamed(Unit(unit), QStringLiteral("screenCanvas%1").arg(screen));
    }
    QQuickItem* Slot(const char* unit, int screen, int number)
    {
        return ItemNamed(Canvas(unit, screen), QStringLiteral("screenSlot%1").arg(number));
    }
    std::string Log() { return qttest::SignalLog(harness, root); }
    void ClearLog() { qttest::ClearSignalLog(harness, root); }
    void Click(QPoint at)
    {
        QTest::mousePress(&harness.View(), Qt::LeftButton, {}, at);
        harness.Settle();
        QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, at);
        harness.Settle();
    }
    // A real left-button drag of the drag source onto the middle of `to`,
    // in steps, released there.
    void DropOn(QQuickItem* to)
    {
        QQuickItem* const from = harness.Find(QStringLiteral("dragSource"));
        harness.Eval(from, QStringLiteral("x = 600; y = 400"));
        harness.Settle();
        const QPoint start = from->mapToScene(QPointF(from->width() / 2, from->height() / 2)).toPoint();
        const QPoint end = to->mapToScene(QPointF(to->width() / 2, to->height() / 2)).toPoint();
        QTest::mousePress(&harness.View(), Qt::LeftButton, {}, start);
        QTest::mouseMove(&harness.View(), start + QPoint(1, 1));
        for (int step = 1; step <= 8; ++step)
        {
            QTest::mouseMove(&harness.View(), start + QPoint(1, 1) + (end - start) * step / 8);
            harness.Settle();
        }
        QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, end + QPoint(1, 1));
        harness.Settle();
    }

    qttest::QuickViewHarness harness{kUnitStyle};
    RecordingVx6xxBridge bridge;
    Vx6xx::QmlVx6xxBridge device;
    std::unique_ptr<SignalRecorder> bridgeSignals;
    QQuickItem* root = nullptr;
};

struct UnitLayout
{
    const char* unit;
    int screen;
    const char* joystick;
    int firstSlot;
};

// Each unit's screen at its default size with the two slots of its number,
// and joystick 0 beside it whatever the screen's number.
TEST_F(ControllessScreenTest, TheScreenHasTheSlotsOfItsNumberBesideJoystickZero)
{
    const UnitLayout layouts[] = {
        {"unit0", 0, "joystick0", 0},
        {"unit2", 2, "joystick0", 4},
        {"vx604", 0, "legacyJoystick", 0},
    };
    for (const UnitLayout& c : layouts)
    {
        SCOPED_TRACE(c.unit);
        QQuickItem* const canvas = Canvas(c.unit, c.screen);
        ASSERT_NE(canvas, nullptr);
        EXPECT_EQ(canvas->width(), 128);
        EXPECT_EQ(canvas->height(), 64);
        for (int number : {c.firstSlot, c.firstSlot + 1})
            EXPECT_NE(Slot(c.unit, c.screen, number), nullptr) << "slot " << number;
        EXPECT_EQ(Slot(c.unit, c.screen, c.firstSlot + 2), nullptr);
        QQuickItem* const joystick = ItemNamed(Unit(c.unit), QString::fromLatin1(c.joystick));
        ASSERT_NE(joystick, nullptr);
        EXPECT_EQ(joystick->property("joystick_id").toInt(), 0);
        // Beside the screen, to its right.
        EXPECT_GT(joystick->mapToScene(QPointF(0, 0)).x(), canvas->mapToScene(QPointF(canvas->width(), 0)).x());
    }
    // The VX-601 joystick: numbered, without its label, in the screen's row.
    for (const char* unit : {"unit0", "unit2"})
    {
        QQuickItem* const joystick = ItemNamed(Unit(unit), QStringLiteral("joystick0"));
        EXPECT_EQ(joystick->property("joystickType").toInt(), 3) << unit;
        EXPECT_FALSE(joystick->property("showLabel").toBool()) << unit;
        EXPECT_FALSE(ItemNamed(joystick, QStringLiteral("joystickLabelText"))->isVisible()) << unit;
    }
    EXPECT_EQ(ItemNamed(Unit("unit2"), QStringLiteral("joystick0"))->property("screenRow").toInt(), 1);
    // The VX-604 pad at four times its icon size of 24.
    QQuickItem* const pad = ItemNamed(Unit("vx604"), QStringLiteral("legacyJoystick"));
    EXPECT_EQ(pad->width(), 96);
    EXPECT_EQ(pad->height(), 96);
}

struct JoystickCase
{
    const char* unit;
    int direction;
    const char* log;
};

// A click of a direction leaves the unit as a press and a release of
// joystick 0 with the screen's number; the bridge hears nothing of it.
TEST_F(ControllessScreenTest, JoystickActionsLeaveWithTheScreenAndJoystickZero)
{
    const JoystickCase cases[] = {
        {"unit0", 0, "unit0 joystick 0 0 0 1 unit0 joystick 0 0 0 2"},
        {"unit0", 1, "unit0 joystick 0 0 1 1 unit0 joystick 0 0 1 2"},
        {"unit2", 3, "unit2 joystick 2 0 3 1 unit2 joystick 2 0 3 2"},
        {"unit2", 2, "unit2 joystick 2 0 2 1 unit2 joystick 2 0 2 2"},
        {"vx604", 4, "vx604 joystick 0 0 4 1 vx604 joystick 0 0 4 2"},
        {"vx604", 1, "vx604 joystick 0 0 1 1 vx604 joystick 0 0 1 2"},
    };
    for (const JoystickCase& c : cases)
    {
        SCOPED_TRACE(c.log);
        ClearLog();
        QPoint at;
        if (std::string(c.unit) == "vx604")
        {
            QQuickItem* const key = ItemNamed(Unit(c.unit), QStringLiteral("legacyJoystickButton%1").arg(c.direction));
            ASSERT_NE(key, nullptr);
            at = key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint();
        }
        else
        {
            QQuickItem* const segment =
                qttest::JoystickSegmentOf(ItemNamed(Unit(c.unit), QStringLiteral("joystick0")), c.direction);
            ASSERT_NE(segment, nullptr);
            at = qttest::InsideSegment(segment, c.direction);
        }
        QTest::mouseMove(&harness.View(), at);
        harness.Settle();
        Click(at);
        EXPECT_EQ(Log(), c.log);
    }
    EXPECT_TRUE(bridgeSignals->Of("screenJoystickAction").empty());
    EXPECT_TRUE(bridge.monitorRequests.isEmpty());
}

struct MenuCase
{
    const char* unit;
    int screen;
    int slot;
};

// A right click on a slot asks for its menu with the screen's number, the
// slot's number and the click's global position, from both units.
TEST_F(ControllessScreenTest, ARightClickOnASlotAsksForItsMenuAtTheGlobalPoint)
{
    const MenuCase cases[] = {
        {"unit0", 0, 1}, {"unit0", 0, 0}, {"unit2", 2, 4}, {"vx604", 0, 1}, {"vx604", 0, 0},
    };
    for (const MenuCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.unit) + " slot " + std::to_string(c.slot));
        ClearLog();
        QQuickItem* const slot = Slot(c.unit, c.screen, c.slot);
        ASSERT_NE(slot, nullptr);
        const QPointF inSlot(slot->width() / 3, slot->height() / 2);
        harness.ClickAt(slot, inSlot, Qt::RightButton);
        const QPoint global = harness.View().mapToGlobal(slot->mapToScene(inSlot).toPoint());
        EXPECT_EQ(Log(), std::string(c.unit) + " menu " + std::to_string(c.screen) + " " + std::to_string(c.slot) +
                             " " + std::to_string(global.x()) + " " + std::to_string(global.y()));
    }
}

struct DropCase
{
    const char* unit;
    int screen;
    int slot;
    const char* log;
};

// A drop of one object on a slot leaves either unit with the slot's
// number and the objects.
TEST_F(ControllessScreenTest, ADropOnASlotIsHandedOnWithTheSlotsNumber)
{
    const DropCase cases[] = {
        {"unit0", 0, 1, "unit0 drop 1 1 slotObject"},
        {"unit0", 0, 0, "unit0 drop 0 1 slotObject"},
        {"unit2", 2, 5, "unit2 drop 5 1 slotObject"},
        {"vx604", 0, 1, "vx604 drop 1 1 slotObject"},
        {"vx604", 0, 0, "vx604 drop 0 1 slotObject"},
    };
    for (const DropCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.unit) + " slot " + std::to_string(c.slot));
        ClearLog();
        SignalRecorder canvasSignals(Canvas(c.unit, c.screen));
        QQuickItem* const slot = Slot(c.unit, c.screen, c.slot);
        ASSERT_NE(slot, nullptr);
        DropOn(slot);
        // The screen itself took the drop on that slot.
        const auto drops = canvasSignals.Of("dropObjAction");
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0].at(0).toInt(), c.slot);
        EXPECT_EQ(Log(), c.log);
    }
}

// Each unit reports its screen ready with the screen's number, the VX-604
// unit under the same name as the VX-601 one, so a panel counts either
// screen the same way; neither asks the bridge itself.
TEST_F(ControllessScreenTest, ReadinessLeavesBothUnitsWithTheScreensNumber)
{
    const std::string expected[] = {"unit0 ready 0 true", "unit2 ready 2 true", "vx604 ready 0 true"};
    ASSERT_TRUE(testsupport::WaitFor([&] {
        harness.Settle();
        const std::string log = Log();
        for (const std::string& entry : expected)
            if (log.find(entry) == std::string::npos)
                return false;
        return true;
    }));
    EXPECT_EQ(Log().find("false"), std::string::npos);
    const QMetaObject* const vx604 = Unit("vx604")->metaObject();
    EXPECT_NE(vx604->indexOfSignal("setCanvasAvailable(int,bool)"), -1);
    EXPECT_NE(vx604->indexOfSignal("dropObjAction(int,QVariant)"), -1);
    EXPECT_NE(vx604->indexOfSignal("joystickAction(int,int,int,int)"), -1);
    EXPECT_TRUE(bridge.monitorRequests.isEmpty());
}
} // namespace controllessscreentest
