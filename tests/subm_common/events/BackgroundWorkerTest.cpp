#include "events/BackgroundWorker.h"
#include "EnvTestDebugLog.h"
#include "core/OsUtils.h"
#include "stats/PeriodicTrigger.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace os
{
// Reaches the parts of a worker that depend on the wall clock or cannot be
// produced through its operations.
class BackgroundWorkerTestAccess
{
public:
    // The next batch's end writes the statistics text.
    static void MakeStatisticsDue(BackgroundWorker& worker)
    {
        std::lock_guard<std::mutex> lock(worker.m_jobsLock);
        worker.m_statisticsPeriod.StartPeriod(PeriodicTrigger::NowMinutes() - 10);
    }
    // A workflow record without jobs, which the worker never leaves behind.
    static void AddEmptyWorkflow(BackgroundWorker& worker, const void* key)
    {
        std::lock_guard<std::mutex> lock(worker.m_jobsLock);
        worker.m_workflows.try_emplace(key);
    }
    static size_t WorkflowCount(BackgroundWorker& worker)
    {
        std::lock_guard<std::mutex> lock(worker.m_jobsLock);
        return worker.m_workflows.size();
    }
};
} // namespace os

namespace
{
using os::BackgroundWorker;
using os::BackgroundWorkerTestAccess;

// A gate a job can wait at until the test opens it.
class Gate
{
public:
    Gate() : m_opened(m_open.get_future().share()) {}
    void Open() { m_open.set_value(); }
    void Pass()
    {
        m_waiting = true;
        m_opened.wait();
    }
    bool WaitUntilSomeoneWaits() const
    {
        return testsupport::WaitFor([this] { return m_waiting.load(); });
    }

private:
    std::promise<void> m_open;
    std::shared_future<void> m_opened;
    std::atomic<bool> m_waiting{false};
};

std::vector<envtest::RecordingDebugLog::Record> RecordsContaining(const envtest::RecordingDebugLog& log,
                                                                  const std::wstring& part)
{
    std::vector<envtest::RecordingDebugLog::Record> found;
    for (const auto& record : log.Records())
    {
        if (record.text.find(part) != std::wstring::npos)
            found.push_back(record);
    }
    return found;
}

// ---------------------------------------------------------------------------
// Workflows

TEST(BgWorkerWorkflow, JobsOfOneWorkflowRunInOrderWithoutOverlap)
{
    BackgroundWorker worker(L"Order");
    worker.Start(2);
    int key = 0;
    std::atomic<int> active{0};
    std::atomic<bool> overlapped{false};
    std::mutex orderLock;
    std::vector<int> order;
    for (int i = 0; i < 50; ++i)
    {
        worker.AddJob(&key,
                      [&, i]
                      {
                          if (active.fetch_add(1) != 0)
                              overlapped = true;
                          {
                              std::lock_guard<std::mutex> lock(orderLock);
                              order.push_back(i);
                          }
                          active.fetch_sub(1);
                      });
    }
    worker.Wait(&key);

    std::vector<int> expected(50);
    for (int i = 0; i < 50; ++i)
        expected[i] = i;
    std::lock_guard<std::mutex> lock(orderLock);
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(overlapped.load());
}

TEST(BgWorkerWorkflow, DifferentWorkflowsRunAtTheSameTime)
{
    BackgroundWorker worker(L"Parallel");
    worker.Start(2);
    int keyA = 0;
    int keyB = 0;
    std::atomic<bool> aRunning{false};
    std::atomic<bool> bRunning{false};
    std::atomic<bool> aSawB{false};
    std::atomic<bool> bSawA{false};
    // Each job waits (bounded) for the other to be running at the same time.
    worker.AddJob(&keyA,
                  [&]
                  {
                      aRunning = true;
                      aSawB = testsupport::WaitFor([&] { return bRunning.load(); });
                  });
    worker.AddJob(&keyB,
                  [&]
                  {
                      bRunning = true;
                      bSawA = testsupport::WaitFor([&] { return aRunning.load(); });
                  });
    worker.Wait(&keyA);
    worker.Wait(&keyB);
    EXPECT_TRUE(aSawB.load());
    EXPECT_TRUE(bSawA.load());
}

// Many workflows fed from several threads on four worker threads: every
// workflow keeps its order and never runs on two threads at once.
TEST(BgWorkerWorkflow, ManyWorkflowsFromSeveralThreadsKeepTheirOrder)
{
    constexpr int kWorkflows = 8;
    constexpr int kJobs = 200;
    struct Flow
    {
        std::atomic<int> active{0};
        std::atomic<bool> overlapped{false};
        std::vector<int> order; // touched by the flow's jobs only
    };
    std::vector<Flow> flows(kWorkflows);

    BackgroundWorker worker(L"Many");
    worker.Start(4);
    std::vector<std::thread> producers;
    for (int half = 0; half < 2; ++half)
    {
        producers.emplace_back(
            [&, half]
            {
                for (int f = half; f < kWorkflows; f += 2)
                {
                    for (int i = 0; i < kJobs; ++i)
                    {
                        Flow* flow = &flows[f];
                        worker.AddJob(flow,
                                      [flow, i]
                                      {
                                          if (flow->active.fetch_add(1) != 0)
                                              flow->overlapped = true;
                                          flow->order.push_back(i);
                                          flow->active.fetch_sub(1);
                                      });
                    }
                }
            });
    }
    for (auto& producer : producers)
        producer.join();
    for (auto& flow : flows)
        worker.Wait(&flow);

    for (int f = 0; f < kWorkflows; ++f)
    {
        ASSERT_EQ(flows[f].order.size(), static_cast<size_t>(kJobs)) << "workflow " << f;
        EXPECT_TRUE(std::is_sorted(flows[f].order.begin(), flows[f].order.end())) << "workflow " << f;
        EXPECT_FALSE(flows[f].overlapped.load()) << "workflow " << f;
    }
    EXPECT_EQ(BackgroundWorkerTestAccess::WorkflowCount(worker), 0u);
}

// ---------------------------------------------------------------------------
// Wait

TEST(BgWorkerWait, ReturnsAtOnceWithoutPendingJobsOrWhenNotStarted)
{
    BackgroundWorker worker(L"WaitIdle");
    int key = 0;
    worker.Wait(&key); // not started
    worker.Start(1);
    worker.Wait(&key); // unknown workflow
    worker.AddJob(&key, [] {});
    worker.Wait(&key);
    worker.Wait(&key); // done and removed
    EXPECT_EQ(BackgroundWorkerTestAccess::WorkflowCount(worker), 0u);
}

TEST(BgWorkerWait, WaitsForTheRunningJobAndForJobsAddedMeanwhile)
{
    BackgroundWorker worker(L"WaitBusy");
    worker.Start(2);
    int key = 0;
    Gate gate;
    std::atomic<bool> firstDone{false};
    std::atomic<bool> secondDone{false};
    worker.AddJob(&key,
                  [&]
                  {
                      gate.Pass();
                      firstDone = true;
                  });
    ASSERT_TRUE(gate.WaitUntilSomeoneWaits());

    std::atomic<bool> waiting{false};
    auto waited = std::async(std::launch::async,
                             [&]
                             {
                                 waiting = true;
                                 worker.Wait(&key);
                                 return std::make_pair(firstDone.load(), secondDone.load());
                             });
    ASSERT_TRUE(testsupport::WaitFor([&] { return waiting.load(); }));
    worker.AddJob(&key, [&] { secondDone = true; });
    gate.Open();

    const auto [first, second] = waited.get();
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

TEST(BgWorkerWait, StopReleasesAWaiterWhoseJobsNoThreadRuns)
{
    BackgroundWorker worker(L"WaitStop");
    worker.Start(0); // started, but nobody picks jobs up
    int key = 0;
    worker.AddJob(&key, [] {});
    auto waited = std::async(std::launch::async, [&] { worker.Wait(&key); });
    worker.Stop();
    EXPECT_EQ(waited.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

TEST(BgWorkerWait, IdleEmptyWorkflowIsReportedAndRemoved)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scoped(log);
    BackgroundWorker worker(L"WaitAssert");
    worker.Start(1);
    int key = 0;
    BackgroundWorkerTestAccess::AddEmptyWorkflow(worker, &key);
    worker.Wait(&key);
    worker.Wait(&key);

    const auto asserts = RecordsContaining(*log, L"ASSERT(");
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].level, 0);
    const std::wstring& text = asserts[0].text;
    EXPECT_EQ(text.rfind(L"ASSERT(!L\"Workflow should have been deleted in the worker thread\") "
                         L"Method=os::BackgroundWorker::Wait File='",
                         0),
              0u)
        << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(L"BackgroundWorker.cpp' Line="), std::wstring::npos);
    EXPECT_EQ(BackgroundWorkerTestAccess::WorkflowCount(worker), 0u);
}

