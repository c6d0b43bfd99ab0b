// The base table area over the devices' proxy of the largest generated
// configuration (2,000 devices, ten columns), loaded into a data manager as
// the program loads it, in a shown window: setting the model and drawing the
// first frame; scrolling page by page from the top to the end; changing the
// sort column (title and identifier in turn). Reference in the same run: a
// plain TableView with one Text per cell over the same proxy, the same
// columns, widths, spacings and row height, given the same steps. The figure
// that matters is the ratio of the two (target: at most 1.5).
//
// Run off screen, drawn by the software scene graph, on one core:
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 admin_gui_bench
//          --benchmark_filter=BaseTableArea --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "LargestDevicesProxy.h"

#include "BenchQmlView.h"
#include "ManualTime.h"
#include "models/DevAboSlotSortFilterModel.h"
#include "models/DevAboSlotTreeModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>

namespace
{
using namespace entrytest;

// The window's members the table reads, and the table (`%1`) given no model
// until the benchmark sets one.
const char* const kTableBenchQml = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import admin.gui

Item {
    id: window
    width: 1200
    height: 800
    readonly property Item contentItem: window
    readonly property var defaultTableTextWidths: ({})
    property Item table: null
    // The table's scrolling part.
    property Flickable flick: null
    signal resetSelection()
    function canDisconnectObject(object: var): bool { return false }
    function scrollBy(dy) {
        flick.contentY = Math.min(flick.contentY + dy, Math.max(0, flick.contentHeight - flick.height))
    }
    function atEnd() { return flick.contentY >= flick.contentHeight - flick.height - 1 }
    function toTop() { flick.contentY = 0 }
    %1
}
)";

// The base table area; `%1`: more of its settings.
const char* const kBaseTable = R"(
    BaseTableArea {
        id: view
        anchors.fill: parent
        Component.onCompleted: { window.table = view; window.flick = view.tableView }
        function setModel(model) { view.model = model }
        %1
    }
)";

// A plain table of the same geometry; `%1`: its cell.
const char* const kPlainTable = R"(
    TableView {
        id: view
        anchors.fill: parent
        rowSpacing: 1
        columnSpacing: 1
        clip: true
        rowHeightProvider: () => 26
        columnWidthProvider: () => 100
        Component.onCompleted: { window.table = view; window.flick = view }
        function setModel(model) { view.model = model }
        delegate: %1
    }
)";

// The reference's cell: one text.
const char* const kTextCell = R"(Text {
            required property var display
            font.pixelSize: 14
            text: display === undefined ? "" : String(display)
        })";

// The floor the cells' design sets: the parts the table's text cells have
// (a template item delegate, its background, its text, a mouse area) and
// none of their rules.
const char* const kFloorCell = R"(T.ItemDelegate {
            id: cell
            required property var model
            implicitHeight: 26
            hoverEnabled: false
            MouseArea { id: area; anchors.fill: parent }
            background: Rectangle { id: background; color: "white" }
            contentItem: Text {
                id: text
                font.pixelSize: 14
                text: cell.model.display === undefined ? "" : String(cell.model.display)
            }
        })";

// The measured view: 0 the base table area, 1 the plain table, 2 the base
// table area with the plain table's cells, 3 the plain table with the
// cells' floor.
QString TableBenchViewQml(int kind)
{
    const QString text = QString::fromUtf8(kTextCell);
    switch (kind)
    {
    case 0:
        return QString::fromUtf8(kBaseTable).arg(QString());
    case 1:
        return QString::fromUtf8(kPlainTable).arg(text);
    case 2:
        return QString::fromUtf8(kBaseTable).arg(QStringLiteral("tableView.delegate: ") + text);
    default:
        return QString::fromUtf8(kPlainTable).arg(QString::fromUtf8(kFloorCell));
    }
}

