// Dragging rows of the tree table with the mouse, over the real device tree
// proxy and data manager: which rows and selections can be dragged; the
// dragged label's text; rows that take nothing drawn disabled while no
// request is sent; a drop on a text cell handed to the window with the copy
// flag of the view where the drag started, and drops that do nothing; the
// scrolling near the edge; the platform drag outside the window content.

#include "IntercomTreeViewFixture.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace intercomtreeviewtest
{
// A second view right of the first, over the same proxy; both share the
// window's list of dragged objects.
const char* const kDragHostExtra = R"(
    IntercomTreeView {
        id: view2
        objectName: "view2"
        x: 400
        width: 400
        height: host.height
        model: _test_proxy
        globalDragParent: appWindow.globalDragParentItem
        globalDraggedObjects: host.dragged
        currentAreaType: 0
    }
    Connections {
        target: view2
        function onDraggedObjectsChanged() { host.dragged = view2.draggedObjects }
    }
    function cell2(role: int, row: int): var { return view2.treeView.itemAtCell(columnOf(role), row) }
    // The first view's label.
    function label(): var {
        const items = view.globalDragParent.children
        for (let i = 0; i < items.length; ++i)
            if (items[i].objectName === "dragLabel" && items[i].draggedObjects === view.draggedObjects)
                return items[i]
        return null
    }
    // A channel slot, or a free slot of an abonent without channel slots.
    function isSlotOf(row: int, channel: bool): bool {
        const idx = view.treeView.modelIndex(0, row)
        if (objectAt(row).type !== Enums.EntryType.Slot)
            return false
        return channel ? view.model.data(idx, Enums.Role.SlotType) === Enums.SlotType.Channel
                       : view.model.data(idx, Enums.Role.SlotType) === Enums.SlotType.Free
                         && view.model.data(idx, Enums.Role.AbonentHasChannelSlots) !== true
    }
)";

class IntercomTreeViewDragTest : public IntercomTreeViewFixture
{
protected:
    void LoadDraggable()
    {
        LoadWithConnections(QString::fromUtf8(kDragHostExtra), QStringLiteral("400"));
        if (HasFatalFailure())
            return;
        Run(QStringLiteral("view.expandAll()"));
        Run(QStringLiteral("view2.expandAll()"));
    }
    QQuickItem* Cell(const char* tree, Role role, int row)
    {
        return qvariant_cast<QQuickItem*>(
            Eval(QStringLiteral("%1(%2, %3)").arg(QString::fromUtf8(tree)).arg(R(role)).arg(row)));
    }
    QPoint At(QQuickItem* cell)
    {
        if (cell == nullptr)
        {
            ADD_FAILURE() << "no cell";
            return {};
        }
        return cell->mapToScene(QPointF(cell->width() * 0.7, cell->height() / 2)).toPoint();
    }
    QQuickWindow* Window() { return &harness->View(); }
    // Scrolls the view of `tree` ("cell" or "cell2") until the row's cells
    // are loaded.
    void ShowRow(const char* tree, int row)
    {
        const QString cell = QStringLiteral("%1(%2, %3)").arg(QString::fromUtf8(tree)).arg(R(Role::TreeTitleOrId)).arg(row);
        if (Eval(cell + QStringLiteral(" !== null")).toBool())
            return;
        Run(QStringLiteral("%1.treeView.contentY = Math.max(0, %2 * 21 - 200)")
                .arg(QString::fromUtf8(std::string(tree) == "cell" ? "view" : "view2"))
                .arg(row));
        EXPECT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            return Eval(cell + QStringLiteral(" !== null")).toBool();
        })) << "row " << row;
    }
    // Press on a row's title, move so that the drag starts, then to `to`.
    void StartDrag(int row, Qt::KeyboardModifiers mods = {}, const char* tree = "cell")
    {
        ShowRow(tree, row);
        QQuickItem* const cell = Cell(tree, Role::TreeTitleOrId, row);
        ASSERT_NE(cell, nullptr) << "row " << row;
        const QPoint from = At(cell);
        QTest::mousePress(Window(), Qt::LeftButton, mods, from);
        harness->Settle();
        QTest::mouseMove(Window(), from + QPoint(3, 2));
        harness->Settle();
        QTest::mouseMove(Window(), from + QPoint(6, 4));
        Settle();
    }
    void MoveTo(QPoint to)
    {
        QTest::mouseMove(Window(), to - QPoint(2, 0));
        harness->Settle();
        QTest::mouseMove(Window(), to);
        Settle();
    }
    void Release(QPoint at, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseRelease(Window(), Qt::LeftButton, mods, at);
        Settle();
    }
    int Row(const char* test) { return static_cast<int>(Number(QStringLiteral("findRow(%1)").arg(QString::fromUtf8(test)))); }
    int Dragged() { return static_cast<int>(Number(QStringLiteral("view.draggedObjects.length"))); }
    // The first shown row that takes the objects of `sources` (a QML list
    // expression), -1 when none does.
    int TargetFor(const QString& sources)
    {
        return static_cast<int>(Number(QStringLiteral("findRow((o, row) => _icom_data_manager.canConnectOrRearrange(%1.map(s => s.entryPtr), o.entryPtr))")
                                           .arg(sources)));
    }
    int Abonent() { return Row("o => o.type === Enums.EntryType.Abonent"); }
};

