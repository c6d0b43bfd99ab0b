#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "brain/BaseBrain.h"
#include "brain/BrainStorageTypeNames.h"
#include "storage/StorageValueRegistry.h"
#include "events/DoVoidFuncEvent.h"
#include "events/NewHourEvent.h"
#include "events/NewMinuteEvent.h"
#include "events/NewSecondEvent.h"
#include "core/OsUtils.h"
#include "metrics/IHardwareComputation.h"
#include "EnvTestDebugLog.h"
#include "TestTempDir.h"
#include "WaitFor.h"

namespace
{
using testsupport::WaitFor;

Core::BaseBrainParams TestParams(const testsupport::TempDir& dir, bool suppressClock = true)
{
    Core::BaseBrainParams params;
    params.baseFolder = dir.Wide();
    params.suppressClockEvents = suppressClock;
    return params;
}

// A started brain in a private folder.
class CoreBrainRunning : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_brain = std::make_unique<Core::BaseBrain>(TestParams(m_dir));
        ASSERT_TRUE(m_brain->Init().IsOk());
        ASSERT_TRUE(m_brain->Start().IsOk());
        ASSERT_TRUE(WaitFor([this] { return m_brain->GetBrainThreadId() != 0; }));
    }
    void TearDown() override
    {
        m_brain->Stop();
        m_brain->Deinit();
    }

    testsupport::TempDir m_dir;
    std::unique_ptr<Core::BaseBrain> m_brain;
};

// Every name of the brain's own value types, and texts that only look like
// one: each is found exactly when it names a type a brain stores itself, and
// every brain holds the same set.
TEST(CoreBrainStorageTypeNames, EveryNameAndAnUnknownOne)
{
    struct Case
    {
        std::wstring text;
        bool own;
    };
    const Case cases[] = {
        {L"ServerRedundancyConfig", true}, {L"ServerOperationState", true}, {L"BaseBrainConfig", true},
        {L"NetworkState", true},           {L"AdminConfig", false},         {L"networkstate", false},
        {L"NetworkState ", false},         {L"", false},
    };
    testsupport::TempDir dir;
    Core::BaseBrain brain(TestParams(dir));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "\"" << std::string(c.text.begin(), c.text.end()) << "\"");
        EXPECT_EQ(Core::IsBrainStorageTypeName(c.text), c.own);
        EXPECT_EQ(brain.GetOwnStorageTypeNames().contains(c.text), c.own);
    }
    // Ordered by text, the four names and no other.
    const std::vector<std::wstring> ordered(Core::BrainStorageTypeNames().begin(), Core::BrainStorageTypeNames().end());
    EXPECT_EQ(ordered, (std::vector<std::wstring>{L"BaseBrainConfig", L"NetworkState", L"ServerOperationState",
                                                   L"ServerRedundancyConfig"}));
    EXPECT_EQ(brain.GetOwnStorageTypeNames(), Core::BrainStorageTypeNames());
    // Each name is the one its value type registers with the storage.
    for (const std::wstring& name : ordered)
        EXPECT_NE(Storage::CreateValue(name), nullptr) << std::string(name.begin(), name.end());
}

TEST(CoreBrainLifecycle, StartAndStopEventsOnTheirThreads)
{
    testsupport::TempDir dir;
    Core::BaseBrain brain(TestParams(dir));
    ASSERT_TRUE(brain.Init().IsOk());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "storage"));

    const uint32_t ownerThread = os::GetCurrentThreadId();
    std::atomic<uint32_t> startedOn{0};
    std::vector<int> order; // brain thread while it runs
    uint32_t stoppingOn = 0;
    // Before Start these run directly on the caller.
    brain.Subscribe(Core::kBrainStartedEventId, [&](const Sync::Event&) {
        order.push_back(2);
        startedOn = os::GetCurrentThreadId();
    });
    brain.Subscribe(Core::kBrainStoppingEventId, [&](const Sync::Event&) { stoppingOn = os::GetCurrentThreadId(); });
    // Posted before Start: delivered first once the thread runs.
    brain.DoVoidFunc([&] { order.push_back(1); });

    ASSERT_TRUE(brain.Start().IsOk());
    ASSERT_TRUE(WaitFor([&] { return startedOn != 0; }));
    EXPECT_NE(startedOn.load(), ownerThread);
    EXPECT_EQ(startedOn.load(), brain.GetBrainThreadId());
    brain.DoVoidFuncSync([&] { EXPECT_EQ(order, (std::vector<int>{1, 2})); });

    brain.Stop();
    EXPECT_EQ(stoppingOn, ownerThread);
    EXPECT_EQ(brain.GetBrainThreadId(), 0u);
    // After Stop work runs on the caller; posts are dropped.
    uint32_t ranOn = 0;
    brain.DoVoidFuncSync([&] { ranOn = os::GetCurrentThreadId(); });
    EXPECT_EQ(ranOn, ownerThread);
    brain.Deinit();
}

