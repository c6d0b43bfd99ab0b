// The desk panels with two rows of control screens, VX-632, VX-640 and
// VX-640T: their sizes and screen counts, the joysticks numbered, labelled
// and marked row by row, the upper screens above the lower ones with the
// menu, keypad and empty blocks beside them, and what each control sends:
// screen joysticks to the bridge and then out of the panel, the menu
// joystick, the encoder and the keys to the bridge only, context menus and
// drops out of the panel (drops not on the VX-632), the monitoring request
// once all ten screens are ready; the keypads' legends, codes and latches.
// Worked with the real mouse.

#include "ItemTree.h"
#include "PanelAreaHost.h"
#include "RecordingVx6xxBridge.h"
#include "WaitFor.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace deskpanelstest
{
using qttest::ItemNamed;
using qttest::PanelAreaHost;
using recordingbridge::ObjectsOf;

// The joystick items report joystickType as a plain number, so these constants must keep the
// values the items use. The row-by-row test expects one of them for each joystick: control if its
// id is listed, else free channel, else numbered.
const int kNumbered = 3;
const int kControl = 1;
const int kFreeChannel = 2;

// Every action signal of a recorder, in order, as "name arg arg ...".
std::vector<std::string> Actions(const recordingbridge::SignalRecorder& recorder)
{
    // Turns each recorded signal into one line of text, so a whole sequence of name, arguments and
    // order can be checked with a single comparison. A click on joystick 20 gives
    // "screenJoystickAction dev-a 5 20 0 1", for example.
    std::vector<std::string> actions;
    for (const recordingbridge::RecordedSignal& signal : recorder.recorded)
    {
        // Signals whose names don't end in "Action" are dropped, so property changes and
        // notifications such as managementEnabled cannot upset an expected sequence.
        if (!signal.name.endsWith("Action"))
            continue;
        QStringList parts{QString::fromLatin1(signal.name)};
        // QVariant::toString gives an empty text for a type it cannot turn into a string, such as
        // a QPointF. Point and object arguments are therefore read straight from the recorder in
        // the context menu and drop tests, not from these lines.
        for (const QVariant& argument : signal.arguments)
            parts.append(argument.toString());
        actions.push_back(parts.join(QLatin1Char(' ')).toStdString());
    }
    return actions;
}

// The three signals through which a panel hands actions to its host.
std::vector<std::string> PanelActions(const PanelAreaHost& host)
{
    // Matches three exact names and leaves the arguments out, so a test can say in one comparison
    // that nothing left the panel, or that one kind of action did and no other of the three.
    std::vector<std::string> actions;
    for (const recordingbridge::RecordedSignal& signal : host.panelSignals->recorded)
    {
        if (signal.name == "screenJoystickAction" || signal.name == "contextMenuAction" ||
            signal.name == "dropObjectsAction")
            actions.push_back(signal.name.toStdString());
    }
    return actions;
}

// Puts an item's own rectangle into scene coordinates, so items with different parents can be
// compared directly. The item must not be null; callers assert that first.
QRectF SceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// A panel of the model shown in a fresh host, its screens ready and the
// recorders emptied of what the start-up caused.
std::unique_ptr<PanelAreaHost> ShowReady(const char* model)
{
    // Callers must check the result for null: a failed Show is reported here with EXPECT, since
    // ASSERT cannot be used in a function that returns a value, and the test has to stop itself.
    auto host = std::make_unique<PanelAreaHost>();
    QQuickItem* const panel = host->Show(model);
    EXPECT_NE(panel, nullptr) << model;
    if (panel == nullptr)
        return nullptr;
    // Readiness comes through the event loop, so every attempt settles the harness before it reads
    // "managed". A time-out is recorded as a failure, but the host is still returned.
    EXPECT_TRUE(testsupport::WaitFor(
        [&]
        {
            host->harness.Settle();
            return panel->property("managed").toBool();
        }))
        << model;
    // Must come after the wait: the start-up itself makes the panel ask for monitoring, and the
    // tests expect exact lists, including an empty monitorRequests, from this point on.
    host->ClearRecorded();
    return host;
}

// The implicit width is that of the five screen columns alone, 5 x 260 = 1300. The real width is
// larger and leaves room for the blocks beside them: 260 on the VX-632 and VX-640, 282 on the
// VX-640T, gaps included.
struct SizeCase
{
    const char* model;
    int width;
    int height;
    int screenCount;
    int screenPanelWidth;
    int implicitWidth;
};

TEST(DeskPanelsTest, SizesAndScreenCountsFollowTheModel)
{
    const std::vector<SizeCase> cases = {
        {"Vx632Area", 1560, 319, 10, 260, 1300},
        {"Vx640Area", 1560, 319, 10, 260, 1300},
        {"Vx640TArea", 1582, 319, 10, 260, 1300},
    };
    for (const SizeCase& c : cases)
    {
        SCOPED_TRACE(c.model);
        // A fresh host for each model, so no state of one panel carries over to the next. The null
        // check below is fatal and ends the whole test, not just this model's turn.
        PanelAreaHost host;
        QQuickItem* const panel = host.Show(c.model);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->width(), c.width);
        EXPECT_EQ(panel->height(), c.height);
        EXPECT_EQ(panel->property("screenCount").toInt(), c.screenCount);
        EXPECT_EQ(panel->property("screenPanelWidth").toInt(), c.screenPanelWidth);
        EXPECT_EQ(panel->implicitWidth(), c.implicitWidth);
        EXPECT_FALSE(panel->property("dbgLogEnabled").toBool());
    }
}

