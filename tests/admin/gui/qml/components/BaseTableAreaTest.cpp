// The base table area, driven as a user drives it: column widths by role in
// their order of precedence through hiding, showing and moving columns,
// fitting to the visible rows and resetting; mouse selection with and
// without Shift and Ctrl; Down and Up at both ends with the scrolling they
// do; the selected objects over the real data manager; the first row after
// a model reset; Esc only with the focus; a table that does not select.
// Most cases run over a small table model whose roles, texts and entry
// addresses each case sets; the selected objects are the generated devices'.

#include "BaseTableAreaTest.h"

#include "../../datamanager/DataManagerFixture.h"
#include "models/DevAboSlotSortFilterModel.h"
#include "support/QmlViewHarness.h"

#include "WaitFor.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace basetableareatest
{
using namespace datamanagertest;

// The table (`%1`: more of its settings) in a host that records its signals.
const char* const kTableHost = R"(
import QtQuick
import QtQuick.Controls
import Qt.labs.qmlmodels
import admin.gui

Item {
    id: host
    width: 800
    height: 600
    property list<string> events: []
    property alias table: table
    // Most cases check the widths a page gives; fitting at the first show
    // and the free width are a case of their own.
    property bool fitAtFirstShow: %2
    property int titleRole: %3
    BaseTableArea {
        id: table
        objectName: "table"
        width: 700
        height: 300
        model: _table_model
        fitColumnsAtFirstShow: host.fitAtFirstShow
        titleRole: host.titleRole
        onDelegateLeftClicked: (point, idx) => host.events.push("left " + idx.row + " " + idx.column)
        onDelegateRightClicked: (point, idx) => host.events.push("right " + idx.row + " " + idx.column)
        onHeaderRightClicked: (point, role) => host.events.push("header " + role)
        %1
    }
    TextInput { id: elsewhere; objectName: "elsewhere" }
    function cell(column, row) { return table.tableView.itemAtCell(Qt.point(column, row)) }
    function selectedRows() {
        const rows = []
        for (let row = 0; row < table.model.rowCount(); ++row)
            if (table.isSelected(table.model.index(row, 0)))
                rows.push(row)
        return rows
    }
    function currentRow() {
        const current = table.tableView.selectionModel.currentIndex
        return current.valid ? current.row : -1
    }
    // The width of the column showing `role` now, -1 when none shows it.
    function shownWidth(role) {
        for (let column = 0; column < table.model.columnCount(); ++column)
            if (table.model.getColumnRole(column) === role)
                return table.tableView.columnWidthProvider(column)
        return -1
    }
    function widthOf(role) { return table.columnWidths[role] ?? -1 }
    // The tool tip every item shares.
    function toolTip() { return ToolTip.toolTip }
}
)";

// The fixture puts one base table into a QML host and drives it through that host. A case first
// fills `small` or filters `devices`, then calls Load, and only after that may it use Eval, Run,
// Cell or the helpers built on them, because these all work on the loaded root. Clicks and keys go
// through the harness, and the results are read back as rows, ids and recorded signals. QVariants
// carry the values from QML to C++.
class BaseTableAreaTest : public DataManagerFixture
{
protected:
    // The proxy takes the manager's slot tree as its source once the generated devices are in it,
    // so a case can read ids and entry addresses from `devices` before any view is loaded.
    BaseTableAreaTest()
    {
        InstallTreeColumns();
        LoadGenerated();
        devices.setSourceDevAboSlotTreeModel(&manager->DevAboSlotTree());
    }
    // The table goes before the manager whose objects it holds.
    ~BaseTableAreaTest() override { harness.reset(); }