TEST_F(CoreBrainRunning, PostedFunctionsRunInOrderOnTheBrainThread)
{
    std::vector<int> seen;
    std::vector<uint32_t> threads;
    for (int i = 0; i < 20; ++i)
        m_brain->DoVoidFunc([&, i] {
            seen.push_back(i);
            threads.push_back(os::GetCurrentThreadId());
        });
    std::vector<int> copy;
    std::vector<uint32_t> copyThreads;
    m_brain->DoVoidFuncSync([&] {
        copy = seen;
        copyThreads = threads;
    });
    ASSERT_EQ(copy.size(), 20u);
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(copy[i], i);
        EXPECT_EQ(copyThreads[i], m_brain->GetBrainThreadId());
    }
}

TEST_F(CoreBrainRunning, SyncCallsFromManyThreadsAndFromTheBrainThread)
{
    constexpr int kThreads = 4;
    constexpr int kCalls = 100;
    long counter = 0; // touched on the brain thread only
    std::atomic<int> wrongThread{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kCalls; ++i)
                m_brain->DoVoidFuncSync([&] {
                    ++counter;
                    if (os::GetCurrentThreadId() != m_brain->GetBrainThreadId())
                        ++wrongThread;
                });
        });
    for (auto& thread : threads)
        thread.join();
    long total = 0;
    m_brain->DoVoidFuncSync([&] { total = counter; });
    EXPECT_EQ(total, kThreads * kCalls);
    EXPECT_EQ(wrongThread.load(), 0);

    // A nested call on the brain thread runs at once instead of waiting for
    // itself.
    std::atomic<bool> nestedDone{false};
    m_brain->DoVoidFunc([&] {
        bool inner = false;
        m_brain->DoVoidFuncSync([&] { inner = true; });
        nestedDone = inner;
    });
    EXPECT_TRUE(WaitFor([&] { return nestedDone.load(); }));
}