ColumnDescriptors TableBenchColumns()
{
    ColumnDescriptors columns;
    for (auto [role, text] :
         {std::pair{Role::TreeTitleOrId, "Title"}, {Role::DeviceId, "Identifier"}, {Role::TreeType, "Type"},
          {Role::DeviceAbonentsCount, "Abonents"}, {Role::DeviceEnabled, "Enabled"},
          {Role::DeviceConnectionState, "Connection"}, {Role::Comment, "Comment"},
          {Role::DeviceUseOwnRtpQueueParams, "Buffer"}, {Role::DeviceVx6xxCurrentPage, "Page"},
          {Role::DeviceVx612SpeakerVolume, "Speaker volume"}})
        columns.push_back({static_cast<int>(role), QString::fromUtf8(text), QString::fromUtf8(text)});
    return columns;
}

// The devices' proxy of the largest configuration: a flat table over it
// shows the devices.
struct TableBenchModel : benchsupport::LargestDevicesProxy
{
    TableBenchModel() : LargestDevicesProxy(TableBenchColumns()) {}
};

class TableBenchView : public benchsupport::MemberBenchView
{
public:
    // `kind`: as TableBenchViewQml's.
    TableBenchView(int kind, benchsupport::Manager& context)
        : MemberBenchView(QString::fromUtf8(kTableBenchQml).arg(TableBenchViewQml(kind)),
                          QStringLiteral("Table%1").arg(kind), "table",
                          {{"_icom_data_manager", &context.manager}, {"_qml_bridge", &context.bridge}},
                          QSize(1200, 800))
    {
    }
};

struct TableBench
{
    explicit TableBench(const benchmark::State& state) : view(static_cast<int>(state.range(0)), model.made) {}
    TableBenchModel model;
    TableBenchView view;
};

using benchsupport::ReadyOrSkip;
using benchsupport::TimeStepAndFrame;

bool ReadyWithModel(benchmark::State& state, TableBench& bench)
{
    if (!ReadyOrSkip(state, bench.view))
        return false;
    bench.view.Call("setModel", QVariant::fromValue<QObject*>(&bench.model.proxy));
    bench.view.Frame();
    return true;
}

// Arg 0: the base table area; 1: the plain table as the reference; 2: the
// base table area with the reference's cells, which parts the table's own
// cost from its cells'; 3: the plain table with cells of the table's parts.
void BaseTableAreaOpen(benchmark::State& state)
{
    TableBench bench(state);
    TableBenchView& view = bench.view;
    if (!ReadyOrSkip(state, view))
        return;
    for (auto _ : state)
    {
        view.Call("setModel", QVariant::fromValue<QObject*>(nullptr));
        view.Frame();
        TimeStepAndFrame(
            state, [&] { view.Call("setModel", QVariant::fromValue<QObject*>(&bench.model.proxy)); },
            [&] { view.Frame(); });
    }
    state.counters["rows"] = static_cast<double>(bench.model.proxy.rowCount());
    state.counters["columns"] = static_cast<double>(bench.model.proxy.columnCount());
}
BENCHMARK(BaseTableAreaOpen)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseManualTime();

// Page after page from the top to the end.
void BaseTableAreaScroll(benchmark::State& state)
{
    TableBench bench(state);
    TableBenchView& view = bench.view;
    if (!ReadyWithModel(state, bench))
        return;
    benchsupport::TimeScrollToEnd(
        state, [&](const char* name, const QVariant& argument) { return view.CallWindow(name, argument); },
        [&] { view.Frame(); }, view.Height() - 40);
}
BENCHMARK(BaseTableAreaScroll)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The sort column changes from the title to the identifier and back, as a
// header click asks the proxy.
void BaseTableAreaSort(benchmark::State& state)
{
    TableBench bench(state);
    TableBenchView& view = bench.view;
    if (!ReadyWithModel(state, bench))
        return;
    DevAboSlotSortFilterModel& proxy = bench.model.proxy;
    bool flip = false;
    for (auto _ : state)
    {
        flip = !flip;
        const int role = static_cast<int>(flip ? Role::DeviceId : Role::TreeTitleOrId);
        TimeStepAndFrame(
            state, [&] { proxy.setSortParams(role, Qt::AscendingOrder); },
            [&] {
                view.Frame();
                // The table lays out again at the end of the turn.
                view.Frame();
            });
    }
}
BENCHMARK(BaseTableAreaSort)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseManualTime();
} // namespace
