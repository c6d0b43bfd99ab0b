// The data manager loading the largest generated configuration (2,000
// devices, 20,000 abonents, 5,000 connections, groups, layouts, GPIO,
// automation state machines) from the REST lists through its loaders and
// the state machine model's to entries and models ready,
// side by side with parsing the configuration's JSON text in the same
// rounds (target: the load at most 1.5 times the parse). Each load after
// the first goes into the memory the previous one freed, as a reload of
// the initial data does; the first, into fresh memory, is reported apart.
// A second benchmark gives the heap the manager and its models hold beside
// the bare entries of the same configuration, and the peak resident size.
//
// Notifications: batches of small changes of mixed kinds (an abonent's
// gain, a device's state, one member's state in a connection, an input of
// a device, a device's title) dispatched on the GUI thread by the GUI
// controller's dispatcher to the loaded manager, bare and with the views'
// sort-filter proxies over both trees, beside the same batches dispatched
// to recording receivers (target: 50,000 a second). Connection notices:
// partner connections dropped and made again, one notice at a time with
// the work it posted (the proxies' re-tests of rows) run after it, bare
// and with the proxies.
//
// Run: admin_gui_bench --benchmark_filter=DataManager
// The latest figures and the machine they were taken on: bench/RESULTS.md.

#include "HeapInUse.h"
#include "LargestDataManager.h"
#include "ConfigEntries.h"
#include "GeneratedConfig.h"
#include "RecordingReceivers.h"
#include "RecordingRequestClient.h"
#include "brain/AdminBrain.h"
#include "bridge/QmlBridge.h"
#include "controller/ControllerLog.h"
#include "controller/NotificationDispatcher.h"
#include "core/StringConvert.h"
#include "datamanager/IntercomDataManager.h"
#include "gen_model/Notifications.h"
#include "json/JsonText.h"
#include "models/DevAboSlotSortFilterModel.h"
#include "models/AutomationStateMachineModel.h"
#include "models/IcomConnectionsSortFilterModel.h"
#include "rest_api/NotifyFactory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <array>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace OrvAdmin;
using namespace OrvAdmin::Ui;

using benchsupport::Largest;
using benchsupport::LargestLists;
using benchsupport::LoadAll;
using benchsupport::LoadSteps;
using benchsupport::Manager;

// Parse and load in each round, so that the ratio compares times taken
// under the same load of the (shared) machine; the reported time is both.
// Each round loads into the memory the previous round freed: the manager's
// data is cleared before the round, outside the measure, as the entries
// alone are freed outside theirs. A reload over loaded data (the old data
// freed inside it) is reported apart.
void DataManagerLoadSideBySide(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    };
    const LargestLists& lists = Largest();
    auto made = std::make_unique<Manager>();
    const Clock::time_point firstStart = Clock::now();
    LoadAll(*made, lists);
    const double first = seconds(firstStart, Clock::now());
    double parse = 0;
    double load = 0;
    LoadSteps steps;
    for (auto _ : state)
    {
        made->manager.clearAllData();
        const Clock::time_point start = Clock::now();
        auto value = std::make_unique<JSON::Value>();
        benchmark::DoNotOptimize(entrytest::ParseConfigText(lists.text, *value));
        const Clock::time_point parsed = Clock::now();
        LoadAll(*made, lists, &steps);
        const Clock::time_point loaded = Clock::now();
        parse += seconds(start, parsed);
        load += seconds(parsed, loaded);
        state.SetIterationTime(seconds(start, loaded));
        value.reset();
    }
    const Clock::time_point reloadStart = Clock::now();
    LoadAll(*made, lists);
    const double reload = seconds(reloadStart, Clock::now());
    const double rounds = static_cast<double>(state.iterations());
    state.counters["first_load_ms"] = first * 1000.0;
    state.counters["reload_ms"] = reload * 1000.0;
    state.counters["parse_ms"] = parse * 1000.0 / rounds;
    state.counters["load_ms"] = load * 1000.0 / rounds;
    state.counters["load_per_parse"] = parse > 0 ? load / parse : 0.0;
    // Where a load's time goes, list by list.
    state.counters["devices_ms"] = steps.devices * 1000.0 / rounds;
    state.counters["groups_ms"] = steps.groups * 1000.0 / rounds;
    state.counters["layouts_ms"] = steps.layouts * 1000.0 / rounds;
    state.counters["connections_ms"] = steps.connections * 1000.0 / rounds;
    state.counters["state_machines_ms"] = steps.stateMachines * 1000.0 / rounds;
    state.counters["devices"] = static_cast<double>(made->manager.GetDevices().size());
    state.counters["connections"] = static_cast<double>(made->manager.GetIcomConnectionsList().size());
    state.counters["state_machines"] = static_cast<double>(made->stateMachines.rowCount({}));
}
BENCHMARK(DataManagerLoadSideBySide)->Unit(benchmark::kMillisecond)->UseManualTime();