    // Callers wrap this in ASSERT_NO_FATAL_FAILURE, since an ASSERT in a helper leaves only the
    // helper and the case would run on without a table. The model needs at least one row and one
    // column by now: the wait at the end is for cell (0, 0), which an empty table never builds.
    void Load(QObject* model, const QString& settings = {}, bool fitAtFirstShow = false, int titleRole = -1)
    {
        // The context properties come before the load because the host's bindings, such as `model:
        // _table_model`, look them up while it is being created.
        harness->SetContextProperty(QStringLiteral("_icom_data_manager"), manager.get());
        harness->SetContextProperty(QStringLiteral("_qml_bridge"), &bridge);
        harness->SetContextProperty(QStringLiteral("_table_model"), model);
        // The two-string arg() fills %1 and %2 in one pass, and the next arg() takes the lowest
        // marker still left, which is %3. Settings must therefore arrive with their own markers
        // already filled: a leftover %1 in them would swallow the title role.
        root = harness->Load(QString::fromUtf8(kTableHost)
                                 .arg(settings, fitAtFirstShow ? QStringLiteral("true") : QStringLiteral("false"))
                                 .arg(titleRole));
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            return Eval("cell(0, 0) !== null").toBool();
        }));
    }
    // Evaluates in the host's scope, so `table`, `host`, `elsewhere` and the host's functions can
    // be named directly. It does not settle, so it reads the state as it is at that moment.
    QVariant Eval(const QString& expression) { return harness->Eval(root, expression); }
    QVariant Eval(const char* expression) { return Eval(QString::fromUtf8(expression)); }
    // For statements that change something: settling afterwards lets delayed work, such as a later
    // width update, finish before the next check.
    void Run(const QString& statement)
    {
        Eval(statement);
        harness->Settle();
    }
    void Run(const char* statement) { Run(QString::fromUtf8(statement)); }
    // Scrolls the row into view first, because a table view has items only for the cells it has
    // loaded and itemAtCell gives null for the rest. Use the item at once: further scrolling may
    // reuse it for another row. If it never appears, the case is marked failed and null comes
    // back.
    QQuickItem* Cell(int column, int row)
    {
        Run(QStringLiteral("table.tableView.positionViewAtRow(%1, TableView.Contain)").arg(row));
        QQuickItem* cell = nullptr;
        EXPECT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            cell = qobject_cast<QQuickItem*>(Eval(QStringLiteral("cell(%1, %2)").arg(column).arg(row)).value<QObject*>());
            return cell != nullptr;
        }));
        return cell;
    }
    // The host walks the model from row 0 up, so the rows come in ascending order however they
    // were selected, and expected lists must be ascending too.
    std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        for (const QVariant& row : Eval("selectedRows()").toList())
            rows.push_back(row.toInt());
        return rows;
    }
    int CurrentRow() { return Eval("currentRow()").toInt(); }
    // Signals pile up from the load onwards, so a case that checks a single click empties
    // `host.events` just before it.
    QStringList Events() { return Eval("host.events").toStringList(); }
    // The ids of the selected objects, once the delayed list has followed.
    QStringList SelectedIds()
    {
        harness->Settle();
        return Eval("table.objectSelection.selectedObjects.map(object => object.deviceId)").toStringList();
    }
    // The role number is found from its name by a reverse lookup in roleNames(). The row is the
    // proxy's row, hence the one a table over `devices` shows.
    QString DeviceId(int row) { return devices.index(row, 0).data(devices.roleNames().key("deviceId")).toString(); }
    // The entry's address as a plain number, in the form in which `small` takes its entries. It is
    // read from the tree as it stands, so read it again after the devices are reloaded.
    qulonglong EntryOf(int row) { return devices.index(row, 0).data(devices.roleNames().key("entryPtr")).toULongLong(); }

    // Both models are declared before the harness, and members are destroyed in reverse order, so
    // neither model goes while a view still reads it.
    RoleTable small;
    DevAboSlotSortFilterModel devices;
    std::unique_ptr<guitest::QmlViewHarness> harness = std::make_unique<guitest::QmlViewHarness>();
    // Null until Load has run; Eval, and everything built on it, works on this item.
    QQuickItem* root = nullptr;
};

// The four roles lie above Qt::UserRole (256), clear of Qt's own roles. They also serve as the
// keys of the width maps in QML.
constexpr int kRoleA = 300;
constexpr int kRoleB = 301;
constexpr int kRoleC = 302;
constexpr int kRoleD = 303;

