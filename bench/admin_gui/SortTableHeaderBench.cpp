// The sortable table header over the device views' proxy of the largest
// generated configuration (2,000 devices, 20,000 abonents, every device's
// abonent rows mapped), used with the mouse: a left click on the title
// column's cell (it flips the sort direction, so every round sorts again)
// and a drag of the second column's header onto the right half of the
// fourth (the proxy moves the column), then one frame of the window.
// Reference in the same run: a plain HorizontalHeaderView (titles in a cell
// like its style's own) synced with a table over the same proxy, given the
// same mouse events, with the same sort and column move asked of the proxy
// directly at the same moments, then one frame. The
// figure that matters is the ratio of the two (target: at most 1.5).
//
// Run (off screen, software drawing unless the environment names others):
//      admin_gui_bench --benchmark_filter=SortTableHeader --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "ConfigDevicesSource.h"
#include "LargestDevAboEntries.h"

#include "BenchQmlView.h"
#include "models/DevAboSlotSortFilterModel.h"
#include "models/DevAboSlotTreeModel.h"

#include <QtQml/QQmlExtensionPlugin>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <utility>

Q_IMPORT_QML_PLUGIN(admin_guiPlugin)
Q_IMPORT_QML_PLUGIN(orvanel_common_guiPlugin)

namespace
{
using namespace entrytest;

// The table and its header; `%1` is the header's type, `%2` its settings. The
// window stands in for the main window (`appWindow.contentItem`).
const char* const kSortHeaderBenchQml = R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Item {
    id: window
    width: 900
    height: 600
    readonly property Item contentItem: window
    function cell(column) {
        const items = header.contentItem.children
        for (let i = 0; i < items.length; ++i)
            if (items[i].column === column)
                return items[i]
        return null
    }
    %1 {
        id: header
        %2
        width: 900
        height: 40
        syncView: table
        boundsBehavior: Flickable.StopAtBounds
    }
    TableView {
        id: table
        y: 40
        width: 900
        height: 560
        model: _bench_proxy
        columnWidthProvider: column => 150
        delegate: Text {
            required property var display
            text: String(display ?? "")
        }
    }
}
)";

const char* const kPlainHeaderCell = R"(
        delegate: Rectangle {
            required property var display
            implicitWidth: title.implicitWidth + 2
            implicitHeight: Math.ceil(title.implicitHeight * 1.5)
            color: "#e0dfe0"
            Text {
                id: title
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: parent.display?.text ?? ""
            }
        })";

ColumnDescriptors SortHeaderBenchColumns()
{
    ColumnDescriptors columns;
    for (auto [role, text] : {std::pair{Role::TreeTitleOrId, "Title"}, {Role::TreeId, "Identifier"},
                              {Role::TreeType, "Type"}, {Role::Comment, "Comment"}, {Role::Enabled, "Enabled"},
                              {Role::DeviceId, "Device"}})
        columns.push_back({static_cast<int>(role), QString::fromUtf8(text), QString::fromUtf8(text)});
    return columns;
}

// A shown window with one table and header over the proxy.
class SortHeaderBenchView : public benchsupport::BenchQmlView
{
public:
    SortHeaderBenchView(QObject* proxy, bool sortable)
        : BenchQmlView(QString::fromUtf8(kSortHeaderBenchQml)
                           .arg(sortable ? QStringLiteral("SortTableHorizontalHeaderView")
                                         : QStringLiteral("HorizontalHeaderView"),
                                // The plain header shows the titles in a cell
                                // like its style's own.
                                sortable ? QStringLiteral("textPixelSize: 14") : QString::fromUtf8(kPlainHeaderCell)),
                       QStringLiteral("SortHeader%1").arg(sortable), {{"_bench_proxy", proxy}}, QSize(900, 600))
    {
    }

    // A point of a header cell (a part of its width) in the window.
    QPoint CellPoint(int column, qreal part)
    {
        auto* item = qobject_cast<QQuickItem*>(Call(Root(), "cell", column).value<QObject*>());
        return item ? item->mapToScene(QPointF(item->width() * part, item->height() / 2)).toPoint() : QPoint();
    }
    void Click(QPoint at) { QTest::mouseClick(&Window(), Qt::LeftButton, {}, at); }
    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&Window(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&Window(), from + QPoint(4, 2));
        QTest::mouseMove(&Window(), to);
        QTest::mouseRelease(&Window(), Qt::LeftButton, {}, to);
    }
};

// Arg 0: the sortable header; 1: the plain header as the reference.
void SortTableHeaderClickAndDrag(benchmark::State& state)
{
    const bool sortable = state.range(0) == 0;
    ConfigDevicesSource source(*benchsupport::LargestDevAboConfig().entries);
    DevAboSlotTreeModel tree(source);
    tree.SetColumns(SortHeaderBenchColumns());
    tree.SetRoleNames({});
    DevAboSlotSortFilterModel proxy;
    proxy.setSourceDevAboSlotTreeModel(&tree);
    int childRows = 0;
    for (int row = 0; row < proxy.rowCount(); ++row)
        childRows += proxy.rowCount(proxy.index(row, 0));
    SortHeaderBenchView view(&proxy, sortable);
    if (!view.Error().isEmpty())
    {
        state.SkipWithError(view.Error().toStdString().c_str());
        return;
    }
    const QPoint title = view.CellPoint(0, 0.5);
    const QPoint dragged = view.CellPoint(1, 0.5);
    const QPoint dropped = view.CellPoint(3, 0.75);
    bool ascending = true;
    int sorted = 0;
    int moved = 0;
    for (auto _ : state)
    {
        const int secondRole = proxy.getColumnRole(1);
        // The plain header asks the proxy what the sortable one asks for the
        // same mouse, at the same moments.
        view.Click(title);
        if (!sortable)
            proxy.setSortParams(static_cast<int>(Role::TreeTitleOrId),
                                ascending ? Qt::DescendingOrder : Qt::AscendingOrder);
        view.Drag(dragged, dropped);
        if (!sortable)
            proxy.moveRootColumn(1, 4);
        ascending = !ascending;
        view.Frame();
        sorted += proxy.sortOrder() == (ascending ? Qt::AscendingOrder : Qt::DescendingOrder) ? 1 : 0;
        moved += proxy.getColumnRole(1) != secondRole ? 1 : 0;
    }
    if (sorted != static_cast<int>(state.iterations()) || moved != sorted)
        state.SkipWithError("a round did not sort or move the column");
    state.counters["rows"] = static_cast<double>(proxy.rowCount());
    state.counters["childRows"] = static_cast<double>(childRows);
}
BENCHMARK(SortTableHeaderClickAndDrag)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
