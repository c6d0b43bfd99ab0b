// The sortable table header over the abonents proxy of a device of the tree, used
// with the mouse: sort clicks (the sorted column flips, another one starts
// ascending, a column that does not sort only takes the focus), right clicks
// reported with the column's role, column drags onto the halves of the cells
// (the proxy's column order after the drop), the resize handle's floor and
// double-clicks, and no resizing while a header is dragged.

#include "models/AbonentsSortFilterModel.h"
#include "models/DevAboTreeSource.h"
#include "models/DeviceAbonentsTableModel.h"
#include "support/QmlViewHarness.h"

#include "WaitFor.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sortheadertest
{
using namespace devabotest;

// The columns the proxy shows, in the tree's order.
const Role kSortHeaderRoles[] = {Role::TreeTitleOrId, Role::TreeId, Role::TreeType, Role::Comment};

// The proxy's calls and the QML side pass roles as plain ints, so each expected role goes through
// this cast before it is compared.
int SortHeaderRole(Role role)
{
    return static_cast<int>(role);
}

// A header synced with a table over `_header_proxy`; columns 120 wide unless
// the header holds a manual width. `host.events` records the header's
// signals in order.
const char* const kSortHeaderHost = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 800
    height: 600
    property list<string> events: []
    // "column:width" per announced header width.
    property list<string> headerWidths: []
    SortTableHorizontalHeaderView {
        id: header
        objectName: "header"
        width: 700
        height: 40
        syncView: table
        textPixelSize: 14
        %1
        onResetDefaultWidthRequested: role => host.events.push("reset " + role)
        onFitContentRequested: (column, width, role) => {
            host.events.push("fit " + column + " " + role + " " + (width === Math.ceil(header.desired(column))))
        }
        onHeaderRightClicked: (point, role) => {
            host.events.push("right " + Math.round(point.x) + " " + Math.round(point.y) + " " + role)
        }
        onHeaderWidthChanged: (column, width) => host.headerWidths.push(column + ":" + width)
        onManualColumnWidthsChanged: {
            host.events.push("widths " + JSON.stringify(header.manualColumnWidths))
            table.forceLayout()
        }
        function cell(column) {
            const items = header.contentItem.children
            for (let i = 0; i < items.length; ++i)
                if (items[i].objectName === "headerCell" + column)
                    return items[i]
            return null
        }
        // A part of a cell by its name.
        function part(column, name) {
            const cell = header.cell(column)
            const items = cell ? cell.children : []
            for (let i = 0; i < items.length; ++i)
                if (items[i].objectName === name + column)
                    return items[i]
            return null
        }
        function desired(column) { return header.cell(column).getDesiredWidth() }
    }
    TableView {
        id: table
        objectName: "table"
        y: 40
        width: 700
        height: 300
        focus: true
        model: _header_proxy
        columnWidthProvider: column => header.manualColumnWidths[_header_proxy.getColumnRole(column)] ?? 120
        delegate: Text { text: "cell" }
    }
}
)";

