// The level meters of a control area and bar list: Default level controls
// (two bars each, over abonents that stand in for the objects with the
// members the controls read) and horizontal level bars, 5 to 2 as in an
// area of 500 controls and 200 bars, every level changed once per round, as
// each of 25 VU frames a second changes them, then one frame of the window
// (1500 x 1000, the cells laid out in rows from its top left). References in the same run, over the same level
// feeds in the same window: as many plain rectangles (one per meter) whose
// colour binds to the meter's level, and bare cells (one rectangle per dB
// of every meter, its colour bound to the level), what drawing the one-dB
// cells as items of their own costs. The figure that matters is the
// controls' frame time against the plain rectangles' (goal: within 5
// times); the breakdown variants show which part of a control takes it.
//
// Run (off screen, software drawing unless the environment names others):
//      admin_gui_bench --benchmark_filter=LevelControls --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "BenchQmlView.h"
#include "LargestDataManager.h"

#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

Q_IMPORT_QML_PLUGIN(admin_guiPlugin)
Q_IMPORT_QML_PLUGIN(orvanel_common_guiPlugin)

namespace
{
// The view: `tick` moves every level; %1 is the vertical meters' cell, %2
// the horizontal ones'. Each vertical cell has its abonent (`feed`), each
// horizontal one its level (`level`).
const char* const kLevelControlsBenchQml = R"(
import QtQuick
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: view
    width: 1500
    height: 1000
    property int tick: 0
    // Set by the run once the view is shown.
    property int verticalCount: 0
    property int horizontalCount: 0
    // The levels, -80..+11 dB, different for every meter and round.
    function levelOf(seed) { return ((view.tick * 7 + seed * 13) % 92) - 80 }

    Flow {
        width: view.width
        Repeater {
            model: view.verticalCount
            Item {
                id: cell
                required property int index
                width: 60
                height: 200
                readonly property QtObject feed: QtObject {
                    property bool valid: true
                    property real inVu: view.levelOf(cell.index * 2)
                    property real outVu: view.levelOf(cell.index * 2 + 1)
                    property real inVuStereoSecond: -100
                    property real outVuStereoSecond: -100
                    property real inGain: 0
                    property real outGain: 0
                    property int deviceType: OrvCommonUi.Enums.DeviceType.VX612
                    property int audioIoMode: OrvCommonUi.Enums.AudioIoMode.MonoIo
                    property int testMode: OrvCommonUi.Enums.ETestMode.Off
                    property int pflType: OrvCommonUi.Enums.PflType.Off
                    property string abonentId: "a" + cell.index
                    signal gainApplied()
                    function setAndApplyInGain(gain) { return -1 }
                    function setAndApplyOutGain(gain) { return -1 }
                    function setAndResolveTestMode(mode) { return -1 }
                }
                %1
            }
        }
        Repeater {
            model: view.horizontalCount
            Item {
                id: bar
                required property int index
                width: 200
                height: 30
                readonly property int level: view.levelOf(1000 + bar.index)
                %2
            }
        }
    }

    // The test-mode rules the Default control asks of the main window.
    function tone1Available(mode) { return true }
    function tone1Enabled(mode) { return false }
    function tone2Available(mode) { return true }
    function tone2Enabled(mode) { return false }
    function loopAvailable(mode) { return true }
    function loopEnabled(mode) { return false }
    function loopBackAvailable(mode) { return true }
    function loopBackEnabled(mode) { return false }
}
)";