// One row of screens of a model: the joysticks under screens first to last
// run on from 4 x first; their labels and the slots above them start at the
// given numbers and count on, except the control joysticks ("≡").
struct RowCase
{
    const char* model;
    int firstScreen;
    int lastScreen;
    int firstLabel;
    // Slots count on separately from joysticks. On the VX-640 models the upper row begins at slot
    // 18 over joystick 20, so joystick 23 has slot 18 + 23 - 20 = 21 above it, while on the VX-632
    // joystick 23 has slot 23.
    int firstSlot;
    // The id of the row's free channel joystick, or -1, which no joystick id equals, where the row
    // has none.
    int freeChannel;
    // Joystick ids, not labels. A control joystick still uses up a number and a slot: the VX-632's
    // joystick 19 shows "≡", and joystick 20 is labelled 21.
    std::vector<int> controls;
};

TEST(DeskPanelsTest, JoysticksAreNumberedLabelledAndMarkedRowByRow)
{
    const std::vector<RowCase> cases = {
        // The VX-632's upper row counts as a first row too: 21 follows 19
        // and "≡", its slots carry the joysticks' numbers, and its last
        // joystick is a second control joystick.
        {"Vx632Area", 5, 9, 21, 20, -1, {39}}, {"Vx632Area", 0, 4, 1, 0, 18, {19}},
        {"Vx640Area", 5, 9, 20, 18, -1, {}},   {"Vx640Area", 0, 4, 1, 0, 18, {19}},
        {"Vx640TArea", 5, 9, 20, 18, -1, {}},  {"Vx640TArea", 0, 4, 1, 0, 18, {19}},
    };
    for (const RowCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.model) + " screens " + std::to_string(c.firstScreen));
        PanelAreaHost host;
        ASSERT_NE(host.Show(c.model), nullptr);
        // Four joysticks stand under a screen, so a row of screens 5 to 9 covers ids 20 to 39, the
        // loop's upper bound of 40 being left out.
        const int firstId = c.firstScreen * 4;
        for (int id = firstId; id < (c.lastScreen + 1) * 4; ++id)
        {
            SCOPED_TRACE("joystick " + std::to_string(id));
            // Integer division gives the screen a joystick belongs to: 20 to 23 give 5. The
            // joystick is then looked up inside that screen's cell, so one placed under another
            // screen counts as missing.
            const int screen = id / 4;
            QQuickItem* const joystick =
                ItemNamed(host.Named(QStringLiteral("screenCell%1").arg(screen)), QStringLiteral("joystick%1").arg(id));
            ASSERT_NE(joystick, nullptr);
            const bool control = std::find(c.controls.begin(), c.controls.end(), id) != c.controls.end();
            // The control check comes first; an id that is neither a control joystick nor the
            // row's free channel is a numbered one.
            const int kind = control ? kControl : id == c.freeChannel ? kFreeChannel : kNumbered;
            EXPECT_EQ(joystick->property("joystickType").toInt(), kind);
            // Numbered labels end in a space, the control label does not. On the VX-632's upper
            // row joystick 23 gives 21 + 23 - 20 = 24, so "24 ".
            const std::string label = control ? "≡" : std::to_string(c.firstLabel + id - firstId) + " ";
            EXPECT_EQ(joystick->property("joystickLabel").toString().toStdString(), label);

            // A slot has to be looked up together with its screen, because the number alone can be
            // ambiguous: on the VX-640 models slots 18 and 19 exist on screen 4 and again on
            // screen 5.
            QQuickItem* const slot = host.Slot(screen, c.firstSlot + id - firstId);
            ASSERT_NE(slot, nullptr);
            const QRectF slotRect = SceneRect(slot);
            const QRectF joystickRect = SceneRect(joystick);
            // The joystick's centre has to fall within its slot's width, the right edge excluded
            // so that a centre on the border of two slots belongs to one of them. The joystick
            // itself must start strictly below the slot.
            EXPECT_GE(joystickRect.center().x(), slotRect.left());
            EXPECT_LT(joystickRect.center().x(), slotRect.right());
            EXPECT_GT(joystickRect.top(), slotRect.bottom());
        }
    }
}