// ---------------------------------------------------------------------------
// Start, Stop and destruction

TEST(BgWorkerLifecycle, JobsAddedWhileNotRunningAreDropped)
{
    BackgroundWorker worker(L"Lifecycle");
    int key = 0;
    std::atomic<int> early{0};
    std::atomic<int> late{0};
    std::atomic<int> marker{0};
    EXPECT_FALSE(worker.IsStarted());
    worker.AddJob(&key, [&] { ++early; });

    worker.Start(1);
    EXPECT_TRUE(worker.IsStarted());
    worker.Start(3); // running already: no further threads
    worker.AddJob(&key, [&] { ++marker; });
    worker.Wait(&key);
    worker.Stop();
    EXPECT_FALSE(worker.IsStarted());
    worker.AddJob(&key, [&] { ++late; });

    worker.Start(1);
    worker.AddJob(&key, [&] { ++marker; });
    worker.Wait(&key);
    EXPECT_EQ(early.load(), 0);
    EXPECT_EQ(late.load(), 0);
    EXPECT_EQ(marker.load(), 2);
}

TEST(BgWorkerLifecycle, JobsLeftAtStopRunAfterTheNextStartAndAreDiscardedByDestruction)
{
    auto ran = std::make_shared<std::atomic<int>>(0);
    int key = 0;
    {
        BackgroundWorker worker(L"Leftover");
        worker.Start(0);
        worker.AddJob(&key, [ran] { ++*ran; });
        worker.Stop();
        worker.Start(1);
        worker.Wait(&key);
        EXPECT_EQ(ran->load(), 1);
    }

    auto discarded = std::make_shared<std::atomic<int>>(0);
    std::weak_ptr<std::atomic<int>> watch = discarded;
    {
        BackgroundWorker worker(L"Discard");
        worker.Start(0);
        worker.AddJob(&key, [discarded] { ++*discarded; });
        worker.AddJob(&key, [discarded] { ++*discarded; });
    }
    EXPECT_EQ(discarded->load(), 0);
    discarded.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(BgWorkerLifecycle, DestructionWhileAJobRunsWaitsForIt)
{
    auto worker = std::make_unique<BackgroundWorker>(L"Destroy");
    worker->Start(1);
    int key = 0;
    Gate gate;
    std::atomic<bool> finished{false};
    worker->AddJob(&key,
                   [&]
                   {
                       gate.Pass();
                       finished = true;
                   });
    ASSERT_TRUE(gate.WaitUntilSomeoneWaits());

    std::atomic<bool> destroying{false};
    auto destroyed = std::async(std::launch::async,
                                [&]
                                {
                                    destroying = true;
                                    worker.reset();
                                    return finished.load();
                                });
    ASSERT_TRUE(testsupport::WaitFor([&] { return destroying.load(); }));
    gate.Open();
    EXPECT_TRUE(destroyed.get());
}

TEST(BgWorkerLifecycle, ThreadsLogTheirStartAndEnd)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scoped(log);
    {
        BackgroundWorker worker(L"Named");
        worker.Start(2);
        worker.Stop();
    }
    for (const wchar_t* line : {L"BgWorker: Named: Thread 00: Started", L"BgWorker: Named: Thread 01: Started",
                                L"BgWorker: Named: Thread 00: Ended", L"BgWorker: Named: Thread 01: Ended"})
    {
        const auto found = RecordsContaining(*log, line);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].text, line);
        EXPECT_EQ(found[0].level, 1);
    }
}

