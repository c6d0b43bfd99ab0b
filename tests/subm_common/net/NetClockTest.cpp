// The media clock: ticking at its rate (driven by hand through an injected
// time source, and on its own thread), resets, frequency and drive-mode
// changes, following another clock, and the clock thread's priority.

#include "EnvTestDebugLog.h"
#include "net/SyncManager.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using Network::ISyncSource;
using Network::ISyncTarget;
using Network::ISyncTimeSource;
using Network::SyncManager;
using Network::SyncParams;

namespace
{
// A time base moved by the test.
class ManualTime final : public ISyncTimeSource
{
public:
    explicit ManualTime(uint32_t frequency, uint64_t start = 0) : m_counter(start), m_frequency(frequency) {}
    uint64_t GetCounter() override { return m_counter; }
    uint32_t GetFrequency() override { return m_frequency; }
    void Advance(uint64_t counts) { m_counter += counts; }

private:
    std::atomic<uint64_t> m_counter;
    uint32_t m_frequency;
};

class RecordingTarget final : public ISyncTarget
{
public:
    void OnSync(ISyncSource* source, int64_t position, uint32_t rate) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        sources.push_back(source);
        positions.push_back(position);
        rates.push_back(rate);
        times.push_back(std::chrono::steady_clock::now());
        threads.push_back(std::this_thread::get_id());
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return positions.size();
    }
    std::vector<int64_t> TakePositions()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<int64_t> taken;
        taken.swap(positions);
        return taken;
    }

    std::mutex m_mutex;
    std::vector<ISyncSource*> sources;
    std::vector<int64_t> positions;
    std::vector<uint32_t> rates;
    std::vector<std::chrono::steady_clock::time_point> times;
    std::vector<std::thread::id> threads;
};

std::vector<int64_t> Positions(int64_t first, int64_t step, size_t count)
{
    std::vector<int64_t> result;
    for (size_t i = 0; i < count; ++i)
        result.push_back(first + static_cast<int64_t>(i) * step);
    return result;
}

class NetClock : public ::testing::Test
{
protected:
    // A clock driven by the test's DoSync calls on the test's time base.
    std::unique_ptr<SyncManager> MakeDriven(uint32_t rate, uint32_t step, std::shared_ptr<ManualTime> time,
                                            const wchar_t* name = L"Clock")
    {
        auto clock = std::make_unique<SyncManager>(name, true);
        SyncParams params;
        params.Rate = rate;
        params.Step = step;
        params.SyncType = 1;
        params.TimeSource = std::move(time);
        EXPECT_TRUE(clock->Init(params).IsOk());
        EXPECT_TRUE(clock->SetSyncType(1).IsOk());
        return clock;
    }

    size_t CountLines(const std::wstring& text, int level)
    {
        size_t count = 0;
        for (const auto& record : m_log->Records())
            count += record.text == text && record.level == level ? 1 : 0;
        return count;
    }

    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_scopedLog{m_log};
};
} // namespace