// Controls the panels do not have.
TEST(DeskPanelsTest, NoControlBeyondTheModelsOwn)
{
    struct Absent
    {
        const char* model;
        const char* name;
    };
    // Screen joysticks end at 39. The VX-640 models send 40 for the encoder and 41 for the menu
    // joystick, so 42 is the first number beyond them, against 40 on the VX-632. The VX-640T's key
    // codes run from 42 to 57 with 47 left out.
    const std::vector<Absent> cases = {
        {"Vx632Area", "joystick40"},   {"Vx632Area", "menuBlock"},    {"Vx632Area", "menuJoystick"},
        {"Vx632Area", "menuEncoder"},  {"Vx632Area", "emptyBlock2"},  {"Vx640Area", "joystick42"},
        {"Vx640Area", "keypadBlock"},  {"Vx640TArea", "joystick42"},  {"Vx640TArea", "emptyBlock"},
        {"Vx640TArea", "emptyBlock2"}, {"Vx640TArea", "keypadKey47"},
    };
    for (const Absent& c : cases)
    {
        PanelAreaHost host;
        ASSERT_NE(host.Show(c.model), nullptr);
        EXPECT_EQ(host.Named(QString::fromLatin1(c.name)), nullptr) << c.model << " " << c.name;
    }
}

// A block beside the screens: in the upper row (after screen 9) or the
// lower one (after screen 4), at least that wide.
struct BlockCase
{
    const char* model;
    const char* name;
    bool upper;
    // Also the exact value expected of the block's Layout.minimumWidth; 0 means that the layout
    // sets no lower limit on the block.
    int minimumWidth;
};

TEST(DeskPanelsTest, UpperScreensStandAboveTheLowerOnesWithTheBlocksBesideThem)
{
    const std::vector<BlockCase> blocks = {
        {"Vx632Area", "emptyBlock", true, 0},   {"Vx632Area", "keypadBlock", false, 230},
        {"Vx640Area", "emptyBlock", true, 220}, {"Vx640Area", "emptyBlock2", true, 0},
        {"Vx640Area", "menuBlock", false, 220}, {"Vx640TArea", "keypadBlock", true, 240},
        {"Vx640TArea", "menuBlock", false, 0},
    };
    for (const char* model : {"Vx632Area", "Vx640Area", "Vx640TArea"})
    {
        SCOPED_TRACE(model);
        PanelAreaHost host;
        QQuickItem* const panel = host.Show(model);
        ASSERT_NE(panel, nullptr);
        const QRectF panelRect = SceneRect(panel);
        std::vector<QRectF> cells;
        // All ten cells are collected before anything is compared, so that cells can be indexed by
        // screen number. A missing cell ends the test here, before an index could go wrong.
        for (int screen = 0; screen < 10; ++screen)
        {
            QQuickItem* const cell = host.Named(QStringLiteral("screenCell%1").arg(screen));
            ASSERT_NE(cell, nullptr) << screen;
            ASSERT_NE(ItemNamed(cell, QStringLiteral("screenCanvas%1").arg(screen)), nullptr) << screen;
            cells.push_back(SceneRect(cell));
            EXPECT_EQ(cells.back().width(), 260) << screen;
        }
        // Screen n + 5 stands above screen n: column 2 pairs screen 2 below with screen 7 above.
        // Both must share the left edge and the height, with a gap between them.
        for (int column = 0; column < 5; ++column)
        {
            const QRectF& lower = cells[column];
            const QRectF& upper = cells[column + 5];
            EXPECT_EQ(upper.left(), lower.left()) << column;
            EXPECT_LT(upper.bottom(), lower.top()) << column;
            EXPECT_EQ(upper.height(), lower.height()) << column;
            EXPECT_GE(upper.top(), panelRect.top()) << column;
            // The panel is 319 high, so this keeps at least 29 free below the lower screens.
            EXPECT_LE(lower.bottom(), panelRect.top() + 290) << column;
            // The first column has no left neighbour to keep a distance from.
            if (column > 0)
            {
                EXPECT_GT(lower.left(), cells[column - 1].right()) << column;
            }
        }
        // Collected over the blocks of both rows, so the final check asks that at least one of
        // them reaches the panel's right edge.
        double rightmost = 0;
        for (const BlockCase& b : blocks)
        {
            // Made a std::string because comparing two const char* would compare addresses, not
            // the names.
            if (std::string(b.model) != model)
                continue;
            SCOPED_TRACE(b.name);
            QQuickItem* const block = host.Named(QString::fromLatin1(b.name));
            ASSERT_NE(block, nullptr);
            const QRectF rect = SceneRect(block);
            // The last screen of the block's row, 9 or 4, sets the top and height the block must
            // share and the edge it must stand to the right of.
            const QRectF& row = cells[b.upper ? 9 : 4];
            EXPECT_EQ(rect.top(), row.top());
            EXPECT_EQ(rect.height(), row.height());
            EXPECT_GT(rect.left(), row.right());
            EXPECT_GE(rect.width(), b.minimumWidth);
            // Layout.minimumWidth is an attached QML property, so it is evaluated in the block's
            // own QML context and not read with property(). The real width may be larger, hence
            // the separate check above.
            EXPECT_EQ(host.harness.Eval(block, QStringLiteral("Layout.minimumWidth")).toInt(), b.minimumWidth);
            EXPECT_LE(rect.right(), panelRect.right());
            rightmost = std::max(rightmost, rect.right());
        }
        // The blocks take up the row to the panel's right edge.
        EXPECT_GE(rightmost, panelRect.right() - 1);
    }
}