TEST_F(CoreBrainRunning, SyncCallRethrowsTheFunctionsException)
{
    EXPECT_THROW(m_brain->DoVoidFuncSync([] { throw std::runtime_error("boom"); }), std::runtime_error);
    // The brain thread survives it.
    bool ran = false;
    m_brain->DoVoidFuncSync([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(CoreBrainRunning, SendEventFromForeignThreadReturnsAfterSubscribers)
{
    constexpr int32_t kId = 4711;
    std::vector<int> calls; // brain thread
    uint32_t calledOn = 0;
    m_brain->Subscribe(kId, [&](const Sync::Event&) { calls.push_back(1); });
    m_brain->Subscribe(kId, [&](const Sync::Event&) {
        calls.push_back(2);
        calledOn = os::GetCurrentThreadId();
    });
    m_brain->SendEvent(std::make_shared<Sync::Event>(kId));
    // No further synchronisation needed: SendEvent waited for the dispatch.
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(calledOn, m_brain->GetBrainThreadId());
}

TEST_F(CoreBrainRunning, SelfUnsubscribedCallbackDiesAfterTheDispatch)
{
    constexpr int32_t kId = 4712;
    auto sentinel = std::make_shared<int>(0);
    std::weak_ptr<int> watch = sentinel;
    Sync::SubscriptionHandle self{};
    int calls = 0;
    bool aliveDuringDispatch = false;
    m_brain->DoVoidFuncSync([&] {
        self = m_brain->Subscribe(kId, [&, sentinel](const Sync::Event&) {
            ++calls;
            EXPECT_TRUE(m_brain->Unsubscribe(self));
            aliveDuringDispatch = !watch.expired();
        });
    });
    sentinel.reset();
    m_brain->PostEvent(kId);
    m_brain->PostEvent(kId);
    int seenCalls = 0;
    bool expired = false;
    m_brain->DoVoidFuncSync([&] {
        seenCalls = calls;
        expired = watch.expired();
    });
    EXPECT_EQ(seenCalls, 1);
    EXPECT_TRUE(aliveDuringDispatch);
    EXPECT_TRUE(expired);
}

TEST(CoreBrainSubscriptions, DispatchOrderAdditionsAndUnsubscribe)
{
    testsupport::TempDir dir;
    Core::BaseBrain brain(TestParams(dir));
    constexpr int32_t kId = 4713;
    std::vector<std::string> calls;
    Sync::SubscriptionHandle second{};
    bool addedOnce = false;
    brain.Subscribe(kId, [&](const Sync::Event&) {
        calls.push_back("first");
        if (!std::exchange(addedOnce, true))
            brain.Subscribe(kId, [&](const Sync::Event&) { calls.push_back("added"); });
    });
    second = brain.Subscribe(kId, [&](const Sync::Event&) { calls.push_back("second"); });
    brain.SendEvent(std::make_shared<Sync::Event>(kId));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "added"}));

    EXPECT_TRUE(brain.Unsubscribe(second));
    EXPECT_FALSE(brain.Unsubscribe(second));
    EXPECT_FALSE(brain.Unsubscribe({kId, 999}));
    EXPECT_FALSE(brain.Unsubscribe({kId + 1, second.subscriptionNumber}));
    calls.clear();
    brain.SendEvent(std::make_shared<Sync::Event>(kId));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));

    // An event without subscribers is a no-op.
    brain.SendEvent(std::make_shared<Sync::Event>(kId + 1));
}

// Records what the clock posts instead of queueing it.
class ClockRecorder : public Core::BaseBrain
{
public:
    using Core::BaseBrain::BaseBrain;
    void PostEvent(const std::shared_ptr<Sync::Event>& event) override { posted.push_back(event); }
    std::vector<std::shared_ptr<Sync::Event>> posted;
};

constexpr int64_t kHourMs = 3600000;
// 2026-01-01 00:00:00 UTC.
constexpr int64_t kDayStart = 1767225600000LL;

TEST(CoreBrainClock, TickCrossingAnHourPostsSecondMinuteHour)
{
    testsupport::TempDir dir;
    ClockRecorder brain(TestParams(dir, false));
    const int64_t before = kDayStart + 12 * kHourMs + 59 * 60000 + 59 * 1000 + 995;
    // The first tick only remembers; 5 ms to the second is raised to 10.
    EXPECT_EQ(brain.ClockTick(before), 10u);
    EXPECT_TRUE(brain.posted.empty());

    EXPECT_EQ(brain.ClockTick(before + 10), 995u);
    ASSERT_EQ(brain.posted.size(), 3u);
    auto* second = dynamic_cast<Sync::NewSecondEvent*>(brain.posted[0].get());
    auto* minute = dynamic_cast<Sync::NewMinuteEvent*>(brain.posted[1].get());
    auto* hour = dynamic_cast<Sync::NewHourEvent*>(brain.posted[2].get());
    ASSERT_TRUE(second && minute && hour);
    EXPECT_EQ(second->m_minute, 0);
    EXPECT_EQ(second->m_second, 0);
    EXPECT_EQ(minute->m_minute, 0);
    EXPECT_EQ(hour->m_hour, 13);

    // Same second again: nothing; several seconds later: one second event.
    brain.posted.clear();
    EXPECT_EQ(brain.ClockTick(before + 500), 505u);
    EXPECT_TRUE(brain.posted.empty());
    EXPECT_EQ(brain.ClockTick(before + 4005), 1000u);
    ASSERT_EQ(brain.posted.size(), 1u);
    auto* late = dynamic_cast<Sync::NewSecondEvent*>(brain.posted[0].get());
    ASSERT_TRUE(late);
    EXPECT_EQ(late->m_second, 4);
}