TEST_F(IntercomTreeViewDragTest, RowsAndSelectionsAreDraggableByTypeAndSelection)
{
    LoadDraggable();
    const int abonent = Abonent();
    const int multiDevice = Row("o => o.type === Enums.EntryType.Device && o.abonentsCount >= 2");
    const int otherDevice = static_cast<int>(
        Number(QStringLiteral("findRow((o, row) => o.type === Enums.EntryType.Device && row > %1)").arg(multiDevice)));
    const int channelSlot = Row("(o, row) => isSlotOf(row, true)");
    const int freeSlot = Row("(o, row) => isSlotOf(row, false)");
    ASSERT_GE(abonent, 0);
    ASSERT_GE(multiDevice, 0);
    ASSERT_GE(otherDevice, 0);
    ASSERT_GE(channelSlot, 0);
    ASSERT_GE(freeSlot, 0);
    const int secondAbonent = static_cast<int>(
        Number(QStringLiteral("findRow((o, row) => o.type === Enums.EntryType.Abonent && row > %1)").arg(abonent)));
    ASSERT_GE(secondAbonent, 0);

    struct Case
    {
        const char* name;
        std::vector<int> selected; // selected before the press
        int pressed;
        bool viewDragEnabled;
        int dragged; // objects dragged
    };
    const Case cases[] = {
        {"an unselected abonent", {}, abonent, true, 1},
        {"an unselected abonent of a multi-selection", {channelSlot, freeSlot}, abonent, true, 1},
        {"two abonents, pressed on one", {abonent, secondAbonent}, secondAbonent, true, 2},
        {"two devices, one with several abonents", {otherDevice, multiDevice}, otherDevice, true, 0},
        {"a channel slot", {}, channelSlot, true, 1},
        {"a free slot of an abonent without channel slots", {}, freeSlot, true, 0},
        {"two slots", {channelSlot, freeSlot}, channelSlot, true, 0},
        {"a view that drags nothing", {}, abonent, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Run(QStringLiteral("view.dragEnabled = %1; view.treeView.selectionModel.clear()").arg(c.viewDragEnabled));
        for (const int row : c.selected)
            Run(QStringLiteral("view.treeView.selectionModel.select(view.treeView.modelIndex(0, %1), ItemSelectionModel.Select)")
                    .arg(row));
        Settle();
        StartDrag(c.pressed);
        EXPECT_EQ(Dragged(), c.dragged);
        EXPECT_EQ(Eval(QStringLiteral("label().visible")).toBool(), c.dragged > 0);
        EXPECT_EQ(Number(QStringLiteral("host.dragged.length")), c.dragged) << "the window's list follows";
        if (c.dragged == 1)
        {
            // The pressed row alone is selected and dragged.
            EXPECT_EQ(Text(QStringLiteral("selectedRows()")), std::to_string(c.pressed));
            EXPECT_TRUE(Eval(QStringLiteral("view.draggedObjects[0].entryPtr === objectAt(%1).entryPtr").arg(c.pressed)).toBool());
        }
        Release(At(Cell("cell", Role::TreeTitleOrId, c.pressed)));
        EXPECT_EQ(Dragged(), 0);
        EXPECT_EQ(Number(QStringLiteral("host.dragged.length")), 0);
        EXPECT_FALSE(Eval(QStringLiteral("label().visible")).toBool());
    }
    EXPECT_TRUE(harness->AppWindowCalls().filter(QStringLiteral("onDropped")).isEmpty());
}

// The cell whose mouse area drives a drag goes (the model is taken away):
// the drag is over, nothing stays dragged and the label is hidden, and a
// new drag over the model given back works as before.
TEST_F(IntercomTreeViewDragTest, ADragEndsWhenItsCellGoes)
{
    LoadDraggable();
    const int abonent = Abonent();
    ASSERT_GE(abonent, 0);
    StartDrag(abonent);
    ASSERT_EQ(Dragged(), 1);
    ASSERT_TRUE(Eval(QStringLiteral("label().visible")).toBool());

    Run(QStringLiteral("view.model = null"));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return Dragged() == 0;
    }));
    EXPECT_EQ(Number(QStringLiteral("host.dragged.length")), 0) << "the window's list follows";
    EXPECT_FALSE(Eval(QStringLiteral("label().visible")).toBool());
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, QPoint(5, 5));
    Settle();

    Run(QStringLiteral("view.model = _test_proxy; view.expandAll()"));
    StartDrag(abonent);
    EXPECT_EQ(Dragged(), 1);
    Release(At(Cell("cell", Role::TreeTitleOrId, abonent)));
    EXPECT_EQ(Dragged(), 0);
    EXPECT_TRUE(harness->AppWindowCalls().filter(QStringLiteral("onDropped")).isEmpty());
}