struct JoystickCase
{
    const char* model;
    int screen;
    int joystick;
    // Both the segment that is clicked and the value expected back in the signal.
    int direction;
};

// Bridge first, then the panel's own signal, with the same five values.
TEST(DeskPanelsTest, AScreenJoystickReachesTheBridgeThenLeavesThePanel)
{
    const std::vector<JoystickCase> cases = {
        {"Vx640Area", 5, 20, 0}, {"Vx640Area", 0, 0, 1},   {"Vx632Area", 9, 39, 2},
        {"Vx632Area", 5, 20, 3}, {"Vx640TArea", 4, 19, 3}, {"Vx640TArea", 9, 37, 0},
    };
    for (const JoystickCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.model) + " joystick " + std::to_string(c.joystick));
        const std::unique_ptr<PanelAreaHost> host = ShowReady(c.model);
        ASSERT_NE(host, nullptr);
        // How many panel signals had come at each bridge call.
        std::vector<size_t> panelSignalsAtBridgeCall;
        // Connected after ShowReady, so start-up signals leave no entries. Each bridge signal
        // notes how many panel signals had already come: {0, 1} means that both the press and the
        // release reached the bridge before the panel sent its own. The other way round it would
        // be {1, 2}.
        QObject::connect(
            &host->bridge, &Vx6xx::QmlVx6xxBridge::screenJoystickAction,
            [&] { panelSignalsAtBridgeCall.push_back(host->panelSignals->Of("screenJoystickAction").size()); });
        QQuickItem* const joystick = host->Joystick(c.joystick);
        ASSERT_NE(joystick, nullptr);
        host->ClickSegment(joystick, c.direction);

        // The last value is left open: 1 for the press, 2 for the release. For joystick 39 in
        // direction 2 the two lines are "screenJoystickAction dev-a 9 39 2 1" and "... 2".
        const std::string values = "dev-a " + std::to_string(c.screen) + " " + std::to_string(c.joystick) + " " +
                                   std::to_string(c.direction) + " ";
        const std::vector<std::string> expectedBridge = {"screenJoystickAction " + values + "1",
                                                         "screenJoystickAction " + values + "2"};
        EXPECT_EQ(Actions(*host->bridgeSignals), expectedBridge);
        // The panel's list is compared in full as well, so a further signal ending in "Action"
        // from the panel would fail the test.
        EXPECT_EQ(Actions(*host->panelSignals), expectedBridge);
        EXPECT_EQ(panelSignalsAtBridgeCall, (std::vector<size_t>{0, 1}));
    }
}

