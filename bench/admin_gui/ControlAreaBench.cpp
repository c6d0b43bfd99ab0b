// The control area over the largest generated configuration, loaded into a
// data manager as the program loads it, inside the program's own main
// window (1500 x 800, an administrator's session): 1,000 occupied cells
// (the first 1,000 abonents, in the order of the device tree, so that the
// cells of one device's matrix group run side by side), read back from the
// stored list by the real control model as a login does. Measured in the
// Default and the Extended control mode: making the page and drawing its
// first frame, and scrolling it from the top to the end, page by page,
// each page drawn. Reference in the same run: a plain GridView over the
// same model with the page's cell pitch and a Text of each cell's abonent
// title as its delegate, given the same steps. The figures that matter are
// the ratios of the two (target: at most 2). To break the opening down, the
// page's level controls alone at its pitch are opened against the same
// reference.
//
// Any warning printed while a benchmark runs (a QML binding's, a type
// error, console.warn) fails it.
//
// Run (off screen, software drawing unless the environment names others):
//      taskset -c 3 admin_gui_bench --benchmark_filter=ControlArea --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "BenchMainWindow.h"
#include "ManualTime.h"
#include "WarningRecorder.h"

#include "GuiController.h"
#include "controller/IControlListStorage.h"
#include "datamanager/IntercomDataManager.h"
#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "models/ControlListModel.h"

#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int kControlBenchCells = 1000;
// The control modes measured: Main.ControlMode's Default and Extended.
constexpr int kControlDefault = 0;
constexpr int kControlExtended = 1;

// The page as the bottom stack holds it, laid over the window.
const char* const kControlAreaQml = R"(
import QtQuick
import admin.gui

ControlArea {
    z: 1000
}
)";

// A grid of the page's pitch over the same cells, whose delegate is `%1`
// (of `cellWidth` x `cellHeight` less the spacing, the cell's abonent as
// `abonentObject`).
const char* const kControlGridQml = R"(
import QtQuick
import admin.gui

Item {
    id: grid
    z: 1000
    property int cellWidth: 155
    property int cellHeight: 327
    GridView {
        objectName: "controlGrid"
        anchors.fill: parent
        anchors.margins: 5
        clip: true
        cellWidth: grid.cellWidth
        cellHeight: grid.cellHeight
        model: _control_model
        delegate: %1
    }
}
)";

// The reference: a Text of the cell's abonent title.
const char* const kControlPlainCell = R"(Text {
            required property var abonentObject
            width: grid.cellWidth - 5
            height: grid.cellHeight - 5
            font.pixelSize: 14
            text: abonentObject ? abonentObject.title : ""
        })";

// The page's level control alone, in place of its cell: the share of the
// opening that is the level controls'. `%1`: the mode's control.
const char* const kControlLevelsCell = R"(Item {
            id: cell
            required property var abonentObject
            width: grid.cellWidth - 5
            height: grid.cellHeight - 5
            %1 {
                anchors.fill: parent
                anchors.topMargin: 30
                abonent: cell.abonentObject
            }
        })";

// The stored list the cells are read back from: the first abonents.
class BenchCellList final : public OrvAdmin::Ui::IControlListStorage
{
public:
    std::vector<std::wstring> cells;
    void StoreCell(std::size_t, QString) override {}
    void RemoveCell(std::size_t) override {}
    void RemoveAllCells() override {}
    void ClearAllCells() override {}
    std::vector<std::wstring> GetCells() override { return cells; }
};

enum class ControlBenchKind
{
    Area = 0,
    Plain = 1,
    Levels = 2,
};

class ControlBench
{
public:
    // `mode`: the window's control mode (Main.ControlMode's value).
    ControlBench(ControlBenchKind kind, int mode)
        : m_kind(kind),
          m_mode(mode),
          m_window({}, {},
                   [this](benchsupport::Manager& made) {
                       using namespace OrvAdmin::Ui;
                       for (DeviceEntry* device : made.manager.GetDevices())
                           for (const AbonentEntry& abonent : device->abonents)
                               if (m_list.cells.size() < kControlBenchCells)
                                   m_list.cells.push_back(abonent.data.abonentId.toStdWString());
                       auto cells = std::make_unique<ControlListModel>(
                           made.manager.DevAboSlotTree(), made.manager,
                           static_cast<const IAutomationStateMachineEditDataSource&>(made.manager), m_list);
                       OrvAdmin::GuiController::LinkControlCells(*cells, made.manager);
                       cells->ReloadCells();
                       m_cells = cells.get();
                       benchsupport::BenchMainWindow::Published published;
                       published.emplace_back(QStringLiteral("_control_model"), std::move(cells));
                       return published;
                   })
    {
        if (!m_window.Error().isEmpty())
            return;
        // The window's control mode, which the page follows.
        m_window.Window()->setProperty("controlMode", mode);
        m_window.Frame();
        m_window.FinishIncubation();
        if (!m_cells || m_cells->rowCount({}) != kControlBenchCells)
            m_error = QStringLiteral("the model holds %1 cells").arg(m_cells ? m_cells->rowCount({}) : 0);
    }
    ~ControlBench() { m_window.Drop(); }