// Each test gets fresh models, chained source, tree, abonents, proxy, and the proxy is what the
// QML sees. Building the models is split from loading the view, because each test picks its own
// header settings and one test loads the view several times over the same models.
class SortTableHorizontalHeaderViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tree.SetColumns(DevAboTreeColumns());
        tree.SetRoleNames(DevAboTreeRoleList());
        // The abonents page's proxy: one device's abonents of the tree.
        DeviceEntry& trunk = driver.AddDevice(entrytest::MakeDevice(QStringLiteral("T"), UiEnums::DeviceType::Trunk));
        // The ids are added out of alphabetical order, so a first row of ab-A1 can only come from
        // sorting, not from the order of insertion.
        for (const char* id : {"ab-B2", "ab-A1", "ab-C3"})
            driver.AddAbonent(trunk, entrytest::MakeAbonent(QString::fromUtf8(id)));
        abonents.setSourceDevAboSlotTreeModel(&tree);
        abonents.setRootIndex(tree.IndexOfEntry(&trunk));
        proxy.setSourceBaseItemModel(&abonents);
        QSet<int> shown;
        for (Role role : kSortHeaderRoles)
            shown.insert(SortHeaderRole(role));
        // With these four roles the proxy's columns are 0 title, 1 id, 2 type, 3 comment. The
        // tests address columns by these numbers, so a change to the role list shifts their tables
        // of cases.
        proxy.setColumnsFilter(shown);
        // Taken after the filter is set and before any drag, so that the drag test can put the
        // columns back between its cases.
        initialOrder = proxy.columnsOrder();
    }

    // `headerSettings` is QML text pasted into the header at the host's only placeholder; empty
    // text leaves the header's defaults. Call it inside ASSERT_NO_FATAL_FAILURE: a failed ASSERT
    // here returns from this helper only, and the test would go on with null pointers.
    void Load(const QString& headerSettings = {})
    {
        // Has to come before the load, since the table's model and its width provider look the
        // name up as soon as the QML is created.
        harness.SetContextProperty(QStringLiteral("_header_proxy"), &proxy);
        root = harness.Load(QString::fromUtf8(kSortHeaderHost).arg(headerSettings));
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(WaitForCells());
        header = harness.Find(QStringLiteral("header"));
        ASSERT_NE(header, nullptr);
    }
    // The expression is evaluated against the host's root, which lets the tests use the ids
    // `host`, `header` and `table` and the helper functions declared in the header.
    QVariant Run(const QString& expression) { return harness.Eval(root, expression); }
    QVariant Run(const char* expression) { return Run(QString::fromUtf8(expression)); }
    // The cells of the header's current columns, each with its role.
    bool WaitForCells()
    {
        // A reordering or a sort may replace cells, so the check is by role and is repeated until
        // each column's cell carries the role the proxy gives for it. A missing cell reads as -2
        // rather than as undefined, which toInt would turn into 0, a possible role number.
        return testsupport::WaitFor([&] {
            harness.Settle();
            for (int column = 0; column < proxy.columnCount(); ++column)
                if (Run(QStringLiteral("header.cell(%1) ? header.cell(%1).role : -2").arg(column)).toInt() !=
                    proxy.getColumnRole(column))
                    return false;
            return true;
        });
    }
    // Looks the cell up anew on each call and gives null when there is none. Don't keep the
    // pointer over a sort or a column move, as the cell behind it may be gone.
    QQuickItem* Cell(int column)
    {
        return qobject_cast<QQuickItem*>(Run(QStringLiteral("header.cell(%1)").arg(column)).value<QObject*>());
    }
    // A point of a cell (its coordinates) in the window.
    QPoint At(int column, QPointF at)
    {
        // The header sits at the window's origin, so with the default widths At(2, (60, 20)) is (2
        // * 120 + 60, 20) = (300, 20). A missing cell gives (0, 0), which is a point of the first
        // column, so make sure the cells are there first.
        QQuickItem* cell = Cell(column);
        return cell ? cell->mapToScene(at).toPoint() : QPoint();
    }
    // Press, Move and Release are separate steps, each settled before it returns, so that a test
    // can check the header's state in the middle of a drag.
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&harness.View(), button, {}, at);
        harness.Settle();
    }
    void Move(QPoint to)
    {
        QTest::mouseMove(&harness.View(), to);
        harness.Settle();
    }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(&harness.View(), button, {}, at);
        harness.Settle();
    }
    std::vector<int> ShownRoles()
    {
        std::vector<int> roles;
        for (int column = 0; column < proxy.columnCount(); ++column)
            roles.push_back(proxy.getColumnRole(column));
        return roles;
    }
    QStringList Events() { return Run("host.events").toStringList(); }
    // The proxy as it starts: by the title, ascending.
    void ExpectUnsorted()
    {
        // Checks the role, the column and the direction together, since a stray click on the title
        // would change the direction alone. Used after gestures that must not sort.
        EXPECT_EQ(proxy.roleForSortColumn(), SortHeaderRole(Role::TreeTitleOrId));
        EXPECT_EQ(proxy.sortColumn(), 0);
        EXPECT_EQ(proxy.sortOrder(), Qt::AscendingOrder);
    }
    void ClearEvents() { Run("host.events = []"); }

    // The order of these members matters. The tree refers to the source and the driver to both, so
    // they are built in this order; the harness comes after the models and is therefore destroyed
    // before them, while the proxy its view shows still exists.
    DevAboTreeSource source;
    DevAboSlotTreeModel tree{source};
    DevAboTreeDriver driver{source, tree};
    DeviceAbonentsTableModel abonents;
    AbonentsSortFilterModel proxy;
    QList<int> initialOrder;
    guitest::QmlViewHarness harness;
    // Set by Load and not deleted here. A further Load replaces both, so pointers taken from an
    // earlier one must not be used after it.
    QQuickItem* root = nullptr;
    QQuickItem* header = nullptr;
};

