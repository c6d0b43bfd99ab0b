// The tree table over the device views' proxy of the largest generated
// configuration (2,000 devices, 20,000 abonents), loaded into a data
// manager as the program loads it, in a shown window: setting
// the model and drawing the first frame; scrolling page by page through
// every row with all rows expanded; expanding all rows; changing the search
// text (every shown text cell tests it again); the start of a drag over the
// data manager of the same configuration with every row expanded (every
// shown text cell asks the manager whether its row takes the dragged
// abonent, check-only, and redraws). Reference in the same run: a plain
// TreeView with one Text per cell over the same proxy, the same columns and
// row height, given the same steps (its cells bind their colour to the
// search text, and to the same check for the drag). The figure that matters
// is the ratio of the two (targets: opening and scrolling at most 3,
// expanding at most 1.5, a search change at most 2).
// The opening is also measured for a third view (argument 2): every cell a
// tree delegate control holding the parts the table's cells hold, with none
// of their rules, which shows how much of the table's opening its design
// takes before any of its behaviour.
//
// Run off screen, drawn by the software scene graph:
//      admin_gui_bench --benchmark_filter=IntercomTreeView --benchmark_repetitions=3
// under a display, drawn by Qt's default scene graph as the program is:
//      QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1600x1000x24" admin_gui_bench ...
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

// The window's members the tree reads, and the tree (`%1`) given no model
// until the benchmark sets one.
const char* const kTreeBenchQml = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Qt.labs.qmlmodels
import admin.gui

Item {
    id: window
    width: 1200
    height: 800
    readonly property Item contentItem: window
    readonly property var defaultTableTextWidths: ({})
    property Item tree: null
    // The objects being dragged in the window.
    property var dragged: []
    // The tree table's drop check, for the plain tree's cells.
    function canDrop(objects: var, entryPtr: var): bool {
        if (objects.length === 0 || !entryPtr)
            return false
        const manager = _icom_data_manager
        if (objects.length === 1) {
            const source = objects[0].entryPtr
            const sourceTrunk = manager.isMasterProxyTrunkAbonent(source)
            if (sourceTrunk !== manager.isMasterProxyTrunkAbonent(entryPtr))
                return sourceTrunk ? manager.checkLinkTrunkAbonent(source, entryPtr, true)
                                   : manager.checkLinkTrunkAbonent(entryPtr, source, true)
            if (manager.isSelectorLayoutSlot(source) && manager.isSelectorLayoutSlot(entryPtr))
                return manager.checkCanSelectorLayoutManage(source, entryPtr)
        }
        return manager.canConnectOrRearrange(objects.map(object => object.entryPtr), entryPtr)
    }
    // The first abonent as the one dragged object.
    function dragFirstAbonent(model: var) {
        for (let row = 0; row < model.rowCount(); ++row) {
            const device = model.index(row, 0)
            for (let child = 0; child < model.rowCount(device); ++child) {
                const object = _icom_data_manager.getObject(model.data(model.index(child, 0, device), Enums.Role.EntryPtr))
                if (object && object.type === Enums.EntryType.Abonent) {
                    window.dragged = [object]
                    return
                }
            }
        }
        console.warn("no abonent to drag")
    }
    function endDrag() { window.dragged = [] }
    // Asked for the table's selected objects; no selection is measured.
    function canDisconnectObject(object: var): bool { return false }
    function getStatusRowWidth(icon_height: real): real { return icon_height * 10 }
    function textFound(searched_in: string, searched_for: string, contains: bool, ignore_case: bool): bool {
        const fold = text => ignore_case ? text.toLowerCase() : text
        return searched_for !== ""
            && (contains ? fold(searched_in).includes(fold(searched_for)) : fold(searched_in) === fold(searched_for))
    }
    %1
}
)";

const char* const kIntercomTree = R"(
    IntercomTreeView {
        id: view
        anchors.fill: parent
        globalDragParent: window
        globalDraggedObjects: window.dragged
        currentAreaType: 0
        Component.onCompleted: window.tree = view
        function setSearch(text) { view.searchText = text }
        function scrollBy(dy) { view.treeView.contentY = Math.min(view.treeView.contentY + dy,
            Math.max(0, view.treeView.contentHeight - view.treeView.height)) }
        function atEnd() { return view.treeView.contentY >= view.treeView.contentHeight - view.treeView.height - 1 }
        function toTop() { view.treeView.contentY = 0 }
        function setModel(model) { view.model = model }
    }
)";