TEST(DeskPanelsTest, TheMenuJoystickAndTheEncoderReachOnlyTheBridge)
{
    for (const char* model : {"Vx640Area", "Vx640TArea"})
    {
        SCOPED_TRACE(model);
        const std::unique_ptr<PanelAreaHost> host = ShowReady(model);
        ASSERT_NE(host, nullptr);
        QQuickItem* const menu = host->Named(QStringLiteral("menuBlock"));
        ASSERT_NE(menu, nullptr);
        QQuickItem* const menuJoystick = ItemNamed(menu, QStringLiteral("menuJoystick"));
        ASSERT_NE(menuJoystick, nullptr);
        host->ClickSegment(menuJoystick, 2);
        EXPECT_EQ(Actions(*host->bridgeSignals),
                  (std::vector<std::string>{"menuJoystickAction dev-a 41 2 1", "menuJoystickAction dev-a 41 2 2"}));

        // Empties the lists, so the next comparison sees the encoder's signals and not the menu
        // joystick's two.
        host->ClearRecorded();
        QQuickItem* const knob = ItemNamed(menu, QStringLiteral("encoderKnob"));
        ASSERT_NE(knob, nullptr);
        // QTest takes whole pixels in window coordinates, so the knob's centre is mapped to the
        // scene and rounded.
        const QPoint centre = knob->mapToScene(QPointF(knob->width() / 2, knob->height() / 2)).toPoint();
        // Press and release are sent separately, with the event loop settled in between, so that
        // the press is handled before the release arrives.
        QTest::mousePress(&host->harness.View(), Qt::RightButton, {}, centre);
        host->harness.Settle();
        QTest::mouseRelease(&host->harness.View(), Qt::RightButton, {}, centre);
        host->harness.Settle();
        // The right button on the knob is reported as number 40 with direction 4, a value beyond
        // the 0 to 3 that the screen joystick cases use.
        EXPECT_EQ(Actions(*host->bridgeSignals),
                  (std::vector<std::string>{"gainJoystickAction dev-a 40 4 1", "gainJoystickAction dev-a 40 4 2"}));
        EXPECT_TRUE(PanelActions(*host).empty());
    }
}

struct SlotCase
{
    const char* model;
    int screen;
    int slot;
};

TEST(DeskPanelsTest, ARightClickOnASlotAsksForItsContextMenu)
{
    const std::vector<SlotCase> cases = {
        // The first slot of screen 5 is 18, over joystick 20 labelled "20 ".
        {"Vx640Area", 5, 18}, {"Vx640Area", 9, 37},  {"Vx640Area", 0, 0},   {"Vx632Area", 5, 20},
        {"Vx632Area", 9, 39}, {"Vx640TArea", 4, 19}, {"Vx640TArea", 6, 22},
    };
    for (const SlotCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.model) + " slot " + std::to_string(c.slot));
        const std::unique_ptr<PanelAreaHost> host = ShowReady(c.model);
        ASSERT_NE(host, nullptr);
        QQuickItem* const slot = host->Slot(c.screen, c.slot);
        ASSERT_NE(slot, nullptr);
        // A third of the way along, not the middle, so that the reported position has to follow
        // the pointer and not the slot's centre.
        const QPointF inSlot(slot->width() / 3, slot->height() / 2);
        host->harness.ClickAt(slot, inSlot, Qt::RightButton);

        const auto menus = host->panelSignals->Of("contextMenuAction");
        // Fatal, because the lines below index into the first entry.
        ASSERT_EQ(menus.size(), 1u);
        EXPECT_EQ(menus[0].at(0).toString().toStdString(), "dev-a");
        EXPECT_EQ(menus[0].at(1).toInt(), c.screen);
        EXPECT_EQ(menus[0].at(2).toInt(), c.slot);
        // Rebuilds the screen position of the click from the same point. One pixel of tolerance on
        // each axis covers the rounding to whole pixels.
        const QPoint global = host->harness.View().mapToGlobal(slot->mapToScene(inSlot).toPoint());
        const QPointF point = menus[0].at(3).toPointF();
        EXPECT_LE(std::abs(point.x() - global.x()), 1.0);
        EXPECT_LE(std::abs(point.y() - global.y()), 1.0);
        EXPECT_EQ(PanelActions(*host), std::vector<std::string>{"contextMenuAction"});
        EXPECT_TRUE(Actions(*host->bridgeSignals).empty());
    }
}

struct DropCase
{
    const char* model;
    int screen;
    int slot;
    // Whether the panel passes the drop out; false for the VX-632 cases, where no panel action at
    // all is expected.
    bool handedOn;
};