// ---------------------------------------------------------------------------
// Realtime threads

struct PriorityCase
{
    const char* name;
    int level;
};

class BgWorkerRealtime : public testing::TestWithParam<PriorityCase>
{
};

// Whether this process may give a thread that priority level.
bool CanSetPriority(int level)
{
    int result = -1;
    std::thread probe([&] { result = os::SetCurrentThreadPriority(level); });
    probe.join();
    return result == 0;
}

TEST_P(BgWorkerRealtime, ThreadsWorkAndAFailedPriorityChangeIsReportedOnce)
{
    const int level = GetParam().level;
    const size_t expectedReports = CanSetPriority(level) ? 0 : 1;
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scoped(log);

    BackgroundWorker worker(L"Realtime");
    worker.StartRealtime(3, level);
    int keys[3] = {};
    std::atomic<int> ran{0};
    for (int& key : keys)
        worker.AddJob(&key, [&] { ++ran; });
    for (int& key : keys)
        worker.Wait(&key);
    worker.Stop();

    EXPECT_EQ(ran.load(), 3);
    const auto reports = RecordsContaining(*log, L"Can not set realtime priority");
    ASSERT_EQ(reports.size(), expectedReports);
    if (expectedReports != 0)
    {
        EXPECT_NE(reports[0].text.find(L"os::BackgroundWorker::RealtimeThreadBody"), std::wstring::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(BgWorker, BgWorkerRealtime,
                         testing::Values(PriorityCase{"Normal", 0}, PriorityCase{"Highest", 1},
                                         PriorityCase{"TimeCritical", 2}, PriorityCase{"UnknownLevel", 7}),
                         [](const testing::TestParamInfo<PriorityCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Statistics

TEST(BgWorkerStatistics, MinuteTextHasTheJobLineThenTheErrorCountersInNameOrder)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scoped(log);
    const std::wstring statisticLine = L"STATISTICS: BgWorker: Stat (mks): steps=1 ";

    BackgroundWorker worker(L"Stat");
    worker.AddErrorCount(L"B");
    worker.AddErrorCount(L"A");
    worker.AddErrorCount(L"A");
    worker.Start(1);
    int key = 0;

    BackgroundWorkerTestAccess::MakeStatisticsDue(worker);
    worker.AddJob(&key, [] {});
    worker.Wait(&key);
    auto texts = RecordsContaining(*log, L"STATISTICS: BgWorker: Stat");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].level, -1);
    EXPECT_EQ(texts[0].text.rfind(statisticLine, 0), 0u);
    const std::wstring errors = L"\r\nError: A=2\r\nError: B=1";
    ASSERT_GE(texts[0].text.size(), errors.size());
    EXPECT_EQ(texts[0].text.substr(texts[0].text.size() - errors.size()), errors);
    EXPECT_EQ(std::count(texts[0].text.begin(), texts[0].text.end(), L'\n'), 2);

    // The next minute: the statistic started afresh, the counters are gone.
    BackgroundWorkerTestAccess::MakeStatisticsDue(worker);
    worker.AddJob(&key, [] {});
    worker.Wait(&key);
    texts = RecordsContaining(*log, L"STATISTICS: BgWorker: Stat");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text.rfind(statisticLine, 0), 0u);
    EXPECT_EQ(texts[1].text.find(L"Error:"), std::wstring::npos);
}
} // namespace