const char* const kPlainTree = R"(
    TreeView {
        id: view
        anchors.fill: parent
        property string searchText: ""
        rowSpacing: 1
        columnSpacing: 1
        clip: true
        rowHeightProvider: () => 20
        columnWidthProvider: () => 120
        Component.onCompleted: window.tree = view
        function setSearch(text) { view.searchText = text }
        function scrollBy(dy) { view.contentY = Math.min(view.contentY + dy, Math.max(0, view.contentHeight - view.height)) }
        function atEnd() { return view.contentY >= view.contentHeight - view.height - 1 }
        function toTop() { view.contentY = 0 }
        function setModel(model) { view.model = model }
        function expandAll() { view.expandRecursively(-1, -1) }
        function collapseAll() { view.collapseRecursively(-1) }
        delegate: Text {
            required property var display
            required property var entryPtr
            font.pixelSize: 14
            text: display === undefined ? "" : String(display)
            color: view.searchText !== "" && text.toLowerCase().includes(view.searchText.toLowerCase()) ? "red"
                 : window.dragged.length > 0 && !window.canDrop(window.dragged, entryPtr) ? "gray" : "black"
        }
    }
)";

// The floor the table's design sets, for comparison: every cell a tree
// delegate control with the parts the table's cells have (background, a
// mouse area; the text cells a Text and a drop area, the status cells ten
// images, the VU cells one, the RTP cells two, the link cells a rectangle),
// and none of their rules.
const char* const kFloorTree = R"(
    TreeView {
        id: view
        anchors.fill: parent
        rowSpacing: 1
        columnSpacing: 1
        clip: true
        reuseItems: true
        rowHeightProvider: () => 20
        columnWidthProvider: () => 120
        Component.onCompleted: window.tree = view
        function setModel(model) { view.model = model }
        component Cell: T.TreeViewDelegate {
            required property var model
            implicitHeight: 20
            background: Rectangle { id: background; color: "white" }
            MouseArea { id: area; anchors.fill: parent }
        }
        component Slot: Image { width: 20; height: 20 }
        delegate: DelegateChooser {
            role: "visualType"
            DelegateChoice {
                roleValue: 0
                Cell {
                    id: text_cell
                    contentItem: Item {
                        id: content
                        implicitHeight: 20
                        Text {
                            id: text
                            anchors.fill: parent
                            text: text_cell.model.display === undefined ? "" : String(text_cell.model.display)
                        }
                    }
                    DropArea { id: drop; anchors.fill: parent }
                }
            }
            DelegateChoice {
                roleValue: 1
                Cell { contentItem: Rectangle { id: lamp; implicitHeight: 20; color: "green" } }
            }
            DelegateChoice {
                roleValue: 2
                Cell { contentItem: Slot { id: vu } }
            }
            DelegateChoice {
                roleValue: 3
                Cell {
                    contentItem: Row {
                        id: slots
                        Slot {} Slot {} Slot {} Slot {} Slot {} Slot {} Slot {} Slot {} Slot {} Slot {}
                    }
                }
            }
            DelegateChoice {
                roleValue: 11
                Cell { contentItem: Row { id: bulbs; Slot {} Slot {} } }
            }
            DelegateChoice {
                Cell { contentItem: Item { id: empty; implicitHeight: 20 } }
            }
        }
    }
)";

ColumnDescriptors TreeBenchColumns()
{
    ColumnDescriptors columns;
    for (auto [role, text] :
         {std::pair{Role::TreeTitleOrId, "Title"}, {Role::TreeId, "Identifier"}, {Role::TreeType, "Type"},
          {Role::VuIndicator, "Vol"}, {Role::Status, "Status"}, {Role::DeviceConnectionStateA1, "A1"},
          {Role::RtpState, "RTP"}, {Role::Comment, "Comment"}})
        columns.push_back({static_cast<int>(role), QString::fromUtf8(text), QString::fromUtf8(text)});
    return columns;
}

// The proxy over the device tree of the largest configuration (it answers
// the rows' objects and the drop checks), with the columns measured.
struct TreeBenchModel : benchsupport::LargestDevicesProxy
{
    TreeBenchModel() : LargestDevicesProxy(TreeBenchColumns()) {}
};

