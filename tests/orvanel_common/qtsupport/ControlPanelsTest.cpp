// The emulated panels with control screens of two joysticks (VX-608, VX-612,
// VX-624) and of four (VX-616, VX-620): each model's size, its cells in
// their rows, its screens with their joysticks numbered device-wide, their
// kinds, labels and the slots above them; and, worked with the real mouse
// over the real bridge, what a screen joystick, the menu joystick, the
// encoder, a right click or a drop on a slot and a click on an empty cell
// send; and the one request to monitor the device once every screen is
// ready.

#include "ItemTree.h"
#include "PanelAreaHost.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace controlpanelstest
{
using qttest::ItemNamed;
using qttest::PanelAreaHost;
using qttest::PanelCallTexts;
using qttest::PanelRectOf;
using qttest::PanelSceneCentreOf;

const int kNumbered = 3;
const int kControl = 1;
const int kFreeChannel = 2;
// The fixed height of every row of cells.
const double kRowHeight = 150;

// The screens of one row of a panel, left to right, with the first
// joystick's id and label and the first slot's number; the rest of the row
// counts on from them.
struct ScreenRow
{
    std::vector<int> screens;
    int firstJoystick;
    int firstLabel;
    int firstSlot;
};

struct PanelSize
{
    double width;
    double height;
};

struct ScreenLook
{
    int joysticksPerScreen;
    // The screen's width is 128 times this.
    double screenScale;
    // By how much each control screen stays below the top of its cell.
    double topMargin;
    double cellWidth;
};

struct ControlIds
{
    int freeChannelJoystick;
    int controlJoystick;
    int menuJoystick;
    int encoder;
};

struct PanelModel
{
    const char* component;
    PanelSize size;
    int screenCount;
    ScreenLook look;
    ControlIds ids;
    // The cells of each row by name, left to right, top row first.
    std::vector<std::vector<std::string>> cellRows;
    std::vector<ScreenRow> screenRows;
};

// The cells of screens `first` to `last`, left to right, then `more`.
std::vector<std::string> ScreenCells(int first, int last, std::vector<std::string> more = {})
{
    std::vector<std::string> cells;
    for (int s = first; s <= last; ++s)
        cells.push_back("screenCell" + std::to_string(s));
    cells.insert(cells.end(), more.begin(), more.end());
    return cells;
}

const std::vector<PanelModel>& Models()
{
    static const std::vector<PanelModel> models = {
        {"Vx608Area",
         {540, 334},
         5,
         {2, 1, 10, 170},
         {8, 9, 11, 10},
         {ScreenCells(3, 4, {"menuBlock"}), ScreenCells(0, 2)},
         {{{3, 4}, 6, 7, 6}, {{0, 1, 2}, 0, 1, 0}}},
        {"Vx612Area",
         {1408, 179},
         7,
         {2, 1, 10, 170},
         {12, 13, 15, 14},
         {ScreenCells(0, 6, {"menuBlock"})},
         {{{0, 1, 2, 3, 4, 5, 6}, 0, 1, 0}}},
        {"Vx616Area",
         {810, 334},
         4,
         {4, 2, 5, 260},
         {14, 15, 17, 16},
         {{"screenCell3", "menuBlock", "emptyBlock"}, ScreenCells(0, 2)},
         {{{3}, 12, 13, 12}, {{0, 1, 2}, 0, 1, 0}}},
        {"Vx620Area",
         {1592, 179},
         5,
         {4, 2, 5, 260},
         {18, 19, 21, 20},
         {ScreenCells(0, 4, {"menuBlock"})},
         {{{0, 1, 2, 3, 4}, 0, 1, 0}}},
        {"Vx624Area",
         {1416, 334},
         14,
         {2, 1, 10, 170},
         {12, 13, 29, 28},
         {ScreenCells(7, 13, {"emptyBlock"}), ScreenCells(0, 6, {"menuBlock"})},
         {{{7, 8, 9, 10, 11, 12, 13}, 14, 14, 12}, {{0, 1, 2, 3, 4, 5, 6}, 0, 1, 0}}},
    };
    return models;
}

// Size, counts and the cells of each row: exactly as wide as the model's
// cells and as high as a row, inside the panel, left to right in their row
// without overlapping, each row below the one before.
TEST(ControlPanelsTest, EachModelLaysOutItsCellsInRows)
{
    for (const PanelModel& model : Models())
    {
        SCOPED_TRACE(model.component);
        PanelAreaHost host;
        QQuickItem* const panel = host.Show(model.component);
        ASSERT_NE(panel, nullptr);
        qttest::ExpectPanelSize(panel, model.size.width, model.size.height, model.screenCount);

        double rowBottom = 0;
        for (size_t r = 0; r < model.cellRows.size(); ++r)
        {
            double cellRight = 0;
            double rowTop = -1;
            for (const std::string& name : model.cellRows[r])
            {
                SCOPED_TRACE("row " + std::to_string(r) + " cell " + name);
                QQuickItem* const cell = host.Named(QString::fromStdString(name));
                ASSERT_NE(cell, nullptr);
                const QRectF rect = PanelRectOf(cell, panel);
                EXPECT_EQ(rect.width(), model.look.cellWidth);
                EXPECT_EQ(rect.height(), kRowHeight);
                EXPECT_TRUE(QRectF(0, 0, model.size.width, model.size.height).contains(rect));
                if (rowTop < 0)
                    rowTop = rect.top();
                EXPECT_EQ(rect.top(), rowTop);
                EXPECT_GE(rect.left(), cellRight);
                cellRight = rect.right();
            }
            EXPECT_GE(rowTop, rowBottom) << "row " << r;
            rowBottom = rowTop + kRowHeight;
        }
        // Each screen sits in its own cell, at its scale, below the cell's
        // top by the model's margin.
        for (const ScreenRow& row : model.screenRows)
        {
            for (int screen : row.screens)
            {
                SCOPED_TRACE("screen " + std::to_string(screen));
                QQuickItem* const cell = host.Named(QStringLiteral("screenCell%1").arg(screen));
                ASSERT_NE(cell, nullptr);
                QQuickItem* const unit = ItemNamed(cell, QStringLiteral("controlScreen%1").arg(screen));
                ASSERT_NE(unit, nullptr);
                const QRectF unitRect = PanelRectOf(unit, panel);
                const QRectF cellRect = PanelRectOf(cell, panel);
                EXPECT_EQ(unitRect.top() - cellRect.top(), model.look.topMargin);
                EXPECT_EQ(unitRect.bottom(), cellRect.bottom());
                EXPECT_EQ(unitRect.left(), cellRect.left());
                EXPECT_EQ(unitRect.right(), cellRect.right());
                QQuickItem* const canvas = ItemNamed(cell, QStringLiteral("screenCanvas%1").arg(screen));
                ASSERT_NE(canvas, nullptr);
                EXPECT_EQ(canvas->width(), 128 * model.look.screenScale);
                EXPECT_TRUE(unitRect.contains(PanelRectOf(canvas, panel)));
            }
        }
        // No cell beyond the model's screens.
        EXPECT_EQ(host.Named(QStringLiteral("screenCell%1").arg(model.screenCount)), nullptr);
        EXPECT_EQ(host.Screen(model.screenCount), nullptr);
    }
}

// The VX-608 keeps its lower row of three screens to the left, under the
// upper row's first two screens.
TEST(ControlPanelsTest, Vx608KeepsItsLowerRowToTheLeft)
{
    PanelAreaHost host;
    QQuickItem* const panel = host.Show("Vx608Area");
    ASSERT_NE(panel, nullptr);
    QQuickItem* const lowerRow = host.Named(QStringLiteral("lowerRow"));
    ASSERT_NE(lowerRow, nullptr);
    EXPECT_EQ(PanelRectOf(host.Named(QStringLiteral("screenCell0")), panel).left(),
              PanelRectOf(lowerRow, panel).left());
}

// Every screen joystick by its device-wide id under its own screen, left
// to right along its row, of its kind, with its label, beneath the slot of
// its number.
TEST(ControlPanelsTest, ScreenJoysticksAreNumberedDeviceWide)
{
    for (const PanelModel& model : Models())
    {
        SCOPED_TRACE(model.component);
        PanelAreaHost host;
        ASSERT_NE(host.Show(model.component), nullptr);
        int seen = 0;
        for (const ScreenRow& row : model.screenRows)
        {
            double lastX = -1;
            int k = 0;
            for (int screen : row.screens)
            {
                QQuickItem* const cell = host.Named(QStringLiteral("screenCell%1").arg(screen));
                ASSERT_NE(cell, nullptr);
                for (int p = 0; p < model.look.joysticksPerScreen; ++p, ++k)
                {
                    const int id = row.firstJoystick + k;
                    const int slotNumber = row.firstSlot + k;
                    SCOPED_TRACE("screen " + std::to_string(screen) + " joystick " + std::to_string(id));
                    QQuickItem* const joystick = ItemNamed(cell, QStringLiteral("joystick%1").arg(id));
                    ASSERT_NE(joystick, nullptr);
                    ++seen;
                    const int kind = id == model.ids.freeChannelJoystick ? kFreeChannel
                                     : id == model.ids.controlJoystick   ? kControl
                                                                         : kNumbered;
                    EXPECT_EQ(joystick->property("joystickType").toInt(), kind);
                    const std::string label = kind == kControl ? "≡" : std::to_string(row.firstLabel + k) + " ";
                    EXPECT_EQ(joystick->property("joystickLabel").toString().toStdString(), label);

                    const QPointF centre = PanelSceneCentreOf(joystick);
                    EXPECT_GT(centre.x(), lastX);
                    lastX = centre.x();
                    QQuickItem* const slot = host.Slot(screen, slotNumber);
                    ASSERT_NE(slot, nullptr) << "slot " << slotNumber;
                    const QPointF slotTopLeft = slot->mapToScene(QPointF(0, 0));
                    EXPECT_GE(centre.x(), slotTopLeft.x());
                    EXPECT_LT(centre.x(), slotTopLeft.x() + slot->width());
                    EXPECT_GT(joystick->mapToScene(QPointF(0, 0)).y(), slotTopLeft.y() + slot->height());
                }
            }
        }
        EXPECT_EQ(seen, model.screenCount * model.look.joysticksPerScreen);
        EXPECT_EQ(host.Joystick(seen), nullptr);

        // The menu block holds the menu joystick and the encoder with the
        // ids that follow the screen joysticks.
        QQuickItem* const menu = host.Named(QStringLiteral("menuBlock"));
        ASSERT_NE(menu, nullptr);
        QQuickItem* const menuJoystick = ItemNamed(menu, QStringLiteral("menuJoystick"));
        QQuickItem* const encoder = ItemNamed(menu, QStringLiteral("menuEncoder"));
        ASSERT_NE(menuJoystick, nullptr);
        ASSERT_NE(encoder, nullptr);
        EXPECT_EQ(menuJoystick->property("joystick_id").toInt(), model.ids.menuJoystick);
        EXPECT_EQ(encoder->property("controlId").toInt(), model.ids.encoder);
        EXPECT_EQ(model.ids.encoder, seen);
        EXPECT_EQ(model.ids.menuJoystick, seen + 1);
    }
}

// A press and release on a screen joystick call the bridge's
// screenJoystickAction, each before the panel's own signal with the same
// values; nothing else reaches the bridge.
TEST(ControlPanelsTest, ScreenJoysticksGoToTheBridgeThenToTheHost)
{
    struct JoystickCase
    {
        const char* component;
        int screen;
        int joystick;
        int direction;
        const char* label;
    };
    const JoystickCase cases[] = {
        // The second joystick under screen 7 of the upper row.
        {"Vx624Area", 7, 15, 2, "15 "}, {"Vx624Area", 13, 26, 0, "26 "}, {"Vx624Area", 6, 13, 1, "≡"},
        {"Vx608Area", 4, 9, 3, "≡"},    {"Vx608Area", 0, 1, 0, "2 "},    {"Vx612Area", 6, 12, 2, "13 "},
        {"Vx616Area", 3, 12, 1, "13 "}, {"Vx616Area", 2, 11, 3, "12 "},  {"Vx620Area", 4, 19, 0, "≡"},
        {"Vx620Area", 0, 2, 2, "3 "},
    };
    for (const JoystickCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.component) + " joystick " + std::to_string(c.joystick));
        PanelAreaHost host;
        ASSERT_NE(host.Show(c.component), nullptr);
        QQuickItem* const joystick = host.Joystick(c.joystick);
        ASSERT_NE(joystick, nullptr);
        EXPECT_EQ(joystick->property("joystickLabel").toString().toStdString(), c.label);
        qttest::ExpectJoystickReachesBridgeThenHost(host, [&] { host.ClickSegment(joystick, c.direction); },
                                                    "dev-a " + std::to_string(c.screen) + " " +
                                                        std::to_string(c.joystick) + " " +
                                                        std::to_string(c.direction) + " ");
    }
}