TEST(CoreBrainClock, SuppressedClockPostsNothingButKeepsTicking)
{
    testsupport::TempDir dir;
    ClockRecorder brain(TestParams(dir, true));
    const int64_t before = kDayStart + 23 * kHourMs + 59 * 60000 + 59 * 1000 + 200;
    EXPECT_EQ(brain.ClockTick(before), 800u);
    EXPECT_EQ(brain.ClockTick(before + 1000), 800u);
    EXPECT_TRUE(brain.posted.empty());
}

bool HasRecord(const envtest::RecordingDebugLog& log, const std::wstring& text, int level)
{
    for (const auto& record : log.Records())
        if (record.text == text && record.level == level)
            return true;
    return false;
}

TEST(CoreBrainWatchDog, TimeoutZeroMeansNoWatchdog)
{
    struct Case
    {
        uint32_t timeoutSec;
        bool expected;
    };
    for (const Case c : {Case{0, false}, Case{3, true}, Case{20, true}})
    {
        SCOPED_TRACE(c.timeoutSec);
        auto log = std::make_shared<envtest::RecordingDebugLog>();
        envtest::ScopedProcessDebugLog scope(log);
        testsupport::TempDir dir;
        Core::BaseBrainParams params = TestParams(dir);
        params.configDefaults.WatchDogTimeoutSec = c.timeoutSec;
        {
            Core::BaseBrain brain(params);
            ASSERT_TRUE(brain.Init().IsOk());
            EXPECT_EQ(brain.GetWatchDog() != nullptr, c.expected);
            EXPECT_EQ(HasRecord(*log, L"CoreWatchDog: Disabled", 1), !c.expected);
            brain.Deinit();
            EXPECT_FALSE(HasRecord(*log, L"BaseBrain object deleted", 1));
        }
        EXPECT_TRUE(HasRecord(*log, L"BaseBrain object deleted", 1));
    }
}

TEST(CoreBrainClock, RunningBrainDeliversSecondEventsFromTheTimer)
{
    testsupport::TempDir dir;
    Core::BaseBrain brain(TestParams(dir, false));
    ASSERT_TRUE(brain.Init().IsOk());
    std::atomic<int> seconds{0};
    brain.Subscribe(Sync::NewSecondEvent::kEventId, [&](const Sync::Event&) { ++seconds; });
    ASSERT_TRUE(brain.Start().IsOk());
    // The first tick arms the timer; the next whole second posts the event.
    EXPECT_TRUE(WaitFor([&] { return seconds.load() > 0; }));
    brain.Stop();
    brain.Deinit();
}

TEST(CoreBrainInit, InitialValuesAndOperationLog)
{
    testsupport::TempDir dir;
    Core::BaseBrainParams params = TestParams(dir);
    params.configDefaults.OperationLogEnabled = true;
    auto config = std::make_shared<Core::BaseBrainConfig>();
    config->Payload().overrides.WatchDogTimeoutSec = 11;
    params.initialValues.emplace_back(L"SecondConfig", config);
    {
        Core::BaseBrain brain(params);
        ASSERT_TRUE(brain.Init().IsOk());
        EXPECT_TRUE(std::filesystem::is_directory(dir / "operation_log"));
        auto stored = brain.GetStorage()->GetValueAs<Core::BaseBrainConfig>(L"SecondConfig");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->Payload().WatchDogTimeoutSec(), 11u);
        EXPECT_EQ(brain.GetStorage()->GetCount(), 2u);
        brain.Deinit();
    }
    // Deleting everything at Init also drops the configuration that Init
    // has just stored.
    params.initialValues.clear();
    params.deleteAllValuesAtInit = true;
    Core::BaseBrain brain(params);
    ASSERT_TRUE(brain.Init().IsOk());
    EXPECT_EQ(brain.GetStorage()->GetCount(), 0u);
    brain.Deinit();
}

TEST(CoreBrainInit, UnusableStorageFolderFailsEvenWhenReadFailuresAreIgnored)
{
    testsupport::TempDir dir;
    Core::BaseBrainParams params = TestParams(dir);
    params.configDefaults.IgnoreStorageReadFailure = true;
    // A file where the storage folder belongs: it can be neither created nor used.
    {
        std::ofstream blocker(dir / std::filesystem::path(params.storageFolderName));
        ASSERT_TRUE(blocker.good());
    }
    Core::BaseBrain brain(params);
    ErrInfo result = brain.Init();
    result.SetHandled();
    ASSERT_FALSE(result.IsOk());
    EXPECT_NE(result.GetText().find(L"CANNOT USE STORAGE FOLDER"), std::wstring::npos);
    brain.Deinit();
}

