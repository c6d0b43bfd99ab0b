// The Connections tab over the largest generated configuration (2,000
// devices, 20,000 abonents), loaded into a data manager as the program loads
// it, inside the program's own main window (1500 x 800, an administrator's
// session): making the tab with its two Abonents pages and drawing the
// first frame; expanding every row of both trees; typing a filter text into
// the left page ("1" and "2" in turn). Reference in the same run: two plain
// TreeViews with one Text per cell, side by side at the same widths, each
// over a proxy of the same device tree with the pages' settings and default
// columns, given the same steps, and two hidden plain trees over the
// intercom groups for the sides' Groups pages, which the tab makes with it. The figure that matters is the ratio of the
// two (targets: opening and expanding at most 2, filtering at most 1.3).
//
// Run (off screen, software drawing unless the environment names others;
// see bench/RESULTS.md for the default renderer under a virtual screen):
//      admin_gui_bench --benchmark_filter=ConnectionsTab --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "BenchMainWindow.h"
#include "ManualTime.h"

#include "models/DevAboSlotTreeModel.h"

#include <QtCore/QMetaObject>

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using namespace OrvAdmin;
using OrvAdmin::Ui::Role;

// The tab as the main area makes it, with what the benchmark calls.
const char* const kTabQml = R"(
import QtQuick
import admin.gui

ConnectionsTabArea {
    isCurrent: true
    z: 1000
}
)";

// Two plain trees at the tab's widths, over proxies with the Abonents
// pages' settings and default columns.
const char* const kPlainQml = R"(
import QtQuick
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Item {
    id: plain
    z: 1000
    readonly property var excludedTypes: [OrvCommonUi.Enums.DeviceType.None, OrvCommonUi.Enums.DeviceType.VX632]
    component PlainTree: TreeView {
        id: view
        rowSpacing: 1
        columnSpacing: 1
        clip: true
        rowHeightProvider: () => 20
        columnWidthProvider: () => 120
        // The tree arrives last, as on the pages, whose trees get their
        // proxies only once these are set up: a tree already attached asks
        // every device whether it has children, the proxy maps every
        // device's abonents to answer, and each filter set afterwards
        // filters all of them again.
        model: DevAboSlotSortFilterModel {
            id: proxy
            Component.onCompleted: proxy.sourceDevAboSlotTreeModel = _dev_abo_slot_tree_model
            excludeDevicesWithoutAbonents: true
            excludedDeviceTypes: plain.excludedTypes
            includedDeviceTypes: OrvCommonUi.EnumConvert.getDeviceTypesSortedExcept(plain.excludedTypes).map(i => i.number)
            includedDeviceConnectionStates: OrvCommonUi.EnumConvert.getDeviceConnectionStatesSortedExcept(
                [OrvCommonUi.Enums.DeviceConnectionState.NotConfigured]).map(i => i.number)
            channelSlotsFilter: Enums.ChannelSlotsFilterType.NoEmptyPage
            columnsFilter: [%1]
        }
        delegate: Component {
            Text {
                required property var display
                font.pixelSize: 14
                text: display === undefined ? "" : String(display)
            }
        }
    }
    // The Groups pages, made with the tab but not shown: a plain tree each
    // over the intercom groups.
    component PlainGroupsTree: TreeView {
        visible: false
        width: plain.width / 2
        height: plain.height
        rowHeightProvider: () => 20
        columnWidthProvider: () => 120
        model: IcomConnectionsSortFilterModel {
            id: groups
            Component.onCompleted: groups.sourceIcomConnectionsTreeModel = _icom_conns_tree_model
            connectionTypeFilter: [OrvCommonUi.Enums.IntercomConnectionType.GroupConnection]
            commutationTypeFilter: [OrvCommonUi.Enums.IntercomCommutationType.Intercom]
        }
        delegate: Component {
            Text {
                required property var display
                font.pixelSize: 14
                text: display === undefined ? "" : String(display)
            }
        }
    }
    PlainGroupsTree {}
    PlainGroupsTree {}
    Row {
        anchors.fill: parent
        PlainTree { id: left; width: plain.width * 2 / 3 - 10; height: plain.height }
        Item { width: 20; height: 1 }
        PlainTree { id: right; width: plain.width / 3 - 10; height: plain.height }
    }
    function expandAll() {
        left.expandRecursively(-1, -1)
        right.expandRecursively(-1, -1)
    }
    function setFilter(text) { left.model.filterText = text }
    function rows() { return left.rows + right.rows }
}
)";

// The tab (or the plain trees) in the program's main window over the
// largest configuration's data manager.
class TabBench
{
public:
    explicit TabBench(bool tab) : m_tab(tab) {}