// A width set by hand beats a fitted one, that beats the page's default for the role, and the
// table's default comes last. A manual width outlives hiding and moving, while a fitted one is
// dropped when its column is hidden.
TEST_F(BaseTableAreaTest, WidthsFollowTheirRoleByPrecedenceThroughHideShowAndMove)
{
    // The column with role -1 stands for one that has no role, so no width can be stored for it.
    small.SetRoles({kRoleA, kRoleB, kRoleC, kRoleD, -1});
    small.SetRows(5, {{QString(), QStringLiteral("a rather long text of the fitted column")}});
    // A gets both a manual width (150) and a default (70), which shows that the manual one wins. D
    // gets neither and falls to the table's 60. One arg() call fills both places of %1.
    const QString settings =
        QStringLiteral("defaultColumnWidth: 60\n tableHeader.manualColumnWidths: ({%1: 150})\n"
                       "Component.onCompleted: { table.defaultColumnWidths = ({%1: 70, %2: 80, %3: 90}); "
                       "table.updateColumnWidthsLater() }")
            .arg(kRoleA)
            .arg(kRoleB)
            .arg(kRoleC);
    ASSERT_NO_FATAL_FAILURE(Load(&small, settings));
    // B fitted to its widest visible cell, as the header asks.
    Run(QStringLiteral("table.tableHeader.fitContentRequested(1, 20, %1)").arg(kRoleB));
    // Text widths are fractions, so this and the checks below round up before they compare whole
    // numbers.
    const int fitted = Eval("Math.ceil(cell(1, 0).getDesiredWidth())").toInt();
    // Wider than the defaults of 60 to 90, so a fitted B cannot be mistaken for one at its default
    // of 80.
    ASSERT_GT(fitted, 90);
    const struct
    {
        const char* step;
        // The roles of the columns from left to right; a role left out is a hidden column.
        QList<int> roles;
        // A manual, B fitted or default, C default, D the table's, -1 none.
        int a, b, c, d;
    } steps[] = {
        {"loaded and B fitted", {kRoleA, kRoleB, kRoleC, kRoleD, -1}, 150, fitted, 90, 60},
        {"B and C hidden", {kRoleA, kRoleD, -1}, 150, -1, -1, 60},
        {"shown again, moved", {-1, kRoleD, kRoleC, kRoleB, kRoleA}, 150, 80, 90, 60},
        {"moved once more", {kRoleB, kRoleA, -1, kRoleC, kRoleD}, 150, 80, 90, 60},
    };
    // The steps share one table and build on each other. B is hidden in the second step, so the
    // third expects its default of 80 and no longer the fitted width.
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.step);
        small.SetRoles(step.roles);
        harness->Settle();
        for (const auto& [role, width] : {std::pair{kRoleA, step.a}, {kRoleB, step.b}, {kRoleC, step.c}, {kRoleD, step.d}})
        {
            // The width stored by role and the width the view gets by column must agree. For a
            // hidden role both are -1: one finds no entry, the other no column.
            EXPECT_EQ(Eval(QStringLiteral("Math.ceil(widthOf(%1))").arg(role)).toInt(), width) << role;
            EXPECT_EQ(Eval(QStringLiteral("Math.ceil(shownWidth(%1))").arg(role)).toInt(), width) << role;
        }
        // The column without a role has the table's width and no entry.
        EXPECT_EQ(Eval("shownWidth(-1)").toInt(), 60);
        EXPECT_FALSE(Eval("table.columnWidths[-1] !== undefined").toBool());
    }
    // A right click on a header cell names the column's role.
    auto* headerCell = qobject_cast<QQuickItem*>(
        Eval("Array.from(table.tableHeader.contentItem.children).find(item => item.objectName === 'headerCell0')").value<QObject*>());
    // After the last step the leftmost column shows B, so the click on its header must report
    // "header 301".
    ASSERT_NE(headerCell, nullptr);
    Run("host.events = []");
    harness->Click(headerCell, Qt::RightButton);
    EXPECT_EQ(Events(), QStringList{QStringLiteral("header %1").arg(kRoleB)});
}

