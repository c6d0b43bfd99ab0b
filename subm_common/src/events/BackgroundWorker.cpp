#include "events/BackgroundWorker.h"

#include "core/Environment.h"
#include "core/ErrInfo.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "core/OsUtils.h"
#include "core/PerfCounter.h"
#include "core/StringConvert.h"

#include <sstream>
#include <utility>

namespace os
{
namespace
{
void LogLine(const std::wstring& text, int level)
{
    if (std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
        log->Log(std::wstring_view(text), level);
}

double MicrosecondsPerTick()
{
    const uint64_t frequency = GetPerfFrequency();
    return frequency != 0 ? 1000000.0 / static_cast<double>(frequency) : 0.0;
}
} // namespace

BackgroundWorker::BackgroundWorker(const std::wstring& name)
    : m_name(name), m_jobStatistic(L"STATISTICS: BgWorker: " + name + L" (mks)"), m_statisticsPeriod(1)
{
    m_jobStatistic.Reset(1, MicrosecondsPerTick());
}

BackgroundWorker::~BackgroundWorker()
{
    Stop();
}

void BackgroundWorker::Start(uint32_t threadCount)
{
    StartThreads(threadCount, false, 0);
}

void BackgroundWorker::StartRealtime(uint32_t threadCount, int priorityLevel)
{
    StartThreads(threadCount, true, priorityLevel);
}

void BackgroundWorker::StartThreads(uint32_t threadCount, bool realtime, int priorityLevel)
{
    std::lock_guard<std::mutex> threadsLock(m_threadsLock);
    if (m_started.load())
        return;
    m_started = true;
    m_stopping = false;
    m_priorityFailureReported = false;
    {
        std::lock_guard<std::mutex> jobsLock(m_jobsLock);
        m_threadsJoined = false;
    }
    for (uint32_t index = 0; index < threadCount; ++index)
    {
        if (realtime)
            m_threads.emplace_back(&BackgroundWorker::RealtimeThreadBody, this, index, priorityLevel);
        else
            m_threads.emplace_back(&BackgroundWorker::ThreadBody, this, index);
    }
}

void BackgroundWorker::AddJob(const void* key, Job job)
{
    if (!m_started.load() || m_stopping.load())
        return;

    std::lock_guard<std::mutex> lock(m_jobsLock);
    const WorkflowMap::iterator entry = m_workflows.try_emplace(key).first;
    Workflow& workflow = entry->second;
    if (workflow.jobs.empty())
        m_ready.push_back(entry);
    workflow.jobs.push_back(std::move(job));
    // A running workflow is picked up again by the thread that runs it.
    if (!workflow.running)
    {
        m_workAvailable = true;
        m_jobsCondition.notify_one();
    }
}

void BackgroundWorker::Wait(const void* key)
{
    if (!m_started.load() || m_stopping.load())
        return;

    std::unique_lock<std::mutex> lock(m_jobsLock);
    const auto found = m_workflows.find(key);
    if (found == m_workflows.end())
        return;

    Workflow& workflow = found->second;
    if (workflow.running || !workflow.jobs.empty())
    {
        if (workflow.waitHandle)
            workflow.waitHandle->m_done = false;
        else
            workflow.waitHandle = std::make_shared<WaitHandle>();
        // The worker removes the workflow when it is done; the handle stays
        // alive through this reference.
        const std::shared_ptr<WaitHandle> handle = workflow.waitHandle;
        handle->m_condition.wait(lock, [this, &handle] { return handle->m_done.load() || m_threadsJoined; });
        return;
    }

    // An idle, empty workflow: the worker thread should have removed it.
    const int line = __LINE__;
    LogLine(L"ASSERT(!L\"Workflow should have been deleted in the worker thread\") Method=os::BackgroundWorker::Wait "
            L"File='" +
                Utf8ToWide(__FILE__) + L"' Line=" + std::to_wstring(line),
            0);
    m_workflows.erase(found);
}

void BackgroundWorker::AddErrorCount(const std::wstring& name)
{
    std::lock_guard<std::mutex> lock(m_errorCountsLock);
    ++m_errorCounts[name];
}

void BackgroundWorker::Stop()
{
    m_stopping = true;
    {
        std::lock_guard<std::mutex> lock(m_jobsLock);
        m_jobsCondition.notify_all();
    }

    std::lock_guard<std::mutex> threadsLock(m_threadsLock);
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
    m_started = false;

    std::lock_guard<std::mutex> lock(m_jobsLock);
    m_threadsJoined = true;
    for (auto& [key, workflow] : m_workflows)
    {
        if (workflow.waitHandle)
            workflow.waitHandle->m_condition.notify_all();
    }
}

void BackgroundWorker::RealtimeThreadBody(uint32_t index, int priorityLevel)
{
    {
        ErrInfo err(ERR_HERE);
        const int code = SetCurrentThreadPriority(priorityLevel);
        // Without the privilege the thread works on at normal priority; one
        // report per start is enough.
        if (code != 0 && !m_priorityFailureReported.exchange(true))
            err.SetSysError(code, L"Can not set realtime priority");
    }
    ThreadBody(index);
}

void BackgroundWorker::ThreadBody(uint32_t index)
{
    LogLine(FormatWString(L"BgWorker: %ls: Thread %02u: Started", m_name.c_str(), index), 1);

    std::vector<Job> finishedBatch;
    while (!m_stopping.load())
    {
        std::unique_lock<std::mutex> lock(m_jobsLock);
        m_jobsCondition.wait(lock, [this] { return m_workAvailable.load() || m_stopping.load(); });
        if (m_stopping.load())
            break;

        for (;;)
        {
            auto entry = m_ready.begin();
            while (entry != m_ready.end() && ((*entry)->second.running || (*entry)->second.jobs.empty()))
                ++entry;
            if (entry == m_ready.end())
                break;

            const WorkflowMap::iterator taken = *entry;
            Workflow& workflow = taken->second;
            m_ready.erase(entry);
            std::vector<Job> batch = std::move(workflow.jobs);
            workflow.jobs.clear();
            workflow.running = true;
            lock.unlock();
            finishedBatch.clear();

            std::vector<std::pair<int64_t, int64_t>> intervals;
            intervals.reserve(batch.size());
            for (Job& job : batch)
            {
                const auto start = static_cast<int64_t>(GetPerfCounter());
                job();
                intervals.emplace_back(start, static_cast<int64_t>(GetPerfCounter()));
            }

            lock.lock();
            for (const auto& [start, end] : intervals)
                m_jobStatistic.AddInterval(start, end);
            if (m_statisticsPeriod.IsDue())
                WriteStatistics();

            if (workflow.jobs.empty())
            {
                if (workflow.waitHandle)
                {
                    workflow.waitHandle->m_done = true;
                    workflow.waitHandle->m_condition.notify_all();
                }
                m_workflows.erase(taken);
            }
            else
            {
                workflow.running = false;
            }
            // The batch's functions go after the next unlock.
            finishedBatch = std::move(batch);
        }
        m_workAvailable = false;
        lock.unlock();
        finishedBatch.clear();
    }

    LogLine(FormatWString(L"BgWorker: %ls: Thread %02u: Ended", m_name.c_str(), index), 1);
}

void BackgroundWorker::WriteStatistics()
{
    std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
    const std::wstring lineBreak = log ? log->m_lineBreak : std::wstring(L"\r\n");

    std::wostringstream text;
    m_jobStatistic.Print(text);
    {
        std::lock_guard<std::mutex> countsLock(m_errorCountsLock);
        for (const auto& [name, count] : m_errorCounts)
            text << lineBreak << L"Error: " << name << L"=" << count;
        m_errorCounts.clear();
    }
    if (log)
        log->Log(text.str());
}
} // namespace os
