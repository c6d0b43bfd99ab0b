// The object selection and its aggregates over the largest generated
// configuration loaded by the data manager: all 20,000 abonents selected
// (the abonent aggregate and the aggregate of all their members settle),
// then all 5,000 connections (the connection aggregate and the aggregate of
// all their members settle), each until every aggregate has followed its
// objects (its components collect as they follow). The bench holds every
// member object, so that each round works over the same objects.
// Reference in the same run: a plain loop in the same engine that reads the
// same properties of the same objects (each selected object's, each of its
// members', and its custom attribute rows). The figure that matters is the
// ratio of the two (target: at most 3).
//
// Run: admin_gui_bench --benchmark_filter=AggregateSelection --benchmark_repetitions=3
// The latest figures: bench/RESULTS.md.

#include "LargestDataManager.h"
#include "QmlCall.h"

#include "entries/AbonentEntry.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomConnectionEntry.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace
{
using namespace OrvAdmin::Ui;
using benchsupport::LoadAll;
using benchsupport::Manager;

// The selection beside the plain reading loop; the root stands in for the
// main window the selection asks (`appWindow`).
const char* const kAggregateSelectionQml = R"(
import QtQuick
import admin.gui

Item {
    id: appWindow
    property var abonents: []
    property var connections: []
    // Every member of the abonents and connections, held here so that the
    // same member objects serve every round: given back by an aggregate,
    // they would otherwise be collected between rounds and made again.
    property var members: []
    property alias selection: bench_selection
    readonly property var abonentNames: ["inGain", "outGain", "enabled", "muteIn", "muteOut", "globalAutoMuteEnabled",
        "globalAutoMuteLevelDb", "enableLogging", "enableEchoCanceller", "enableNoiseSuppression", "nsLevel",
        "enableGainController", "enableTransientSuppression", "audioProcessorResetIntervalSeconds",
        "noiseGateEnabled", "noiseGateThresholdDb", "noiseGateDelayMs", "enableDBLogging"]
    readonly property var memberNames: ["connectionState", "allowedConnectionStates", "inGain", "outGain",
        "operationMode", "allowedOperationModes", "role", "tapMode", "voxMode", "speakControlMode",
        "stateControlMode", "freeChannelSlotType", "connectionType", "deviceType", "canChangeSpeakControlMode",
        "canChangeStateControlMode"]
    readonly property var connectionNames: ["name", "description", "blocked", "autoMuteEnabled",
        "sourceTransmissionMode", "telHybridConferenceMode", "telHybridCallAutoHangup", "telHybridAirSwitchMode",
        "isIfbDestination", "enableMasterRoleMute", "masterRoleMuteValueDb", "enableReplicationMasterRoleMute",
        "replicationMasterRoleMuteValueDb", "enableProgramRoleMute", "programRoleMuteValueDb"]

    function canDisconnectObject(object) { return false }
    function holdMembers() {
        const held = []
        for (const object of abonents.concat(connections)) {
            const list = object.getAllIcomAbonentObjects()
            for (let i = 0; i < list.length; ++i)
                held.push(list[i])
        }
        members = held
        return held.length
    }
    function select(list) { bench_selection.selectedObjects = list }
    // The selection holds `count` objects and the aggregates over them and
    // over their members have followed them all (their components collect
    // when they follow).
    function settledOver(count) {
        if (bench_selection.selectedObjects.length !== count)
            return false
        if (count === 0)
            return true
        const main = bench_selection.multiAbonentObject ? bench_selection.multiAbonentObject
                                                        : bench_selection.multiIntercomConnectionObject
        const members = bench_selection.multiIntercomAbonentObject
        return !!main && main.followedObjects.length === count
                && !!members && members.valid && members.followedObjects.length === members.objects.length
    }
    function readAll(objects, names) {
        let read = 0
        for (const object of objects) {
            for (const name of names)
                read += object[name] === undefined ? 0 : 1
            const model = object.customAttributesModel
            for (let row = 0; model && row < model.rowCount(); ++row)
                read += model.data(model.index(row, 0)) === undefined ? 0 : 1
            const members = object.getAllIcomAbonentObjects()
            for (const member of members)
                for (const name of memberNames)
                    read += member[name] === undefined ? 0 : 1
        }
        return read
    }
    function readPlain() {
        return readAll(abonents, abonentNames) + readAll(connections, connectionNames)
    }

    ObjectSelection {
        id: bench_selection
    }
}
)";

