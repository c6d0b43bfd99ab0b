// The Devices tab over the largest generated configuration (2,000 devices),
// loaded into a data manager as the program loads it, inside the program's
// own main window (1500 x 800, an administrator's session, the server in
// devices' diagnostic mode so that all ten default columns of the devices
// table exist): making the whole tab and drawing its first frame; scrolling
// the devices table from the top to the end, page by page, each page drawn;
// typing a filter text into the devices pane's filter field character by
// character, each step drawn; choosing one type in the pane's Type box and
// then none again. Reference in the same run: a plain TableView with one
// Text per cell over the same sort and filter proxy type with the same
// settings and the same ten columns, at the tab's table's place, size and
// column widths, given the same steps (the filter text and the types set on
// its proxy directly). The figures that matter are the ratios of the two
// (targets: opening at most 2, scrolling and filtering at most 1.5).
//
// Any warning printed while a benchmark runs (a QML binding's, a type
// error, console.warn) fails it.
//
// Run (off screen, software drawing unless the environment names others):
//      taskset -c 3 admin_gui_bench --benchmark_filter=DevicesTab --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "BenchMainWindow.h"
#include "ManualTime.h"
#include "WarningRecorder.h"

#include "controller/IQmlBridgeCalls.h"
#include "models/DevAboSlotTreeModel.h"
#include "qtsupport/UiEnums.h"
#include "rest_api/ServerConfig.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointF>
#include <QtCore/QSet>
#include <QtCore/QtGlobal>
#include <QtQml/QQmlPropertyMap>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
using OrvAdmin::Ui::Role;

// The tab as the main area makes it, and the plain table's cell that a
// variant gives its devices table.
const char* const kTabQml = R"(
import QtQuick
import admin.gui

DevicesTabArea {
    isCurrent: true
    z: 1000
    readonly property Component plainCell: Component {
        Text {
            required property var display
            font.pixelSize: 14
            text: display === undefined ? "" : String(display)
        }
    }
}
)";

// A plain table over a proxy with the devices pane's settings; `%1`: the
// shown columns' roles. Its place, size and column widths are the tab's
// table's, set before its bindings run.
const char* const kPlainQml = R"(
import QtQuick
import admin.gui
import orvanel_common.gui 1.0 as OrvCommonUi

Item {
    id: plain
    z: 1000
    property real tableX: 0
    property real tableY: 0
    property real tableWidth: 600
    property real tableHeight: 600
    // The columns' widths in their order.
    property var widths: []
    // Without it the proxy stands alone, in no view.
    property bool withTable: true
    readonly property Item tableView: view
    readonly property var allTypes: OrvCommonUi.EnumConvert.getDeviceTypesSortedExcept(
        [OrvCommonUi.Enums.DeviceType.None]).map(i => i.number)

    function setFilter(text) { proxy.filterText = text }
    function setTypes(types) { proxy.includedDeviceTypes = types.length > 0 ? types : plain.allTypes }

    TableView {
        id: view
        x: plain.tableX
        y: plain.tableY
        width: plain.tableWidth
        height: plain.tableHeight
        rowSpacing: 1
        columnSpacing: 1
        clip: true
        rowHeightProvider: () => 26
        columnWidthProvider: column => plain.widths[column] ?? 100
        model: plain.withTable ? proxy : null
        delegate: Text {
            required property var display
            font.pixelSize: 14
            text: display === undefined ? "" : String(display)
        }
    }
    // The tree arrives last: every filter is set before the proxy first
    // filters.
    DevAboSlotSortFilterModel {
        id: proxy
        Component.onCompleted: proxy.sourceDevAboSlotTreeModel = _dev_abo_slot_tree_model
        excludeDevicesWithoutAbonents: false
        conditionFilter: DevAboSlotSortFilterModel.IncludeOnlyDevices
        includedDeviceTypes: plain.allTypes
        includedDeviceConnectionStates: OrvCommonUi.EnumConvert.getDeviceConnectionStatesSortedExcept(
            [OrvCommonUi.Enums.DeviceConnectionState.NotConfigured]).map(i => i.number)
        columnsFilter: [%1]
    }
}
)";