    const QString& Error() const { return m_window.Error(); }

    // The tab (or the plain trees) made and laid over the window.
    void Make()
    {
        QString columns;
        for (Role role : {Role::TreeTitleOrId, Role::TreeType, Role::VuIndicator, Role::Status,
                          Role::IcomSelfOperationMode, Role::IcomSelfConnectState})
            columns += (columns.isEmpty() ? QString() : QStringLiteral(", ")) + QString::number(static_cast<int>(role));
        m_window.Make(m_tab ? QByteArray(kTabQml) : QString::fromLatin1(kPlainQml).arg(columns).toUtf8(),
                      QStringLiteral("ConnectionsTab%1").arg(m_tab));
    }
    void Drop() { m_window.Drop(); }
    // Every row of both trees expanded.
    void ExpandAll()
    {
        if (!m_tab)
            m_window.Call("expandAll");
        else
            for (QObject* tree : {Tree("connectionsLeftArea"), Tree("connectionsRightArea")})
                if (tree)
                    QMetaObject::invokeMethod(tree, "expandAll");
    }
    // The left page's filter text (typed into its field on the tab).
    void SetFilter(const QString& text)
    {
        if (!m_tab)
            m_window.Call("setFilter", text);
        else if (QObject* area = m_window.Named("connectionsLeftArea"))
            if (QObject* field = area->findChild<QObject*>(QStringLiteral("abonentsFilterField")))
                field->setProperty("text", text);
    }
    // The rows both trees lay out.
    double Rows()
    {
        if (!m_tab)
            return m_window.Call("rows").toDouble();
        double rows = 0;
        for (QObject* tree : {Tree("connectionsLeftArea"), Tree("connectionsRightArea")})
            if (QObject* view = tree ? tree->property("treeView").value<QObject*>() : nullptr)
                rows += view->property("rows").toDouble();
        return rows;
    }
    void Frame() { m_window.Frame(); }

private:
    // The Abonents tree of a side of the tab.
    QObject* Tree(const char* side)
    {
        QObject* area = m_window.Named(side);
        return area ? area->property("abonentsView").value<QObject*>() : nullptr;
    }

    bool m_tab;
    benchsupport::BenchMainWindow m_window;
};

using benchsupport::ReadyOrSkip;
using benchsupport::TimeStepAndFrame;

// Arg 0: the tab; 1: the two plain trees as the reference.
void ConnectionsTabOpen(benchmark::State& state)
{
    TabBench bench(state.range(0) == 0);
    if (!ReadyOrSkip(state, bench))
        return;
    for (auto _ : state)
    {
        TimeStepAndFrame(
            state, [&] { bench.Make(); }, [&] { bench.Frame(); });
        if (!ReadyOrSkip(state, bench))
            return;
        state.counters["rows"] = bench.Rows();
        bench.Drop();
    }
}
BENCHMARK(ConnectionsTabOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same openings, the tab's and the plain trees' made in turn in one
// process (each in a main window of its own), the first of each pair
// alternating. The time is the tab's; "ratio" is the median of the pairs'
// ratios.
void ConnectionsTabOpenPaired(benchmark::State& state)
{
    TabBench tab(true);
    TabBench plain(false);
    if (!ReadyOrSkip(state, tab) || !ReadyOrSkip(state, plain))
        return;
    benchsupport::TimeOpeningPairs(state, tab, plain, [](TabBench& bench) {
        bench.Make();
        bench.Frame();
    });
}
BENCHMARK(ConnectionsTabOpenPaired)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void ConnectionsTabExpandAll(benchmark::State& state)
{
    TabBench bench(state.range(0) == 0);
    if (!ReadyOrSkip(state, bench))
        return;
    for (auto _ : state)
    {
        bench.Make();
        bench.Frame();
        if (!ReadyOrSkip(state, bench))
            return;
        TimeStepAndFrame(
            state, [&] { bench.ExpandAll(); }, [&] { bench.Frame(); });
        state.counters["rows"] = bench.Rows();
        bench.Drop();
    }
}
BENCHMARK(ConnectionsTabExpandAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void ConnectionsTabFilter(benchmark::State& state)
{
    TabBench bench(state.range(0) == 0);
    if (!ReadyOrSkip(state, bench))
        return;
    bench.Make();
    bench.Frame();
    if (!ReadyOrSkip(state, bench))
        return;
    bool one = false;
    for (auto _ : state)
    {
        one = !one;
        TimeStepAndFrame(
            state, [&] { bench.SetFilter(one ? QStringLiteral("1") : QStringLiteral("2")); }, [&] { bench.Frame(); });
    }
    state.counters["rows"] = bench.Rows();
}
BENCHMARK(ConnectionsTabFilter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
} // namespace
