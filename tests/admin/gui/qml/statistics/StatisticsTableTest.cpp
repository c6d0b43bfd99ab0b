// The log table as a user drives it, over the real statistics sort proxy
// and model fed a small generated page (the system log's proxy where rows
// are appended): the move keys with and without Shift as a table of start
// state, key, selection and scrolling; single, Ctrl, Shift and double
// clicks on cells; Ctrl+C read back from the clipboard; manual widths
// through a model reset, reset and fit by double clicks on a border, text
// cells growing a column; search matches marked in text cells and list
// entries; the last row shown after an append; the column menu's "Hide
// column" by the clicked column.

#include "logs/StatisticsModel.h"
#include "logs/SystemLogModel.h"
#include "support/QmlViewHarness.h"

#include "WaitFor.h"
#include "gen_model/LogPages.h"

#include <QtCore/QStringList>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace statisticstabletest
{
using OrvAdmin::Ui::StatisticsModel;
using OrvAdmin::Ui::SystemLogModel;

// `%1`: the proxy made over the model's context name; `%2`: more of the
// table's settings.
const char* const kHost = R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: host
    width: 800
    height: 600
    property alias table: table
    property alias menu: menu
    property alias columnsPopup: columnsPopup
    property var rightClicks: []
    property var hidden: []
    // A search row as the pages hand one over.
    property QtObject search: QtObject {
        property string searchText: ""
        property bool searchContains: true
        property bool searchIgnoreCase: true
    }
    %1
    StatisticsTable {
        id: table
        objectName: "table"
        width: 700
        height: 300
        model: proxy
        onHeaderRightClicked: (point, column) => host.rightClicks = host.rightClicks.concat([column])
        %2
    }
    ItemSelectPopup {
        id: columnsPopup
        allItems: [{name: "Id", role: 257}]
    }
    StatColumnsMenu {
        id: menu
        columnsDialog: columnsPopup
        nonDisabledColumns: [257]
        onHideColumnRequired: column => host.hidden = host.hidden.concat([column])
    }
    function cell(column, row) { return table.table.itemAtCell(Qt.point(column, row)) }
    function columnOf(role) {
        for (let column = 0; column < proxy.columnCount(); ++column)
            if (proxy.getColumnRole(column) === role)
                return column
        return -1
    }
    function selectedRows() {
        const rows = []
        for (let row = 0; row < proxy.rowCount(); ++row)
            if (table.selectionTableModel.isSelected(proxy.index(row, 0)))
                rows.push(row)
        return rows
    }
    function current() {
        const idx = table.selectionTableModel.currentIndex
        return idx.valid ? [idx.row, idx.column] : [-1, -1]
    }
    // A named item of the heading of a column (the headings are made by
    // the header, outside the item tree's object children).
    function headerPart(column, name) {
        const heading = Array.from(table.tableHeader.contentItem.children)
            .find(item => item.objectName === "headerCell" + column)
        if (!heading)
            return null
        return name === "" ? heading : Array.from(heading.children).find(item => item.objectName === name + column) ?? null
    }
    function shownWidth(role) { return table.table.columnWidthProvider(columnOf(role)) }
    function visibleHeight() { return table.table.height - table.table.bottomMargin }
    // The row's loaded cell in the view's coordinates: its top and bottom.
    function viewTop(row) { return cell(0, row).mapToItem(table.table, 0, 0).y }
    function viewBottom(row) { return viewTop(row) + cell(0, row).height }
    // Whether the row's cell lies whole inside the view.
    function rowShown(row) {
        return cell(0, row) !== null && viewTop(row) >= -0.5 && viewBottom(row) <= visibleHeight() + 0.5
    }
}
)";

const char* const kStatisticsProxy =
    "StatisticsSortModel { id: proxy; sourceStatisticsModel: _statistics_model }";
const char* const kSystemLogProxy = "SystemLogSortModel { id: proxy; sourceSystemLogModel: _system_log_model }";

constexpr int kRows = 30;
constexpr int kConnectionIdRole = 257;
constexpr int kCreationTimestampRole = 260;
constexpr int kCreationAuthorRole = 261;
constexpr int kAbonentsRole = 267;

