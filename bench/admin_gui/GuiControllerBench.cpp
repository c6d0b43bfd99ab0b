// The GUI controller's work on the GUI thread, with recording receivers:
// batches of 1,000 notifications of mixed kinds dispatched directly and
// through the GUI thread's queue, beside the REST client's reading of the
// same batch; and the hand-off of the largest generated configuration's
// lists from the brain side to their receivers, beside the bare queue cost
// of as many posts. The generator comes with the tests.

#include "GeneratedNotifyBatch.h"
#include "RecordingReceivers.h"
#include "controller/ControllerLog.h"
#include "controller/LoadedDataHandoff.h"
#include "controller/NotificationDispatcher.h"
#include "controller/UiPoster.h"
#include "core/StringConvert.h"
#include "gen_model/Generator.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "os/QmlInterpreter.h"
#include "rest_api/DectConfig.h"
#include "rest_api/MixerConfig.h"
#include "rest_api/NotifyFactory.h"
#include "rest_api/ServerConfig.h"
#include "rest_api/ServerIntercomConfig.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace
{
using namespace OrvAdmin;
using OrvanelCommon::Event::NotifyList;
using OrvanelCommon::Event::RestData;

constexpr std::size_t kBatchSize = 1000;

const testserver::gen::Configuration& Largest()
{
    static const testserver::gen::Configuration configuration =
        testserver::gen::Generate(testserver::gen::LargestOptions(31));
    return configuration;
}

// 1,000 notifications of the kinds the client reads, in turn, as the server
// answers them.
const JSON::Value& BatchAnswer()
{
    static const JSON::Value answer = [] {
        JSON::Value parsed;
        if (!JSON::ParseText(benchsupport::GeneratedNotifyBatch(kBatchSize), parsed))
            throw std::runtime_error("the generated notifications do not parse");
        return parsed;
    }();
    return answer;
}

std::shared_ptr<const NotifyList> Batch()
{
    auto list = std::make_shared<NotifyList>(RestApi::ReadNotifications(BatchAnswer()).notifications);
    return list;
}

struct Receivers
{
    Receivers()
    {
        recording.bridge->login = "admin";
    }
    testdouble::RecordingReceivers recording;
    Ui::ControllerLog log{nullptr};
};

void SetRate(benchmark::State& state, std::size_t perIteration, const char* name)
{
    state.counters[name] =
        benchmark::Counter(static_cast<double>(perIteration), benchmark::Counter::kIsIterationInvariantRate);
}

// The reference: what the REST client does with the same batch.
void BM_ReadNotificationBatch(benchmark::State& state)
{
    for (auto _ : state)
    {
        RestApi::NotifyBatch batch = RestApi::ReadNotifications(BatchAnswer());
        benchmark::DoNotOptimize(batch.notifications.data());
    }
    SetRate(state, kBatchSize, "notifications/s");
}
BENCHMARK(BM_ReadNotificationBatch)->Unit(benchmark::kMicrosecond);

void BM_DispatchNotificationBatch(benchmark::State& state)
{
    Receivers receivers;
    const Ui::NotificationDispatcher dispatcher(receivers.recording.receivers, receivers.log);
    const std::shared_ptr<const NotifyList> batch = Batch();
    if (batch->size() != kBatchSize)
        state.SkipWithError("not every generated notification was read");
    for (auto _ : state)
    {
        dispatcher.Dispatch(batch);
        state.PauseTiming();
        receivers.recording.log->Clear();
        state.ResumeTiming();
    }
    SetRate(state, kBatchSize, "notifications/s");
}
BENCHMARK(BM_DispatchNotificationBatch)->Unit(benchmark::kMicrosecond);

// Runs `post` on a thread of its own (the brain's stand-in), then the GUI
// thread's queue until `done` holds.
template <class Post> void FromAnotherThread(Post post, const std::atomic<bool>& done)
{
    std::thread poster(post);
    while (!done.load())
        QCoreApplication::processEvents();
    poster.join();
}

// As the controller delivers it: posted from the brain's thread through the
// GUI thread's queue, then run there.
void BM_PostedNotificationBatch(benchmark::State& state)
{
    Receivers receivers;
    const Ui::NotificationDispatcher dispatcher(receivers.recording.receivers, receivers.log);
    const Ui::UiPoster poster;
    const std::shared_ptr<const NotifyList> batch = Batch();
    for (auto _ : state)
    {
        std::atomic<bool> done{false};
        FromAnotherThread(
            [&] {
                poster.Post([&] {
                    dispatcher.Dispatch(batch);
                    done = true;
                });
            },
            done);
        state.PauseTiming();
        receivers.recording.log->Clear();
        state.ResumeTiming();
    }
    SetRate(state, kBatchSize, "notifications/s");
}
BENCHMARK(BM_PostedNotificationBatch)->Unit(benchmark::kMicrosecond);

// The largest configuration's lists and documents as the client posts them.
std::vector<std::pair<std::int32_t, RestData>> LargestPayloads()
{
    namespace names = testserver::gen::names;
    const auto count = [](std::string_view name) {
        const auto* collection = Largest().Find(name);
        return collection ? collection->records.size() : 0;
    };
    using namespace OrvanelCommon::Event;
    return {
        {5, std::make_shared<std::vector<RestApi::Device>>(count(names::kDevices))},
        {8, std::make_shared<std::vector<RestApi::User>>(count(names::kUsers))},
        {10, std::make_shared<std::vector<RestApi::OrvIntercomConnection>>(count(names::kConnections))},
        {14, std::make_shared<std::vector<RestApi::Group>>(count(names::kGroups))},
        {15, std::make_shared<std::vector<RestApi::Layout>>(count(names::kLayouts))},
        {19, std::make_shared<std::vector<RestApi::TrunkState>>(count(names::kTrunks))},
        {20, std::make_shared<std::vector<RestApi::EventLogQueryServiceConfig>>(count(names::kEventLogServices))},
        {22, std::make_shared<std::vector<RestApi::AutomationStateMachine>>(count(names::kStateMachines))},
        {31, std::make_shared<std::vector<RestApi::SinusDetectorAbonentState>>(count(names::kSinusStates))},
        {13, std::make_shared<std::vector<OrvanelCommon::CustomAttribute>>(count(names::kCustomAttributes))},
        {34, std::make_shared<RestApi::ServerConfig>()},
        {35, std::make_shared<RestApi::ServerConfig>()},
        {11, std::make_shared<RestApi::DectConfig>()},
        {17, std::make_shared<RestApi::MixerConfig>()},
        {18, std::make_shared<RestApi::ServerIntercomConfig>()},
    };
}

void BM_HandOffLargestConfiguration(benchmark::State& state)
{
    Receivers receivers;
    const Ui::UiPoster poster;
    const Ui::LoadedDataHandoff handoff(receivers.recording.receivers, poster, receivers.log);
    const auto payloads = LargestPayloads();
    for (auto _ : state)
    {
        std::atomic<bool> done{false};
        FromAnotherThread(
            [&] {
                for (const auto& [type, data] : payloads)
                    handoff.OnDataReceived(type, data);
                poster.Post([&] { done = true; });
            },
            done);
        state.PauseTiming();
        receivers.recording.log->Clear();
        state.ResumeTiming();
    }
    state.counters["payloads"] = static_cast<double>(payloads.size());
}
BENCHMARK(BM_HandOffLargestConfiguration)->Unit(benchmark::kMicrosecond);

// The reference: as many posts of nothing through the same queue, from the
// same kind of thread.
void BM_BarePostsOfLargestConfiguration(benchmark::State& state)
{
    const Ui::UiPoster poster;
    const std::size_t posts = LargestPayloads().size() + 4; // the two-step kinds post twice
    for (auto _ : state)
    {
        std::atomic<bool> done{false};
        FromAnotherThread(
            [&] {
                for (std::size_t i = 0; i + 1 < posts; ++i)
                    poster.Post([] {});
                poster.Post([&] { done = true; });
            },
            done);
    }
}
BENCHMARK(BM_BarePostsOfLargestConfiguration)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The view benchmarks show windows. With no platform named they draw
    // off screen, where only the software scene graph draws; on a platform
    // named (a display, say `xcb`) Qt's default scene graph draws, as it does
    // for the program, unless QT_QUICK_BACKEND names another.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QUICK_BACKEND", "software");
    // The views run on the engine as the program runs them.
    os::RunQmlOnItsInterpreter();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
