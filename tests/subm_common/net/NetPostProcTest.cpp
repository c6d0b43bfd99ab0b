// The post-processing queue of a socket manager: order, the full ring, and
// stopping.

#include "net/NetManager.h"

#include "WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

using Network::ICallbackJob;
using Network::NetManager;
using Network::PostProcessQueue;

namespace
{
// Wraps a closure as a queue job. The kind goes to the base class and decides how a post to a full
// ring of a running manager ends: the tests expect a UDP job to be dropped and a TCP job to wait.
class TestJob : public ICallbackJob
{
public:
    TestJob(uint32_t kind, std::function<void()> run) : ICallbackJob(kind), m_run(std::move(run)) {}
    void Run() override { m_run(); }

private:
    std::function<void()> m_run;
};

std::shared_ptr<ICallbackJob> Job(uint32_t kind, std::function<void()> run)
{
    return std::make_shared<TestJob>(kind, std::move(run));
}

// The ring takes one job less than it has slots; the tests below fill it with exactly this many
// and check the queued count against it.
constexpr size_t kCapacity = PostProcessQueue::kRingSlots - 1;
} // namespace

TEST(NetPostProcQueue, RunsJobsInPostingOrderOnItsOwnThread)
{
    NetManager direct(L"Direct", false, false);
    EXPECT_FALSE(direct.IsPostProcessing());

    NetManager manager(L"Post", true, true);
    ASSERT_TRUE(manager.IsPostProcessing());
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    constexpr int kJobs = 200;
    for (int i = 0; i < kJobs; ++i)
    {
        // Even numbers go in as TCP jobs and odd ones as UDP jobs, so the order check also covers
        // the two kinds mixed. The index is captured by value because the job may run after the
        // loop has moved on.
        manager.PostJob(Job(i % 2 == 0 ? ICallbackJob::kTcpRecvJob : ICallbackJob::kUdpRecvJob, [&, i] {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        }));
    }
    manager.PostJob(nullptr); // nothing queued
    ASSERT_TRUE(testsupport::WaitFor([&] {
        std::lock_guard<std::mutex> lock(mutex);
        return order.size() == kJobs;
    }));
    std::lock_guard<std::mutex> lock(mutex);
    for (int i = 0; i < kJobs; ++i)
    {
        EXPECT_EQ(i, order[static_cast<size_t>(i)]);
        EXPECT_EQ(threads.front(), threads[static_cast<size_t>(i)]);
    }
    EXPECT_NE(std::this_thread::get_id(), threads.front());
}

TEST(NetPostProcQueue, FullRingDropsUdpJobsAndHoldsTcpJobs)
{
    NetManager manager(L"Full", true, true);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> blockerRunning{false};
    // This job occupies the post-processing thread until the release. Once it is running it no
    // longer counts as queued, so the fill below starts from an empty ring.
    manager.PostJob(Job(ICallbackJob::kTcpRecvJob, [&] {
        blockerRunning = true;
        released.wait();
    }));
    ASSERT_TRUE(testsupport::WaitFor([&] { return blockerRunning.load(); }));

    // The consumer is busy: 8192 jobs fill the ring.
    std::mutex mutex;
    std::vector<int> order;
    for (size_t i = 0; i < kCapacity; ++i)
        manager.PostJob(Job(ICallbackJob::kUdpRecvJob, [&] {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(1);
        }));
    EXPECT_EQ(kCapacity, manager.GetQueuedJobCount());

    std::atomic<bool> udpRan{false};
    manager.PostJob(Job(ICallbackJob::kUdpRecvJob, [&] { udpRan = true; })); // dropped at once

    // A TCP job waits for a free slot; it runs after everything before it.
    std::thread poster([&] {
        // Posting happens on a second thread because this call may block until a slot frees, and
        // the test thread still has to release the blocker that keeps the ring full.
        manager.PostJob(Job(ICallbackJob::kTcpRecvJob, [&] {
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(3);
        }));
    });
    release.set_value();
    poster.join();
    ASSERT_TRUE(testsupport::WaitFor([&] {
        std::lock_guard<std::mutex> lock(mutex);
        // The fill jobs add one entry apiece and the TCP job adds the last; the dropped job would
        // not show here as it writes only its flag.
        return order.size() == kCapacity + 1;
    }));
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_EQ(3, order.back());
    // Had the UDP job been queued, it would have stood before the TCP job and would have run by
    // now, so the flag is final.
    EXPECT_FALSE(udpRan.load());
}

TEST(NetPostProcQueue, StoppedManagerDropsJobsWhenTheRingIsFull)
{
    std::atomic<int> ran{0};
    {
        // Post-processing is on but the manager is not started, so nothing takes jobs out while
        // the ring fills.
        NetManager manager(L"Stopped", false, true);
        for (size_t i = 0; i < kCapacity; ++i)
            manager.PostJob(Job(ICallbackJob::kTcpRecvJob, [&] { ++ran; }));
        // Full and not running: even a TCP job is dropped instead of waiting.
        manager.PostJob(Job(ICallbackJob::kTcpRecvJob, [&] { ++ran; }));
        EXPECT_EQ(kCapacity, manager.GetQueuedJobCount());
        // Jobs queued before the start are not run by it.
        ASSERT_TRUE(manager.Start());
        EXPECT_EQ(0u, manager.GetQueuedJobCount());
        manager.Stop();
    }
    // Read after the manager is destroyed, when no job of its can still raise the counter.
    EXPECT_EQ(0, ran.load());
}

TEST(NetPostProcQueue, JobsStillQueuedAtStopAreNotRun)
{
    NetManager manager(L"StopQueue", true, true);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> blockerRunning{false};
    std::atomic<bool> laterRan{false};
    manager.PostJob(Job(ICallbackJob::kTcpRecvJob, [&] {
        blockerRunning = true;
        released.wait();
    }));
    ASSERT_TRUE(testsupport::WaitFor([&] { return blockerRunning.load(); }));
    manager.PostJob(Job(ICallbackJob::kTcpRecvJob, [&] { laterRan = true; }));

    // Stopping gets its own thread so that this one can free the blocker while the stop is under
    // way. The release must wait until the manager reports itself stopped; released earlier, the
    // consumer could still take the second job and the test would fail.
    std::thread stopper([&] { manager.Stop(); });
    ASSERT_TRUE(testsupport::WaitFor([&] { return !manager.IsStarted(); }));
    release.set_value();
    stopper.join();
    EXPECT_FALSE(laterRan.load());
}