class StatisticsTableTest : public ::testing::Test
{
protected:
    void Load(const char* proxy, const QString& settings = {})
    {
        harness->SetContextProperty(QStringLiteral("_statistics_model"), &statistics);
        harness->SetContextProperty(QStringLiteral("_system_log_model"), &systemLog);
        root = harness->Load(QString::fromUtf8(kHost).arg(QString::fromUtf8(proxy), settings));
        ASSERT_NE(root, nullptr);
        Run("table.forceActiveFocus()");
    }
    void LoadStatistics(const QString& settings = {})
    {
        ASSERT_EQ(statistics.setJsonData(QString::fromStdString(testserver::gen::MakeStatisticsPage(7, kRows))), kRows);
        ASSERT_NO_FATAL_FAILURE(Load(kStatisticsProxy, settings));
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            return Eval("cell(0, 0) !== null").toBool();
        }));
    }
    QVariant Eval(const QString& expression) { return harness->Eval(root, expression); }
    QVariant Eval(const char* expression) { return Eval(QString::fromUtf8(expression)); }
    void Run(const QString& statement)
    {
        Eval(statement);
        harness->Settle();
    }
    void Run(const char* statement) { Run(QString::fromUtf8(statement)); }
    std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        for (const QVariant& row : Eval("selectedRows()").toList())
            rows.push_back(row.toInt());
        return rows;
    }
    std::vector<int> Current()
    {
        const QVariantList pair = Eval("current()").toList();
        return {pair.value(0).toInt(), pair.value(1).toInt()};
    }
    double ContentY() { return Eval("table.table.contentY").toDouble(); }
    // The cell, scrolled into view first.
    QQuickItem* Cell(int column, int row)
    {
        QQuickItem* cell = nullptr;
        EXPECT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            cell = qobject_cast<QQuickItem*>(Eval(QStringLiteral("cell(%1, %2)").arg(column).arg(row)).value<QObject*>());
            if (cell == nullptr)
                Eval(QStringLiteral("table.table.positionViewAtCell(Qt.point(%1, %2), TableView.Contain)")
                         .arg(column)
                         .arg(row));
            return cell != nullptr;
        }));
        return cell;
    }
    // A single click counts once the double-click time is up: waits until
    // the selection follows.
    void ClickAndWait(QQuickItem* cell, Qt::KeyboardModifiers mods, const std::vector<int>& expected)
    {
        harness->Click(cell, Qt::LeftButton, mods);
        EXPECT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            return SelectedRows() == expected;
        })) << ::testing::PrintToString(SelectedRows());
    }
    void DoubleClick(QQuickItem* cell, QPointF at = {-1, -1})
    {
        if (at.x() < 0)
            at = QPointF(cell->width() / 2, cell->height() / 2);
        harness->ClickAt(cell, at);
        harness->ClickAt(cell, at);
    }
    QQuickItem* HeaderPart(int column, const char* name)
    {
        return qobject_cast<QQuickItem*>(
            Eval(QStringLiteral("headerPart(%1, '%2')").arg(column).arg(QLatin1String(name))).value<QObject*>());
    }
    QQuickItem* HeaderItem(const QString& name)
    {
        return qobject_cast<QQuickItem*>(
            Eval(QStringLiteral("Array.from(table.tableHeader.contentItem.children).find(item => "
                                "item.objectName === 'headerCell%1')")
                     .arg(name))
                .value<QObject*>());
    }
    QString Clipboard() { return QGuiApplication::clipboard()->text(); }

    StatisticsModel statistics;
    SystemLogModel systemLog{nullptr};
    // The view goes before the models it shows.
    std::unique_ptr<guitest::QmlViewHarness> harness = std::make_unique<guitest::QmlViewHarness>();
    QQuickItem* root = nullptr;

    void TearDown() override { harness.reset(); }
};

// Where the view must stand after the key: where it stood, or the row's
// cell at the top or the bottom of the view.
enum class Scroll
{
    Same,
    Top,
    Bottom
};

struct KeyCase
{
    const char* name;
    // QML run before the key, after the selection was cleared and the view
    // put back to the top.
    const char* start;
    int key;
    Qt::KeyboardModifiers mods;
    std::vector<int> selected;
    int currentRow;
    Scroll scroll;
    int scrollRow;
};

