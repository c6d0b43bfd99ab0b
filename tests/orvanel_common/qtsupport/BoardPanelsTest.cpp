// The emulated panels with board slots, VX-604 and VX-607: their sizes and
// cells, and, worked with the real mouse over the recording bridge, what the
// VX-604 arrow pad, a right click or a drop on one of its screen's slots
// and the screen's readiness send, and what a board's RESET sends; and both
// panels over the administrator's bridge and device object, which lack the
// board and DECT members.

#include "AdminPanelStandIns.h"
#include "ItemTree.h"
#include "PanelAreaHost.h"

#include <QtCore/QRectF>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace boardpanelstest
{
using qttest::ItemNamed;
using qttest::PanelAreaHost;
using qttest::PanelCallText;
using qttest::PanelCallTexts;
using qttest::PanelRectOf;
using qttest::PanelReportedNoActions;
using recordingbridge::RecordedSignal;
using recordingbridge::SignalRecorder;

const int kBoardDectType = 5;
// The row of cells of both panels is this high.
const double kBoardRowHeight = 350;

// Every recorded signal as its name and arguments.
std::vector<std::string> BoardSignals(const SignalRecorder& recorder)
{
    std::vector<std::string> all;
    for (const RecordedSignal& signal : recorder.recorded)
        all.push_back(signal.name.toStdString() +
                      (signal.arguments.isEmpty() ? "" : " " + PanelCallText(signal.arguments)));
    return all;
}

// A click of the arrow pad's key of `direction`.
void ClickPadKey(qttest::QuickViewHarness& harness, QQuickItem* panel, int direction)
{
    QQuickItem* const key = ItemNamed(panel, QStringLiteral("legacyJoystickButton%1").arg(direction));
    ASSERT_NE(key, nullptr);
    qttest::PressAndReleaseAt(harness, qttest::PanelSceneCentreOf(key).toPoint());
}

// Makes board `n` a DECT board through its type selector, with the keys,
// as a user does, and clicks its RESET.
void ResetBoard(qttest::QuickViewHarness& harness, QQuickItem* panel, int n)
{
    QQuickItem* const board = ItemNamed(panel, QStringLiteral("board%1").arg(n));
    ASSERT_NE(board, nullptr);
    if (QQuickItem* const selector = ItemNamed(board, QStringLiteral("boardTypeSelector")))
    {
        selector->forceActiveFocus();
        harness.Settle();
        while (selector->property("currentIndex").toInt() < kBoardDectType)
        {
            const int before = selector->property("currentIndex").toInt();
            harness.Key(Qt::Key_Down);
            ASSERT_GT(selector->property("currentIndex").toInt(), before);
        }
        ASSERT_EQ(selector->property("currentValue").toInt(), kBoardDectType);
    }
    QQuickItem* const reset = ItemNamed(board, QStringLiteral("resetButton"));
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(reset->isVisible());
    harness.Click(reset);
}

struct BoardPanel
{
    const char* component;
    double width;
    double height;
    int screenCount;
    int boards;
    // Cells of one width, within the layout's whole pixels: all, or the
    // empty ones only.
    std::vector<const char*> equalCells;
    std::vector<qttest::PanelCellSpan> cells;
};

// Each panel's size and count, and its one row of cells: 350 high, left to
// right 4 apart across the panel's whole width, each within its limits;
// the boards numbered by their place and working on the panel's device.
TEST(BoardPanelsTest, EachPanelLaysOutOneRowOfCells)
{
    const BoardPanel panels[] = {
        {"Vx604Area",
         1600,
         379,
         1,
         4,
         {"screenCell0", "emptyCell", "board0", "board1", "board2", "board3"},
         {{"screenCell0", 256, 0},
          {"emptyCell", 260, 0},
          {"board0", 140, 0},
          {"board1", 140, 0},
          {"board2", 140, 0},
          {"board3", 140, 0}}},
        {"Vx607Area",
         1152,
         379,
         14,
         2,
         {"leadCell", "trailCell"},
         {{"leadCell", 0, 0}, {"board0", 280, 280}, {"board1", 280, 280}, {"trailCell", 0, 0}}},
    };
    for (const BoardPanel& p : panels)
    {
        SCOPED_TRACE(p.component);
        PanelAreaHost host;
        QQuickItem* const panel = host.Show(p.component);
        ASSERT_NE(panel, nullptr);
        qttest::ExpectPanelSize(panel, p.width, p.height, p.screenCount);
        EXPECT_EQ(panel->property("screenPanelWidth").toInt(), 240);
        qttest::ExpectCellsInOneRow(host, p.cells, kBoardRowHeight, 4, p.width, p.height);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        const double firstWidth = host.Named(QLatin1String(p.equalCells.front()))->width();
        for (const char* name : p.equalCells)
            EXPECT_NEAR(host.Named(QLatin1String(name))->width(), firstWidth, 1) << name;

        for (int n = 0; n < p.boards; ++n)
        {
            QQuickItem* const board = host.Named(QStringLiteral("board%1").arg(n));
            ASSERT_NE(board, nullptr);
            EXPECT_EQ(board->property("numOfBoard").toInt(), n);
            EXPECT_EQ(board->property("deviceObj").value<QObject*>(), &host.device);
        }
        EXPECT_EQ(host.Named(QStringLiteral("board%1").arg(p.boards)), nullptr);
    }
}

// The VX-604 screen unit fills its cell: screen 0 with slots 0 and 1 beside
// the arrow pad, joystick 0. The VX-607 has no screen.
TEST(BoardPanelsTest, TheVx604ScreenFillsItsCell)
{
    {
        PanelAreaHost host;
        QQuickItem* const panel = host.Show("Vx604Area");
        ASSERT_NE(panel, nullptr);
        QQuickItem* const cell = host.Named(QStringLiteral("screenCell0"));
        QQuickItem* const unit = host.Named(QStringLiteral("controllessScreenVx604"));
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(PanelRectOf(unit, panel), PanelRectOf(cell, panel));
        EXPECT_EQ(unit->property("screenId").toInt(), 0);
        EXPECT_NE(host.Slot(0, 0), nullptr);
        EXPECT_NE(host.Slot(0, 1), nullptr);
        QQuickItem* const pad = host.Named(QStringLiteral("legacyJoystick"));
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->property("joystick_id").toInt(), 0);
    }
    PanelAreaHost host;
    ASSERT_NE(host.Show("Vx607Area"), nullptr);
    EXPECT_EQ(host.Screen(0), nullptr);
    EXPECT_EQ(host.Named(QStringLiteral("legacyJoystick")), nullptr);
}

