#include "rest_client/RequestPipeline.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/StringConvert.h"
#include "rest_client/RequestType.h"

#include <utility>

namespace RestApi
{
namespace
{
// The generation token of the body that runs on this thread.
thread_local const CancelToken* t_currentToken = nullptr;
} // namespace

RequestPipeline::RequestPipeline(std::size_t threads, FailureHandler onBodyFailed)
    : m_onBodyFailed(std::move(onBodyFailed)), m_log(GetProcessDebugLog()),
      m_logEnabled(m_log && m_log->IsLogEnabled(L"RestClient")), m_slots(kLastRequestType),
      m_generation(std::make_shared<Generation>())
{
    if (threads == 0)
        threads = 1;
    m_workers.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i)
        m_workers.emplace_back([this] { WorkerLoop(); });
}

RequestPipeline::~RequestPipeline()
{
    WaitForAll();
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
        while (!m_idle.empty())
            WakeOneLocked();
    }
    for (std::thread& worker : m_workers)
        worker.join();
}

int RequestPipeline::DrawRequestId()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_nextRequestId++;
}

int RequestPipeline::StartRequestTask(int requestType, Body body, bool busyCheck, int requestedId)
{
    if (requestType < kFirstRequestType || requestType > kLastRequestType || !body)
        return -1;
    int id = requestedId;
    {
        std::unique_lock<std::mutex> lock(m_lock);
        Slot& slot = m_slots[static_cast<std::size_t>(requestType - 1)];
        if (busyCheck && (slot.running || !slot.pending.empty()))
        {
            lock.unlock();
            Log(5, RequestText(requestedId, requestType) + L": previous request is not done yet, returning");
            return -1;
        }
        if (id == -1)
            id = m_nextRequestId++;
        if (m_logEnabled)
            Log(5, RequestText(id, requestType) + L": about to create a task");
        ++m_outstanding;
        Job job{requestType, id, std::move(body), m_generation};
        if (slot.running)
        {
            slot.pending.push_back(std::move(job));
        }
        else
        {
            slot.running = true;
            m_ready.push_back(std::move(job));
            WakeOneLocked();
        }
    }
    return id;
}

void RequestPipeline::WakeOneLocked()
{
    if (m_idle.empty())
        return; // every worker is busy; the next to finish takes the job
    IdleWorker* worker = m_idle.back();
    m_idle.pop_back();
    worker->woken = true;
    // Under the lock: the worker cannot miss it, and it stays in its wait
    // (and its entry alive) until the lock is released.
    worker->wake.notify_one();
}

void RequestPipeline::WaitForAll()
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_jobEnded.wait(lock, [this] { return m_outstanding == 0; });
}

std::size_t RequestPipeline::IdleWorkers()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_idle.size();
}

void RequestPipeline::ResetWorkTasks()
{
    std::vector<Job> dropped;
    std::shared_ptr<Generation> old;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        old = std::exchange(m_generation, std::make_shared<Generation>());
        for (Job& job : m_ready)
        {
            m_slots[static_cast<std::size_t>(job.type - 1)].running = false;
            dropped.push_back(std::move(job));
        }
        m_ready.clear();
        for (Slot& slot : m_slots)
        {
            for (Job& job : slot.pending)
                dropped.push_back(std::move(job));
            slot.pending.clear();
            slot.running = slot.executing;
        }
        m_outstanding -= dropped.size();
    }
    // Aborts the running bodies' exchanges; a job that a worker has taken but
    // not begun sees the token and is dropped as well.
    old->token.Cancel();
    dropped.clear(); // the bodies' captures are released outside the lock
    std::unique_lock<std::mutex> lock(m_lock);
    m_jobEnded.notify_all(); // WaitForAll may be satisfied by the dropped jobs
    const std::size_t self = t_currentToken == &old->token ? 1 : 0;
    m_jobEnded.wait(lock, [&] { return old->running == self; });
}

const CancelToken* RequestPipeline::CurrentToken()
{
    return t_currentToken;
}

void RequestPipeline::WorkerLoop()
{
    IdleWorker idle;
    for (;;)
    {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            while (!m_stop && m_ready.empty())
            {
                idle.woken = false;
                m_idle.push_back(&idle);
                idle.wake.wait(lock, [&] { return idle.woken; });
                // The waker took the entry off the stack. Another worker
                // that finished meanwhile may have taken the job: wait again.
            }
            if (m_ready.empty())
                return;
            job = std::move(m_ready.front());
            m_ready.pop_front();
            m_slots[static_cast<std::size_t>(job.type - 1)].executing = true;
            ++job.generation->running;
        }
        // A request whose generation was reset before it began never runs.
        if (!job.generation->token.IsCancelled())
        {
            t_currentToken = &job.generation->token;
            Run(job);
            t_currentToken = nullptr;
        }
        const int type = job.type;
        job.body = nullptr; // the body's captures are released before the request counts as done
        {
            std::lock_guard<std::mutex> lock(m_lock);
            --job.generation->running;
            Slot& slot = m_slots[static_cast<std::size_t>(type - 1)];
            slot.executing = false;
            if (slot.pending.empty())
            {
                slot.running = false;
            }
            else
            {
                m_ready.push_back(std::move(slot.pending.front()));
                slot.pending.pop_front();
                // This worker loops round and takes it (or an earlier
                // ready job) itself; a waiting worker takes what is left.
                if (m_ready.size() > 1)
                    WakeOneLocked();
            }
            --m_outstanding;
        }
        job.generation.reset();
        m_jobEnded.notify_all();
    }
}

void RequestPipeline::Run(Job& job)
{
    if (m_logEnabled)
        Log(5, RequestText(job.id, job.type) + L": about to start executing task");
    std::wstring failure;
    try
    {
        job.body(job.id);
        if (m_logEnabled)
            Log(5, RequestText(job.id, job.type) + L": task completed");
        return;
    }
    catch (const std::exception& e)
    {
        failure = RequestText(job.id, job.type) + L": unprocessed exception: " + Utf8ToWide(e.what());
    }
    catch (...)
    {
        failure = RequestText(job.id, job.type) + L": uncaught exception";
    }
    Log(0, failure);
    if (m_onBodyFailed)
        m_onBodyFailed(job.id, job.type);
}

std::wstring RequestPipeline::RequestText(int requestId, int requestType)
{
    const std::wstring name = RequestTypeToStr(requestType);
    std::wstring text = name.empty() ? L"Request type enum value (should be added to string converter): " +
                                           std::to_wstring(requestType)
                                     : L"Request type: " + name;
    return text + L", ID: " + std::to_wstring(requestId);
}

std::string RequestPipeline::RequestTextUtf8(int requestId, int requestType)
{
    return WideToUtf8(RequestText(requestId, requestType));
}

void RequestPipeline::Log(int level, const std::wstring& text) const
{
    if (!m_log || (level != 0 && !m_logEnabled))
        return;
    m_log->Log(L"RestClient: " + text, level);
}

void RequestPipeline::LogNarrow(int level, const std::string& text) const
{
    if (!m_log || (level != 0 && !m_logEnabled))
        return;
    m_log->Log(std::string_view("RestClient: " + text), level);
}
} // namespace RestApi