// Fitting measures the cells in view and the header's text, so the same request gives another
// width after scrolling.
TEST_F(BaseTableAreaTest, FitCountsOnlyVisibleRowsAndResetGoesBackToTheDefault)
{
    small.SetRoles({kRoleA, kRoleB});
    // Only rows 1 and 39 have a text, and only in column A; column B stays empty, so nothing but
    // its header can widen it.
    std::vector<std::vector<QString>> texts(40);
    texts[1] = {QStringLiteral("a visible text, longer than the default")};
    texts[39] = {QStringLiteral("the text of the last row, out of view, is longer than every other text in the table")};
    small.SetRows(40, texts);
    ASSERT_NO_FATAL_FAILURE(Load(&small, QStringLiteral("defaultColumnWidth: 60")));
    // Were the last row already in view, the first fit would count its long text too and the case
    // would prove nothing.
    ASSERT_LT(Eval("table.tableView.bottomRow").toInt(), 39);
    const double visible = Eval("cell(0, 1).getDesiredWidth()").toDouble();
    ASSERT_GT(visible, 60);

    // The second argument is the width the header's own text needs. Here it is 10, far less than
    // the visible text, so the cell decides.
    Run(QStringLiteral("table.tableHeader.fitContentRequested(0, 10, %1)").arg(kRoleA));
    EXPECT_DOUBLE_EQ(Eval(QStringLiteral("widthOf(%1)").arg(kRoleA)).toDouble(), visible);
    EXPECT_DOUBLE_EQ(Eval(QStringLiteral("shownWidth(%1)").arg(kRoleA)).toDouble(), visible);
    // The header's text counts when it is the widest.
    Run(QStringLiteral("table.tableHeader.fitContentRequested(1, 77, %1)").arg(kRoleB));
    EXPECT_EQ(Eval(QStringLiteral("widthOf(%1)").arg(kRoleB)).toInt(), 77);

    // Scrolled to the end, the last row is the widest visible one.
    ASSERT_NE(Cell(0, 39), nullptr);
    const double last = Eval("cell(0, 39).getDesiredWidth()").toDouble();
    ASSERT_GT(last, visible);
    Run(QStringLiteral("table.tableHeader.fitContentRequested(0, 10, %1)").arg(kRoleA));
    EXPECT_DOUBLE_EQ(Eval(QStringLiteral("widthOf(%1)").arg(kRoleA)).toDouble(), last);

    Run(QStringLiteral("table.tableHeader.resetDefaultWidthRequested(%1)").arg(kRoleA));
    // No default was given for this role, so the reset ends at the table's 60.
    EXPECT_EQ(Eval(QStringLiteral("widthOf(%1)").arg(kRoleA)).toInt(), 60);
    EXPECT_EQ(Eval(QStringLiteral("shownWidth(%1)").arg(kRoleA)).toInt(), 60);
}