TEST_F(IntercomTreeViewDragTest, TheLabelShowsTheTitlesAndACopyRequestForOneSlot)
{
    LoadDraggable();
    const int abonent = Abonent();
    const int secondAbonent = static_cast<int>(
        Number(QStringLiteral("findRow((o, row) => o.type === Enums.EntryType.Abonent && row > %1)").arg(abonent)));
    const int memberSlot =
        Row("(o, row) => isSlotOf(row, true) && !!o.getSelfIcomAbonentObject()");
    ASSERT_GE(secondAbonent, 0);
    ASSERT_GE(memberSlot, 0) << "a channel slot of a connection";
    const std::string slotTitle = Text(QStringLiteral("objectAt(%1).getTitleOrId()").arg(memberSlot));

    struct Case
    {
        const char* name;
        std::vector<int> selected;
        int pressed;
        bool ctrl;
        std::string text;
    };
    const Case cases[] = {
        {"two abonents",
         {abonent, secondAbonent},
         abonent,
         false,
         Text(QStringLiteral("objectAt(%1).getTitleOrId() + '\\n' + objectAt(%2).getTitleOrId()").arg(abonent).arg(secondAbonent))},
        {"two abonents with ctrl",
         {abonent, secondAbonent},
         abonent,
         true,
         Text(QStringLiteral("objectAt(%1).getTitleOrId() + '\\n' + objectAt(%2).getTitleOrId()").arg(abonent).arg(secondAbonent))},
        {"a slot", {}, memberSlot, false, slotTitle},
        {"a slot with ctrl", {}, memberSlot, true, slotTitle + " Copy slot"},
        {"an abonent with ctrl", {}, abonent, true, Text(QStringLiteral("objectAt(%1).getTitleOrId()").arg(abonent))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Run(QStringLiteral("view.treeView.selectionModel.clear()"));
        for (const int row : c.selected)
            Run(QStringLiteral("view.treeView.selectionModel.select(view.treeView.modelIndex(0, %1), ItemSelectionModel.Select)")
                    .arg(row));
        // Ctrl held in the tree, as the user holds it before dragging.
        Run(QStringLiteral("view.treeView.forceActiveFocus()"));
        if (c.ctrl)
            QTest::keyPress(Window(), Qt::Key_Control);
        Settle();
        ASSERT_EQ(Eval(QStringLiteral("view.withCtrlModifier")).toBool(), c.ctrl);
        StartDrag(c.pressed, c.ctrl ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(Text(QStringLiteral("label().text")), c.text);
        Release(At(Cell("cell", Role::TreeTitleOrId, c.pressed)));
        if (c.ctrl)
            QTest::keyRelease(Window(), Qt::Key_Control);
        Settle();
        EXPECT_FALSE(Eval(QStringLiteral("view.withCtrlModifier")).toBool());
    }
}

// While dragging, every row that takes nothing is drawn disabled and the
// checks send nothing; a drop on the text cell of a row that takes the
// objects hands them to the window.
TEST_F(IntercomTreeViewDragTest, TargetsAreCheckedWithoutRequestsAndADropGoesToTheWindow)
{
    LoadDraggable();
    const int abonent = Abonent();
    const int target = TargetFor(QStringLiteral("[objectAt(%1)]").arg(abonent));
    ASSERT_GE(target, 0) << "some row takes the abonent";
    client.Clear();
    Run(QStringLiteral("appWindow.calls = []"));
    StartDrag(abonent);
    ASSERT_EQ(Dragged(), 1);
    MoveTo(At(Cell("cell", Role::TreeTitleOrId, target)));

    const int bottom = static_cast<int>(Number(QStringLiteral("view.treeView.bottomRow")));
    int targets = 0;
    int others = 0;
    for (int row = 0; row <= bottom; ++row)
    {
        SCOPED_TRACE(row);
        const bool takes = Eval(QStringLiteral("_icom_data_manager.canConnectOrRearrange([objectAt(%1).entryPtr], objectAt(%2).entryPtr)")
                                    .arg(abonent)
                                    .arg(row))
                               .toBool();
        EXPECT_EQ(Eval(QStringLiteral("cell(%1, %2).dropEnabled").arg(R(Role::TreeTitleOrId)).arg(row)).toBool(), takes);
        if (row == target)
            continue; // under the pointer
        const std::string colour = TextColour(row);
        if (takes)
        {
            ++targets;
            EXPECT_NE(colour, Palette("dark"));
        }
        else if (!Eval(QStringLiteral("view.treeView.selectionModel.isSelected(view.treeView.modelIndex(0, %1))").arg(row)).toBool())
        {
            ++others;
            EXPECT_EQ(colour, Palette("dark"));
        }
    }
    EXPECT_GT(others, 0);
    // The target under the pointer is bold.
    EXPECT_TRUE(Eval(QStringLiteral("cell(%1, %2).contentItem.children[0].font.bold").arg(R(Role::TreeTitleOrId)).arg(target)).toBool());
    EXPECT_TRUE(client.Requests().empty()) << "the checks send nothing";

    Release(At(Cell("cell", Role::TreeTitleOrId, target)));
    const QStringList calls = harness->AppWindowCalls().filter(QStringLiteral("onDropped"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.front().toStdString(),
              Text(QStringLiteral("'onDropped(' + String([objectAt(%1)]) + ', ' + String(objectAt(%2)) + ', false)'")
                       .arg(abonent)
                       .arg(target)));
    EXPECT_EQ(Dragged(), 0);
    // Nothing dragged: the rows are drawn by their states again.
    EXPECT_FALSE(Eval(QStringLiteral("cell(%1, %2).dropEnabled").arg(R(Role::TreeTitleOrId)).arg(target)).toBool());
    EXPECT_TRUE(client.Requests().empty());
}

// Only text cells take a drop: on the level, status, link-state and RTP
// cells of a row that takes the objects nothing happens.
TEST_F(IntercomTreeViewDragTest, DropsOnPictureCellsDoNothing)
{
    LoadDraggable();
    const int abonent = Abonent();
    const int target = TargetFor(QStringLiteral("[objectAt(%1)]").arg(abonent));
    ASSERT_GE(target, 0);
    Run(QStringLiteral("host.viewWidth = 1400; view2.visible = false"));
    for (const Role role : {Role::VuIndicator, Role::Status, Role::DeviceConnectionStateA1, Role::RtpState, Role::TreeTitleOrId})
    {
        SCOPED_TRACE(R(role));
        Run(QStringLiteral("appWindow.calls = []"));
        QQuickItem* const cell = Cell("cell", role, target);
        ASSERT_NE(cell, nullptr);
        const QPoint at = cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint();
        ASSERT_LT(at.x(), Window()->width()) << "the cell is in the window";
        StartDrag(abonent);
        MoveTo(at);
        Release(at);
        EXPECT_EQ(harness->AppWindowCalls().filter(QStringLiteral("onDropped")).size(), role == Role::TreeTitleOrId ? 1 : 0);
    }
}

// A list that holds an object of a VX-632 device is never dropped.
TEST_F(IntercomTreeViewDragTest, ADropOfAVx632ObjectDoesNothing)
{
    LoadDraggable();
    // A row of a VX-632 device that some row takes.
    const int vx632 = Row("(o, row) => o.deviceType === OrvCommonUi.Enums.DeviceType.VX632 && findRow(t => "
                          "_icom_data_manager.canConnectOrRearrange([o.entryPtr], t.entryPtr)) >= 0");
    ASSERT_GE(vx632, 0) << "the generated configuration has a VX-632 device whose rows connect";
    const int target = TargetFor(QStringLiteral("[objectAt(%1)]").arg(vx632));
    ASSERT_GE(target, 0);
    Run(QStringLiteral("appWindow.calls = []"));
    // Onto the other view, which shows the target.
    ShowRow("cell2", target);
    StartDrag(vx632);
    ASSERT_EQ(Dragged(), 1);
    MoveTo(At(Cell("cell2", Role::TreeTitleOrId, target)));
    EXPECT_TRUE(Eval(QStringLiteral("cell2(%1, %2).dropEnabled").arg(R(Role::TreeTitleOrId)).arg(target)).toBool());
    Release(At(Cell("cell2", Role::TreeTitleOrId, target)));
    EXPECT_TRUE(harness->AppWindowCalls().filter(QStringLiteral("onDropped")).isEmpty());
}

// The copy flag of a drop is the Ctrl flag of the view where the drag
// started, whose label promised the copy; the receiving view's is not asked.
TEST_F(IntercomTreeViewDragTest, TheCopyFlagIsTheFlagOfTheViewWhereTheDragStarted)
{
    LoadDraggable();
    const int abonent = Abonent();
    const int target = TargetFor(QStringLiteral("[objectAt(%1)]").arg(abonent));
    ASSERT_GE(target, 0);
    struct Case
    {
        const char* name;
        bool sourceCtrl;
        bool targetCtrl;
        const char* flag;
    };
    const Case cases[] = {
        {"ctrl in the source view", true, false, "true"},
        {"ctrl in the receiving view", false, true, "false"},
        {"ctrl in neither", false, false, "false"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Run(QStringLiteral("appWindow.calls = []"));
        StartDrag(abonent);
        Run(QStringLiteral("view.withCtrlModifier = %1; view2.withCtrlModifier = %2").arg(c.sourceCtrl).arg(c.targetCtrl));
        const QPoint at = At(Cell("cell2", Role::TreeTitleOrId, target));
        MoveTo(at);
        Release(at);
        const QStringList calls = harness->AppWindowCalls().filter(QStringLiteral("onDropped"));
        ASSERT_EQ(calls.size(), 1);
        EXPECT_TRUE(calls.front().endsWith(QStringLiteral(", %1)").arg(QString::fromUtf8(c.flag)))) << calls.front().toStdString();
        Run(QStringLiteral("view.withCtrlModifier = false; view2.withCtrlModifier = false"));
    }
}

// Held near the top edge of the tree where it started, the drag scrolls it up.
TEST_F(IntercomTreeViewDragTest, TheDragScrollsTheTreeNearItsTopEdge)
{
    LoadDraggable();
    Run(QStringLiteral("view.treeView.contentY = 400"));
    const int row = static_cast<int>(Number(QStringLiteral("view.treeView.topRow"))) + 5;
    StartDrag(row);
    ASSERT_GT(Dragged(), 0);
    const QPoint nearTop = QPointF(Eval(QStringLiteral("view.treeView.mapToItem(null, 100, 20)")).toPointF()).toPoint();
    MoveTo(nearTop);
    EXPECT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return Number(QStringLiteral("view.treeView.contentY")) < 300;
    }));
    // The other view does not scroll.
    EXPECT_EQ(Number(QStringLiteral("view2.treeView.contentY")), 0);
    Release(nearTop);
    EXPECT_EQ(Dragged(), 0);
}

// Past the drag parent (the window content) the drag becomes the
// platform's; the next drag starts inside again. The host stands for the
// content here: the pointer leaves it below while still in the test window.
TEST_F(IntercomTreeViewDragTest, LeavingTheWindowContentMakesItAPlatformDrag)
{
    LoadDraggable();
    Run(QStringLiteral("view.globalDragParent = host"));
    ASSERT_LT(Number(QStringLiteral("host.height")), Window()->height());
    const int abonent = Abonent();
    StartDrag(abonent);
    ASSERT_EQ(Dragged(), 1);
    EXPECT_EQ(Number(QStringLiteral("label().Drag.dragType")), Number(QStringLiteral("Drag.Internal")));
    const QPoint below(100, Window()->height() - 20);
    MoveTo(below);
    EXPECT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return Number(QStringLiteral("label().Drag.dragType")) == Number(QStringLiteral("Drag.Automatic"));
    }));
    Release(below);
    Settle();
    StartDrag(abonent);
    EXPECT_EQ(Dragged(), 1);
    EXPECT_EQ(Number(QStringLiteral("label().Drag.dragType")), Number(QStringLiteral("Drag.Internal")));
    Release(At(Cell("cell", Role::TreeTitleOrId, abonent)));
}
} // namespace intercomtreeviewtest