TEST_F(StatisticsTableTest, MoveKeysSelectAndScrollAsTheTableSays)
{
    ASSERT_NO_FATAL_FAILURE(LoadStatistics());
    const int perPage = static_cast<int>(Eval("Math.floor(visibleHeight() / table.rowHeight)").toInt());
    ASSERT_GT(perPage, 3);
    ASSERT_LT(perPage + 5, kRows);
    const int last = kRows - 1;
    const std::string pageStart = "table.selectRow(" + std::to_string(last - perPage - 3) + ")";
    const std::string end = "table.selectRow(" + std::to_string(last) + "); table.scrollToEnd()";
    const std::string nearEnd = "table.selectRow(" + std::to_string(last - 2) + "); table.scrollToEnd()";
    const std::vector<KeyCase> cases{
        {"Down with nothing selected takes the first row", "", Qt::Key_Down, {}, {0}, 0, Scroll::Same, 0},
        {"Down takes the next row", "table.selectRow(1)", Qt::Key_Down, {}, {2}, 2, Scroll::Same, 0},
        {"Down below the view scrolls it to the bottom", "table.selectRow(15)", Qt::Key_Down, {}, {16}, 16,
         Scroll::Bottom, 16},
        {"Down on the last row does nothing", end.c_str(), Qt::Key_Down, {}, {last}, last, Scroll::Same, 0},
        {"Up on the first row does nothing", "table.selectRow(0)", Qt::Key_Up, {}, {0}, 0, Scroll::Same, 0},
        {"Up within the view keeps it", end.c_str(), Qt::Key_Up, {}, {last - 1}, last - 1, Scroll::Same, 0},
        {"Up above the view scrolls it to the top", "table.selectRow(5); table.scrollToEnd()", Qt::Key_Up, {}, {4}, 4,
         Scroll::Top, 4},
        {"Up with nothing selected does nothing", "", Qt::Key_Up, {}, {}, -1, Scroll::Same, 0},
        {"Page Down moves a page and shows the row", "table.selectRow(0)", Qt::Key_PageDown, {}, {perPage}, perPage,
         Scroll::Bottom, perPage},
        {"Page Down with less than a page left does nothing", nearEnd.c_str(), Qt::Key_PageDown, {}, {last - 2},
         last - 2, Scroll::Same, 0},
        {"Page Up moves a page up to the top", end.c_str(), Qt::Key_PageUp, {}, {last - perPage}, last - perPage,
         Scroll::Top, last - perPage},
        {"Page Up with less than a page above does nothing", "table.selectRow(2)", Qt::Key_PageUp, {}, {2}, 2,
         Scroll::Same, 0},
        {"Home shows and selects the first row", end.c_str(), Qt::Key_Home, {}, {0}, 0, Scroll::Top, 0},
        {"End shows and selects the last row", "table.selectRow(3)", Qt::Key_End, {}, {last}, last, Scroll::Bottom,
         last},
        {"Shift+Down adds the next row", "table.selectRow(3)", Qt::Key_Down, Qt::ShiftModifier, {3, 4}, 4,
         Scroll::Same, 0},
        {"Shift+Up adds the previous row", "table.selectRow(3)", Qt::Key_Up, Qt::ShiftModifier, {2, 3}, 2,
         Scroll::Same, 0},
        {"Shift+End adds every row to the end", pageStart.c_str(), Qt::Key_End, Qt::ShiftModifier,
         [&] {
             std::vector<int> rows;
             for (int row = last - perPage - 3; row <= last; ++row)
                 rows.push_back(row);
             return rows;
         }(),
         last, Scroll::Bottom, last},
        {"Shift+Home adds every row from the first", "table.selectRow(2)", Qt::Key_Home, Qt::ShiftModifier,
         {0, 1, 2}, 0, Scroll::Top, 0},
        {"Shift with nothing ever selected does nothing", "", Qt::Key_Down, Qt::ShiftModifier, {}, -1, Scroll::Same,
         0},
    };
    for (const KeyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Run("table.selectionTableModel.clear(); table.lastSelectedIdx = null");
        (void)harness->Grab();
        Run("table.table.contentY = 0");
        Run(QString::fromUtf8(c.start));
        // A frame: the view lays out where the start put it.
        (void)harness->Grab();
        const double before = ContentY();
        harness->Key(c.key, c.mods);
        EXPECT_EQ(SelectedRows(), c.selected);
        EXPECT_EQ(Current()[0], c.currentRow);
        // The view loads the rows it scrolled to when it is laid out.
        if (c.currentRow >= 0)
        {
            EXPECT_TRUE(testsupport::WaitFor([&] {
                harness->Settle();
                return Eval(QStringLiteral("rowShown(%1)").arg(c.currentRow)).toBool();
            }));
        }
        switch (c.scroll)
        {
        case Scroll::Same:
            EXPECT_DOUBLE_EQ(ContentY(), before);
            break;
        case Scroll::Top:
            EXPECT_NEAR(Eval(QStringLiteral("viewTop(%1)").arg(c.scrollRow)).toDouble(), 0, 0.5);
            break;
        case Scroll::Bottom:
            EXPECT_NEAR(Eval(QStringLiteral("viewBottom(%1)").arg(c.scrollRow)).toDouble(),
                        Eval("visibleHeight()").toDouble(), 0.5);
            break;
        }
        // The table keeps every key.
        EXPECT_TRUE(Eval("table.table.activeFocus").toBool());
    }
}