// A page may replace the delegates: cells based on the table's text delegate keep its mouse
// handling and selection, and other cells can still be measured for a fit.
TEST_F(BaseTableAreaTest, PagesCellsBuiltOnTheTablesDelegatesSelectAndFit)
{
    small.SetRoles({kRoleA, kRoleB});
    small.SetRows(4, {{QStringLiteral("a page's text, wider than the default")}});
    // A page's text cell, and a cell of its own that is no base delegate:
    // the widest of its children counts.
    ASSERT_NO_FATAL_FAILURE(Load(&small, QStringLiteral(R"(defaultColumnWidth: 60
        tableView.delegate: DelegateChooser {
            DelegateChoice {
                column: 0
                BaseTableArea.TextDelegate {
                    tableView: table.tableView
                    textItem.font.bold: true
                }
            }
            DelegateChoice {
                Item {
                    implicitHeight: 26
                    Rectangle { implicitWidth: 40 }
                    Rectangle { implicitWidth: 90 }
                }
            }
        })")));
    harness->Click(Cell(0, 2));
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(Events(), QStringList{QStringLiteral("left 2 0")});
    EXPECT_TRUE(Eval("cell(0, 2).isSelected && cell(0, 2).textItem.font.bold").toBool());

    // For a text delegate the wanted width is that of its whole text, measured in the page's bold
    // font.
    const double text = Eval("cell(0, 0).textItem.implicitWidth").toDouble();
    ASSERT_GT(text, 60);
    Run(QStringLiteral("table.tableHeader.fitContentRequested(0, 10, %1)").arg(kRoleA));
    EXPECT_DOUBLE_EQ(Eval(QStringLiteral("widthOf(%1)").arg(kRoleA)).toDouble(), text);
    Run(QStringLiteral("table.tableHeader.fitContentRequested(1, 10, %1)").arg(kRoleB));
    // The plain Item has no implicit width of its own, so the result is the largest of the
    // header's 10 and the children's 40 and 90.
    EXPECT_EQ(Eval(QStringLiteral("widthOf(%1)").arg(kRoleB)).toInt(), 90);
}

// Covers fitting at the first show together with the title column, which fills the free width
// until the user sizes it or the table changes.
TEST_F(BaseTableAreaTest, ColumnsFitTheirValuesWhenRowsFirstShowAndTheFreeWidthGoesToTheTitleColumn)
{
    const QString longText = QStringLiteral("a rather long text of the fitted column");
    small.SetRoles({kRoleA, kRoleB, kRoleC, kRoleD});
    small.SetRows(4, {{QStringLiteral("t"), longText, QStringLiteral("x"), QStringLiteral("12345")},
                      {QStringLiteral("u"), QStringLiteral("ab"), QStringLiteral("y"), QStringLiteral("123")}});
    // The page's widths cut B and D; the user's width of C wins; A is the
    // title column.
    const QString settings =
        QStringLiteral("defaultColumnWidth: 30\n tableHeader.manualColumnWidths: ({%1: 150})\n"
                       "Component.onCompleted: { table.defaultColumnWidths = ({%2: 40, %3: 20}); "
                       "table.updateColumnWidthsLater() }")
            .arg(kRoleC)
            .arg(kRoleB)
            .arg(kRoleD);
    ASSERT_NO_FATAL_FAILURE(Load(&small, settings, true, kRoleA));
    // Fitting happens some time after the rows appear, so the case waits until B has grown past
    // the 40 its page gave it.
    const auto fitted = [&] {
        harness->Settle();
        return Eval(QStringLiteral("widthOf(%1) > 40").arg(kRoleB)).toBool();
    };
    ASSERT_TRUE(testsupport::WaitFor(fitted)) << Eval(QStringLiteral("widthOf(%1)").arg(kRoleB)).toInt();
    harness->Grab();
    // B and D as wide as their widest value or heading: nothing cut.
    for (int column : {1, 3})
        for (int row : {0, 1})
        {
            SCOPED_TRACE(testing::Message() << "column " << column << " row " << row);
            QQuickItem* cell = Cell(column, row);
            ASSERT_NE(cell, nullptr);
            // Text reports `truncated` when it had to cut its content, so this checks what is
            // drawn and not only the numbers.
            EXPECT_FALSE(cell->property("textItem").value<QObject*>()->property("truncated").toBool());
        }
    // Row 0 holds B's longest text, so its cell and the header cell are the two candidates for the
    // widest.
    EXPECT_EQ(Eval(QStringLiteral("widthOf(%1)").arg(kRoleB)).toInt(),
              Eval("Math.ceil(Math.max(cell(1, 0).getDesiredWidth(), "
                   "table.tableHeader.itemAtCell(Qt.point(1, 0)).desiredWidth()))")
                  .toInt());
    EXPECT_EQ(Eval(QStringLiteral("shownWidth(%1)").arg(kRoleC)).toInt(), 150);
    // The title column takes what the others leave: the columns span the
    // table, no empty strip right of them.
    const double span = Eval(QStringLiteral("shownWidth(%1) + shownWidth(%2) + shownWidth(%3) + shownWidth(%4) + 3")
                                 .arg(kRoleA)
                                 .arg(kRoleB)
                                 .arg(kRoleC)
                                 .arg(kRoleD))
                            .toDouble();
    const double room = Eval("table.tableView.width - table.tableView.rightMargin").toDouble();
    // The 3 added to the span stands for the gaps between four columns. The tolerance of one pixel
    // allows for fractional widths.
    EXPECT_NEAR(span, room, 1.0);
    // A's texts are single letters, so a width above 100 can only come from the free space.
    EXPECT_GT(Eval(QStringLiteral("shownWidth(%1)").arg(kRoleA)).toDouble(), 100.0);

    // A wider table widens the title column alone.
    const double b = Eval(QStringLiteral("shownWidth(%1)").arg(kRoleB)).toDouble();
    const double a = Eval(QStringLiteral("shownWidth(%1)").arg(kRoleA)).toDouble();
    Run("table.width = 760");
    // The table grows from 700 to 760, and all 60 pixels must go to A.
    EXPECT_NEAR(Eval(QStringLiteral("shownWidth(%1)").arg(kRoleA)).toDouble(), a + 60, 1.0);
    EXPECT_DOUBLE_EQ(Eval(QStringLiteral("shownWidth(%1)").arg(kRoleB)).toDouble(), b);
    // Sized by the user, the title column keeps that width and leaves the
    // rest empty.
    Run(QStringLiteral("table.tableHeader.manualColumnWidths = ({%1: 150, %2: 90})").arg(kRoleC).arg(kRoleA));
    // Recalculates the widths from the manual map just assigned, so that the next line reads the
    // new width.
    Run("table.updateColumnWidths()");
    EXPECT_EQ(Eval(QStringLiteral("shownWidth(%1)").arg(kRoleA)).toInt(), 90);
    // A reset goes to the page's width, not back to the fitted one.
    Run(QStringLiteral("table.tableHeader.resetDefaultWidthRequested(%1)").arg(kRoleB));
    // The page's 40 for B applies, ahead of the table's 30.
    EXPECT_EQ(Eval(QStringLiteral("shownWidth(%1)").arg(kRoleB)).toInt(), 40);
}

TEST_F(BaseTableAreaTest, ACutOffTextShowsInFullInAToolTipWhileHovered)
{
    const QString cutOff = QStringLiteral("a text far wider than its narrow column");
    small.SetRoles({kRoleA});
    small.SetRows(3, {{cutOff}, {QStringLiteral("ab")}});
    ASSERT_NO_FATAL_FAILURE(Load(&small, QStringLiteral("defaultColumnWidth: 60\n showTextToolTip: true")));
    // Moves the pointer to the middle of the cell. The point is mapped to the scene because the
    // mouse event is sent to the window, not to the item.
    const auto hover = [&](int row) {
        QQuickItem* cell = Cell(0, row);
        QTest::mouseMove(&harness->View(), cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
    };
    hover(0);
    // The tool tip may appear with a delay, hence the wait. All items share it, so its text is
    // checked as well as its visibility.
    EXPECT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return Eval("toolTip().visible").toBool() && Eval("toolTip().text").toString() == cutOff;
    }));
    // A text that fits shows none.
    hover(1);
    EXPECT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return !Eval("toolTip().visible").toBool();
    }));
}

