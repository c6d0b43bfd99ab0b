// The log table's test host: the table over a sort proxy of the real
// statistics model (a small generated page) or of the system log model,
// beside a column menu and a stand-in search row, loaded in a shown view and
// driven and read through QML expressions in the host's scope.
#pragma once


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
    // Whether the row's cell lies whole inside the view, within a pixel: a
    // row reached far from the loaded ones is placed by the view's estimate
    // of the rows between, which may leave it a fraction of a pixel off.
    function rowShown(row) {
        return cell(0, row) !== null && viewTop(row) > -1 && viewBottom(row) < visibleHeight() + 1
    }
}
)";

// Fills %1 of the host. The id has to be proxy, since the table's model and the host's functions
// refer to it by that name, and the source is a context name that Load sets.
const char* const kStatisticsProxy =
    "StatisticsSortModel { id: proxy; sourceStatisticsModel: _statistics_model }";
const char* const kSystemLogProxy = "SystemLogSortModel { id: proxy; sourceSystemLogModel: _system_log_model }";

// Both the size asked of the page generator and the count setJsonData must report, so the rows run
// from 0 to 29.
constexpr int kRows = 30;
// These are role numbers, not column positions: columnOf in the host turns one into the column
// that currently has it, or -1. The host text repeats 257 as a literal for its popup and menu, so
// the two must change together.
constexpr int kConnectionIdRole = 257;
constexpr int kCreationTimestampRole = 260;
constexpr int kCreationAuthorRole = 261;
constexpr int kAbonentsRole = 267;

// Tests call Load or LoadStatistics first, because the other helpers evaluate expressions against
// root, which is null until then.
class StatisticsTableTest : public ::testing::Test
{
protected:
    // A failed ASSERT only returns from this function, so a caller that needs the host wraps the
    // call in ASSERT_NO_FATAL_FAILURE, as LoadStatistics does.
    void Load(const char* proxy, const QString& settings = {})
    {
        // Both names are set before the QML is loaded, whichever proxy is chosen, so that the
        // proxy's source binding finds its model when it is created.
        harness->SetContextProperty(QStringLiteral("_statistics_model"), &statistics);
        harness->SetContextProperty(QStringLiteral("_system_log_model"), &systemLog);
        // The two-argument arg replaces %1 and %2 in one pass, so a percent sequence within the
        // proxy text is not taken for a placeholder. Empty settings simply remove %2.
        root = harness->Load(QString::fromUtf8(kHost).arg(QString::fromUtf8(proxy), settings));
        ASSERT_NE(root, nullptr);
        Run("table.forceActiveFocus()");
    }
    void LoadStatistics(const QString& settings = {})
    {
        // The model is filled before the view exists, so the table starts out with its rows.
        ASSERT_EQ(statistics.setJsonData(QString::fromStdString(testserver::gen::MakeStatisticsPage(7, kRows))), kRows);
        ASSERT_NO_FATAL_FAILURE(Load(kStatisticsProxy, settings));
        // TableView creates its cells during layout, some time after loading; waiting for cell (0,
        // 0) lets tests use cells at once.
        ASSERT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            return Eval("cell(0, 0) !== null").toBool();
        }));
    }
    // Evaluates in the scope of the host's root, which is why ids such as table and functions such
    // as cell need no prefix. It does not settle the view; Run does, and drops the result.
    QVariant Eval(const QString& expression) { return harness->Eval(root, expression); }
    QVariant Eval(const char* expression) { return Eval(QString::fromUtf8(expression)); }
    void Run(const QString& statement)
    {
        Eval(statement);
        harness->Settle();
    }
    void Run(const char* statement) { Run(QString::fromUtf8(statement)); }
    // Proxy rows, so positions after sorting, in ascending order whatever the order of selection:
    // picking row 5 and then row 2 gives {2, 5}.
    std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        for (const QVariant& row : Eval("selectedRows()").toList())
            rows.push_back(row.toInt());
        return rows;
    }
    // Row first, then column, the reverse of the arguments of Cell; {-1, -1} when there is no
    // current index.
    std::vector<int> Current()
    {
        const QVariantList pair = Eval("current()").toList();
        return {pair.value(0).toInt(), pair.value(1).toInt()};
    }
    double ContentY() { return Eval("table.table.contentY").toDouble(); }
    // The cell, scrolled into view first.
    QQuickItem* Cell(int column, int row)
    {
        // Stays null if the wait runs out, which is reported as a non-fatal failure, so the test
        // goes on with a null cell.
        QQuickItem* cell = nullptr;
        EXPECT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            cell = qobject_cast<QQuickItem*>(Eval(QStringLiteral("cell(%1, %2)").arg(column).arg(row)).value<QObject*>());
            // A cell outside the loaded area has no item. Scrolling asks for it, and a later round
            // of the wait picks it up once the view has made it.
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
        // The whole selection must match, with expected in ascending order. It should differ from
        // the selection before the click, or the wait can end before the click has taken effect.
        EXPECT_TRUE(testsupport::WaitFor([&] {
            harness->Settle();
            return SelectedRows() == expected;
        })) << ::testing::PrintToString(SelectedRows());
    }
    void DoubleClick(QQuickItem* cell, QPointF at = {-1, -1})
    {
        // A negative x stands for the centre: a cell of 100 by 30 is clicked at (50, 15). Other
        // points are in the cell's own coordinates.
        if (at.x() < 0)
            at = QPointF(cell->width() / 2, cell->height() / 2);
        harness->ClickAt(cell, at);
        harness->ClickAt(cell, at);
    }
    // An empty name gives the heading itself; otherwise the child whose object name is the name
    // followed by the column number. Null when either is absent.
    QQuickItem* HeaderPart(int column, const char* name)
    {
        return qobject_cast<QQuickItem*>(
            Eval(QStringLiteral("headerPart(%1, '%2')").arg(column).arg(QLatin1String(name))).value<QObject*>());
    }
    // Takes the suffix as text, so it also finds headings whose object name does not end in a
    // column number.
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
    // Set by Load and not to be used after TearDown, which destroys the harness it came from.
    QQuickItem* root = nullptr;

    // Runs before any destructor, so the view also goes before members of a derived fixture, which
    // would otherwise be destroyed ahead of it. An override has to call this one to keep that
    // order.
    void TearDown() override { harness.reset(); }
};
} // namespace statisticstabletest