TEST_F(StatisticsTableTest, ClicksSelectRowsOrOneCellAndCtrlCCopiesThem)
{
    ASSERT_NO_FATAL_FAILURE(LoadStatistics());
    const int abonents = Eval(QStringLiteral("columnOf(%1)").arg(kAbonentsRole)).toInt();
    const int author = Eval(QStringLiteral("columnOf(%1)").arg(kCreationAuthorRole)).toInt();
    ASSERT_GE(abonents, 0);
    ASSERT_GE(author, 0);

    // Shift with no current row: from the first row on.
    ClickAndWait(Cell(author, 2), Qt::ShiftModifier, {0, 1, 2});
    ClickAndWait(Cell(author, 4), {}, {4});
    ClickAndWait(Cell(author, 6), Qt::ControlModifier, {4, 6});
    ClickAndWait(Cell(author, 4), Qt::ControlModifier, {6});
    EXPECT_EQ(Current(), (std::vector<int>{4, 0}));
    // Shift: from the current row to the clicked one.
    ClickAndWait(Cell(author, 6), {}, {6});
    ClickAndWait(Cell(author, 8), Qt::ShiftModifier, {6, 7, 8});
    EXPECT_EQ(Current(), (std::vector<int>{8, 0}));
    EXPECT_FALSE(Eval("table.selectionTableModel.cellSelected").toBool());
    EXPECT_TRUE(Eval("table.isHighlighted(7, 3)").toBool());

    // Three rows: one line each, tab-separated cells, no line break after
    // the last.
    harness->Key(Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = Clipboard().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(lines[i], Eval(QStringLiteral("proxy.getRecord(%1)").arg(6 + i)).toString()) << i;
        EXPECT_EQ(lines[i].count(QLatin1Char('\t')), Eval("proxy.columnCount()").toInt() - 1) << i;
    }

    // A click on a list cell's entry acts for the list cell's row.
    QQuickItem* listCell = Cell(abonents, 10);
    ASSERT_NE(listCell, nullptr);
    harness->ClickAt(listCell, QPointF(10, 6));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return SelectedRows() == std::vector<int>{10};
    }));

    // A double click: that cell alone, in cell mode; Ctrl+C copies its text.
    DoubleClick(Cell(author, 3));
    EXPECT_EQ(Current(), (std::vector<int>{3, author}));
    EXPECT_TRUE(Eval("table.selectionTableModel.cellSelected").toBool());
    EXPECT_EQ(SelectedRows(), std::vector<int>{});
    EXPECT_TRUE(Eval(QStringLiteral("table.isHighlighted(3, %1)").arg(author)).toBool());
    if (author != 0)
    {
        EXPECT_FALSE(Eval("table.isHighlighted(3, 0)").toBool());
    }
    harness->Key(Qt::Key_C, Qt::ControlModifier);
    const QString cellText = Eval(QStringLiteral("proxy.getCell(3, %1)").arg(author)).toString();
    ASSERT_FALSE(cellText.isEmpty());
    EXPECT_EQ(Clipboard(), cellText);
    // A move keeps the cell mode: the next row's first cell is copied.
    harness->Key(Qt::Key_Down);
    EXPECT_EQ(Current(), (std::vector<int>{4, 0}));
    harness->Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), Eval("proxy.getCell(4, 0)").toString());
    // A single click leaves the cell mode.
    ClickAndWait(Cell(author, 5), {}, {5});
    EXPECT_FALSE(Eval("table.selectionTableModel.cellSelected").toBool());

    // With nothing selected the clipboard keeps what it held.
    Run("table.selectionTableModel.clear()");
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    harness->Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("kept"));
}

