// The page of a device with several abonents over the largest generated
// configuration, loaded into a data manager as the program loads it, inside
// the program's own main window, for the device with the most abonents:
// the page opened, all its abonents' rows selected (the first clicked, the
// last Shift-clicked: the several-abonent panel follows), and the abonents
// table scrolled page by page to its end. Reference in the same run: a
// plain TableView with one Text per cell over the same proxy (the page's
// abonents model over the device's rows, the page's three columns) at the
// page's table's place and size, without panels or aggregates, given the
// same steps (its rows selected in a selection model of its own). The
// figure that matters is the ratio of the two (target: at most 2).
//
// Any warning printed while a benchmark runs fails it.
//
// Run (off screen, software drawing, on one core):
//      QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software taskset -c 3 chrt -f 50 admin_gui_bench
//          --benchmark_filter=DeviceAbonentsArea --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "BenchMainWindow.h"
#include "ManualTime.h"
#include "WarningRecorder.h"

#include "entries/DeviceEntry.h"
#include "entries/EntryBase.h"

#include <QtCore/QMetaObject>
#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>

namespace
{
// `%1`: the measured view. `entry`: the device's entry handle.
const char* const kBenchQml = R"(
import QtQuick
import QtQuick.Controls
import admin.gui

Rectangle {
    id: bench
    z: 1000
    color: "white"
    property var entry: 0
    readonly property var device: _icom_data_manager.getObject(entry)
    // The plain table's place and size: the page's table's.
    property real tableX: 0
    property real tableY: 0
    property real tableWidth: 400
    property real tableHeight: 600
    property var widths: []
    %1
}
)";

const char* const kArea = R"(
    DeviceAndMultipleAbonentsArea {
        anchors.fill: parent
        device: bench.device
    }
)";

const char* const kPlain = R"(
    readonly property Item plainTable: view
    function selectAll() {
        selection.clear()
        for (let row = 0; row < view.rows; ++row)
            selection.select(proxy.index(row, 0), ItemSelectionModel.Select | ItemSelectionModel.Rows)
    }
    TableView {
        id: view
        x: bench.tableX
        y: bench.tableY
        width: bench.tableWidth
        height: bench.tableHeight
        rowSpacing: 1
        columnSpacing: 1
        clip: true
        rowHeightProvider: () => 26
        columnWidthProvider: column => bench.widths[column] ?? 100
        model: proxy
        selectionModel: ItemSelectionModel { id: selection; model: proxy }
        delegate: Text {
            required property var display
            required property bool selected
            font.pixelSize: 14
            color: selected ? "white" : "black"
            text: display === undefined ? "" : String(display)
        }
    }
    // qmllint disable
    DeviceAbonentsTableModel {
        id: device_abonents
        sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model
        rootIndex: bench.device ? _dev_abo_slot_tree_model.getPersistentModelIndex(bench.device.entryPtr)
                                : _dev_abo_slot_tree_model.index(-1, -1)
    }
    AbonentsSortFilterModel {
        id: proxy
        excludeDectRouterAbonents: true
        sourceBaseItemModel: device_abonents
        columnsFilter: [Enums.Role.AbonentId, Enums.Role.AbonentTitle, Enums.Role.Enabled]
    }
    // qmllint enable
)";

enum class Kind
{
    Area = 0,
    Plain = 1,
};

class AbonentsBench
{
public:
    explicit AbonentsBench(Kind kind) : m_kind(kind)
    {
        if (!Error().isEmpty())
            return;
        // The device with the most abonents of those shown with their
        // abonents' table.
        const OrvAdmin::Ui::DeviceEntry* most = nullptr;
        for (OrvAdmin::Ui::DeviceEntry* device : m_window.Made().manager.GetDevices())
            if (!device->alwaysOneAbonent && (most == nullptr || device->abonents.size() > most->abonents.size()))
                most = device;
        if (most == nullptr)
        {
            m_error = QStringLiteral("the configuration holds no device with several abonents");
            return;
        }
        m_entry = QVariant::fromValue(
            reinterpret_cast<quint64>(static_cast<const OrvAdmin::Ui::EntryBase*>(most)));
        m_properties.insert(QStringLiteral("entry"), m_entry);
        if (m_kind != Kind::Plain)
            return;
        // The plain table takes the page's table's place, size and widths.
        Make(Kind::Area);
        QQuickItem* table = Table();
        if (table != nullptr)
        {
            const QRectF place = table->mapRectToItem(m_window.Item(), QRectF(0, 0, table->width(), table->height()));
            m_properties.insert(QStringLiteral("tableX"), place.x());
            m_properties.insert(QStringLiteral("tableY"), place.y());
            m_properties.insert(QStringLiteral("tableWidth"), place.width());
            m_properties.insert(QStringLiteral("tableHeight"), place.height());
            QVariantList widths;
            for (int column = 0; column < table->property("columns").toInt(); ++column)
            {
                qreal width = 0;
                QMetaObject::invokeMethod(table, "columnWidth", Q_RETURN_ARG(qreal, width), Q_ARG(int, column));
                widths.append(width);
            }
            m_properties.insert(QStringLiteral("widths"), widths);
        }
        m_window.Drop();
    }

    const QString& Error() const { return m_error.isEmpty() ? m_window.Error() : m_error; }

