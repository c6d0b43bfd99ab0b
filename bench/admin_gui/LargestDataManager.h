#pragma once
// The data manager as the GUI controller makes it (over a REST client that
// only records and a bridge on a brain that never starts), and the largest
// generated configuration's REST lists that it loads, made once and kept.

#include "ConfigEntries.h"
#include "GeneratedConfig.h"
#include "RecordingRequestClient.h"
#include "brain/AdminBrain.h"
#include "bridge/QmlBridge.h"
#include "datamanager/IntercomDataManager.h"
#include "models/AutomationStateMachineModel.h"

#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace benchsupport
{
using namespace OrvAdmin;
using namespace OrvAdmin::Ui;

template <class T> SharedRecords<T> Shared(const std::vector<T>& records)
{
    return std::make_shared<const std::vector<T>>(records);
}

// The largest configuration's text and the lists the REST client hands the
// manager, made once and kept.
struct LargestLists
{
    testserver::gen::Configuration configuration;
    std::string text;
    SharedRecords<RestApi::Device> devices;
    SharedRecords<RestApi::OrvIntercomConnection> connections;
    SharedRecords<RestApi::Group> groups;
    SharedRecords<RestApi::Layout> layouts;
    SharedRecords<RestApi::AutomationStateMachine> stateMachines;
};

inline const LargestLists& Largest()
{
    static const LargestLists* lists = [] {
        auto* made = new LargestLists;
        made->configuration = testserver::gen::Generate(testserver::gen::LargestOptions(7));
        made->text = entrytest::GeneratedConfigJson(made->configuration).dump();
        JSON::Value value;
        (void)entrytest::ParseConfigText(made->text, value);
        const entrytest::ConfigRecords records = entrytest::ReadConfigRecords(value);
        made->devices = Shared(records.devices);
        made->connections = Shared(records.connections);
        made->groups = Shared(records.groups);
        made->layouts = Shared(records.layouts);
        made->stateMachines = Shared(records.stateMachines);
        return made;
    }();
    return *lists;
}

// A manager as the GUI controller makes it: over a REST client that only
// records and a bridge on a brain that never starts.
struct Manager
{
    static Core::BaseBrainParams Params(const QTemporaryDir& folder)
    {
        Core::BaseBrainParams params;
        params.baseFolder = folder.path().toStdWString();
        return params;
    }

    QTemporaryDir folder;
    RestApi::testdouble::RecordingRequestClient client;
    AdminBrain brain{Params(folder), [](Sync::IEventSender&) { return nullptr; }};
    QmlBridge bridge{brain};
    IntercomDataManager manager{client, bridge};
    // Made and linked as the GUI controller does: each connection the
    // manager makes tells the machines' model.
    AutomationStateMachineModel stateMachines{AutomationStateMachineModel::Links{
        client, bridge, manager, manager, manager.DevAboSlotTree(), manager.IcomConnectionsTree(),
        [this](const DeviceEntry& device, const QList<int>& roles) { manager.NotifyDeviceChanged(device, roles, true); }}};

    Manager()
    {
        manager.SetConnectionMadeHandler(
            [this](IcomConnectionEntry& connection) { stateMachines.OnConnectionMade(connection); });
    }
    ~Manager() { manager.SetConnectionMadeHandler(nullptr); }
};

// The lists in the order the controller hands them over, and every model
// asked for its top rows, as the views first ask.
// The seconds each list took are added to `steps` when given.
struct LoadSteps
{
    double devices = 0;
    double groups = 0;
    double layouts = 0;
    double connections = 0;
    double stateMachines = 0;
};

inline void LoadAll(Manager& made, const LargestLists& lists, LoadSteps* steps = nullptr)
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point mark = Clock::now();
    const auto step = [&mark, steps](double LoadSteps::*field) {
        if (steps == nullptr)
            return;
        const Clock::time_point now = Clock::now();
        steps->*field += std::chrono::duration<double>(now - mark).count();
        mark = now;
    };
    IntercomDataManager& manager = made.manager;
    manager.LoadDevices(lists.devices);
    step(&LoadSteps::devices);
    manager.LoadMatrixGroups(lists.groups);
    step(&LoadSteps::groups);
    manager.LoadMatrixLayouts(lists.layouts);
    step(&LoadSteps::layouts);
    manager.LoadConnections(lists.connections);
    step(&LoadSteps::connections);
    made.stateMachines.LoadStateMachines(lists.stateMachines);
    step(&LoadSteps::stateMachines);
    benchmark::DoNotOptimize(made.stateMachines.rowCount({}));
    benchmark::DoNotOptimize(manager.DevAboSlotTree().rowCount({}));
    benchmark::DoNotOptimize(manager.IcomConnectionsTree().rowCount({}));
    benchmark::DoNotOptimize(manager.Gpio().rowCount({}));
    benchmark::DoNotOptimize(manager.MatrixGroups().rowCount({}));
    benchmark::DoNotOptimize(manager.MatrixLayouts().rowCount({}));
}
} // namespace benchsupport
