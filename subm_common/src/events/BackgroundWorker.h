#pragma once
// A small pool of worker threads that runs queued jobs off the caller's
// thread.
//
// Jobs are grouped into workflows, identified by an opaque key (usually the
// owner object): the jobs of one workflow run one after another in the order
// they were added, different workflows run in parallel on different threads.
// A caller can wait until a workflow has no jobs left. "Realtime" threads
// raise their own scheduling priority first and run on at normal priority
// when they may not. Once a minute a worker writes the timing statistic of
// its jobs and its error counters to the debug log.

#include "stats/DurationStatistic.h"
#include "stats/PeriodicTrigger.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace os
{
class BackgroundWorker
{
public:
    using Job = std::function<void()>;

    // Where a Wait call sleeps; used with the worker's jobs lock.
    class WaitHandle
    {
    public:
        std::condition_variable m_condition;
        std::atomic<bool> m_done{false};
    };

    explicit BackgroundWorker(const std::wstring& name);
    // Stops; jobs that no thread picked up are discarded without running.
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Starts `threadCount` worker threads unless the worker runs already.
    void Start(uint32_t threadCount);
    // The same with threads that first set their priority: 0 normal,
    // 1 highest, 2 time-critical.
    void StartRealtime(uint32_t threadCount, int priorityLevel);
    [[nodiscard]] bool IsStarted() const { return m_started.load(); }

    // Queues `job` at the end of the workflow of `key`. Dropped when the
    // worker is not started or is stopping. Jobs must not throw.
    void AddJob(const void* key, Job job);
    // Blocks until the workflow of `key` has no jobs left and none running;
    // at once when the worker is not started or is stopping, or knows no such
    // workflow. Also ends when Stop has ended the threads. Must not be called
    // from a job of the same workflow.
    void Wait(const void* key);

    // Counts one error under `name` for the next statistics text.
    void AddErrorCount(const std::wstring& name);

    // Ends and joins every worker thread. A thread busy with a batch first
    // runs every batch it can still find; a sleeping one ends at once.
    void Stop();

private:
    friend class BackgroundWorkerTestAccess;

    struct Workflow
    {
        bool running = false;
        std::vector<Job> jobs;
        std::shared_ptr<WaitHandle> waitHandle;
    };
    using WorkflowMap = std::map<const void*, Workflow>;

    void StartThreads(uint32_t threadCount, bool realtime, int priorityLevel);
    void ThreadBody(uint32_t index);
    void RealtimeThreadBody(uint32_t index, int priorityLevel);
    // Composes and writes the statistics text; under the jobs lock.
    void WriteStatistics();

    const std::wstring m_name;
    DurationStatistic m_jobStatistic;
    PeriodicTrigger m_statisticsPeriod;

    std::mutex m_errorCountsLock;
    std::map<std::wstring, uint32_t> m_errorCounts;

    std::mutex m_threadsLock;
    std::vector<std::thread> m_threads;

    std::atomic<bool> m_workAvailable{false};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_stopping{false};
    // A failing priority change is reported by the first thread of a start
    // only.
    std::atomic<bool> m_priorityFailureReported{false};

    // Guards the workflows, the ready list and m_threadsJoined; lock order:
    // the jobs lock before the error counters' lock.
    std::mutex m_jobsLock;
    std::condition_variable m_jobsCondition;
    WorkflowMap m_workflows;
    // Workflows with pending jobs, oldest first (map iterators stay valid
    // until their entry is erased, which happens only when it has no jobs).
    std::list<WorkflowMap::iterator> m_ready;
    // Set when Stop has joined the threads, so that waiters do not wait for
    // jobs that no thread will run.
    bool m_threadsJoined = false;
};
} // namespace os
