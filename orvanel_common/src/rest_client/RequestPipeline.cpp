#include "rest_client/RequestPipeline.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/StringConvert.h"
#include "rest_client/RequestType.h"

namespace RestApi
{
RequestPipeline::RequestPipeline(std::size_t threads, FailureHandler onBodyFailed)
    : m_onBodyFailed(std::move(onBodyFailed)), m_log(GetProcessDebugLog()),
      m_logEnabled(m_log && m_log->IsLogEnabled(L"RestClient")), m_slots(kLastRequestType)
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
    }
    m_workReady.notify_all();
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
        Log(5, RequestText(id, requestType) + L": about to create a task");
        ++m_outstanding;
        Job job{requestType, id, std::move(body)};
        if (slot.running)
        {
            slot.pending.push_back(std::move(job));
        }
        else
        {
            slot.running = true;
            m_ready.push_back(std::move(job));
        }
    }
    m_workReady.notify_one();
    return id;
}

void RequestPipeline::WaitForAll()
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_allDone.wait(lock, [this] { return m_outstanding == 0; });
}

void RequestPipeline::WorkerLoop()
{
    for (;;)
    {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_workReady.wait(lock, [this] { return m_stop || !m_ready.empty(); });
            if (m_ready.empty())
                return;
            job = std::move(m_ready.front());
            m_ready.pop_front();
        }
        Run(job);
        const int type = job.type;
        job.body = nullptr; // the body's captures are released before the request counts as done
        bool next = false;
        bool allDone = false;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            Slot& slot = m_slots[static_cast<std::size_t>(type - 1)];
            if (slot.pending.empty())
            {
                slot.running = false;
            }
            else
            {
                m_ready.push_back(std::move(slot.pending.front()));
                slot.pending.pop_front();
                next = true;
            }
            allDone = --m_outstanding == 0;
        }
        if (next)
            m_workReady.notify_one();
        if (allDone)
            m_allDone.notify_all();
    }
}

void RequestPipeline::Run(Job& job)
{
    const std::wstring text = RequestText(job.id, job.type);
    Log(5, text + L": about to start executing task");
    std::wstring failure;
    try
    {
        job.body(job.id);
        Log(5, text + L": task completed");
        return;
    }
    catch (const std::exception& e)
    {
        failure = text + L": unprocessed exception: " + Utf8ToWide(e.what());
    }
    catch (...)
    {
        failure = text + L": uncaught exception";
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

void RequestPipeline::Log(int level, const std::wstring& text) const
{
    if (!m_log || (level != 0 && !m_logEnabled))
        return;
    m_log->Log(L"RestClient: " + text, level);
}
} // namespace RestApi