TEST_F(NetClock, DrivenClockTicksEveryStepOfOwnTime)
{
    struct Case
    {
        const char* what;
        uint32_t rate;
        uint32_t step;
        uint32_t frequency;
        uint64_t startCounter;
        double speed;
        // Counter advances, each followed by one DoSync, and the ticks each
        // DoSync must give.
        std::vector<uint64_t> advances;
        std::vector<size_t> ticks;
    };
    const Case cases[] = {
        {"once a second, position in seconds", 1, 1, 1000, 0, 1.0, {0, 999, 1, 3000, 0}, {1, 0, 1, 3, 0}},
        {"audio: 48 kHz in 10 ms steps", 48000, 480, 48000, 0, 1.0, {0, 479, 1, 4800}, {1, 0, 1, 10}},
        {"huge counter stays exact", 48000, 480, 1000000000, std::numeric_limits<uint64_t>::max() / 2000000000 * 1000000000, 1.0,
         {0, 9999999, 1, 100000000}, {1, 0, 1, 10}},
        {"speed 2 ticks twice as often", 1000, 10, 1000, 0, 2.0, {0, 5, 100}, {1, 1, 20}},
        {"speed 0.5 ticks half as often", 1000, 10, 1000, 0, 0.5, {0, 10, 10, 200}, {1, 0, 1, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto time = std::make_shared<ManualTime>(c.frequency, c.startCounter);
        auto clock = MakeDriven(c.rate, c.step, time);
        ASSERT_TRUE(clock->SetSpeed(c.speed).IsOk());
        EXPECT_EQ(c.speed, clock->GetSpeed());
        RecordingTarget target;
        clock->AddTarget(&target);
        clock->AddTarget(&target); // once only
        ASSERT_TRUE(clock->Start().IsOk());
        size_t total = 0;
        for (size_t i = 0; i < c.advances.size(); ++i)
        {
            time->Advance(c.advances[i]);
            clock->DoSync();
            total += c.ticks[i];
            ASSERT_EQ(total, target.Count()) << "after advance " << i;
        }
        EXPECT_EQ(Positions(0, c.step, total), target.positions);
        for (size_t i = 0; i < total; ++i)
        {
            EXPECT_EQ(c.rate, target.rates[i]);
            EXPECT_EQ(clock.get(), target.sources[i]);
        }
        EXPECT_EQ(0u, CountLines(L"Clock: Sync FAIL. Internal sync timeout.", 0));
    }
}

TEST_F(NetClock, FallingMoreThanTwentyStepsBehindResetsThePosition)
{
    struct Case
    {
        uint64_t lateSteps;
        bool reset;
    };
    // A jump of n steps leaves the clock n - 1 steps late at its next tick.
    for (const Case c : {Case{21, false}, Case{22, true}})
    {
        SCOPED_TRACE(c.lateSteps);
        auto time = std::make_shared<ManualTime>(1000);
        auto clock = MakeDriven(1000, 10, time);
        RecordingTarget target;
        clock->AddTarget(&target);
        ASSERT_TRUE(clock->Start().IsOk());
        clock->DoSync(); // the origin: position 0
        time->Advance(20);
        clock->DoSync(); // positions 10, 20
        time->Advance(10 * c.lateSteps);
        clock->DoSync();
        time->Advance(10);
        clock->DoSync();
        if (c.reset)
        {
            // One tick at position 0, then a new origin at once, then on.
            EXPECT_EQ((std::vector<int64_t>{0, 10, 20, 0, 10, 20}), target.positions);
            EXPECT_EQ(1u, CountLines(L"Clock: Sync FAIL. Internal sync timeout.", 0));
        }
        else
        {
            EXPECT_EQ(Positions(0, 10, 3 + c.lateSteps + 1), target.positions);
            EXPECT_EQ(0u, CountLines(L"Clock: Sync FAIL. Internal sync timeout.", 0));
        }
    }
}

TEST_F(NetClock, SetSyncFreqRestartsTheOriginOnlyOnAChange)
{
    auto time = std::make_shared<ManualTime>(1000);
    auto clock = MakeDriven(1000, 10, time);
    RecordingTarget target;
    clock->AddTarget(&target);
    ASSERT_TRUE(clock->Start().IsOk());
    time->Advance(5);
    clock->DoSync(); // position 0
    ASSERT_TRUE(clock->SetSyncFreq(1000, 10).IsOk());
    clock->DoSync();
    EXPECT_EQ(1u, target.Count()) << "an unchanged frequency must not restart the clock";
    EXPECT_EQ(0u, CountLines(L"Clock: Set; Sync freq = 10/1000", 4));

    ASSERT_TRUE(clock->SetSyncFreq(2000, 40).IsOk());
    EXPECT_EQ(2000u, clock->GetSyncFreq());
    EXPECT_EQ(1u, CountLines(L"Clock: Set; Sync freq = 40/2000", 4));
    clock->DoSync(); // new origin: ticks at once, the position goes on
    time->Advance(19);
    clock->DoSync(); // 38 units of 2000/s: not yet
    time->Advance(1);
    clock->DoSync();
    EXPECT_EQ((std::vector<int64_t>{0, 10, 50}), target.positions);
    EXPECT_EQ(2000u, target.rates.back());
}

TEST_F(NetClock, DriveModeChangesOnlyWhileStopped)
{
    auto time = std::make_shared<ManualTime>(1000);
    SyncManager clock(L"", true);
    SyncParams params;
    params.Rate = 1000;
    params.Step = 10;
    params.SyncType = 1;
    params.TimeSource = time;
    ASSERT_TRUE(clock.Init(params).IsOk());
    EXPECT_EQ(1u, CountLines(L"SyncManager: Init; Sync freq = 10/1000, Sync type = 1", 4));
    ASSERT_TRUE(clock.Start().IsOk());
    EXPECT_TRUE(clock.IsStarted());
    ErrInfo refused = clock.SetSyncType(1);
    EXPECT_EQ(L"Stop before changing sync type", refused.GetText());
    ASSERT_TRUE(clock.Stop().IsOk());
    ASSERT_TRUE(clock.Stop().IsOk()); // stopping twice is fine
    EXPECT_FALSE(clock.IsStarted());

    // Targets change only while no pass runs.
    RecordingTarget target;
    clock.AddTarget(&target);
    ASSERT_TRUE(clock.SetSyncType(1).IsOk());
    ASSERT_TRUE(clock.Start().IsOk());
    ASSERT_TRUE(clock.Start().IsOk()); // starting twice changes nothing
    time->Advance(50);
    // No thread: nothing ticks until the owner drives the clock, and the
    // ticks run on the owner's thread.
    EXPECT_EQ(0u, target.Count());
    clock.DoSync();
    EXPECT_EQ(1u, target.Count());
    time->Advance(30);
    clock.DoSync();
    EXPECT_EQ(4u, target.Count());
    for (std::thread::id thread : target.threads)
        EXPECT_EQ(std::this_thread::get_id(), thread);
    ASSERT_TRUE(clock.Stop().IsOk());
    time->Advance(30);
    clock.DoSync();
    EXPECT_EQ(4u, target.Count()) << "a stopped clock must not tick";
    // Restarting keeps the position (the first, threaded run may have
    // ticked too).
    const int64_t lastBeforeStop = target.positions.back();
    ASSERT_TRUE(clock.Start().IsOk());
    clock.DoSync();
    EXPECT_EQ(lastBeforeStop + 10, target.positions.back());
}

TEST_F(NetClock, TargetsAreRemovedOnlyWhenRegistered)
{
    SyncManager clock(L"Clock", true);
    RecordingTarget target;
    ErrInfo missing = clock.DelTarget(&target);
    EXPECT_EQ(L"Sync target not found", missing.GetText());
    clock.AddTarget(&target);
    EXPECT_TRUE(clock.DelTarget(&target).IsOk());
    ErrInfo again = clock.DelTarget(&target);
    EXPECT_FALSE(again.IsOk());
}

TEST_F(NetClock, MissingOrStoppedTimeBaseTicksOnceAndWaits)
{
    struct Case
    {
        const char* what;
        std::shared_ptr<ISyncTimeSource> source;
    };
    const Case cases[] = {{"no source", nullptr}, {"frequency 0", std::make_shared<ManualTime>(0, 12345)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SyncManager clock(L"Clock", false);
        SyncParams params{1000, 10, 1, c.source};
        ASSERT_TRUE(clock.Init(params).IsOk());
        ASSERT_TRUE(clock.SetSyncType(1).IsOk());
        RecordingTarget target;
        clock.AddTarget(&target);
        ASSERT_TRUE(clock.Start().IsOk());
        for (int i = 0; i < 3; ++i)
            clock.DoSync();
        EXPECT_EQ(1u, target.Count());
    }
}

TEST_F(NetClock, FollowerLocksToTheMasterRateAndRunsFreeWhenItStops)
{
    // Both clocks count 1000 units a second in steps of 10; the master's time
    // base runs 2% faster than the follower's. Time bases count 100000 a
    // second; each round moves the follower's 10 ms.
    auto masterTime = std::make_shared<ManualTime>(100000);
    auto followerTime = std::make_shared<ManualTime>(100000);
    auto master = MakeDriven(1000, 10, masterTime, L"Master");
    auto follower = MakeDriven(1000, 10, followerTime, L"Follower");
    master->AddTarget(follower.get());
    RecordingTarget masterTicks;
    RecordingTarget followerTicks;
    master->AddTarget(&masterTicks);
    follower->AddTarget(&followerTicks);
    ASSERT_TRUE(master->Start().IsOk());
    ASSERT_TRUE(follower->Start().IsOk());

    const auto round = [&](bool masterRuns) {
        if (masterRuns)
        {
            masterTime->Advance(1020);
            master->DoSync();
        }
        followerTime->Advance(1000);
        follower->DoSync();
    };
    // Five samples spanning a fifth of a second are needed (the master's
    // position 0 is no sample).
    for (int i = 0; i < 40 && CountLines(L"Follower: Sync LOCK", 0) == 0; ++i)
        round(true);
    ASSERT_EQ(1u, CountLines(L"Follower: Sync LOCK", 0));

    const size_t masterBefore = masterTicks.Count();
    const size_t followerBefore = followerTicks.Count();
    for (int i = 0; i < 500; ++i)
        round(true);
    const auto masterCount = static_cast<int64_t>(masterTicks.Count() - masterBefore);
    const auto followerCount = static_cast<int64_t>(followerTicks.Count() - followerBefore);
    // Free running would give 500 ticks against the master's 510.
    EXPECT_EQ(510, masterCount);
    EXPECT_NEAR(masterCount, followerCount, 2);
    EXPECT_EQ(0u, CountLines(L"Follower: Sync FAIL", 0));

    // The master stops; after two seconds of silence the follower runs free.
    for (int i = 0; i < 190; ++i)
        round(false);
    EXPECT_EQ(0u, CountLines(L"Follower: Sync FAIL", 0));
    for (int i = 0; i < 20; ++i)
        round(false);
    EXPECT_EQ(1u, CountLines(L"Follower: Sync FAIL", 0));
    EXPECT_EQ(0u, CountLines(L"Follower: Sync FAIL. Internal sync timeout.", 0));
    // Free running: one tick per 10 ms of own time, positions unbroken.
    const size_t freeBefore = followerTicks.Count();
    for (int i = 0; i < 100; ++i)
        round(false);
    EXPECT_NEAR(100, static_cast<int64_t>(followerTicks.Count() - freeBefore), 1);
    const std::vector<int64_t> positions = followerTicks.TakePositions();
    EXPECT_EQ(Positions(0, 10, positions.size()), positions);
}

TEST_F(NetClock, FollowerDropsTheMeasurementOnABadOrLateSample)
{
    struct Case
    {
        const char* what;
        int64_t position;
        uint32_t rate;
        uint64_t delay; // follower time counts before the bad sample
    };
    const Case cases[] = {
        {"zero rate", 500, 0, 1000},
        {"position 0", 0, 1000, 1000},
        {"more than 2 s since the last sample", 500, 1000, 201000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto time = std::make_shared<ManualTime>(100000);
        auto follower = MakeDriven(1000, 10, time, L"Follower");
        ASSERT_TRUE(follower->Start().IsOk());
        follower->DoSync();
        // Feed samples as a master of the same rate would, but not enough
        // to lock; then the bad one, then four more good ones: no lock,
        // because the count starts again.
        int64_t position = 10;
        for (int i = 0; i < 4; ++i, position += 10)
        {
            time->Advance(1000);
            follower->OnSync(nullptr, position, 1000);
            follower->DoSync();
        }
        time->Advance(c.delay);
        follower->OnSync(nullptr, c.position, c.rate);
        for (int i = 0; i < 4; ++i, position += 10)
        {
            time->Advance(1000);
            follower->OnSync(nullptr, position + 300, 1000);
            follower->DoSync();
        }
        EXPECT_EQ(0u, CountLines(L"Follower: Sync LOCK", 0));
    }
}

TEST_F(NetClock, ClockThreadTicksAtItsRate)
{
    // 100 ticks a second on the clock's own thread and the real counter.
    constexpr uint32_t kRate = 1000;
    constexpr uint32_t kStep = 10;
    constexpr size_t kTicks = 40;
    RecordingTarget target;
    {
        SyncManager clock(L"Thread", true);
        ASSERT_TRUE(clock.Init(SyncParams{kRate, kStep, 0, nullptr}).IsOk());
        clock.AddTarget(&target);
        ASSERT_TRUE(clock.Start().IsOk());
        ASSERT_TRUE(testsupport::WaitFor([&] { return target.Count() >= kTicks; }));
        ASSERT_TRUE(clock.Stop().IsOk());
        const size_t atStop = target.Count();
        EXPECT_EQ(atStop, target.Count());
        ASSERT_TRUE(clock.Start().IsOk()); // again, and let the destructor stop it
        ASSERT_TRUE(testsupport::WaitFor([&] { return target.Count() > atStop; }));
    }
    std::lock_guard<std::mutex> lock(target.m_mutex);
    // From the first tick to the kTicks-th: (kTicks - 1) periods of 10 ms.
    // A tolerance of 40% still catches a rate off by a factor of 2.
    const double expected = static_cast<double>(kTicks - 1) * kStep / kRate;
    const double elapsed = std::chrono::duration<double>(target.times[kTicks - 1] - target.times[0]).count();
    EXPECT_GT(elapsed, expected * 0.6);
    EXPECT_LT(elapsed, expected * 1.4);
    EXPECT_EQ(Positions(0, kStep, kTicks), std::vector<int64_t>(target.positions.begin(),
                                                                target.positions.begin() + kTicks));
    EXPECT_EQ(2u, CountLines(L"Thread: Sync thread ended", 1));
    EXPECT_EQ(1u, CountLines(L"Thread: Object created", 1));
    EXPECT_EQ(1u, CountLines(L"Thread: Object destroyed", 1));
    size_t started = 0;
    for (const auto& record : m_log->Records())
        started += record.text.rfind(L"Thread: Sync thread started; Sync freq = 10/1000; service thread ID=", 0) == 0;
    EXPECT_EQ(2u, started);
}

namespace
{
// The real time in microseconds, counting how often the clock reads it.
class CountingRealTime final : public ISyncTimeSource
{
public:
    uint64_t GetCounter() override
    {
        ++reads;
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                         std::chrono::steady_clock::now().time_since_epoch())
                                         .count());
    }
    uint32_t GetFrequency() override { return 1000000; }
    std::atomic<uint64_t> reads{0};
};
} // namespace

TEST_F(NetClock, ClockThreadSleepsTowardsItsNextTickInsteadOfPollingThroughTheStep)
{
    // Ticks 200 ms apart: polling every 250 microseconds would read the
    // time base some 800 times a step; waiting towards the due time takes a
    // few reads a step, and the ticks still come at their rate.
    constexpr uint32_t kRate = 1000;
    constexpr uint32_t kStep = 200;
    constexpr size_t kTicks = 4;
    auto time = std::make_shared<CountingRealTime>();
    RecordingTarget target;
    SyncManager clock(L"Slow", false);
    ASSERT_TRUE(clock.Init(SyncParams{kRate, kStep, 1, time}).IsOk());
    clock.AddTarget(&target);
    ASSERT_TRUE(clock.Start().IsOk());
    ASSERT_TRUE(testsupport::WaitFor([&] { return target.Count() >= kTicks; }));
    ASSERT_TRUE(clock.Stop().IsOk());
    const uint64_t reads = time->reads.load();

    std::lock_guard<std::mutex> lock(target.m_mutex);
    EXPECT_EQ(Positions(0, kStep, kTicks),
              std::vector<int64_t>(target.positions.begin(), target.positions.begin() + kTicks));
    const double elapsed = std::chrono::duration<double>(target.times[kTicks - 1] - target.times[0]).count();
    EXPECT_GT(elapsed, (kTicks - 1) * 0.2 * 0.9) << "no tick came early";
    EXPECT_LT(reads, 60u * target.positions.size()) << "the clock thread polled through its steps";
}

TEST_F(NetClock, ANewRateTakesEffectWithoutWaitingOutTheOldStep)
{
    // A step of an hour, then ten milliseconds: the next ticks come at once,
    // not after the half hour the thread would still be sleeping.
    auto time = std::make_shared<CountingRealTime>();
    RecordingTarget target;
    SyncManager clock(L"Changed", false);
    ASSERT_TRUE(clock.Init(SyncParams{1, 3600, 1, time}).IsOk());
    clock.AddTarget(&target);
    ASSERT_TRUE(clock.Start().IsOk());
    ASSERT_TRUE(testsupport::WaitFor([&] { return target.Count() >= 1; }));
    ASSERT_TRUE(clock.SetSyncFreq(1000, 10).IsOk());
    EXPECT_TRUE(testsupport::WaitFor([&] { return target.Count() >= 5; }));
    ASSERT_TRUE(clock.Stop().IsOk());
}

TEST(NetClockPriority, RealtimeRefusalFallsBackAndIsReportedOnce)
{
    struct Case
    {
        const char* what;
        int realtimeResult;
        bool niceTried;
        int firstReport;
    };
    const Case cases[] = {
        {"granted", 0, false, 0},
        {"refused", EPERM, true, EPERM},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::atomic<bool> reported{false};
        int niceCalls = 0;
        Network::syncdetail::ThreadPriorityOps ops;
        ops.setRealtime = [&] { return c.realtimeResult; };
        ops.raiseNice = [&] { ++niceCalls; };
        EXPECT_EQ(c.firstReport, Network::syncdetail::RaiseTimeCriticalPriority(ops, reported));
        EXPECT_EQ(0, Network::syncdetail::RaiseTimeCriticalPriority(ops, reported)) << "reported only once";
        EXPECT_EQ(c.niceTried ? 2 : 0, niceCalls);
    }
}

TEST(NetClockTime, OwnTimeIsExactForAnyCounter)
{
    __extension__ using Wide = unsigned __int128;
    const uint64_t counters[] = {0, 1, 999999999, 1000000000, std::numeric_limits<uint64_t>::max() / 3,
                                 std::numeric_limits<uint64_t>::max()};
    const uint32_t rates[] = {1, 8000, 48000, std::numeric_limits<uint32_t>::max()};
    for (uint64_t counter : counters)
    {
        for (uint32_t rate : rates)
        {
            const Wide exact = static_cast<Wide>(counter) * rate / 1000000000u;
            const auto expected = exact > static_cast<Wide>(std::numeric_limits<int64_t>::max())
                                      ? std::numeric_limits<int64_t>::max()
                                      : static_cast<int64_t>(exact);
            EXPECT_EQ(expected, Network::syncdetail::OwnTime(counter, 1.0, rate, 1000000000)) << counter << " " << rate;
        }
    }
    EXPECT_EQ(0, Network::syncdetail::OwnTime(123456, 1.0, 48000, 0));
    EXPECT_EQ(0, Network::syncdetail::OwnTime(123456, -1.0, 48000, 1000));
    EXPECT_EQ(Network::syncdetail::OwnTime(2000, 1.0, 1000, 1000),
              Network::syncdetail::OwnTime(1000, 2.0, 1000, 1000));
}