struct SelectionRig
{
    Manager made;
    QQmlEngine engine;
    std::unique_ptr<QObject> root;

    SelectionRig()
    {
        LoadAll(made, benchsupport::Largest());
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.rootContext()->setContextProperty(QStringLiteral("_qml_bridge"), &made.bridge);
        engine.rootContext()->setContextProperty(QStringLiteral("_icom_data_manager"), &made.manager);
        QQmlComponent component(&engine);
        component.setData(kAggregateSelectionQml, QUrl());
        root.reset(component.create());
        if (!root)
        {
            benchmarkError = component.errorString().toStdString();
            return;
        }
        QVariantList abonents;
        for (DeviceEntry* device : made.manager.GetDevices())
            for (AbonentEntry& abonent : device->abonents)
                abonents.push_back(QVariant::fromValue(
                    made.manager.getObject(reinterpret_cast<quintptr>(static_cast<EntryBase*>(&abonent)))));
        QVariantList connections;
        for (IcomConnectionEntry* connection : made.manager.GetIcomConnectionsList())
            connections.push_back(QVariant::fromValue(
                made.manager.getObject(reinterpret_cast<quintptr>(static_cast<EntryBase*>(connection)))));
        root->setProperty("abonents", abonents);
        root->setProperty("connections", connections);
        abonentCount = abonents.size();
        connectionCount = connections.size();
        memberCount = Call("holdMembers").toLongLong();
    }

    QVariant Call(const char* function, const QVariant& argument = {})
    {
        return benchsupport::CallQml(root.get(), function, argument);
    }
    // Selects `list` and runs the deferred steps until the aggregates hold
    // the selection's values; false when they did not settle.
    bool SelectAndSettle(const QVariant& list, qsizetype count)
    {
        Call("select", list);
        bool settled = Call("settledOver", count).toBool();
        for (int turn = 0; turn < 100 && !settled; ++turn)
        {
            QCoreApplication::processEvents();
            settled = Call("settledOver", count).toBool();
        }
        QCoreApplication::processEvents();
        return settled;
    }

    std::string benchmarkError;
    qsizetype abonentCount = 0;
    qsizetype connectionCount = 0;
    qsizetype memberCount = 0;
};

void AggregateSelectionSideBySide(benchmark::State& state)
{
    static SelectionRig* rig = new SelectionRig;
    if (!rig->benchmarkError.empty())
    {
        state.SkipWithError(rig->benchmarkError.c_str());
        return;
    }
    const QVariant abonents = rig->root->property("abonents");
    const QVariant connections = rig->root->property("connections");
    double selectSeconds = 0;
    double plainSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state)
    {
        (void)rig->SelectAndSettle(QVariantList(), 0); // nothing to follow: settles at once
        const Clock::time_point start = Clock::now();
        const bool settled = rig->SelectAndSettle(abonents, rig->abonentCount) &&
                             rig->SelectAndSettle(connections, rig->connectionCount);
        const Clock::time_point selected = Clock::now();
        if (!settled)
        {
            state.SkipWithError("the aggregates did not settle");
            break;
        }
        benchmark::DoNotOptimize(rig->Call("readPlain"));
        const Clock::time_point read = Clock::now();
        selectSeconds += std::chrono::duration<double>(selected - start).count();
        plainSeconds += std::chrono::duration<double>(read - selected).count();
        state.SetIterationTime(std::chrono::duration<double>(read - start).count());
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["select_ms"] = selectSeconds / rounds * 1000;
    state.counters["plain_ms"] = plainSeconds / rounds * 1000;
    state.counters["ratio"] = plainSeconds > 0 ? selectSeconds / plainSeconds : 0;
    state.counters["abonents"] = static_cast<double>(rig->abonentCount);
    state.counters["connections"] = static_cast<double>(rig->connectionCount);
    state.counters["members"] = static_cast<double>(rig->memberCount);
}
BENCHMARK(AggregateSelectionSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
} // namespace