TEST_F(SortTableHorizontalHeaderViewTest, SortClicksFlipTheSortedColumnAndStartOthersAscending)
{
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("sortDisabledRoles: [Enums.Role.TreeType]")));
    ASSERT_EQ(proxy.rowCount(), 3);
    ASSERT_EQ(proxy.roleForSortColumn(), SortHeaderRole(Role::TreeTitleOrId));
    const int title = SortHeaderRole(Role::TreeTitleOrId);
    const int id = SortHeaderRole(Role::TreeId);
    // The steps build on each other: nothing is reset in between, so each row's expectation starts
    // from the state the row before left. Inserting or moving a row changes what the later ones
    // must expect.
    const struct
    {
        int column;
        // For the column that does not sort this is the value left by the previous step, here
        // false from the second click on column 1.
        bool ascending; // the header's flag afterwards
        int sortRole;   // the proxy's afterwards
        int sortColumn;
        Qt::SortOrder order;
    } steps[] = {
        {0, false, title, 0, Qt::DescendingOrder}, // sorted already: flips
        {0, true, title, 0, Qt::AscendingOrder},
        {0, false, title, 0, Qt::DescendingOrder},
        {1, true, id, 1, Qt::AscendingOrder}, // another column: ascending
        {1, false, id, 1, Qt::DescendingOrder},
        {2, false, id, 1, Qt::DescendingOrder}, // does not sort
        {0, true, title, 0, Qt::AscendingOrder},
        {3, true, SortHeaderRole(Role::Comment), 3, Qt::AscendingOrder},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "column " << step.column << ", then ascending " << step.ascending);
        // The focus goes back to the table before each click; otherwise the focus check below
        // would pass on what the previous click left behind.
        Run("table.forceActiveFocus()");
        ASSERT_TRUE(Run("table.activeFocus").toBool());
        harness.Click(Cell(step.column));
        EXPECT_EQ(Run("header.ascending").toBool(), step.ascending);
        EXPECT_EQ(proxy.roleForSortColumn(), step.sortRole);
        EXPECT_EQ(proxy.sortColumn(), step.sortColumn);
        EXPECT_EQ(proxy.sortOrder(), step.order);
        // The focus left the table for the header (a sort makes the cells
        // anew, so the clicked one may have gone).
        EXPECT_TRUE(Run("header.activeFocus && !table.activeFocus").toBool());
        // Column 0 has to lose its mark as soon as another column sorts, so it is checked in each
        // step besides the column that is sorted now.
        EXPECT_EQ(Run("header.cell(0).sorted").toBool(), step.sortColumn == 0);
        EXPECT_EQ(Run(QStringLiteral("header.cell(%1).sorted").arg(step.sortColumn)).toBool(), true);
    }
    // The rows follow the clicks.
    for (const char* first : {"ab-A1", "ab-C3"})
    {
        // The last step sorted by the comment, so the first click here starts the title ascending,
        // with ab-A1 on top, and the second flips it, with ab-C3 on top.
        harness.Click(Cell(0));
        EXPECT_EQ(proxy.index(0, 0).data().toString(), QString::fromUtf8(first));
    }
}

TEST_F(SortTableHorizontalHeaderViewTest, WithSortingOffAClickOnlyTakesTheFocus)
{
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("sortEnable: false")));
    // Column 0 is the sorted one, which a click would otherwise flip, and column 1 is one where a
    // click would otherwise start a new sort.
    for (int column : {0, 1})
    {
        Run("table.forceActiveFocus()");
        harness.Click(Cell(column));
        EXPECT_EQ(proxy.roleForSortColumn(), SortHeaderRole(Role::TreeTitleOrId));
        EXPECT_EQ(Run("header.ascending").toBool(), true);
        // No sort happens, so the clicked cell survives and can be compared itself, unlike in the
        // sorting test, which can only ask whether the header has the focus.
        EXPECT_EQ(harness.View().activeFocusItem(), Cell(column));
        // This holds for column 0 too, although the proxy is still sorted by it, and with the
        // mouse over the cell.
        EXPECT_FALSE(Run(QStringLiteral("header.cell(%1).showSortIndicator").arg(column)).toBool());
    }
}