// The heap of the bare entries of the configuration (the entries builder of
// the tests), then of the manager's load of the same lists, each measured
// alone; and the process's peak resident size at the end.
void DataManagerMemory(benchmark::State& state)
{
    const LargestLists& lists = Largest();
    for (auto _ : state)
    {
        double entriesBytes = 0;
        {
            JSON::Value value;
            (void)entrytest::ParseConfigText(lists.text, value);
            const entrytest::ConfigRecords records = entrytest::ReadConfigRecords(value);
            const double before = benchsupport::HeapInUse();
            auto entries = std::make_unique<entrytest::ConfigEntries>();
            entrytest::BuildConfigEntries(records, *entries);
            entriesBytes = benchsupport::HeapInUse() - before;
        }
        auto made = std::make_unique<Manager>();
        const double before = benchsupport::HeapInUse();
        LoadAll(*made, lists);
        const double managerBytes = benchsupport::HeapInUse() - before;
        state.counters["entries_mb"] = entriesBytes / (1024.0 * 1024.0);
        state.counters["manager_mb"] = managerBytes / (1024.0 * 1024.0);
        state.counters["manager_per_entries"] = entriesBytes > 0 ? managerBytes / entriesBytes : 0.0;
        struct rusage usage
        {
        };
        if (getrusage(RUSAGE_SELF, &usage) == 0)
            state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.PauseTiming();
        made.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(DataManagerMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The notifications of one batch: `count` of each kind, about records spread
// over the configuration; `second` gives the other value of every changed
// field, so that batches dispatched in turn each change what they name.
std::shared_ptr<const OrvanelCommon::Event::NotifyList> ChangeBatch(const testserver::gen::Configuration& config,
                                                                   std::size_t count, bool second)
{
    namespace gen = testserver::gen;
    using nlohmann::json;
    const auto collection = [&config](std::string_view name) -> const gen::Collection& {
        const gen::Collection* found = config.Find(name);
        if (found == nullptr || found->records.empty())
            throw std::runtime_error("the configuration has no " + std::string(name));
        return *found;
    };
    const gen::Collection& abonents = collection(gen::names::kAbonents);
    const gen::Collection& states = collection(gen::names::kDeviceStates);
    const gen::Collection& connections = collection(gen::names::kConnections);
    const gen::Collection& devices = collection(gen::names::kDevices);
    // The i-th of `count` records, spread evenly over the list.
    const auto spread = [count](const gen::Collection& list, std::size_t i) -> const json& {
        return list.records[i * list.records.size() / count];
    };
    json batch = json::array();
    for (std::size_t i = 0; i < count; ++i)
    {
        json abonent = spread(abonents, i);
        abonent["InGain"] = second ? -3.5 : 2.5;
        batch.push_back(gen::MakeNotification(abonents, gen::ChangeKind::Changed, abonent));

        json state = spread(states, i);
        state["ConnectionStateB1"] = second ? "Connected" : "Disconnected";
        batch.push_back(gen::MakeNotification(states, gen::ChangeKind::Changed, state));

        json connection = spread(connections, i);
        if (!connection["Abonents"].empty())
            connection["Abonents"][0]["ConnectionState"] = second ? "Listen" : "Speak";
        batch.push_back(gen::MakeNotification(connections, gen::ChangeKind::Changed, connection));

        const json& inputsOf = spread(states, (i + count / 2) % count);
        json inputs = inputsOf.value("GPI", json::array());
        if (!inputs.empty())
        {
            inputs = json::array({inputs[0]});
            inputs[0]["Value"] = second;
        }
        batch.push_back(gen::MakeGpioNotification(true, gen::ChangeKind::Changed,
                                                  inputsOf.value("DeviceId", std::string()), inputs));

        json device = spread(devices, i);
        device["Title"] = device.value("Title", std::string()) + (second ? " B" : " A");
        batch.push_back(gen::MakeNotification(devices, gen::ChangeKind::Changed, device));
    }
    JSON::Value answer;
    if (!JSON::ParseText(Utf8ToWide(batch.dump()), answer))
        throw std::runtime_error("the generated notifications do not parse");
    auto list = std::make_shared<OrvanelCommon::Event::NotifyList>(RestApi::ReadNotifications(answer).notifications);
    if (list->size() != batch.size())
        throw std::runtime_error("not every generated notification was read");
    return list;
}

constexpr std::size_t kPerKind = 200;

struct ChangeBatches
{
    std::array<std::shared_ptr<const OrvanelCommon::Event::NotifyList>, 2> batches;
    std::size_t size = 0;
};

const ChangeBatches& Batches()
{
    static const ChangeBatches* made = [] {
        auto* batches = new ChangeBatches;
        batches->batches = {ChangeBatch(Largest().configuration, kPerKind, false),
                            ChangeBatch(Largest().configuration, kPerKind, true)};
        batches->size = batches->batches[0]->size();
        return batches;
    }();
    return *made;
}

void SetNotificationRate(benchmark::State& state, std::size_t perIteration)
{
    state.counters["notifications/s"] =
        benchmark::Counter(static_cast<double>(perIteration), benchmark::Counter::kIsIterationInvariantRate);
}

// The views' sort-filter models over both trees of a loaded manager, every
// row of theirs mapped.
struct DataManagerViewProxies
{
    explicit DataManagerViewProxies(Manager& made)
    {
        devices.setSourceDevAboSlotTreeModel(&made.manager.DevAboSlotTree());
        for (int row = 0; row < devices.rowCount(); ++row)
            (void)devices.rowCount(devices.index(row, 0));
        connections.setSourceIcomConnectionsTreeModel(&made.manager.IcomConnectionsTree());
        for (int row = 0; row < connections.rowCount(); ++row)
            (void)connections.rowCount(connections.index(row, 0));
    }

    DevAboSlotSortFilterModel devices;
    IcomConnectionsSortFilterModel connections;
};

// The largest configuration loaded into a manager, handed to a dispatcher
// as the controller hands it (the manager takes the inputs' changes too);
// with `proxies`, the views' sort-filter models over both trees.
struct DataManagerDispatchRig
{
    explicit DataManagerDispatchRig(bool proxies)
    {
        LoadAll(made, Largest());
        if (proxies)
            views = std::make_unique<DataManagerViewProxies>(made);
        receivers.dataManager = std::shared_ptr<IntercomDataManager>(std::shared_ptr<void>(), &made.manager);
        receivers.stateMachines =
            std::shared_ptr<AutomationStateMachineModel>(std::shared_ptr<void>(), &made.stateMachines);
        dispatcher = std::make_unique<NotificationDispatcher>(receivers, log);
    }

    Manager made;
    std::unique_ptr<DataManagerViewProxies> views;
    GuiReceivers receivers;
    const ControllerLog log{nullptr};
    std::unique_ptr<const NotificationDispatcher> dispatcher;
};

// The generated change batches dispatched to the loaded manager; with
// `proxies`, under the views' sort-filter models.
void DataManagerNotifications(benchmark::State& state)
{
    const ChangeBatches& batches = Batches();
    const DataManagerDispatchRig rig(state.range(0) != 0);
    std::size_t turn = 0;
    for (auto _ : state)
        rig.dispatcher->Dispatch(batches.batches[turn++ % 2]);
    SetNotificationRate(state, batches.size);
}
BENCHMARK(DataManagerNotifications)->ArgName("proxies")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Partner connections dropped and made again, each notice alone, as the
// server's change stream sends them: `count` of them spread over the list,
// each as its deletion and then its creation.
std::vector<std::shared_ptr<const OrvanelCommon::Event::NotifyList>>
DataManagerConnectionChurn(const testserver::gen::Configuration& config, std::size_t count)
{
    namespace gen = testserver::gen;
    const gen::Collection* connections = config.Find(gen::names::kConnections);
    if (connections == nullptr)
        throw std::runtime_error("the configuration has no connections");
    std::vector<const nlohmann::json*> partners;
    for (const nlohmann::json& connection : connections->records)
        if (connection.value("ConnectionType", std::string()) == "PartnerConnection")
            partners.push_back(&connection);
    if (partners.size() < count)
        throw std::runtime_error("the configuration has too few partner connections");
    std::vector<std::shared_ptr<const OrvanelCommon::Event::NotifyList>> notices;
    for (std::size_t i = 0; i < count; ++i)
        for (const gen::ChangeKind kind : {gen::ChangeKind::Deleted, gen::ChangeKind::Created})
        {
            const nlohmann::json one =
                nlohmann::json::array({gen::MakeNotification(*connections, kind, *partners[i * partners.size() / count])});
            JSON::Value answer;
            if (!JSON::ParseText(Utf8ToWide(one.dump()), answer))
                throw std::runtime_error("the generated notification does not parse");
            auto list =
                std::make_shared<OrvanelCommon::Event::NotifyList>(RestApi::ReadNotifications(answer).notifications);
            if (list->size() != 1)
                throw std::runtime_error("the generated notification was not read");
            notices.push_back(std::move(list));
        }
    return notices;
}

// One connection notice at a time, with the work it posted (the proxies'
// re-tests) run after it, as the GUI thread's event loop runs it before the
// next notice; bare and with the views' proxies.
void DataManagerConnectionNotices(benchmark::State& state)
{
    static const auto* notices = new std::vector(DataManagerConnectionChurn(Largest().configuration, 100));
    const DataManagerDispatchRig rig(state.range(0) != 0);
    std::size_t turn = 0;
    for (auto _ : state)
    {
        rig.dispatcher->Dispatch((*notices)[turn++ % notices->size()]);
        QCoreApplication::sendPostedEvents();
    }
    SetNotificationRate(state, 1);
}
BENCHMARK(DataManagerConnectionNotices)->ArgName("proxies")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The reference: the same batches dispatched to recording receivers.
void DataManagerNotificationsRecorded(benchmark::State& state)
{
    const ChangeBatches& batches = Batches();
    testdouble::RecordingReceivers recording;
    const ControllerLog log{nullptr};
    const NotificationDispatcher dispatcher(recording.receivers, log);
    std::size_t turn = 0;
    for (auto _ : state)
    {
        dispatcher.Dispatch(batches.batches[turn++ % 2]);
        state.PauseTiming();
        recording.log->Clear();
        state.ResumeTiming();
    }
    SetNotificationRate(state, batches.size);
}
BENCHMARK(DataManagerNotificationsRecorded)->Unit(benchmark::kMicrosecond);
} // namespace