const char* const kControlCells[] = {
    // The level controls.
    R"(VolumeLevelsControlVerticalDefault { anchors.fill: parent; abonent: cell.feed })",
    // One plain rectangle per meter.
    R"(Row {
        spacing: 4
        Rectangle {
            width: 18
            height: 180
            color: cell.feed.inVu > 6 ? "#ff5d5d" : cell.feed.inVu > 0 ? "#f4dc00" : "#3ab500"
        }
        Rectangle {
            width: 18
            height: 180
            color: cell.feed.outVu > 6 ? "#ff5d5d" : cell.feed.outVu > 0 ? "#f4dc00" : "#3ab500"
        }
    })",
    // The bare cells: a rectangle per dB of each meter.
    R"(Row {
        spacing: 4
        Repeater {
            model: 2
            Column {
                id: meter
                required property int index
                readonly property int level: index === 0 ? cell.feed.inVu : cell.feed.outVu
                Repeater {
                    model: 92
                    Rectangle {
                        required property int index
                        width: 18
                        height: 2
                        color: 12 - index > meter.level ? "#e0e0e0" : "#3ab500"
                    }
                }
            }
        }
    })",
    // For the breakdown: the Compact control, the base's bars, nothing (the
    // horizontal bars alone).
    R"(VolumeLevelsControlVerticalCompact { anchors.fill: parent; abonent: cell.feed })",
    // The common base's two bars alone.
    R"(VolumeLevelsControlVertical {
        id: levels
        anchors.fill: parent
        abonent: cell.feed
        Row {
            height: levels.height
            OrvCommonUi.AudioLevelIndicator { control: levels; height: levels.height; audioLevel: levels.inLevel }
            OrvCommonUi.AudioLevelIndicator { control: levels; height: levels.height; audioLevel: levels.outLevel }
        }
    })",
    "Item {}",
};
const char* const kHorizontalCells[] = {
    R"(OrvCommonUi.CommonVolumeControlHorizontal { anchors.fill: parent; inLevel: bar.level })",
    R"(Rectangle { width: 190; height: 12; color: bar.level > 6 ? "#ff5d5d" : bar.level > 0 ? "#f4dc00" : "#3ab500" })",
    R"(Row {
        Repeater {
            model: 92
            Rectangle {
                required property int index
                width: 2
                height: 12
                color: index - 80 < bar.level ? "#3ab500" : "#e0e0e0"
            }
        }
    })",
    "Item {}",
    "Item {}",
    R"(OrvCommonUi.CommonVolumeControlHorizontal { anchors.fill: parent; inLevel: bar.level })",
};

// Arg 0: the level controls; 1: plain rectangles; 2: bare cells; for the
// breakdown 3: Compact controls, 4: the base's bars, 5: the horizontal bars
// alone. Arg 1: the number of vertical cells (the horizontal bars are two
// fifths of it).
void LevelControlsLevelRound(benchmark::State& state)
{
    const auto variant = static_cast<std::size_t>(state.range(0));
    const auto vertical = static_cast<int>(state.range(1));
    // The Default control reads the client's PFL state of the data manager.
    benchsupport::Manager made;
    benchsupport::BenchQmlView view(
        QString::fromUtf8(kLevelControlsBenchQml)
            .arg(QString::fromUtf8(kControlCells[variant]), QString::fromUtf8(kHorizontalCells[variant])),
        QStringLiteral("LevelControls%1").arg(variant), {{"_icom_data_manager", &made.manager}}, QSize(1500, 1000));
    if (!view.Error().isEmpty())
    {
        state.SkipWithError(view.Error().toStdString().c_str());
        return;
    }
    view.Root()->setProperty("verticalCount", vertical);
    view.Root()->setProperty("horizontalCount", vertical * 2 / 5);
    view.Frame();
    int tick = 0;
    for (auto _ : state)
    {
        view.Root()->setProperty("tick", ++tick);
        view.Frame();
    }
    if (view.Root()->property("tick").toInt() != tick)
        state.SkipWithError("the rounds did not reach the view");
    state.counters["meters"] = vertical * 2 + vertical * 2 / 5;
}
// A twenty-fifth and a fifth of the area's 500 controls and 200 bars, for
// every variant.
BENCHMARK(LevelControlsLevelRound)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {20, 100}})
    ->Unit(benchmark::kMillisecond);
// The area's whole 500 controls and 200 bars: the level controls against
// their references (most of the cells lie below the window's edge, as in a
// scrolled area).
BENCHMARK(LevelControlsLevelRound)->ArgsProduct({{0, 1, 2}, {500}})->Unit(benchmark::kMillisecond);
} // namespace