TEST_F(StatisticsTableTest, SearchMatchesMarkTextCellsAndListEntries)
{
    ASSERT_NO_FATAL_FAILURE(LoadStatistics(QStringLiteral("searchRow: host.search")));
    const int idColumn = Eval(QStringLiteral("columnOf(%1)").arg(kConnectionIdRole)).toInt();
    const int abonents = Eval(QStringLiteral("columnOf(%1)").arg(kAbonentsRole)).toInt();
    QQuickItem* idCell = Cell(idColumn, 2);
    ASSERT_NE(idCell, nullptr);
    const QString id = idCell->property("text").toString();
    ASSERT_FALSE(id.isEmpty());
    // The first entry of a row's abonents that has one.
    int listRow = -1;
    QString entry;
    for (int row = 0; row < kRows && listRow < 0; ++row)
    {
        ASSERT_NE(Cell(abonents, row), nullptr);
        const QStringList texts = Eval(QStringLiteral("cell(%1, %2).object").arg(abonents).arg(row)).toStringList();
        if (!texts.isEmpty())
        {
            listRow = row;
            entry = texts.first();
        }
    }
    ASSERT_GE(listRow, 0);
    const QString entryFound = QStringLiteral("Array.from(cell(%1, %2).children).find(child => child.objectName === 'arrayCellList')"
                                              ".itemAtIndex(0).textFound")
                                   .arg(abonents)
                                   .arg(listRow);
    const struct
    {
        const char* name;
        QString text;
        bool contains;
        bool ignoreCase;
        bool idFound;
        bool entryFound;
    } cases[] = {
        {"nothing searched", QString(), true, true, false, false},
        {"the whole id", id, false, true, true, false},
        {"part of the id, as a part", id.left(id.size() - 1), true, true, true, false},
        {"part of the id, as a whole word", id.left(id.size() - 1), false, true, false, false},
        {"the entry in upper case, case ignored", entry.toUpper(), true, true, false, true},
        {"the entry in upper case, case kept", entry.toUpper(), true, false, false, entry == entry.toUpper()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Run(QStringLiteral("host.search.searchText = '%1'; host.search.searchContains = %2; "
                           "host.search.searchIgnoreCase = %3")
                .arg(c.text, c.contains ? "true" : "false", c.ignoreCase ? "true" : "false"));
        ASSERT_NE(Cell(idColumn, 2), nullptr);
        EXPECT_EQ(Eval(QStringLiteral("cell(%1, 2).textFound").arg(idColumn)).toBool(), c.idFound);
        EXPECT_EQ(Eval(QStringLiteral("Qt.colorEqual(cell(%1, 2).background.color, 'yellow')").arg(idColumn)).toBool(),
                  c.idFound);
        ASSERT_NE(Cell(abonents, listRow), nullptr);
        EXPECT_EQ(Eval(entryFound).toBool(), c.entryFound);
    }
}

TEST_F(StatisticsTableTest, ManualWidthsSurviveResetsAndBorderDoubleClicksResetOrFit)
{
    const QString settings =
        QStringLiteral("defaultColumnWidths: ({%1: 80, %2: 40})").arg(kCreationTimestampRole).arg(kCreationAuthorRole);
    ASSERT_NO_FATAL_FAILURE(LoadStatistics(settings));
    const int timeColumn = Eval(QStringLiteral("columnOf(%1)").arg(kCreationTimestampRole)).toInt();
    const int authorColumn = Eval(QStringLiteral("columnOf(%1)").arg(kCreationAuthorRole)).toInt();
    const QString width = QStringLiteral("shownWidth(%1)");

    // The authors' texts grow their column past the page's 40, to the
    // widest text a cell was made for (or its heading).
    double widest = 0;
    for (int row = 0; row < kRows; ++row)
    {
        ASSERT_NE(Cell(authorColumn, row), nullptr);
        widest = std::max(widest, std::ceil(Eval(QStringLiteral("cell(%1, %2).getDesiredWidth()")
                                                      .arg(authorColumn)
                                                      .arg(row))
                                                 .toDouble()));
    }
    QQuickItem* heading = HeaderItem(QString::number(authorColumn));
    ASSERT_NE(heading, nullptr);
    widest = std::max(widest, Eval(QStringLiteral("Array.from(table.tableHeader.contentItem.children).find(item => "
                                                  "item.objectName === 'headerCell%1').desiredWidth()")
                                       .arg(authorColumn))
                                  .toDouble());
    EXPECT_GT(widest, 40);
    EXPECT_EQ(Eval(width.arg(kCreationAuthorRole)).toDouble(), widest);

    // A manual width holds however long the texts, through a model reset.
    Run(QStringLiteral("table.headerManualColumnWidths = ({%1: 60})").arg(kCreationTimestampRole));
    EXPECT_EQ(Eval(width.arg(kCreationTimestampRole)).toInt(), 60);
    ASSERT_EQ(statistics.setJsonData(QString::fromStdString(testserver::gen::MakeStatisticsPage(11, kRows))), kRows);
    harness->Settle();
    Run("table.table.contentY = 0");
    ASSERT_NE(Cell(timeColumn, 0), nullptr);
    ASSERT_GT(Eval(QStringLiteral("cell(%1, 0).getDesiredWidth()").arg(timeColumn)).toDouble(), 80);
    EXPECT_EQ(Eval(width.arg(kCreationTimestampRole)).toInt(), 60);

    // Left double click on its border: back to the page's default.
    Run(QStringLiteral("table.table.positionViewAtCell(Qt.point(%1, 0), TableView.Contain)").arg(timeColumn));
    ASSERT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return Eval(QStringLiteral("Array.from(table.tableHeader.contentItem.children).some(item => "
                                   "item.objectName === 'headerCell%1')")
                        .arg(timeColumn))
            .toBool();
    }));
    QQuickItem* handle = HeaderPart(timeColumn, "headerHandle");
    ASSERT_NE(handle, nullptr);
    QTest::mouseDClick(&harness->View(), Qt::LeftButton, {}, handle->mapToScene(QPointF(3, 5)).toPoint());
    harness->Settle();
    EXPECT_FALSE(Eval(QStringLiteral("table.headerManualColumnWidths[%1] !== undefined").arg(kCreationTimestampRole)).toBool());
    EXPECT_EQ(Eval(width.arg(kCreationTimestampRole)).toInt(), 80);

    // Middle double click: the widest of the visible cells, the heading and
    // the table's default.
    Run(QStringLiteral("table.headerManualColumnWidths = ({%1: 60})").arg(kCreationTimestampRole));
    handle = HeaderPart(timeColumn, "headerHandle");
    ASSERT_NE(handle, nullptr);
    QTest::mouseDClick(&harness->View(), Qt::MiddleButton, {}, handle->mapToScene(QPointF(3, 5)).toPoint());
    harness->Settle();
    const double fitted = Eval(QStringLiteral(R"((() => {
        let widest = table.defaultColumnWidth
        for (let row = table.table.topRow; row <= table.table.bottomRow; ++row)
            widest = Math.max(widest, cell(%1, row).getDesiredWidth())
        return Math.ceil(widest)
    })())")
                                   .arg(timeColumn))
                              .toDouble();
    EXPECT_FALSE(Eval(QStringLiteral("table.headerManualColumnWidths[%1] !== undefined").arg(kCreationTimestampRole)).toBool());
    EXPECT_GT(fitted, 80);
    EXPECT_EQ(Eval(width.arg(kCreationTimestampRole)).toDouble(), fitted);
}