// The menu joystick's and the encoder's actions reach only the bridge, with
// the device and their own ids.
TEST(ControlPanelsTest, MenuBlockActionsReachOnlyTheBridge)
{
    for (const PanelModel& model : Models())
    {
        SCOPED_TRACE(model.component);
        PanelAreaHost host;
        ASSERT_NE(host.Show(model.component), nullptr);
        QQuickItem* const menu = host.Named(QStringLiteral("menuBlock"));
        ASSERT_NE(menu, nullptr);
        QQuickItem* const menuJoystick = ItemNamed(menu, QStringLiteral("menuJoystick"));
        QQuickItem* const knob = ItemNamed(menu, QStringLiteral("encoderKnob"));
        ASSERT_NE(menuJoystick, nullptr);
        ASSERT_NE(knob, nullptr);
        host.ClearRecorded();

        for (int direction : {0, 3})
            host.ClickSegment(menuJoystick, direction);
        const std::string joystick = "dev-a " + std::to_string(model.ids.menuJoystick) + " ";
        EXPECT_EQ(PanelCallTexts(host.bridgeSignals->Of("menuJoystickAction")),
                  (std::vector<std::string>{joystick + "0 1", joystick + "0 2", joystick + "3 1", joystick + "3 2"}));

        // A right press and release of the knob at its centre.
        qttest::PressAndReleaseAt(host.harness, PanelSceneCentreOf(knob).toPoint(), Qt::RightButton);
        const std::string encoder = "dev-a " + std::to_string(model.ids.encoder) + " ";
        EXPECT_EQ(PanelCallTexts(host.bridgeSignals->Of("gainJoystickAction")),
                  (std::vector<std::string>{encoder + "4 1", encoder + "4 2"}));

        EXPECT_EQ(host.bridgeSignals->recorded.size(), 6u);
        EXPECT_TRUE(host.panelSignals->recorded.empty());
    }
}