// A drop the canvas reports leaves the panel with the screen's number; the
// VX-632 hands none on.
TEST(DeskPanelsTest, ADropOnASlotLeavesThePanelExceptOnTheVx632)
{
    const std::vector<DropCase> cases = {
        {"Vx640Area", 5, 19, true}, {"Vx640Area", 2, 9, true},   {"Vx640TArea", 9, 37, true},
        {"Vx640TArea", 0, 0, true}, {"Vx632Area", 5, 21, false}, {"Vx632Area", 0, 2, false},
    };
    for (const DropCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.model) + " slot " + std::to_string(c.slot));
        const std::unique_ptr<PanelAreaHost> host = ShowReady(c.model);
        ASSERT_NE(host, nullptr);
        QQuickItem* const canvas = host->Screen(c.screen);
        ASSERT_NE(canvas, nullptr);
        // No drag is played with the mouse: the canvas's own dropObjAction is raised from QML, so
        // the test covers the way from the canvas to the panel's signal. testDevice is the QML
        // name of the host's device, as the pointer comparison below confirms.
        host->harness.Eval(canvas, QStringLiteral("dropObjAction(%1, [testDevice])").arg(c.slot));
        host->harness.Settle();

        const auto drops = host->panelSignals->Of("dropObjectsAction");
        EXPECT_TRUE(Actions(*host->bridgeSignals).empty());
        if (!c.handedOn)
        {
            EXPECT_TRUE(PanelActions(*host).empty());
            continue;
        }
        ASSERT_EQ(drops.size(), 1u);
        EXPECT_EQ(drops[0].at(0).toString().toStdString(), "dev-a");
        EXPECT_EQ(drops[0].at(1).toInt(), c.screen);
        EXPECT_EQ(drops[0].at(2).toInt(), c.slot);
        // Compares pointers, so the very object that was dropped must arrive and the list must
        // hold nothing else.
        EXPECT_EQ(ObjectsOf(drops[0].at(3)), std::vector<QObject*>{&host->device});
        EXPECT_EQ(PanelActions(*host), std::vector<std::string>{"dropObjectsAction"});
    }
}

// The ten real canvases lead to one request; after the device's management
// notification nine ready screens are not enough, the tenth is.
TEST(DeskPanelsTest, MonitoringIsAskedForOnceAllTenScreensAreReady)
{
    for (const char* model : {"Vx632Area", "Vx640Area", "Vx640TArea"})
    {
        SCOPED_TRACE(model);
        PanelAreaHost host;
        QQuickItem* const panel = host.Show(model);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(testsupport::WaitFor(
            [&]
            {
                host.harness.Settle();
                return panel->property("managed").toBool();
            }));
        // One more turn of the event loop, to let a surplus request show up before exactly one is
        // expected.
        host.harness.Settle();
        EXPECT_EQ(host.bridge.monitorRequests, QStringList{QStringLiteral("dev-a")});
        const QVariantList flags = panel->property("availableScreens").toList();
        ASSERT_EQ(flags.size(), 10);
        for (const QVariant& flag : flags)
            EXPECT_TRUE(flag.toBool());

        host.ClearRecorded();
        // The notification takes the panel out of the managed state and makes it count its screens
        // afresh, which is why "managed" must still be false after nine of them are set again.
        // Screens 0 to 8 come first and 9 completes the set.
        Q_EMIT host.bridge.managementEnabled(QStringLiteral("dev-a"), true);
        host.harness.Settle();
        for (int screen = 0; screen < 9; ++screen)
            host.harness.Eval(panel, QStringLiteral("setCanvasAvailable(%1, true)").arg(screen));
        host.harness.Settle();
        EXPECT_FALSE(panel->property("managed").toBool());
        EXPECT_TRUE(host.bridge.monitorRequests.isEmpty());
        host.harness.Eval(panel, QStringLiteral("setCanvasAvailable(9, true)"));
        host.harness.Settle();
        EXPECT_TRUE(panel->property("managed").toBool());
        EXPECT_EQ(host.bridge.monitorRequests, QStringList{QStringLiteral("dev-a")});
    }
}

// Empty cells take no pointer input of their own.
TEST(DeskPanelsTest, EmptyCellsReactToNothing)
{
    struct EmptyCase
    {
        const char* model;
        const char* name;
    };
    for (const EmptyCase& c : {EmptyCase{"Vx632Area", "emptyBlock"}, EmptyCase{"Vx640Area", "emptyBlock"},
                               EmptyCase{"Vx640Area", "emptyBlock2"}})
    {
        SCOPED_TRACE(std::string(c.model) + " " + c.name);
        const std::unique_ptr<PanelAreaHost> host = ShowReady(c.model);
        ASSERT_NE(host, nullptr);
        QQuickItem* const block = host->Named(QString::fromLatin1(c.name));
        ASSERT_NE(block, nullptr);
        // Both buttons are tried, with a plain click and again 3 units in from the top left
        // corner, since a handler covering just part of the cell could be missed by one spot.
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
        {
            host->harness.Click(block, button);
            host->harness.ClickAt(block, QPointF(3, 3), button);
        }
        EXPECT_TRUE(Actions(*host->bridgeSignals).empty());
        EXPECT_TRUE(PanelActions(*host).empty());
        EXPECT_TRUE(host->bridge.monitorRequests.isEmpty());
    }
}