// Each case sets the selection and the current row through the table's own calls, then makes one
// real click and compares the rows, the current row and the signal.
TEST_F(BaseTableAreaTest, ClicksSelectByModifierAndReportTheClickedCell)
{
    small.SetRoles({kRoleA, kRoleB});
    small.SetRows(12);
    ASSERT_NO_FATAL_FAILURE(Load(&small));
    const struct
    {
        // Shift selects from the current row to the clicked one and keeps what was selected: with
        // 5 current and 2 to 4 selected, a click on 7 gives 2 to 7. Ctrl flips only the clicked
        // row and makes it current even when that deselects it. Shift without a current row
        // selects nothing.
        const char* name;
        int current;                 // -1: none
        std::vector<int> before;     // selected besides the current row
        Qt::KeyboardModifiers mods;
        int clicked;
        std::vector<int> selected;
        int currentAfter;
    } cases[] = {
        {"plain", 2, {7}, Qt::NoModifier, 5, {5}, 5},
        {"shift down", 2, {}, Qt::ShiftModifier, 5, {2, 3, 4, 5}, 5},
        {"shift keeps others", 2, {9}, Qt::ShiftModifier, 5, {2, 3, 4, 5, 9}, 5},
        {"shift up", 6, {}, Qt::ShiftModifier, 3, {3, 4, 5, 6}, 3},
        {"shift again extends from the last", 5, {2, 3, 4}, Qt::ShiftModifier, 7, {2, 3, 4, 5, 6, 7}, 7},
        {"ctrl adds", 2, {}, Qt::ControlModifier, 4, {2, 4}, 4},
        {"ctrl removes and makes current", 2, {4}, Qt::ControlModifier, 2, {4}, 2},
        {"shift without a current row", -1, {}, Qt::ShiftModifier, 3, {}, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.current < 0)
            Run("table.tableView.clearSelectionAndSetCurrentSelectedIndex(undefined)");
        else
            Run(QStringLiteral("table.tableView.clearSelectionAndSetCurrentSelectedRow(%1)").arg(c.current));
        // Goes straight to the selection model, which adds the rows without moving the current
        // one.
        for (int row : c.before)
            Run(QStringLiteral("table.tableView.selectionModel.select(table.model.index(%1, 0), ItemSelectionModel.Select)")
                    .arg(row));
        Run("host.events = []");
        // The click lands in column 1 while the selection is read through column 0, so a click has
        // to select the whole row.
        harness->Click(Cell(1, c.clicked), Qt::LeftButton, c.mods);
        EXPECT_EQ(SelectedRows(), c.selected);
        EXPECT_EQ(CurrentRow(), c.currentAfter);
        // Only false for Shift without a current row, where the clicked row does not become
        // current; the signal and the focus are still expected.
        EXPECT_EQ(Eval(QStringLiteral("cell(1, %1).isCurrent").arg(c.clicked)).toBool(), c.currentAfter == c.clicked);
        EXPECT_EQ(Events(), QStringList{QStringLiteral("left %1 1").arg(c.clicked)});
        EXPECT_TRUE(Eval("table.activeFocus").toBool());
    }
    // A right click reports the cell and leaves the selection.
    Run("table.tableView.clearSelectionAndSetCurrentSelectedRow(1)");
    Run("host.events = []");
    harness->Click(Cell(0, 4), Qt::RightButton);
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});
    EXPECT_EQ(Events(), QStringList{QStringLiteral("right 4 0")});
}