// A right click on a slot asks the host for its menu with the device, the
// screen, the slot's number and the global point; a drop of one object on
// a slot hands the host the objects with the screen and the slot. The
// bridge hears of neither.
TEST(ControlPanelsTest, SlotsReportMenusAndDropsToTheHost)
{
    struct SlotCase
    {
        const char* component;
        int screen;
        int slot;
    };
    const SlotCase cases[] = {
        // The first slot of screen 7 in the upper row, two below its
        // joystick 14.
        {"Vx624Area", 7, 12}, {"Vx624Area", 13, 25}, {"Vx624Area", 0, 0}, {"Vx608Area", 4, 9},  {"Vx608Area", 2, 4},
        {"Vx612Area", 6, 13}, {"Vx616Area", 3, 12},  {"Vx616Area", 1, 7}, {"Vx620Area", 4, 19},
    };
    for (const SlotCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.component) + " screen " + std::to_string(c.screen) + " slot " +
                     std::to_string(c.slot));
        PanelAreaHost host;
        ASSERT_NE(host.Show(c.component), nullptr);
        qttest::ExpectSlotReportsMenuAndDrop(host, c.screen, c.slot);
    }
}

// The empty cells (the GPIO place of the VX-616, the last upper cell of the
// VX-624) take no click of either button.
TEST(ControlPanelsTest, EmptyCellsReactToNothing)
{
    for (const char* component : {"Vx616Area", "Vx624Area"})
    {
        SCOPED_TRACE(component);
        PanelAreaHost host;
        ASSERT_NE(host.Show(component), nullptr);
        QQuickItem* const empty = host.Named(QStringLiteral("emptyBlock"));
        ASSERT_NE(empty, nullptr);
        host.ClearRecorded();
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
        {
            for (const QPointF& at : {QPointF(empty->width() / 2, empty->height() / 2), QPointF(10, 10),
                                      QPointF(empty->width() - 10, empty->height() - 10)})
                host.harness.ClickAt(empty, at, button);
        }
        EXPECT_TRUE(host.bridgeSignals->recorded.empty());
        EXPECT_TRUE(host.panelSignals->recorded.empty());
    }
}