TEST_F(StatisticsTableTest, AutoScrollShowsTheLastRowAfterAnAppend)
{
    ASSERT_EQ(systemLog.setJsonData(QStringLiteral(R"({"Logs": [{"Message": "first", "Level": 1}]})")), 1);
    ASSERT_NO_FATAL_FAILURE(Load(kSystemLogProxy, QStringLiteral("autoScroll: true")));
    QString page = QStringLiteral(R"({"Logs": [)");
    for (int i = 0; i < 40; ++i)
        page += QStringLiteral(R"(%1{"Message": "appended %2", "Level": 2})").arg(i == 0 ? "" : ",").arg(i);
    page += QStringLiteral("]}");
    ASSERT_EQ(systemLog.addJsonData(page), 41);
    EXPECT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return Eval("rowShown(40)").toBool();
    }));
    EXPECT_GT(ContentY(), 0);
    // Without getCell and getRecords nothing is copied.
    ClickAndWait(Cell(0, 40), {}, {40});
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    harness->Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), QStringLiteral("kept"));
}

TEST_F(StatisticsTableTest, ColumnMenuOffersHideColumnOnlyForAHideableClickedColumn)
{
    ASSERT_EQ(systemLog.setJsonData(QStringLiteral(R"({"Logs": [{"Message": "m", "Level": 1}]})")), 1);
    // Narrow columns leave a strip beside the headings.
    ASSERT_NO_FATAL_FAILURE(Load(kSystemLogProxy, QStringLiteral("defaultColumnWidths: ({257: 100, 258: 100, 260: 100, 261: 100})")));
    ASSERT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return Eval("table.table.contentWidth > 0 && table.table.contentWidth < 600").toBool();
    }));
    QQuickItem* header = harness->Find(QStringLiteral("statisticsTableHeader"));
    ASSERT_NE(header, nullptr);
    harness->ClickAt(header, QPointF(header->width() - 30, header->height() / 2), Qt::RightButton);
    QQuickItem* heading = HeaderItem(QStringLiteral("0"));
    ASSERT_NE(heading, nullptr);
    harness->Click(heading, Qt::RightButton);
    EXPECT_EQ(Eval("host.rightClicks").toList(),
              (QVariantList{-1, Eval("proxy.getColumnRole(0)").toInt()}));

    const struct
    {
        const char* name;
        int column;
        bool hideShown;
    } cases[] = {
        {"from the settings button", -1, false},
        {"a fixed role", 257, false},
        {"a hideable role", 260, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Run(QStringLiteral("menu.hideColumnMenuItem.column = %1; menu.popup(20, 20)").arg(c.column));
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            (void)harness->Grab();
            return Eval("menu.opened").toBool();
        }));
        EXPECT_TRUE(Eval("menu.itemAt(0).visible").toBool());
        EXPECT_EQ(Eval("menu.itemAt(0).text").toString(), QStringLiteral("Change columns..."));
        EXPECT_EQ(Eval("menu.hideColumnMenuItem.visible").toBool(), c.hideShown);
        if (c.hideShown)
        {
            harness->Click(qobject_cast<QQuickItem*>(Eval("menu.hideColumnMenuItem").value<QObject*>()));

            EXPECT_EQ(Eval("host.hidden.join(',')").toString(), QString::number(c.column));
        }
        else
        {
            Run("menu.close()");
        }
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            return !Eval("menu.visible").toBool();
        }));
        EXPECT_EQ(Eval("menu.hideColumnMenuItem.column").toInt(), -1);
    }
    // "Change columns..." opens the chooser at the entry.
    Run("menu.popup(40, 50)");
    ASSERT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return Eval("menu.opened").toBool();
    }));
    harness->Click(qobject_cast<QQuickItem*>(Eval("menu.itemAt(0)").value<QObject*>()));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        harness->Settle();
        return Eval("columnsPopup.visible").toBool();
    }));
}
} // namespace statisticstabletest