TEST_F(SortTableHorizontalHeaderViewTest, ARightClickReportsThePointAndTheRole)
{
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("sortDisabledRoles: [Enums.Role.TreeType]")));
    const struct
    {
        int column;
        int role;
    } cases[] = {
        {2, SortHeaderRole(Role::TreeType)}, // sorts not, reported all the same
        {1, SortHeaderRole(Role::TreeId)},
        {0, SortHeaderRole(Role::TreeTitleOrId)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.column);
        ClearEvents();
        Run("table.forceActiveFocus()");
        harness.ClickAt(Cell(c.column), QPointF(50, 10), Qt::RightButton);
        // The reported x counts from the header's left edge, not the cell's: a click at 50 in
        // column 2 gives 2 * 120 + 50 = 290. Comparing the whole list also proves that the click
        // was reported once and caused no other event.
        EXPECT_EQ(Events(), QStringList{QStringLiteral("right %1 10 %2").arg(c.column * 120 + 50).arg(c.role)});
        EXPECT_EQ(harness.View().activeFocusItem(), Cell(c.column));
        // A right click never sorts.
        ExpectUnsorted();
    }
}

TEST_F(SortTableHorizontalHeaderViewTest, TheSortArrowShowsOnTheSortedColumnAndUnderTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("sortDisabledRoles: [Enums.Role.Comment]")));
    // Gives one digit per column from left to right, so "1010" means arrows on columns 0 and 2.
    const auto arrows = [&] {
        std::string shown;
        for (int column = 0; column < 4; ++column)
            shown += Run(QStringLiteral("header.cell(%1).showSortIndicator").arg(column)).toBool() ? '1' : '0';
        return shown;
    };
    // This is (300, 300) in the window, well below the 40 pixel high header, so no cell is hovered
    // and only the sorted column has its arrow.
    Move(At(2, QPointF(60, 100)) + QPoint(0, 200)); // over the table
    EXPECT_EQ(arrows(), "1000");
    Move(At(2, QPointF(60, 10)));
    EXPECT_EQ(arrows(), "1010");
    Move(At(3, QPointF(60, 10))); // a column that does not sort
    EXPECT_EQ(arrows(), "1000");
    // Sorted by a role no column shows: only the cell under the mouse.
    proxy.setSortParams(SortHeaderRole(Role::Status), Qt::AscendingOrder);
    harness.Settle();
    // The mouse still rests on column 3, which does not sort, so neither the sorting nor the
    // hovering gives an arrow.
    EXPECT_EQ(arrows(), "0000");
    Move(At(1, QPointF(60, 10)));
    EXPECT_EQ(arrows(), "0100");
}

TEST_F(SortTableHorizontalHeaderViewTest, ShortTitlesAndTheWidthsTheCellsNeed)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    // Builds the same "column:width" text that the host records, rounded up to whole pixels: a
    // need of 83.2 in column 1 would read "1:84". It measures at the time of the call, so after a
    // change of text it gives the new width.
    const auto needed = [&](int column) {
        return QStringLiteral("%1:%2").arg(column).arg(
            Run(QStringLiteral("Math.ceil(header.desired(%1))").arg(column)).toInt());
    };
    // Each cell told the width its text needs when it was made.
    const QStringList made = Run("host.headerWidths").toStringList();
    // Looks for each entry rather than comparing the lists, so the order in which the cells are
    // made does not matter.
    for (int column = 0; column < 4; ++column)
        EXPECT_TRUE(made.contains(needed(column))) << column << ": " << made.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(Run("header.cell(1).text").toString(), QStringLiteral("Identifier"));
    // Drops the announcements made while loading, so that the exact comparison at the end sees
    // only those caused by the short titles.
    Run("host.headerWidths = []");
    Run("header.shortText = true");
    harness.Settle();
    EXPECT_EQ(Run("header.cell(1).text").toString(), QStringLiteral("ID"));
    EXPECT_EQ(Run("header.cell(0).text").toString(), QStringLiteral("Title"));
    // Only the cell whose text changed width tells its new width.
    EXPECT_EQ(Run("host.headerWidths").toStringList(), QStringList{needed(1)});
}