// Shown with their real screens, the panels ask once to monitor the device
// when every screen is ready. Reported by hand after a reset: with one
// screen missing nothing is asked; the last one asks once.
TEST(ControlPanelsTest, MonitoringStartsOnceWhenEveryScreenIsReady)
{
    for (const PanelModel& model : Models())
    {
        SCOPED_TRACE(model.component);
        PanelAreaHost host;
        QQuickItem* const panel = host.Show(model.component);
        ASSERT_NE(panel, nullptr);
        host.ExpectManagedAfterOneMonitoringRequest(panel);
        ASSERT_FALSE(testing::Test::HasFatalFailure());

        host.harness.Eval(panel, QStringLiteral("reset()"));
        host.ClearRecorded();
        for (int screen = 0; screen + 1 < model.screenCount; ++screen)
            host.harness.Eval(panel, QStringLiteral("setCanvasAvailable(%1, true)").arg(screen));
        EXPECT_FALSE(panel->property("managed").toBool());
        EXPECT_TRUE(host.bridge.monitorRequests.isEmpty());

        host.harness.Eval(panel, QStringLiteral("setCanvasAvailable(%1, true)").arg(model.screenCount - 1));
        EXPECT_TRUE(panel->property("managed").toBool());
        EXPECT_EQ(host.bridge.monitorRequests, QStringList{QStringLiteral("dev-a")});
    }
}
} // namespace controlpanelstest