    void Make() { Make(m_kind); }
    void Drop() { m_window.Drop(); }
    void Frame() { m_window.Frame(); }
    int Rows()
    {
        QQuickItem* table = Table();
        return table ? table->property("rows").toInt() : 0;
    }
    // All rows selected as a user does it on the page (the first clicked,
    // the last Shift-clicked), drawn until what follows the selection is
    // shown: on the page the several-abonent panel over all of them.
    void SelectAll()
    {
        QQuickItem* table = Table();
        if (table == nullptr)
            return;
        if (m_kind == Kind::Plain)
        {
            m_window.Call("selectAll");
            Frame();
            return;
        }
        const int last = Rows() - 1;
        QMetaObject::invokeMethod(table, "clearSelectionAndSetCurrentSelectedRow", Q_ARG(int, 0));
        QMetaObject::invokeMethod(table, "extendSelectionToRow", Q_ARG(int, last));
        for (int frame = 0; frame < 50; ++frame)
        {
            Frame();
            if (Settled())
                return;
        }
        m_error = QStringLiteral("the selection never showed the several-abonent panel");
    }
    // One page down; false at the end.
    bool PageDown()
    {
        QQuickItem* table = Table();
        if (table == nullptr)
            return false;
        const double end = table->property("contentHeight").toDouble() - table->height();
        const double y = table->property("contentY").toDouble();
        if (y >= end - 0.5)
            return false;
        table->setProperty("contentY", std::min(end, y + table->height()));
        Frame();
        return true;
    }
    void ToTop()
    {
        if (QQuickItem* table = Table())
            table->setProperty("contentY", 0);
        Frame();
    }

private:
    // The page's abonents table's scrolling part, or the plain table.
    QQuickItem* Table()
    {
        QQuickItem* table = nullptr;
        QQuickItem* made = m_window.Item();
        if (made != nullptr && made->property("plainTable").isValid())
            table = made->property("plainTable").value<QQuickItem*>();
        else if (QObject* area = m_window.Named("abonentsTable"))
            table = area->property("tableView").value<QQuickItem*>();
        if (table == nullptr && m_error.isEmpty())
            m_error = QStringLiteral("the view has no table");
        return table;
    }
    bool Settled()
    {
        QObject* part = m_window.Named("deviceAbonentsMultiAbonentPart");
        auto* aggregate = part ? part->property("aggrObject").value<QObject*>() : nullptr;
        return part && part->property("visible").toBool() && aggregate && aggregate->property("valid").toBool();
    }
    void Make(Kind kind)
    {
        m_window.Make(QString::fromUtf8(kBenchQml).arg(QString::fromUtf8(kind == Kind::Area ? kArea : kPlain)).toUtf8(),
                      QStringLiteral("DeviceAbonentsArea%1").arg(static_cast<int>(kind)), m_properties);
        // Drawn, and drawn again once the table has laid out at the end of
        // the turn.
        Frame();
        Frame();
        if (Rows() == 0 && m_error.isEmpty())
            m_error = QStringLiteral("the table shows no rows");
    }

    Kind m_kind;
    benchsupport::BenchMainWindow m_window;
    QVariant m_entry;
    QVariantMap m_properties;
    QString m_error;
};

using benchsupport::ReadyOrSkip;
using benchsupport::SecondsSince;
using benchsupport::WarningRecorder;

// Made with the device and drawn. The arg: 0 the page, 1 the plain table.
void DeviceAbonentsAreaOpen(benchmark::State& state)
{
    WarningRecorder warnings;
    {
        AbonentsBench bench(static_cast<Kind>(state.range(0)));
        if (!ReadyOrSkip(state, bench))
            return;
        int rows = 0;
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            bench.Make();
            state.SetIterationTime(SecondsSince(start));
            if (!ReadyOrSkip(state, bench))
                return;
            rows = bench.Rows();
            bench.Drop();
        }
        state.counters["rows"] = rows;
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DeviceAbonentsAreaOpen)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseManualTime();

// Every row selected, once the view is shown. The arg: the view.
void DeviceAbonentsAreaSelectAll(benchmark::State& state)
{
    WarningRecorder warnings;
    {
        AbonentsBench bench(static_cast<Kind>(state.range(0)));
        if (!ReadyOrSkip(state, bench))
            return;
        for (auto _ : state)
        {
            bench.Make();
            if (!ReadyOrSkip(state, bench))
                return;
            const auto start = std::chrono::steady_clock::now();
            bench.SelectAll();
            state.SetIterationTime(SecondsSince(start));
            if (!ReadyOrSkip(state, bench))
                return;
            bench.Drop();
        }
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DeviceAbonentsAreaSelectAll)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseManualTime();

// The table from the top to its end page by page, each page drawn, with
// every row selected. The arg: the view. Counter: the pages.
void DeviceAbonentsAreaScroll(benchmark::State& state)
{
    WarningRecorder warnings;
    {
        AbonentsBench bench(static_cast<Kind>(state.range(0)));
        if (!ReadyOrSkip(state, bench))
            return;
        bench.Make();
        bench.SelectAll();
        if (!ReadyOrSkip(state, bench))
            return;
        int pages = 0;
        for (auto _ : state)
        {
            bench.ToTop();
            pages = 0;
            const auto start = std::chrono::steady_clock::now();
            while (bench.PageDown())
                ++pages;
            state.SetIterationTime(SecondsSince(start));
        }
        state.counters["pages"] = pages;
        bench.Drop();
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(DeviceAbonentsAreaScroll)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseManualTime();
} // namespace