TEST_F(SortTableHorizontalHeaderViewTest, AColumnDragMovesTheColumnWhereItIsDropped)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    const int title = SortHeaderRole(Role::TreeTitleOrId);
    const int id = SortHeaderRole(Role::TreeId);
    const int type = SortHeaderRole(Role::TreeType);
    const int comment = SortHeaderRole(Role::Comment);
    const std::vector<int> unchanged = {title, id, type, comment};
    enum Half
    {
        Left,
        Right
    };
    // A left half means inserting at the target's index, a right half at the index after it, both
    // counted before the move. Column 1 on the right half of 3 is thus inserted at 4, the end.
    // Column 2 on the right half of 1 is inserted at 2, where it already stands, hence no move;
    // the same goes for column 1 on the left half of 2.
    const struct
    {
        int dragged;
        int target;
        Half half;
        std::vector<int> shown; // afterwards; `unchanged` when nothing moved
    } cases[] = {
        {1, 3, Left, {title, type, id, comment}},  // moveRootColumn(1, 3)
        {1, 3, Right, {title, type, comment, id}}, // moveRootColumn(1, 4)
        {3, 1, Left, {title, comment, id, type}},  // moveRootColumn(3, 1)
        {2, 1, Left, {title, type, id, comment}},  // moveRootColumn(2, 1)
        {3, 0, Right, {title, comment, id, type}}, // the title does not move, but takes drops on its right
        {1, 2, Right, {title, type, id, comment}}, // moveRootColumn(1, 3)
        {2, 0, Left, unchanged},                   // nothing goes in front of the first column
        {1, 1, Left, unchanged},                   // its own cell
        {1, 1, Right, unchanged},
        {2, 1, Right, unchanged}, // the right half of its left neighbour
        {1, 2, Left, unchanged},  // the left half of its right neighbour
        {0, 2, Right, unchanged}, // the title column cannot be dragged
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "column " << c.dragged << " onto " << (c.half == Left ? "left" : "right")
                                        << " half of " << c.target);
        // Each case starts from the first order, so the cases are independent of each other and of
        // their sequence.
        proxy.setColumnsOrder(initialOrder);
        // The points below are taken from the cells, so these have to match the restored order
        // first.
        ASSERT_TRUE(WaitForCells());
        ASSERT_EQ(ShownRoles(), unchanged);
        // A drop that would change nothing must also be refused while the mouse is still down, so
        // this one flag decides the expected drop state and marker as well.
        const bool moves = c.shown != unchanged;
        const QString targetHalf = QStringLiteral("header.part(%1, '%2')")
                                       .arg(c.target)
                                       .arg(c.half == Left ? QStringLiteral("headerLeftDrop")
                                                           : QStringLiteral("headerRightDrop"));
        const QPoint from = At(c.dragged, QPointF(60, 20));
        // In a cell 120 wide, 30 lies in the middle of the left half and 90 in the middle of the
        // right one.
        const QPoint to = At(c.target, QPointF(c.half == Left ? 30 : 90, 20));
        Press(from);
        Move(from + QPoint(5, 3));
        // This short move is already enough to start a drag, except on column 0, the title, which
        // must stay put.
        EXPECT_EQ(Run("header.headerDragged").toBool(), c.dragged != 0);
        Move(to);
        EXPECT_EQ(Run(targetHalf + QStringLiteral(".holdsValidDrag")).toBool(), moves);
        EXPECT_EQ(Run(QStringLiteral("header.cell(%1).showsDropMarker").arg(c.target)).toBool(), moves);
        Release(to);
        EXPECT_FALSE(Run("header.headerDragged").toBool());
        ASSERT_TRUE(WaitForCells());
        EXPECT_EQ(ShownRoles(), c.shown);
        // Neither a sort nor a right click: a drag is no click.
        ExpectUnsorted();
        EXPECT_TRUE(Events().filter(QStringLiteral("right")).isEmpty());
    }
}