// The expected scroll position is worked out independently for each key press, so any jump larger
// than needed fails at the row where it happens.
TEST_F(BaseTableAreaTest, DownAndUpMoveTheOnlySelectedRowAndScrollItIntoView)
{
    small.SetRoles({kRoleA});
    const int rows = 30;
    small.SetRows(rows);
    ASSERT_NO_FATAL_FAILURE(Load(&small));
    const double height = Eval("table.tableView.height").toDouble();
    // The distance from the top of one row to the top of the next.
    const int pitch = 27;
    // The click makes row 0 current and gives the table the focus, without which the keys would
    // not reach it.
    harness->Click(Cell(0, 0));
    ASSERT_EQ(CurrentRow(), 0);
    // Up on the first row changes nothing.
    harness->Key(Qt::Key_Up);
    EXPECT_EQ(CurrentRow(), 0);
    EXPECT_EQ(SelectedRows(), std::vector<int>{0});
    double expectedY = 0;
    for (int row = 1; row < rows; ++row)
    {
        harness->Key(Qt::Key_Down);
        ASSERT_EQ(CurrentRow(), row);
        EXPECT_EQ(SelectedRows(), std::vector<int>{row});
        // Going down, the view moves only when the new row's bottom lies below it. In a view 270
        // high, row 9 ends at 270 and nothing moves; row 10 ends at 297, so contentY becomes 27.
        expectedY = std::max(expectedY, (row + 1) * pitch - height);
        EXPECT_DOUBLE_EQ(Eval("table.tableView.contentY").toDouble(), expectedY) << row;
    }
    // Makes sure the rows did not all fit, or no scrolling would have been tested.
    ASSERT_GT(expectedY, 0);
    // Down on the last row changes nothing.
    harness->Key(Qt::Key_Down);
    EXPECT_EQ(CurrentRow(), rows - 1);
    EXPECT_DOUBLE_EQ(Eval("table.tableView.contentY").toDouble(), expectedY);
    for (int row = rows - 2; row >= 0; --row)
    {
        harness->Key(Qt::Key_Up);
        ASSERT_EQ(CurrentRow(), row);
        EXPECT_EQ(SelectedRows(), std::vector<int>{row});
        // Going up, the view stays until the new row's top lies above it. From contentY 540, row
        // 20 starts at 540 and nothing moves; row 19 starts at 513, and the view follows to 513.
        expectedY = std::min(expectedY, static_cast<double>(row * pitch));
        EXPECT_DOUBLE_EQ(Eval("table.tableView.contentY").toDouble(), expectedY) << row;
    }
    EXPECT_DOUBLE_EQ(expectedY, 0);
    // Without a current row, Up does nothing and Down starts at the top.
    Run("table.tableView.clearSelectionAndSetCurrentSelectedIndex(undefined)");
    harness->Key(Qt::Key_Up);
    EXPECT_EQ(CurrentRow(), -1);
    harness->Key(Qt::Key_Down);
    EXPECT_EQ(CurrentRow(), 0);
}