// A code belongs to the device, not to a legend: 50 is "МЕНЮ" on the VX-632 and "2" on the
// VX-640T.
struct Key
{
    const char* title;
    int code;
};

struct KeypadCase
{
    const char* model;
    int columns;
    int keyWidth;
    int keyHeight;
    std::vector<Key> keys; // in reading order
};

// The one table behind the legend test and the click test, built on first use. The order of its
// keys matters: the legend test derives each key's row and column from it, 4 x 4 on the VX-632 and
// 5 x 3 on the VX-640T.
const std::vector<KeypadCase>& Keypads()
{
    static const std::vector<KeypadCase> keypads = {
        {"Vx632Area",
         4,
         42,
         23,
         {{"МЕНЮ", 50},
          {"ГРМК", 49},
          {"ПРМ", 57},
          {"ПРД", 46},
          {"ИСТЧ", 52},
          {"ЗАГЛ", 53},
          {"\U0001F879", 42},
          {"", 255},
          {"НАЗН", 51},
          {"\U0001F878", 54},
          {"\u25C9", 48},
          {"\U0001F87A", 45},
          {"КОПИ", 55},
          {"СБРС", 56},
          {"\U0001F87B", 43},
          {"\u232B", 44}}},
        {"Vx640TArea",
         5,
         42,
         30,
         {{"1", 49},
          {"2", 50},
          {"3", 51},
          {"PGM", 42},
          {"MENU", 46},
          {"4", 52},
          {"5", 53},
          {"6", 54},
          {"0", 48},
          {"FWD", 45},
          {"7", 55},
          {"8", 56},
          {"9", 57},
          {"CLR", 43},
          {"BACK", 44}}},
    };
    return keypads;
}

// Every key of the block, whatever its code.
int KeysIn(QQuickItem* item)
{
    // Walks the whole tree below the item, because keys may sit inside rows or other containers.
    // The item itself is not counted.
    int count = 0;
    for (QQuickItem* child : item->childItems())
    {
        if (child->objectName().startsWith(QStringLiteral("keypadKey")))
            ++count;
        count += KeysIn(child);
    }
    return count;
}

TEST(DeskPanelsTest, KeypadKeysShowTheDeviceLegendsInReadingOrder)
{
    for (const KeypadCase& c : Keypads())
    {
        SCOPED_TRACE(c.model);
        PanelAreaHost host;
        ASSERT_NE(host.Show(c.model), nullptr);
        QQuickItem* const block = host.Named(QStringLiteral("keypadBlock"));
        ASSERT_NE(block, nullptr);
        // The lookups by code below find the expected keys only; this count is what would reveal
        // an extra one.
        EXPECT_EQ(KeysIn(block), int(c.keys.size()));
        const QRectF blockRect = SceneRect(block);
        QRectF previous;
        QRectF rowStart;
        for (size_t i = 0; i < c.keys.size(); ++i)
        {
            const Key& k = c.keys[i];
            SCOPED_TRACE("key " + std::to_string(k.code));
            QQuickItem* const key = ItemNamed(block, QStringLiteral("keypadKey%1").arg(k.code));
            ASSERT_NE(key, nullptr);
            EXPECT_EQ(key->property("text").toString().toStdString(), k.title);
            // The legend is checked twice, as the key's property and as the text of the item
            // inside it that shows it.
            QQuickItem* const shown = ItemNamed(key, QStringLiteral("content"));
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->property("text").toString().toStdString(), k.title);
            EXPECT_TRUE(key->property("holdable").toBool());
            const QRectF rect = SceneRect(key);
            EXPECT_EQ(rect.width(), c.keyWidth);
            EXPECT_EQ(rect.height(), c.keyHeight);
            EXPECT_TRUE(blockRect.contains(rect));
            // With 4 columns, index 4 starts the second row: it must lie below key 3, the last one
            // handled, and line up with key 0, kept in rowStart. Other keys must share the
            // previous key's top and stand to its right.
            if (i % c.columns == 0)
            {
                if (i > 0)
                {
                    EXPECT_GT(rect.top(), previous.bottom());
                    EXPECT_EQ(rect.left(), rowStart.left());
                }
                rowStart = rect;
            }
            else
            {
                EXPECT_EQ(rect.top(), previous.top());
                EXPECT_GT(rect.left(), previous.right());
            }
            previous = rect;
        }
    }
}

