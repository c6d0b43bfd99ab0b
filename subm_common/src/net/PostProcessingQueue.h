#pragma once
// The post-processing queue of a socket manager: a fixed ring of receive
// callback jobs that the manager's post-processing thread runs in order, so
// that slow application callbacks do not delay the service of all sockets.
//
// One producer (the service thread: sockets post from their event handlers)
// and one consumer (the post-processing thread). Each position is written by
// one side and read by the other, both atomic. The mutex and condition
// variable only put the consumer to sleep and wake it; a poster takes the
// mutex only when the wake flag is clear, so posts to an awake consumer are
// lock-free.

#include "events/ICallbackJob.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace Network
{

class INetManagerImpl;

class PostProcessQueue
{
public:
    // 8193 slots: the ring holds at most 8192 jobs (full when the write
    // position is one behind the read position).
    static constexpr size_t kRingSlots = 8193;

    // Reads the manager's running flag, name and statistics.
    PostProcessQueue(INetManagerImpl& manager, bool postProcessing);
    PostProcessQueue(const PostProcessQueue&) = delete;
    PostProcessQueue& operator=(const PostProcessQueue&) = delete;

    // Queues a job. While the ring is full a TCP job waits (in 10 µs steps)
    // for the consumer; a UDP job, or any job while the manager is stopped,
    // is dropped. An empty reference queues nothing.
    void PostJob(std::shared_ptr<ICallbackJob> job);
    [[nodiscard]] bool IsPostProcessing() const { return m_postProcessing; }

    // Body of the post-processing thread; returns when the manager stops.
    void PostProcess();
    // Wakes the thread so that it sees the stop (called by the manager's
    // Stop after clearing its running flag).
    void WakeForStop();
    // Empties the ring; only while no thread of the manager runs.
    void Reset();

    // Jobs waiting in the ring.
    size_t GetQueuedCount() const;

private:
    [[nodiscard]] bool IsEmpty() const;
    void Drain();

    INetManagerImpl& m_manager;
    std::vector<std::shared_ptr<ICallbackJob>> m_ring;
    std::atomic<size_t> m_read{0};
    std::atomic<size_t> m_write{0};
    const bool m_postProcessing;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<bool> m_woken{false};
};

// Raises the calling service or post-processing thread to time-critical
// priority. Where the system refuses (no privilege) the thread carries on
// at normal priority; the refusal is logged once per process.
void RaiseNetThreadPriority();

} // namespace Network