// Fixed CPU and memory figures for the minute statistics.
class FixedHardware : public IHardwareComputation
{
public:
    std::int32_t Update() override { return 0; }
    double GetCpuLoad() const override { return 50.5; }
    double GetCpuLoadMin() const override { return 12.9; }
    double GetCpuLoadAvg() const override { return (12.9 + 50.5 + 99.99) / 3; }
    double GetCpuLoadMax() const override { return 99.99; }
    std::uint32_t GetMemoryTotalKb() const override { return 300; }
    std::uint32_t GetMemorySharedKb() const override { return 100; }
    std::uint32_t GetMemoryPrivateKb() const override { return 200; }
    std::wstring GetMemoryStatisticsText() const override { return L"STATISTICS: Memory: fixed"; }
    std::uint32_t SampleCpu() override { return ++cpuSamples; }
    std::int32_t SampleMemory() override { return 100; }
    void SampleHandles() override {}
    std::wstring GetCpuStatisticsText() const override { return L"STATISTICS: CPU: fixed"; }
    void ResetCpuStatistics() override { ++resets; }
    std::wstring GetHandlesStatisticsText() const override { return L"STATISTICS: PID 1 Handles: 1"; }

    std::uint32_t cpuSamples = 0;
    int resets = 0;
};

class StatisticsBrain : public Core::BaseBrain
{
public:
    using Core::BaseBrain::BaseBrain;
    void UseHardware(std::shared_ptr<IHardwareComputation> hardware) { m_hardware = std::move(hardware); }
};

uint32_t StatValue(Core::BaseBrain& brain, const wchar_t* path)
{
    return brain.GetStatisticCollector().GetValues().ItemByPath(path, L'/').GetItem(L"val").GetUInt32();
}

TEST(CoreBrainStatistics, MinuteEventsFillTheCoreValues)
{
    testsupport::TempDir dir;
    StatisticsBrain brain(TestParams(dir));
    auto hardware = std::make_shared<FixedHardware>();
    brain.UseHardware(hardware);
    ASSERT_TRUE(brain.Init().IsOk());
    const JSON::Value& tree = brain.GetStatisticCollector().GetValues();
    EXPECT_EQ(tree.GetItem(L"Core").GetItem(L"name").GetString(), L"Общая статистика");
    EXPECT_EQ(tree.GetItem(L"RtpMixer").GetItem(L"WaitTime").GetItem(L"max").GetItem(L"name").GetString(),
              L"Максимальная длительность ожидания (мкс)");

    ASSERT_TRUE(brain.Start().IsOk());
    // Three handled events, then the second and minute events as the clock
    // would post them.
    for (int i = 0; i < 3; ++i)
        brain.DoVoidFunc([] {});
    brain.PostEvent(std::make_shared<Sync::NewSecondEvent>(0, 1));
    brain.PostEvent(std::make_shared<Sync::NewMinuteEvent>(1));
    uint32_t steps = 0;
    uint32_t samples = 0;
    brain.DoVoidFuncSync([&] {
        steps = StatValue(brain, L"Core/EventProcessingTime/steps");
        samples = hardware->cpuSamples;
    });
    brain.Stop();
    // The 110002 event, three functions and the second event at least.
    EXPECT_GE(steps, 5u);
    EXPECT_EQ(samples, 1u);
    EXPECT_EQ(StatValue(brain, L"Core/CPU/min"), 12u);
    EXPECT_EQ(StatValue(brain, L"Core/CPU/avg"), 54u);
    EXPECT_EQ(StatValue(brain, L"Core/CPU/max"), 99u);
    EXPECT_EQ(StatValue(brain, L"Core/Memory/shared"), 100u);
    EXPECT_EQ(StatValue(brain, L"Core/Memory/private"), 200u);
    EXPECT_EQ(StatValue(brain, L"Core/Memory/total"), 300u);
    EXPECT_EQ(hardware->resets, 1);
    brain.Deinit();
}
} // namespace