// The measured views: the tab; the plain table (the reference); and, to
// tell apart where the time goes, the tab whose devices table has the plain
// table's cells, and the plain table's proxy alone, in no view.
enum class DevicesTabBenchKind
{
    Tab = 0,
    Plain = 1,
    TabPlainCells = 2,
    ProxyAlone = 3,
};

// The tab's default columns.
constexpr Role kDefaultColumns[] = {Role::DeviceId,
                                    Role::TreeTitleOrId,
                                    Role::TreeType,
                                    Role::DeviceConnectionStateA1,
                                    Role::DeviceConnectionStateA2,
                                    Role::DeviceConnectionStateB1,
                                    Role::DeviceConnectionStateB2,
                                    Role::DeviceConnectionState,
                                    Role::DeviceDiagTestState,
                                    Role::RtpState};

QString DefaultColumns()
{
    QString columns;
    for (Role role : kDefaultColumns)
        columns += (columns.isEmpty() ? QString() : QStringLiteral(", ")) + QString::number(static_cast<int>(role));
    return columns;
}

// The diagnostic manager as the tab reads it: not in diagnostic mode.
struct DiagnosticStandIn
{
    DiagnosticStandIn() { map.insert(QStringLiteral("inDiagnosticMode"), false); }
    QQmlPropertyMap map;
};

// The server in devices' diagnostic mode: the device tree has the test-state
// column, the tenth of the tab's default columns.
void DiagnosticServer(benchsupport::Manager& made)
{
    auto record = std::make_shared<RestApi::ServerConfig>();
    record->devicesDiagnosticMode = true;
    static_cast<OrvAdmin::Ui::IQmlBridgeCalls&>(made.bridge).ApplyServerConfig(record, 0);
}