// A click of each arrow-pad key calls the bridge's screenJoystickAction
// with the device, screen 0, joystick 0 and the key's direction for the
// press and then the release, each before the panel's own signal with the
// same values.
TEST(BoardPanelsTest, TheArrowPadGoesToTheBridgeThenToTheHost)
{
    for (int direction : {1, 0, 2, 3, 4})
    {
        SCOPED_TRACE("direction " + std::to_string(direction));
        PanelAreaHost host;
        QQuickItem* const panel = host.Show("Vx604Area");
        ASSERT_NE(panel, nullptr);
        qttest::ExpectJoystickReachesBridgeThenHost(
            host, [&] { ClickPadKey(host.harness, panel, direction); }, "dev-a 0 0 " + std::to_string(direction) + " ");
    }
}

// A right click on a slot of the VX-604 screen asks the host for its menu
// with the device, screen 0, the slot and the global point; a drop of one
// object on it hands the host the object with screen 0 and the slot. The
// bridge hears of neither.
TEST(BoardPanelsTest, TheVx604SlotsReportMenusAndDropsToTheHost)
{
    for (int slotNumber : {1, 0})
    {
        SCOPED_TRACE("slot " + std::to_string(slotNumber));
        PanelAreaHost host;
        ASSERT_NE(host.Show("Vx604Area"), nullptr);
        qttest::ExpectSlotReportsMenuAndDrop(host, 0, slotNumber);
    }
}

// The VX-604 counts its one screen: its canvas becoming ready asks once to
// monitor the device, and again only after management of the device reset
// the panel.
TEST(BoardPanelsTest, TheVx604ScreenStartsMonitoringOncePerManagement)
{
    PanelAreaHost host;
    ASSERT_NE(host.Show("Vx604Area"), nullptr);
    qttest::ExpectMonitoringOncePerManagement(host, QStringLiteral("controllessScreenVx604"), false);
}

struct ResetCase
{
    const char* component;
    int board;
};