TEST(DeskPanelsTest, AKeyClickSendsItsCodeDownThenUpAndNothingLeavesThePanel)
{
    for (const KeypadCase& c : Keypads())
    {
        SCOPED_TRACE(c.model);
        const std::unique_ptr<PanelAreaHost> host = ShowReady(c.model);
        ASSERT_NE(host, nullptr);
        for (const Key& k : c.keys)
        {
            SCOPED_TRACE("key " + std::to_string(k.code));
            // One host serves all the keys of a model, so the lists are emptied before each click;
            // otherwise earlier keys' signals would be compared too.
            host->ClearRecorded();
            host->harness.Click(host->Named(QStringLiteral("keypadKey%1").arg(k.code)));
            const std::string code = std::to_string(k.code);
            EXPECT_EQ(Actions(*host->bridgeSignals),
                      (std::vector<std::string>{"dialerButtonAction dev-a " + code + " 2 1",
                                                "dialerButtonAction dev-a " + code + " 2 2"}));
            EXPECT_TRUE(PanelActions(*host).empty());
        }
    }
}

// Presses and releases exist on their own as well as in clicks, so that a latch case can show
// which half of a click sends the release.
enum class Gesture
{
    RightClick,
    LeftClick,
    LeftPress,
    LeftRelease,
};

// A gesture and the actions (1 press, 2 release) the key sends for it.
struct GestureStep
{
    Gesture gesture;
    std::vector<int> actions;
};

struct LatchCase
{
    const char* name;
    const char* model;
    int code;
    // The steps run on one key of one host, so the latch left by a step is the starting state of
    // the next.
    std::vector<GestureStep> steps;
};

TEST(DeskPanelsTest, ARightClickHoldsAKeyDownUntilTheNextClickOnIt)
{
    using G = Gesture;
    // A right click sends just the press and leaves the key down. The next click with either
    // button ends that, sending just the release, and does so when the button comes up. After
    // that, a left click sends 1 and 2 again.
    const std::vector<LatchCase> cases = {
        {"released by a right click", "Vx640TArea", 42, {{G::RightClick, {1}}, {G::RightClick, {2}}}},
        {"a left press on the latched key sends nothing",
         "Vx640TArea",
         42,
         {{G::RightClick, {1}}, {G::LeftPress, {}}, {G::LeftRelease, {2}}}},
        {"the blank key latches too", "Vx632Area", 255, {{G::RightClick, {1}}, {G::LeftClick, {2}}}},
        {"unlatched, a left click is a press and a release again",
         "Vx632Area",
         50,
         {{G::RightClick, {1}},
          {G::LeftClick, {2}},
          {G::LeftClick, {1, 2}},
          {G::RightClick, {1}},
          {G::RightClick, {2}}}},
    };
    for (const LatchCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<PanelAreaHost> host = ShowReady(c.model);
        ASSERT_NE(host, nullptr);
        QQuickItem* const key = host->Named(QStringLiteral("keypadKey%1").arg(c.code));
        ASSERT_NE(key, nullptr);
        const QPoint centre = key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint();
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            SCOPED_TRACE("step " + std::to_string(i));
            const GestureStep& step = c.steps[i];
            // Clears the recorded signals but not the key's latch, so each step is compared with
            // its own actions alone.
            host->ClearRecorded();
            switch (step.gesture)
            {
            case Gesture::RightClick:
                QTest::mouseClick(&host->harness.View(), Qt::RightButton, {}, centre);
                break;
            case Gesture::LeftClick:
                QTest::mouseClick(&host->harness.View(), Qt::LeftButton, {}, centre);
                break;
            case Gesture::LeftPress:
                QTest::mousePress(&host->harness.View(), Qt::LeftButton, {}, centre);
                break;
            case Gesture::LeftRelease:
                QTest::mouseRelease(&host->harness.View(), Qt::LeftButton, {}, centre);
                break;
            }
            host->harness.Settle();
            // An empty action list gives an empty expectation, so a step such as the left press on
            // a latched key must send nothing at all.
            std::vector<std::string> expected;
            for (int action : step.actions)
                expected.push_back("dialerButtonAction dev-a " + std::to_string(c.code) + " 2 " +
                                   std::to_string(action));
            EXPECT_EQ(Actions(*host->bridgeSignals), expected);
            EXPECT_TRUE(PanelActions(*host).empty());
        }
    }
}
} // namespace deskpanelstest