// The tab (or the plain table) in the program's main window.
class DevicesBench
{
public:
    explicit DevicesBench(DevicesTabBenchKind kind)
        : m_kind(kind), m_tab(kind != DevicesTabBenchKind::Plain && kind != DevicesTabBenchKind::ProxyAlone)
    {
        if (!Error().isEmpty())
            return;
        // The table-column settings allow all the default columns in device
        // tables (the window's first-start settings allow seven of them).
        QSet<int> allowed;
        for (Role role : kDefaultColumns)
            allowed.insert(static_cast<int>(role));
        m_window.Made().manager.setDevicesAvailableColumns(allowed);
        // The plain table takes the place, size and column widths of the
        // tab's table: the tab is made once to learn them.
        if (!m_tab)
        {
            m_window.Make(kTabQml, QStringLiteral("DevicesTabGeometry"));
            m_window.Frame();
            m_window.Frame();
            QObject* table = m_window.Named("devicesTable");
            auto* view = table ? table->property("tableView").value<QQuickItem*>() : nullptr;
            if (view == nullptr)
            {
                m_error = QStringLiteral("the tab has no devices table");
                return;
            }
            const QPointF place = view->mapToItem(m_window.Item(), QPointF(0, 0));
            const int columns = view->property("columns").toInt();
            if (columns != static_cast<int>(std::size(kDefaultColumns)))
            {
                m_error = QStringLiteral("the tab's table shows %1 columns").arg(columns);
                return;
            }
            QVariantList widths;
            for (int column = 0; column < columns; ++column)
            {
                qreal width = -1;
                if (!QMetaObject::invokeMethod(view, "columnWidth", Q_RETURN_ARG(qreal, width), Q_ARG(int, column)) ||
                    width <= 0)
                {
                    m_error = QStringLiteral("the tab's table has no width for column %1").arg(column);
                    return;
                }
                widths.append(width);
            }
            m_geometry = {{QStringLiteral("tableX"), place.x()},
                          {QStringLiteral("tableY"), place.y()},
                          {QStringLiteral("tableWidth"), view->width()},
                          {QStringLiteral("tableHeight"), view->height()},
                          {QStringLiteral("widths"), widths}};
            m_window.Drop();
        }
        // The start of a place name of five plain letters or more (the titles are
        // a place name and a number): it matches some of the devices.
        OrvAdmin::Ui::DevAboSlotTreeModel& tree = m_window.Made().manager.DevAboSlotTree();
        for (int row = 1000; row < tree.rowCount({}) && m_filter.isEmpty(); ++row)
        {
            const QString place = tree.data(tree.index(row, 0), static_cast<int>(Role::TreeTitleOrId))
                                      .toString()
                                      .section(QLatin1Char(' '), 0, 0);
            const bool plainLetters = std::all_of(place.begin(), place.end(),
                                                  [](QChar c) {
                                                      return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                                                             (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
                                                  });
            if (place.size() >= 5 && plainLetters)
                m_filter = place.left(5);
        }
        if (m_filter.isEmpty())
            m_error = QStringLiteral("no title to filter by");
    }

    const QString& Error() const { return m_error.isEmpty() ? m_window.Error() : m_error; }
    const QString& FilterText() const { return m_filter; }

    void Make()
    {
        if (!m_tab)
        {
            QVariantMap properties = m_geometry;
            properties.insert(QStringLiteral("withTable"), m_kind != DevicesTabBenchKind::ProxyAlone);
            m_window.Make(QString::fromLatin1(kPlainQml).arg(DefaultColumns()).toUtf8(),
                          QStringLiteral("DevicesTabPlain"), properties);
            return;
        }
        m_window.Make(kTabQml, QStringLiteral("DevicesTab"));
        // Before the table's first full layout: while the tab is made, its
        // table makes only its first few cells.
        if (m_kind == DevicesTabBenchKind::TabPlainCells)
            if (QQuickItem* view = Flick())
                view->setProperty("delegate", m_window.Item()->property("plainCell"));
    }
    void Drop() { m_window.Drop(); }
    void Frame() { m_window.Frame(); }
    // A change of the rows: drawn, and drawn again once the table has laid
    // out anew at the end of the turn.
    void Relaid()
    {
        Frame();
        Frame();
    }

    // The devices table's scrolling part.
    QQuickItem* Flick()
    {
        if (!m_tab)
            return m_window.Item() ? m_window.Item()->property("tableView").value<QQuickItem*>() : nullptr;
        QObject* table = m_window.Named("devicesTable");
        return table ? table->property("tableView").value<QQuickItem*>() : nullptr;
    }
    double Rows()
    {
        QQuickItem* flick = Flick();
        return flick ? flick->property("rows").toDouble() : 0;
    }
    // The cells the table holds now (those in view and those it keeps
    // for reuse).
    double Cells()
    {
        QQuickItem* flick = Flick();
        auto* content = flick ? flick->property("contentItem").value<QQuickItem*>() : nullptr;
        return content ? static_cast<double>(content->childItems().size()) : 0;
    }
    // The filter text, typed into the pane's field on the tab.
    void SetFilter(const QString& text)
    {
        if (!m_tab)
            m_window.Call("setFilter", text);
        else if (QObject* field = m_window.Named("devicesFilterField"))
            field->setProperty("text", text);
    }
    // The chosen types (none: all), chosen in the pane's Type box on the tab.
    void SetTypes(const QVariantList& types)
    {
        if (!m_tab)
            m_window.Call("setTypes", types);
        else if (QObject* box = m_window.Named("devicesTypeFilter"))
            box->setProperty("selectedValues", types);
    }

private:
    DevicesTabBenchKind m_kind;
    bool m_tab;
    DiagnosticStandIn m_diagnostics;
    benchsupport::BenchMainWindow m_window{{{"_device_diagnostic_manager", &m_diagnostics.map}}, &DiagnosticServer};
    QVariantMap m_geometry;
    QString m_filter;
    QString m_error;
};

using benchsupport::ReadyOrSkip;
using benchsupport::SecondsSince;
using benchsupport::WarningRecorder;

// Made, drawn and checked: false (the benchmark skips) when it could not be.
bool Shown(benchmark::State& state, DevicesBench& bench)
{
    bench.Make();
    bench.Relaid();
    return ReadyOrSkip(state, bench);
}

// Made until its first frame and the layout it put off to the end of that
// turn are drawn. The arg: the DevicesTabBenchKind (0 the tab, 1 the plain table as the
// reference, 2 and 3 the variants that part the tab's time).
void DevicesTabOpen(benchmark::State& state)
{
    WarningRecorder warnings;
    {
        DevicesBench bench(static_cast<DevicesTabBenchKind>(state.range(0)));
        if (!ReadyOrSkip(state, bench))
            return;
        double firstFrames = 0;
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            bench.Make();
            bench.Frame();
            firstFrames += SecondsSince(start);
            // What the tab put off to the end of its first turn (its
            // columns' widths) laid out.
            bench.Frame();
            state.SetIterationTime(SecondsSince(start));
            if (!ReadyOrSkip(state, bench))
                return;
            state.counters["rows"] = bench.Rows();
            state.counters["cells"] = bench.Cells();
            bench.Drop();
        }
        // The mean time to the first frame, before that second layout.
        state.counters["first_frame_ms"] = 1000 * firstFrames / static_cast<double>(state.iterations());
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DevicesTabOpen)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same openings, the tab's and the plain table's made in turn in one
// process (each in a main window of its own), the first of each pair
// alternating. The time is the tab's; "ratio" is the median of the pairs'
// ratios.
void DevicesTabOpenPaired(benchmark::State& state)
{
    WarningRecorder warnings;
    {
        DevicesBench tab(DevicesTabBenchKind::Tab);
        DevicesBench plain(DevicesTabBenchKind::Plain);
        if (!ReadyOrSkip(state, tab) || !ReadyOrSkip(state, plain))
            return;
        benchsupport::TimeOpeningPairs(state, tab, plain,
                                       [](DevicesBench& bench)
                                       {
                                           bench.Make();
                                           bench.Relaid();
                                       });
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DevicesTabOpenPaired)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// Page after page from the top to the end of the devices table. The arg:
// the DevicesTabBenchKind (the tab, the plain table, the tab with the plain cells).
void DevicesTabScroll(benchmark::State& state)
{
    WarningRecorder warnings;
    {
        DevicesBench bench(static_cast<DevicesTabBenchKind>(state.range(0)));
        if (!ReadyOrSkip(state, bench) || !Shown(state, bench))
            return;
        QQuickItem* flick = bench.Flick();
        if (flick == nullptr)
        {
            state.SkipWithError("no table to scroll");
            return;
        }
        benchsupport::TimeContentScrollToEnd(state, *flick, [&] { bench.Frame(); });
        state.counters["rows"] = bench.Rows();
        state.counters["cells"] = bench.Cells();
        state.counters["width"] = flick->property("contentWidth").toDouble();
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DevicesTabScroll)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The first five letters of a place name typed one by one, each step drawn
// and laid out again; the field emptied again between the rounds, not
// timed. The arg: the DevicesTabBenchKind (no variant without rows).
void DevicesTabFilterTyping(benchmark::State& state)
{
    WarningRecorder warnings;
    {
        DevicesBench bench(static_cast<DevicesTabBenchKind>(state.range(0)));
        if (!ReadyOrSkip(state, bench) || !Shown(state, bench))
            return;
        const QString text = bench.FilterText();
        double rows = 0;
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            for (qsizetype typed = 1; typed <= text.size(); ++typed)
            {
                bench.SetFilter(text.left(typed));
                bench.Relaid();
            }
            state.SetIterationTime(SecondsSince(start));
            rows = bench.Rows();
            bench.SetFilter(QString());
            bench.Relaid();
        }
        state.counters["rows"] = rows;
        state.counters["all_rows"] = bench.Rows();
        state.SetLabel(text.toStdString());
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DevicesTabFilterTyping)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseManualTime();

// One type chosen (the panels, VX612), each change drawn and laid out again,
// then none again. The arg: the DevicesTabBenchKind (no variant without rows).
void DevicesTabTypeFilter(benchmark::State& state)
{
    WarningRecorder warnings;
    {
        DevicesBench bench(static_cast<DevicesTabBenchKind>(state.range(0)));
        if (!ReadyOrSkip(state, bench) || !Shown(state, bench))
            return;
        const QVariantList panels{static_cast<int>(OrvanelCommon::Ui::DeviceType::VX612)};
        double rows = 0;
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            bench.SetTypes(panels);
            bench.Relaid();
            rows = bench.Rows();
            bench.SetTypes({});
            bench.Relaid();
            state.SetIterationTime(SecondsSince(start));
        }
        state.counters["rows"] = rows;
        state.counters["all_rows"] = bench.Rows();
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DevicesTabTypeFilter)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseManualTime();
} // namespace