TEST_F(SortTableHorizontalHeaderViewTest, TheDraggedHeaderShowsItsTextUntilTheDrop)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    QQuickItem* indicator = harness.Find(QStringLiteral("headerDragIndicator"));
    ASSERT_NE(indicator, nullptr);
    // The indicator's parent is this item and not the header, so the position checked below is in
    // its coordinates.
    EXPECT_EQ(indicator->parentItem(), harness.AppWindow());
    EXPECT_FALSE(indicator->isVisible());
    const QPoint from = At(2, QPointF(60, 20));
    Press(from);
    Move(from + QPoint(40, 30));
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_EQ(indicator->property("column").toInt(), 2);
    EXPECT_EQ(indicator->property("text").toString(), QStringLiteral("Type"));
    // The indicator follows the pointer 15 pixels to the right and below: pressed at (300, 20) and
    // moved to (340, 50), it stands at (355, 65).
    EXPECT_EQ(indicator->position(), QPointF(from + QPoint(40 + 15, 30 + 15)));
    // While the header is dragged no handle reacts.
    for (int column = 0; column < 4; ++column)
        EXPECT_FALSE(Run(QStringLiteral("header.cell(%1).resizeEnabled").arg(column)).toBool()) << column;
    // At y 50 the pointer is below the header, over the table. The indicator has to clear itself
    // even when the drag ends away from the cells.
    Release(from + QPoint(40, 30));
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_EQ(indicator->property("column").toInt(), -1);
    EXPECT_EQ(indicator->property("text").toString(), QString());
    EXPECT_TRUE(Run("header.cell(1).resizeEnabled").toBool());
}

TEST_F(SortTableHorizontalHeaderViewTest, NoHandleResizesWhileAHeaderIsDragged)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ClearEvents();
    // `property` is pasted into the expression, so it may be a path such as children[0].visible.
    // The result has one digit per column from left to right.
    const auto handles = [&](const char* property) {
        std::string states;
        for (int column = 0; column < 4; ++column)
            states += Run(QStringLiteral("header.part(%1, 'headerHandle').%2").arg(column).arg(QString::fromUtf8(property)))
                              .toBool()
                          ? '1'
                          : '0';
        return states;
    };
    // Over column 1's handle before the drag: it shows and takes the mouse.
    Move(At(1, QPointF(120, 20)));
    EXPECT_EQ(handles("enabled"), "1111");
    EXPECT_EQ(handles("children[0].visible"), "0100");
    const QPoint from = At(2, QPointF(60, 20));
    Press(from);
    Move(from + QPoint(5, 0));
    ASSERT_TRUE(Run("header.headerDragged").toBool());
    // The pointer passes over column 1's handle and beyond.
    Move(At(1, QPointF(120, 20)));
    EXPECT_EQ(handles("enabled"), "0000");
    EXPECT_EQ(handles("children[0].visible"), "0000");
    // This is the right half of column 2's left neighbour, a drop that moves nothing, so the
    // columns are still in their places for the last checks.
    Move(At(1, QPointF(80, 20)));
    Release(At(1, QPointF(80, 20)));
    EXPECT_EQ(Run("JSON.stringify(header.manualColumnWidths)").toString(), QStringLiteral("{}"));
    // The host records each change of the manual widths, so this also catches a width that was set
    // during the drag and removed again.
    EXPECT_TRUE(Events().filter(QStringLiteral("widths")).isEmpty()) << Events().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(handles("enabled"), "1111");
}

