#pragma once
// Runs the REST client's requests. Every request gets an id from one counter
// (1, 2, 3, ...; -1 means nothing was started, and 0 is never an id, so that
// callers can use it for "refused before asking") and runs its body on the
// pipeline's own worker threads, so that bodies blocked on slow servers never
// starve the HTTP library's threads that would have to complete them.
// Requests of one type run one after another, in the order they were
// started; a busy-checked request is refused while one of its type is still
// queued or running. Different types run in parallel.
//
// Every request carries the cancellation token of the pipeline's current
// generation. Resetting the work tasks (the session does it when the server
// or the session goes away) drops the requests that have not started, cancels
// the running ones' exchanges and waits for them, and starts a new
// generation.

#include "rest_client/CancelToken.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class IDebugLog;

namespace RestApi
{
class RequestPipeline
{
public:
    using Body = std::function<void(int requestId)>;
    // Called on the worker thread after a body threw (the failure is logged).
    using FailureHandler = std::function<void(int requestId, int requestType)>;

    RequestPipeline(std::size_t threads, FailureHandler onBodyFailed);
    // Waits for every queued and running request, then ends the workers.
    ~RequestPipeline();
    RequestPipeline(const RequestPipeline&) = delete;
    RequestPipeline& operator=(const RequestPipeline&) = delete;

    // The request id, or -1 when the type is outside 1..95 or, with
    // `busyCheck`, a request of the type is still queued or running.
    // `requestedId` -1 draws a new id; any other value is used as it is.
    int StartRequestTask(int requestType, Body body, bool busyCheck, int requestedId = -1);
    int DrawRequestId();

    // Blocks until no request is queued or running.
    void WaitForAll();
    // Workers waiting for work (a worker whose request has ended counts
    // once it waits again).
    std::size_t IdleWorkers();

    // Requests not yet started are dropped unrun (no log line, no event);
    // running ones have their token cancelled and are waited for. Requests
    // started afterwards run under a new token. Called from a request body
    // it does not wait for that body itself.
    void ResetWorkTasks();

    // The token of the request whose body runs on the calling thread; null
    // on any other thread.
    static const CancelToken* CurrentToken();

    // "Request type: DeviceListRequest, ID: 17"
    static std::wstring RequestText(int requestId, int requestType);
    static std::string RequestTextUtf8(int requestId, int requestType);

    // Level 0 always; other levels only when the "RestClient" log id was
    // enabled when the pipeline was made.
    void Log(int level, const std::wstring& text) const;
    // The same for UTF-8 text (the texts of caught exceptions).
    void LogNarrow(int level, const std::string& text) const;
    bool LogEnabled() const { return m_logEnabled; }

private:
    struct Generation
    {
        CancelToken token;
        std::size_t running = 0; // bodies of this generation running; under m_lock
    };
    struct Job
    {
        int type = 0;
        int id = -1;
        Body body;
        std::shared_ptr<Generation> generation;
    };
    struct Slot
    {
        bool running = false; // a job of the type is ready or running
        bool executing = false; // a worker runs it
        std::deque<Job> pending;
    };

    // A worker waiting for work. The most recently idle worker is woken
    // first: a burst of requests, or one request after the other, stays on
    // the threads that ran the last ones, whose caches and allocator heaps
    // are warm, instead of cycling through every worker and making each
    // thread's heap take fresh pages from the system for the same answers.
    struct IdleWorker
    {
        std::condition_variable wake;
        bool woken = false; // under m_lock
    };

    void WorkerLoop();
    void Run(Job& job);
    // Under m_lock: wakes the most recently idle worker, if any waits.
    void WakeOneLocked();

    FailureHandler m_onBodyFailed;
    std::shared_ptr<IDebugLog> m_log;
    bool m_logEnabled = false;

    std::mutex m_lock;
    std::vector<IdleWorker*> m_idle; // a stack: the last to go idle on top
    std::condition_variable m_jobEnded; // m_outstanding or a generation's running count fell
    std::vector<Slot> m_slots;
    std::deque<Job> m_ready;
    std::size_t m_outstanding = 0;
    std::shared_ptr<Generation> m_generation;
    int m_nextRequestId = 1;
    bool m_stop = false;
    std::vector<std::thread> m_workers;
};
} // namespace RestApi