    const QString& Error() const { return m_error.isEmpty() ? m_window.Error() : m_error; }

    void Make()
    {
        const QString grid = QString::fromLatin1(kControlGridQml);
        if (m_kind == ControlBenchKind::Plain)
            m_window.Make(grid.arg(QString::fromLatin1(kControlPlainCell)).toUtf8(), QStringLiteral("ControlPlain"));
        else if (m_kind == ControlBenchKind::Levels)
            m_window.Make(grid.arg(QString::fromLatin1(kControlLevelsCell)
                                       .arg(m_mode == kControlExtended
                                                ? QStringLiteral("VolumeLevelsControlVerticalExtended")
                                                : QStringLiteral("VolumeLevelsControlVerticalDefault")))
                              .toUtf8(),
                          QStringLiteral("ControlLevels"));
        else
            m_window.Make(kControlAreaQml, QStringLiteral("ControlArea"));
    }
    void Drop() { m_window.Drop(); }
    void Frame() { m_window.Frame(); }
    void Relaid()
    {
        Frame();
        Frame();
    }
    QQuickItem* Grid() { return qobject_cast<QQuickItem*>(m_window.Named("controlGrid")); }
    // The delegates the grid holds now.
    double Delegates()
    {
        QQuickItem* grid = Grid();
        auto* content = grid ? grid->property("contentItem").value<QQuickItem*>() : nullptr;
        return content ? static_cast<double>(content->childItems().size()) : 0;
    }

    // The items under the grid's delegates, all levels down.
    double Items()
    {
        QQuickItem* grid = Grid();
        auto* content = grid ? grid->property("contentItem").value<QQuickItem*>() : nullptr;
        return content ? static_cast<double>(CountBelow(*content)) : 0;
    }

private:
    static int CountBelow(const QQuickItem& item)
    {
        int count = 0;
        for (const QQuickItem* child : item.childItems())
            count += 1 + CountBelow(*child);
        return count;
    }

    ControlBenchKind m_kind;
    int m_mode;
    BenchCellList m_list;
    // Kept by the window.
    OrvAdmin::Ui::ControlListModel* m_cells = nullptr;
    benchsupport::BenchMainWindow m_window;
    QString m_error;
};

using benchsupport::ReadyOrSkip;
using benchsupport::SecondsSince;
using benchsupport::WarningRecorder;

// Opening the measured `kind` and the plain grid in turn, in pairs (the
// first of each pair alternating). The arg: the control mode. The time is
// the measured kind's; "ratio" is the median of the pairs' ratios.
void ControlOpenPaired(benchmark::State& state, ControlBenchKind kind)
{
    WarningRecorder warnings;
    {
        const int mode = static_cast<int>(state.range(0));
        ControlBench area(kind, mode);
        ControlBench plain(ControlBenchKind::Plain, mode);
        if (!ReadyOrSkip(state, area) || !ReadyOrSkip(state, plain))
            return;
        benchsupport::TimeOpeningPairs(state, area, plain, [](ControlBench& bench) {
            bench.Make();
            bench.Relaid();
        });
        area.Make();
        area.Relaid();
        state.counters["delegates"] = area.Delegates();
        state.counters["items"] = area.Items();
        area.Drop();
    }
    WarningRecorder::CleanOrFail(state);
}
// The page (ControlAreaOpenPaired) and, to break it down, its level
// controls alone (ControlAreaLevelsOpenPaired), each against the same plain
// grid.
const bool kControlOpeningsRegistered = [] {
    const std::pair<const char*, ControlBenchKind> openings[] = {
        {"ControlAreaOpenPaired", ControlBenchKind::Area},
        {"ControlAreaLevelsOpenPaired", ControlBenchKind::Levels},
    };
    for (const auto& [name, kind] : openings)
        benchmark::RegisterBenchmark(name, [kind = kind](benchmark::State& state) { ControlOpenPaired(state, kind); })
            ->Arg(kControlDefault)
            ->Arg(kControlExtended)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(20);
    return true;
}();

// Page after page from the top to the end of the grid. The args: the kind
// (0 the page, 1 the plain grid) and the control mode.
void ControlAreaScroll(benchmark::State& state)
{
    WarningRecorder warnings;
    {
        ControlBench bench(static_cast<ControlBenchKind>(state.range(0)), static_cast<int>(state.range(1)));
        if (!ReadyOrSkip(state, bench))
            return;
        bench.Make();
        bench.Relaid();
        if (!ReadyOrSkip(state, bench))
            return;
        QQuickItem* grid = bench.Grid();
        if (grid == nullptr)
        {
            state.SkipWithError("no grid to scroll");
            return;
        }
        benchsupport::TimeContentScrollToEnd(state, *grid, [&] { bench.Frame(); });
        state.counters["delegates"] = bench.Delegates();
    }
    WarningRecorder::CleanOrFail(state);
}
BENCHMARK(ControlAreaScroll)
    ->ArgsProduct({{0, 1}, {kControlDefault, kControlExtended}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
} // namespace