TEST_F(SortTableHorizontalHeaderViewTest, TheHandleResizesDownToTheMinimumWidthPlusThree)
{
    // The columns start 120 wide, so a move by 30 gives 150 and one by -20 gives 100. A move by
    // -500 would go below zero and stops at the minimum plus 3, which is 19 with the default
    // minimum of 16.
    const struct
    {
        const char* settings;
        int column;
        int moveBy; // pixels, from the handle
        int width;  // the manual width afterwards, -1 for none
    } cases[] = {
        {"", 1, -500, 16 + 3},
        {"columnMinimumWidth: 40", 1, -500, 40 + 3},
        {"", 1, 30, 150},
        {"", 2, -20, 100},
        {"resizeDisabledRoles: [Enums.Role.TreeId]", 1, 30, -1},
        {"resizeEnable: false", 2, 30, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.settings << " column " << c.column << " by " << c.moveBy);
        // The settings are part of the QML text, so each case needs a load of its own.
        ASSERT_NO_FATAL_FAILURE(Load(QString::fromUtf8(c.settings)));
        // Manual widths are stored by role and not by column number.
        const int role = proxy.getColumnRole(c.column);
        // The middle of the handle at the cell's right edge.
        const QPoint grip = At(c.column, QPointF(120, 20));
        Press(grip);
        Move(grip + QPoint(c.moveBy / 2, 0));
        Move(grip + QPoint(c.moveBy, 0));
        Release(grip + QPoint(c.moveBy, 0));
        const QVariant width = Run(QStringLiteral("header.manualColumnWidths[%1]").arg(role));
        // A role without a manual width reads as undefined, which arrives as an invalid QVariant;
        // there is then no new width to wait for.
        if (c.width < 0)
        {
            EXPECT_FALSE(width.isValid()) << width.toString().toStdString();
            continue;
        }
        EXPECT_EQ(width.toInt(), c.width);
        // The table applied it, and the handle sits on the new edge.
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness.Settle();
            return Run(QStringLiteral("header.cell(%1).width").arg(c.column)).toInt() == c.width;
        }));
        // The handle starts 3 pixels before the cell's edge. At the floor its x is therefore the
        // minimum width itself: 19 - 3 = 16.
        EXPECT_EQ(Run(QStringLiteral("header.part(%1, 'headerHandle').x").arg(c.column)).toInt(), c.width - 3);
        Run("header.manualColumnWidths = ({})");
    }
}

TEST_F(SortTableHorizontalHeaderViewTest, HandleDoubleClicksResetOrFitTheColumn)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    const int id = SortHeaderRole(Role::TreeId);
    const int type = SortHeaderRole(Role::TreeType);
    // Both buttons drop the clicked column's manual width and leave the other column's alone, and
    // the reset or fit event comes before the change of widths. With 200 for the id and 90 for the
    // type, a left double-click on the id leaves only the 90. The "true" in a fit event says that
    // the width sent was the cell's desired one, rounded up.
    const struct
    {
        const char* before; // manualColumnWidths
        int column;
        Qt::MouseButton button;
        QStringList events;
    } cases[] = {
        {"({%1: 200, %2: 90})", 1, Qt::LeftButton,
         {QStringLiteral("reset %1").arg(id), QStringLiteral("widths {\"%1\":90}").arg(type)}},
        // No manual width: announced all the same.
        {"({})", 1, Qt::LeftButton, {QStringLiteral("reset %1").arg(id), QStringLiteral("widths {}")}},
        {"({%1: 200, %2: 90})", 2, Qt::MiddleButton,
         {QStringLiteral("fit 2 %1 true").arg(type), QStringLiteral("widths {\"%1\":200}").arg(id)}},
        {"({})", 1, Qt::MiddleButton, {QStringLiteral("fit 1 %1 true").arg(id), QStringLiteral("widths {}")}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.before << " column " << c.column << " button " << c.button);
        // A plain replace suits the "({})" cases too, which have no placeholders; QString::arg
        // would print a warning for them.
        Run(QStringLiteral("header.manualColumnWidths = ") + QString::fromUtf8(c.before)
                                                                 .replace(QStringLiteral("%1"), QString::number(id))
                                                                 .replace(QStringLiteral("%2"), QString::number(type)));
        harness.Settle();
        // Assigning the widths above can itself record a "widths" event, so the list is emptied
        // only after that has settled.
        ClearEvents();
        QQuickItem* cell = Cell(c.column);
        ASSERT_NE(cell, nullptr);
        // Uses the cell's real width, because the manual widths move the edge: the handle may be
        // at 200 or 90 instead of 120.
        const QPoint grip = cell->mapToScene(QPointF(cell->width(), 20)).toPoint();
        QTest::mouseDClick(&harness.View(), c.button, {}, grip);
        harness.Settle();
        // The list is compared as a whole, so the two clicks of a double-click must not announce
        // anything twice.
        EXPECT_EQ(Events(), c.events);
        ExpectUnsorted();
    }
}
} // namespace sortheadertest
