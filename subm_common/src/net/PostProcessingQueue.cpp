/*
 * Moves jobs from the posting thread to the consumer through a ring whose two positions are each
 * advanced by one side. PostJob fills a slot, publishes the write position and wakes the consumer
 * if the flag is clear; PostProcess sleeps, clears the flag and lets Drain run jobs until the
 * positions meet. A stop can leave jobs in the ring, so Reset has to run before the next start.
 */
#include "net/PostProcessingQueue.h"

#include "core/Environment.h"
#include "core/ErrInfo.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "net/INetManagerImpl.h"
#include "core/OsUtils.h"
#include "core/PerfCounter.h"
#include "net/BaseSock.h"

namespace Network
{

namespace
{
constexpr uint64_t kFullRingWaitMicroseconds = 10;

void LogLevel(const std::wstring& text, int level)
{
    if (const auto log = GetProcessDebugLog())
        log->Log(std::wstring(text), level);
}
} // namespace

void RaiseNetThreadPriority()
{
    // Shared by all threads: exchange returns the old value, so exactly one refused thread sees
    // false, even when several are refused at once.
    static std::atomic<bool> refusalLogged{false};
    const int code = os::SetCurrentThreadPriority(2);
    if (code == 0)
        return;
    ErrInfo err(ERR_HERE);
    err.SetSysError(code, L"Can not set realtime priority");
    // Without the privilege every service thread would be refused alike;
    // one line says it.
    if (refusalLogged.exchange(true))
        err.SetHandled();
}

PostProcessQueue::PostProcessQueue(INetManagerImpl& manager, bool postProcessing)
    : m_manager(manager), m_ring(kRingSlots), m_postProcessing(postProcessing)
{
}

void PostProcessQueue::PostJob(std::shared_ptr<ICallbackJob> job)
{
    if (!job)
        return;
    for (;;)
    {
        const size_t write = m_write.load(std::memory_order_relaxed);
        // One slot stays free to tell full from empty: with read at 0 and write at 8192, next is
        // 0, so the ring counts as full with 8192 jobs.
        const size_t next = (write + 1) % kRingSlots;
        if (next != m_read.load(std::memory_order_acquire))
        {
            m_ring[write] = std::move(job);
            // Sequentially consistent with the consumer's clearing of the wake
            // flag and its read of the write position, so that a post is
            // either seen by the drain or wakes the consumer.
            m_write.exchange(next);
            if (!m_woken.load())
            {
                // Setting the flag under the mutex keeps the notify from falling between the
                // consumer's test of its condition and its sleep, where it would be lost.
                std::lock_guard<std::mutex> lock(m_mutex);
                m_woken.store(true, std::memory_order_release);
                m_wake.notify_one();
            }
            return;
        }
        // Tested again on each round, so a wait for room also ends when the manager stops and
        // nobody drains the ring any more.
        if (!m_manager.IsStarted() || job->GetKind() == ICallbackJob::kUdpRecvJob)
            return; // dropped
        SleepMicroseconds(kFullRingWaitMicroseconds);
    }
}

bool PostProcessQueue::IsEmpty() const
{
    return m_read.load(std::memory_order_acquire) == m_write.load(std::memory_order_acquire);
}

size_t PostProcessQueue::GetQueuedCount() const
{
    const size_t read = m_read.load(std::memory_order_acquire);
    const size_t write = m_write.load(std::memory_order_acquire);
    // Adding the ring size first keeps the unsigned difference from wrapping: read 8190 and write
    // 3 give 6 jobs, in slots 8190 to 8192 and 0 to 2.
    return (write + kRingSlots - read) % kRingSlots;
}

void PostProcessQueue::WakeForStop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_woken.store(true, std::memory_order_release);
    m_wake.notify_all();
}

void PostProcessQueue::Reset()
{
    for (auto& slot : m_ring)
        slot.reset();
    m_read.store(0, std::memory_order_release);
    m_write.store(0, std::memory_order_release);
    m_woken.store(false, std::memory_order_release);
}

void PostProcessQueue::Drain()
{
    for (;;)
    {
        const size_t read = m_read.load(std::memory_order_relaxed);
        if (read == m_write.load())
            return;
        // Taken out before the read position advances, because from then on the producer may
        // refill this slot.
        std::shared_ptr<ICallbackJob> job = std::move(m_ring[read]);
        m_read.exchange((read + 1) % kRingSlots, std::memory_order_acq_rel);
        if (!m_manager.IsStarted())
        {
            // Jobs still queued at a stop are not run. The positions are
            // not touched here: the service thread may still be posting;
            // the next Start empties the ring.
            return;
        }
        if (!job)
            continue;
        const uint64_t start = GetPerfCounter();
        job->Run();
        const uint64_t end = GetPerfCounter();
        if (job->GetKind() == ICallbackJob::kTcpRecvJob)
            m_manager.AddDuration(NetStats::TcpRecvCallback, start, end);
        else if (job->GetKind() == ICallbackJob::kUdpRecvJob)
            m_manager.AddDuration(NetStats::UdpRecvCallback, start, end);
    }
}

void PostProcessQueue::PostProcess()
{
    LogLevel(L"NetManager \"" + m_manager.GetName() + L"\" post processing thread started", 1);
    RaiseNetThreadPriority();
    for (;;)
    {
        if (!m_manager.IsStarted())
        {
            LogLevel(L"NetManager \"" + m_manager.GetName() + L"\" post processing thread ended", 1);
            return;
        }
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] {
                return m_woken.load(std::memory_order_acquire) || !IsEmpty() || !m_manager.IsStarted();
            });
            // Cleared before Drain reads the write position: a post that still saw the flag set
            // has already published its job, so Drain finds it, and a later post sets the flag
            // again.
            m_woken.store(false);
        }
        Drain();
    }
}

} // namespace Network
