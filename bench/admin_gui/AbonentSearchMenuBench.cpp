// The abonent search menu over the device tree of the largest generated
// configuration (2,000 devices, 20,000 abonents), loaded into a data manager
// as the program loads it, open in a shown window: one step is typing a
// filter text (the device list filters and redraws, the second list closes)
// and then making the first offered device with several abonents the
// current one (its list of
// abonents opens beside it), drawn. Reference in the same run: a plain
// ListView with one Text per row over a proxy with the same settings, and a
// second plain ListView over that proxy's rows of the device, given the same
// steps. The figure that matters is the ratio of the two (target: at most
// 1.5).
//
// Run (off screen, software drawing unless the environment names others):
//      admin_gui_bench --benchmark_filter=AbonentSearchMenu --benchmark_repetitions=3
//
// The latest figures: bench/RESULTS.md.

#include "LargestDataManager.h"

#include "BenchQmlView.h"
#include "ManualTime.h"
#include "models/DevAboSlotTreeModel.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace entrytest;

// The window with the searched view (`%1`), which offers `type(text)`,
// `openFirst()` and `devices()`.
const char* const kSearchBenchQml = R"qml(
import QtQuick
import QtQuick.Controls
import QtQml.Models
import admin.gui
import orvanel_common.gui as OrvCommonUi

Item {
    id: window
    width: 1200
    height: 800
    property Item searched: null
    // The first offered device with several abonents (its list opens).
    function firstWithAbonents(model: var): int {
        for (let row = 0; row < model.rowCount(); ++row)
            if (!model.data(model.index(row, 0), Enums.Role.DeviceAlwaysOneAbonent))
                return row
        return -1
    }
    %1
}
)qml";

const char* const kSearchMenu = R"qml(
    Item {
        id: holder
        anchors.fill: parent
        Component.onCompleted: window.searched = holder
        function type(text) { menu.filterField.text = text }
        function openFirst() { menu.deviceList.currentIndex = window.firstWithAbonents(menu.model) }
        function reset() { menu.deviceList.currentIndex = -1 }
        function devices() { return menu.model.count }
        function subRows() { return menu.subMenu.visible ? menu.subList.count : 0 }
        AbonentSearchMenu {
            id: menu
            x: 100
            y: 100
            sourceModel: _dev_abo_slot_tree_model
            Component.onCompleted: open()
        }
    }
)qml";

const char* const kPlainLists = R"qml(
    Item {
        id: holder
        anchors.fill: parent
        Component.onCompleted: window.searched = holder
        function type(text) { field.text = text; sub.visible = false }
        function openFirst() { devicesList.currentIndex = window.firstWithAbonents(devicesModel) }
        function reset() { devicesList.currentIndex = -1 }
        function devices() { return devicesModel.count }
        function subRows() { return sub.visible ? sub.count : 0 }
        DevAboSlotSortFilterModel {
            id: devicesModel
            sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model
            sortRole: Enums.Role.TreeTitleOrId
            channelSlotsFilter: Enums.ChannelSlotsFilterType.All
            filterText: field.text
            filterRole: _icom_data_manager.filterRole
            excludeDevicesWithoutAbonents: true
            excludedDeviceTypes: [OrvCommonUi.Enums.DeviceType.None, OrvCommonUi.Enums.DeviceType.VX632,
                OrvCommonUi.Enums.DeviceType.Merivo]
        }
        TextInput { id: field; x: 100; y: 100; width: 200; height: 20 }
        ListView {
            id: devicesList
            x: 100
            y: 120
            width: 200
            height: Math.min(180, count * 20)
            clip: true
            model: devicesModel
            delegate: Text {
                required property string deviceTitle
                required property string deviceId
                width: 200
                height: 20
                text: deviceTitle + " (" + deviceId + ")"
            }
            onCurrentIndexChanged: {
                sub.visible = false
                if (currentIndex < 0)
                    return
                subModel.rootIndex = devicesModel.index(currentIndex, 0)
                sub.visible = subModel.count > 0
            }
        }
        ListView {
            id: sub
            x: 300
            y: 120
            width: 200
            height: Math.min(200, count * 20)
            visible: false
            clip: true
            model: DelegateModel {
                id: subModel
                model: devicesModel
                delegate: Text {
                    required property var abonentTitle
                    required property var abonentId
                    width: 200
                    height: 20
                    text: abonentTitle + " (" + abonentId + ")"
                }
            }
        }
    }
)qml";

struct SearchBenchModel
{
    SearchBenchModel()
    {
        // The tree's role names are the manager's own, installed when it
        // was made.
        benchsupport::LoadAll(made, benchsupport::Largest());
    }
    benchsupport::Manager made;
};

// The view's window; the functions the benchmark calls are the searched
// view's.
class SearchBenchView : public benchsupport::BenchQmlView
{
public:
    SearchBenchView(bool menu, benchsupport::Manager& context)
        : BenchQmlView(QString::fromUtf8(kSearchBenchQml).arg(QString::fromUtf8(menu ? kSearchMenu : kPlainLists)),
                       QStringLiteral("Search%1").arg(menu),
                       {{"_icom_data_manager", &context.manager},
                        {"_dev_abo_slot_tree_model", &context.manager.DevAboSlotTree()}},
                       QSize(1200, 800)),
          m_searched(Member("searched"))
    {
    }

    QVariant Call(const char* method, const QVariant& argument = {})
    {
        return BenchQmlView::Call(m_searched, method, argument);
    }

private:
    QQuickItem* m_searched;
};

// Arg 0: the search menu; 1: the plain lists as the reference.
void AbonentSearchMenuTypeAndOpen(benchmark::State& state)
{
    SearchBenchModel model;
    SearchBenchView view(state.range(0) == 0, model.made);
    if (!benchsupport::ReadyOrSkip(state, view))
        return;
    bool flip = false;
    double devices = 0;
    double abonents = 0;
    for (auto _ : state)
    {
        flip = !flip;
        view.Call("reset");
        view.Frame();
        benchsupport::TimeStepAndFrame(
            state,
            [&]
            {
                view.Call("type", flip ? QStringLiteral("1") : QStringLiteral("2"));
                view.Frame();
                view.Call("openFirst");
            },
            [&] { view.Frame(); });
        devices = view.Call("devices").toDouble();
        abonents = view.Call("subRows").toDouble();
    }
    state.counters["devices"] = devices;
    state.counters["abonents"] = abonents;
    if (abonents == 0)
        state.SkipWithError("no device's list opened");
}
BENCHMARK(AbonentSearchMenuTypeAndOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
} // namespace