TEST_F(BaseTableAreaTest, SelectedObjectsSkipRowsWithoutAValidObject)
{
    // Three real entries are needed to go around the two invalid ones.
    ASSERT_GE(devices.rowCount(), 3);
    // A row without an entry, and an address no entry has.
    const std::vector<qulonglong> entries = {EntryOf(0), 0, EntryOf(1), 8, EntryOf(2)};
    small.SetRoles({kRoleA});
    small.SetRows(5, {}, entries);
    ASSERT_NO_FATAL_FAILURE(Load(&small));
    harness->Click(Cell(0, 0));
    harness->Click(Cell(0, 4), Qt::LeftButton, Qt::ShiftModifier);
    // All five rows count as selected; only the object list leaves out the two without a valid
    // object, and it keeps the row order.
    ASSERT_EQ(SelectedRows(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(SelectedIds(), (QStringList{DeviceId(0), DeviceId(1), DeviceId(2)}));
}

TEST_F(BaseTableAreaTest, AfterAResetTheFirstRowAloneIsSelected)
{
    devices.setColumnsFilter({static_cast<int>(Role::TreeTitleOrId), static_cast<int>(Role::TreeId)});
    // Set before Load so that the name is there when the case later switches the table to this
    // model.
    harness->SetContextProperty(QStringLiteral("_small_model"), &small);
    ASSERT_NO_FATAL_FAILURE(Load(&devices));
    harness->Click(Cell(0, 1));
    harness->Click(Cell(0, 3), Qt::LeftButton, Qt::ControlModifier);
    // Two rows other than the first are selected, so the selection of row 0 after the reset cannot
    // be a leftover.
    ASSERT_EQ(SelectedIds(), (QStringList{DeviceId(1), DeviceId(3)}));
    // The devices loaded again reset the tree, and so the proxy.
    LoadGenerated();
    // The table selects its first row some time after the reset, so the case waits for it.
    ASSERT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return SelectedRows() == std::vector<int>{0};
    }));
    EXPECT_EQ(CurrentRow(), 0);
    EXPECT_EQ(SelectedIds(), QStringList{DeviceId(0)});
    // The same over another model; a reset to no rows leaves nothing
    // selected.
    const std::vector<qulonglong> entries = {EntryOf(0), EntryOf(1)};
    small.SetRoles({kRoleA});
    small.SetRows(2, {}, entries);
    Run("table.model = _small_model");
    // Row 1 is chosen so that the next reset has to change the selection to be noticed.
    harness->Click(Cell(0, 1));
    ASSERT_EQ(SelectedIds(), QStringList{DeviceId(1)});
    // The same rows and entries again: it is the reset itself, not different content, that moves
    // the selection to row 0.
    small.SetRows(2, {}, entries);
    ASSERT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return SelectedRows() == std::vector<int>{0};
    }));
    EXPECT_EQ(SelectedIds(), QStringList{DeviceId(0)});
    small.SetRows(0);
    harness->Settle();
    EXPECT_EQ(CurrentRow(), -1);
    EXPECT_EQ(SelectedIds(), QStringList());
}

// The case calls `appWindow.resetSelection()` directly and presses no key; the table's focus
// decides whether it responds.
TEST_F(BaseTableAreaTest, EscClearsTheSelectionOnlyWhileTheTableHasTheFocus)
{
    devices.setColumnsFilter({static_cast<int>(Role::TreeTitleOrId), static_cast<int>(Role::TreeId)});
    ASSERT_NO_FATAL_FAILURE(Load(&devices));
    harness->Click(Cell(0, 2));
    Run("elsewhere.forceActiveFocus()");
    ASSERT_FALSE(Eval("table.activeFocus").toBool());
    Run("appWindow.resetSelection()");
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(SelectedIds(), QStringList{DeviceId(2)});

    // Clicking the same row again brings the focus back, so the focus is what differs between the
    // two calls.
    harness->Click(Cell(1, 2));
    ASSERT_TRUE(Eval("table.activeFocus").toBool());
    Run("appWindow.resetSelection()");
    EXPECT_EQ(SelectedRows(), std::vector<int>{});
    // Clearing the selection keeps the current row, so it stays at 2 with nothing selected.
    EXPECT_EQ(CurrentRow(), 2);
    EXPECT_EQ(SelectedIds(), QStringList());
}

// With `selectionAvailable` false, left clicks neither select, report nor take the focus,
// whichever modifier is held.
TEST_F(BaseTableAreaTest, WithoutSelectionClicksSelectNothingAndRightClicksStillReport)
{
    devices.setColumnsFilter({static_cast<int>(Role::TreeTitleOrId), static_cast<int>(Role::TreeId)});
    ASSERT_NO_FATAL_FAILURE(Load(&devices, QStringLiteral("selectionAvailable: false")));
    // The focus is put elsewhere first, so the check after the clicks shows that none of them took
    // it.
    Run("elsewhere.forceActiveFocus()");
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                       Qt::KeyboardModifiers(Qt::ControlModifier)})
        harness->Click(Cell(0, 1), Qt::LeftButton, mods);
    EXPECT_EQ(Events(), QStringList());
    EXPECT_EQ(SelectedRows(), std::vector<int>{});
    EXPECT_FALSE(Eval("table.activeFocus").toBool());
    // Selected by the page's call, still no objects and no cell drawn selected.
    Run("table.tableView.clearSelectionAndSetCurrentSelectedRow(1)");
    EXPECT_EQ(SelectedIds(), QStringList());
    EXPECT_FALSE(Eval("cell(0, 1).isSelected").toBool());
    // Right clicks do not depend on selection: column 1 of row 3 reports "right 3 1", the only
    // signal in the whole case.
    harness->Click(Cell(1, 3), Qt::RightButton);
    EXPECT_EQ(Events(), QStringList{QStringLiteral("right 3 1")});
}
} // namespace basetableareatest