// A board's RESET clears the controllers' ids on the bridge, then erases
// the board's ids, then resets the board's DECT base with controller 0,
// value 0 and the device's whole id table; the host hears nothing.
TEST(BoardPanelsTest, ABoardsResetClearsErasesThenResetsTheBase)
{
    const ResetCase cases[] = {
        {"Vx604Area", 2}, {"Vx604Area", 0}, {"Vx604Area", 3}, {"Vx607Area", 1}, {"Vx607Area", 0}};
    const QList<QList<QString>> deviceIds = {
        {"a0", "a1", "a2", "a3"}, {"b0", "b1", "b2", "b3"}, {"c0", "c1", "c2", "c3"}, {"d0", "d1", "d2", "d3"}};
    const std::string wholeTable = "a0,a1,a2,a3,b0,b1,b2,b3,c0,c1,c2,c3,d0,d1,d2,d3";
    for (const ResetCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.component) + " board " + std::to_string(c.board));
        PanelAreaHost host;
        host.device.setDectCtrlId(deviceIds);
        // The bridge's own ids, so that their clearing shows.
        host.bridge.setDectCtrlId({{"ff"}, {"ff"}, {"ff"}, {"ff"}});
        QQuickItem* const panel = host.Show(c.component);
        ASSERT_NE(panel, nullptr);
        host.ClearRecorded();

        ResetBoard(host.harness, panel, c.board);

        const std::string n = std::to_string(c.board);
        std::vector<std::string> sent = BoardSignals(*host.bridgeSignals);
        EXPECT_EQ(sent, (std::vector<std::string>{"dectCtrlIdChanged", "eraseDectId " + n,
                                                  "screenDect606MCtrlAction 6 " + n + " 0 0 " + wholeTable}));
        EXPECT_EQ(host.bridge.dectCtrlId(), (QList<QList<QString>>(4, QList<QString>(4))));
        EXPECT_EQ(host.device.dectCtrlId(), deviceIds);
        EXPECT_TRUE(PanelReportedNoActions(*host.panelSignals));
    }
}

// A device object without the id table (the administrator's) spares the
// bridge the base reset alone: the ids are still cleared and the board's
// erased, without a script error.
TEST(BoardPanelsTest, ADeviceWithoutTheIdTableSkipsOnlyTheBaseReset)
{
    for (const ResetCase& c : {ResetCase{"Vx604Area", 1}, ResetCase{"Vx607Area", 0}})
    {
        SCOPED_TRACE(c.component);
        // Outlives the view that reads it.
        adminstandin::AdminDeviceStandIn adminDevice(QStringLiteral("dev-a"), OrvanelCommon::Ui::DeviceType::VX604);
        PanelAreaHost host;
        host.harness.SetContextProperty(QStringLiteral("testDevice"), &adminDevice);
        host.bridge.setDectCtrlId({{"ff"}, {"ff"}, {"ff"}, {"ff"}});
        QQuickItem* const panel = host.Show(c.component);
        ASSERT_NE(panel, nullptr);
        host.ClearRecorded();

        ResetBoard(host.harness, panel, c.board);

        EXPECT_EQ(BoardSignals(*host.bridgeSignals),
                  (std::vector<std::string>{"dectCtrlIdChanged", "eraseDectId " + std::to_string(c.board)}));
        EXPECT_TRUE(PanelReportedNoActions(*host.panelSignals));
        EXPECT_TRUE(host.harness.Warnings().isEmpty()) << host.harness.Warnings().join('\n').toStdString();
    }
}

// Over the administrator's bridge and device object, which have none of
// the board and DECT members, both panels load and a RESET sends nothing,
// without a script error; the VX-604 arrow pad still reaches the bridge and
// its ready screen asks it to monitor the device.
TEST(BoardPanelsTest, ThePanelsWorkOverTheAdministratorsObjects)
{
    const ResetCase cases[] = {{"Vx604Area", 2}, {"Vx607Area", 1}};
    for (const ResetCase& c : cases)
    {
        SCOPED_TRACE(c.component);
        const bool vx604 = std::string(c.component) == "Vx604Area";
        adminstandin::AdminPanelHost host(vx604 ? OrvanelCommon::Ui::DeviceType::VX604
                                                : OrvanelCommon::Ui::DeviceType::VX607);
        QQuickItem* const panel = host.Show(c.component);
        ASSERT_NE(panel, nullptr);
        if (vx604)
        {
            host.ExpectMonitoringAskedOnce();
            ASSERT_FALSE(testing::Test::HasFatalFailure());
        }
        host.ClearRecordedSignals();

        ResetBoard(host.harness, panel, c.board);
        EXPECT_TRUE(host.bridgeSignals->recorded.empty());
        EXPECT_TRUE(PanelReportedNoActions(*host.panelSignals));

        if (vx604)
        {
            ClickPadKey(host.harness, panel, 1);
            EXPECT_EQ(PanelCallTexts(host.bridgeSignals->Of("screenJoystickAction")),
                      (std::vector<std::string>{"dev-a 0 0 1 1", "dev-a 0 0 1 2"}));
            EXPECT_EQ(PanelCallTexts(host.panelSignals->Of("screenJoystickAction")),
                      (std::vector<std::string>{"dev-a 0 0 1 1", "dev-a 0 0 1 2"}));
        }
        else
        {
            EXPECT_TRUE(host.bridge.monitorRequests.isEmpty());
        }
        EXPECT_TRUE(host.harness.Warnings().isEmpty()) << host.harness.Warnings().join('\n').toStdString();
    }
}
} // namespace boardpanelstest