// The view's window; the functions the benchmarks call are the tree's.
class TreeBenchView : public benchsupport::MemberBenchView
{
public:
    // `kind`: 0 the table, 1 the plain tree, 2 the design's floor.
    TreeBenchView(int kind, benchsupport::Manager& context)
        : MemberBenchView(QString::fromUtf8(kTreeBenchQml)
                              .arg(QString::fromUtf8(kind == 0 ? kIntercomTree : kind == 1 ? kPlainTree : kFloorTree)),
                          QStringLiteral("Tree%1").arg(kind), "tree",
                          {{"_icom_data_manager", &context.manager},
                           {"_qml_bridge", &context.bridge},
                           {"_dev_abo_slot_tree_model", &context.manager.DevAboSlotTree()}},
                          QSize(1200, 800))
    {
    }
};

// The model and a shown view over it: the table (argument 0) or the plain
// tree (argument 1).
struct TreeBench
{
    explicit TreeBench(const benchmark::State& state) : view(static_cast<int>(state.range(0)), model.made) {}
    TreeBenchModel model;
    TreeBenchView view;
};

using benchsupport::ReadyOrSkip;
using benchsupport::TimeStepAndFrame;

// Whether the view is shown, then the model set and every row expanded,
// drawn.
bool ReadyExpanded(benchmark::State& state, TreeBench& bench)
{
    if (!ReadyOrSkip(state, bench.view))
        return false;
    bench.view.Call("setModel", QVariant::fromValue<QObject*>(&bench.model.proxy));
    bench.view.Call("expandAll");
    bench.view.Frame();
    return true;
}

// Arg 0: the tree table; 1: the plain tree as the reference; 2: the floor
// the table's design sets.
void IntercomTreeViewOpen(benchmark::State& state)
{
    TreeBench bench(state);
    TreeBenchView& view = bench.view;
    TreeBenchModel& model = bench.model;
    if (!ReadyOrSkip(state, view))
        return;
    for (auto _ : state)
    {
        view.Call("setModel", QVariant::fromValue<QObject*>(nullptr));
        view.Frame();
        TimeStepAndFrame(
            state, [&] { view.Call("setModel", QVariant::fromValue<QObject*>(&model.proxy)); }, [&] { view.Frame(); });
    }
    state.counters["rows"] = static_cast<double>(model.proxy.rowCount());
}
BENCHMARK(IntercomTreeViewOpen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime();

void IntercomTreeViewExpandAll(benchmark::State& state)
{
    TreeBench bench(state);
    TreeBenchView& view = bench.view;
    TreeBenchModel& model = bench.model;
    if (!ReadyOrSkip(state, view))
        return;
    view.Call("setModel", QVariant::fromValue<QObject*>(&model.proxy));
    view.Frame();
    for (auto _ : state)
    {
        view.Call("collapseAll");
        view.Frame();
        TimeStepAndFrame(
            state, [&] { view.Call("expandAll"); }, [&] { view.Frame(); });
    }
}
BENCHMARK(IntercomTreeViewExpandAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// Every row expanded, page after page from the top to the end.
void IntercomTreeViewScroll(benchmark::State& state)
{
    TreeBench bench(state);
    TreeBenchView& view = bench.view;
    if (!ReadyExpanded(state, bench))
        return;
    benchsupport::TimeScrollToEnd(
        state, [&](const char* name, const QVariant& argument) { return view.Call(name, argument); },
        [&] { view.Frame(); }, view.Height() - 40);
}
BENCHMARK(IntercomTreeViewScroll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void IntercomTreeViewSearch(benchmark::State& state)
{
    TreeBench bench(state);
    TreeBenchView& view = bench.view;
    if (!ReadyExpanded(state, bench))
        return;
    bool flip = false;
    for (auto _ : state)
    {
        flip = !flip;
        TimeStepAndFrame(
            state, [&] { view.Call("setSearch", flip ? QStringLiteral("ab") : QStringLiteral("dev 1")); },
            [&] { view.Frame(); });
    }
}
BENCHMARK(IntercomTreeViewSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// One drag change: an abonent starts being dragged, every shown row asks
// whether it takes it, and the window is drawn; every row expanded.
void IntercomTreeViewDropChecks(benchmark::State& state)
{
    TreeBench bench(state);
    TreeBenchView& view = bench.view;
    TreeBenchModel& model = bench.model;
    if (!ReadyExpanded(state, bench))
        return;
    for (auto _ : state)
    {
        view.CallWindow("endDrag");
        view.Frame();
        TimeStepAndFrame(
            state, [&] { view.CallWindow("dragFirstAbonent", QVariant::fromValue<QObject*>(&model.proxy)); },
            [&] { view.Frame(); });
    }
    if (!model.made.client.Requests().empty())
        state.SkipWithError("a drop check sent a request");
}
BENCHMARK(IntercomTreeViewDropChecks)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
} // namespace
