#include "rest_client/ChunkedWork.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace RestApi::detail
{
namespace
{
struct Job
{
    Job(std::size_t count, std::size_t chunk, const ChunkWork& work)
        : count(count), chunk(chunk), work(work)
    {
    }

    // Takes ranges until none is left.
    void Run(bool onCaller)
    {
        for (;;)
        {
            const std::size_t begin = next.fetch_add(chunk, std::memory_order_relaxed);
            if (begin >= count)
                return;
            work(begin, std::min(begin + chunk, count), onCaller);
        }
    }

    const std::size_t count;
    const std::size_t chunk;
    const ChunkWork& work;
    std::atomic<std::size_t> next{0};
    // Under the helper's lock: the caller has finished and waits (or has
    // gone); the helper must not start the job any more.
    bool closed = false;
    // Under the helper's lock: the helper runs ranges of this job.
    bool helping = false;
};

// One thread for the whole process, started at the first split work. Jobs
// wait in offering order; a job whose caller finished first is dropped.
class Helper
{
public:
    static Helper& Instance()
    {
        static Helper helper;
        return helper;
    }

    void Offer(const std::shared_ptr<Job>& job)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_jobs.push_back(job);
        }
        m_changed.notify_all();
    }

    // Returns once the helper no longer runs, and will never start, `job`.
    // The lock's hand-over makes the helper's results visible to the caller.
    void Withdraw(const std::shared_ptr<Job>& job)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        job->closed = true;
        m_changed.wait(lock, [&] { return !job->helping; });
    }

    ~Helper()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

private:
    Helper() : m_thread([this] { Loop(); }) {}

    void Loop()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;)
        {
            m_changed.wait(lock, [&] { return m_stop || !m_jobs.empty(); });
            if (m_stop)
                return;
            const std::shared_ptr<Job> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            if (job->closed)
                continue;
            job->helping = true;
            lock.unlock();
            job->Run(false);
            lock.lock();
            job->helping = false;
            m_changed.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Job>> m_jobs;
    bool m_stop = false;
    std::thread m_thread;
};
} // namespace

void ForEachChunk(std::size_t count, std::size_t chunk, const ChunkWork& work)
{
    chunk = std::max<std::size_t>(chunk, 1);
    if (count <= chunk)
    {
        if (count > 0)
            work(0, count, true);
        return;
    }
    const auto job = std::make_shared<Job>(count, chunk, work);
    Helper& helper = Helper::Instance();
    helper.Offer(job);
    job->Run(true);
    helper.Withdraw(job);
}
} // namespace RestApi::detail
