#pragma once
// The clock of the system (see ISyncManager): calls its targets every `step`
// clock units, a clock unit being 1/`rate` seconds of its own time.
//
// Own time comes from the performance counter or from an external time
// source (SyncParams::SyncType 1), scaled by the speed factor. The clock runs
// on its own thread (drive mode 0: it sleeps about half the time left to
// the next tick, then polls every 250 microseconds) or is
// driven by its owner through DoSync (drive mode 1), which ticks all due
// periods at once.
//
// As a target of another clock it measures that clock's rate against its own
// time and, once the measurement spans enough samples, stretches its clock
// time by the measured ratio ("Sync LOCK"); when the measurement ends it runs
// free again ("Sync FAIL"). Falling more than 20 steps behind resets the
// clock to position 0.
//
// Locks: "SyncManager::OutMutex" is held for a whole clock pass, the targets'
// calls included; "SyncManager::InMutex" guards the measurement. Order: out
// before in. A target must not call SetSyncFreq/GetSyncFreq of the clock that
// ticks it, and targets are added and removed only while no pass runs.

#include "stats/DurationStatistic.h"
#include "net/ISyncManager.h"
#include "os/NamedMutex.h"
#include "stats/PeriodicTrigger.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

class IDebugLog;

namespace Network
{
class SyncManager : public ISyncManager
{
public:
    SyncManager(const std::wstring& name, bool statistics);
    ~SyncManager() override;

    SyncManager(const SyncManager&) = delete;
    SyncManager& operator=(const SyncManager&) = delete;

    void AddTarget(ISyncTarget* target) override;
    ErrInfo DelTarget(ISyncTarget* target) override;

    ErrInfo Init(const SyncParams& params) override;
    ErrInfo SetSyncFreq(uint32_t rate, uint32_t step) override;
    ErrInfo SetSyncType(int32_t driveMode) override;
    uint32_t GetSyncFreq() override;
    ErrInfo SetSpeed(double speed) override;
    double GetSpeed() override;
    ErrInfo Start() override;
    ErrInfo Stop() override;
    [[nodiscard]] bool IsStarted() override;
    void DoSync() override;

    // As a target of the clock this one follows: feeds the measurement.
    void OnSync(ISyncSource* source, int64_t position, uint32_t rate) override;

    const std::wstring& GetName() const { return m_name; }

private:
    struct Measurement
    {
        uint32_t followedRate = 0;
        uint32_t samples = 0;
        int64_t firstPosition = 0;
        int64_t lastPosition = 0;
        int64_t firstOwnTime = 0;
        int64_t lastOwnTime = 0;
    };

    void Process();
    // One clock pass; false once the clock was told to stop.
    [[nodiscard]] bool ClockPass();
    void Tick();
    int64_t ReadOwnTime(uint32_t rate);
    // Real time that `units` clock units take at the current speed and
    // correction; 0 when unknown. Under the out-mutex.
    int64_t RealNanoseconds(int64_t units, uint32_t rate) const;
    // Wakes the clock thread to recompute its wait (a new rate or speed).
    void Reschedule();
    void Log(const std::wstring& text, int level) const;

    const std::wstring m_name;
    const std::shared_ptr<IDebugLog> m_log;
    const bool m_statistics;

    // Start and Stop of different threads one after the other.
    std::mutex m_controlMutex;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    // The stop event: set by Stop, cleared by Start; the condition wakes the
    // clock thread at once.
    std::mutex m_stopMutex;
    std::condition_variable m_stopCondition;
    std::atomic<bool> m_stopSignalled{false};
    // Set (under the stop mutex) when the wait must be recomputed.
    std::atomic<bool> m_rescheduled{false};
    // Real time left to the next tick as the last pass saw it; 0: unknown.
    std::atomic<int64_t> m_untilDueNs{0};

    std::set<ISyncTarget*> m_targets;

    NamedMutex m_inMutex;
    NamedMutex m_outMutex;

    std::atomic<double> m_speed{1.0};
    // Written under both named mutexes; read anywhere.
    std::atomic<uint32_t> m_rate{0};
    std::atomic<uint32_t> m_step{0};
    // The time base; a leaf lock, so that the followed clock's thread can read
    // it while the owner sets it.
    std::mutex m_timeBaseMutex;
    int32_t m_syncType = 0;
    std::shared_ptr<ISyncTimeSource> m_timeSource;
    std::atomic<int32_t> m_driveMode{0};

    // Under the in-mutex.
    Measurement m_measurement;

    // Under the out-mutex.
    int64_t m_correctionFollowed = 0;
    int64_t m_correctionOwn = 0;
    int64_t m_position = 0;
    int64_t m_due = -1;
    int64_t m_base = -1;
    DurationStatistic m_waitStatistic;
    DurationStatistic m_durationStatistic;
    PeriodicTrigger m_trigger{1};
};

namespace syncdetail
{
// own time = counter x speed x rate / frequency, exact in integers for any
// 64-bit counter (the speed truncates the counter first); 0 when the
// frequency is 0.
int64_t OwnTime(uint64_t counter, double speed, uint32_t rate, uint64_t frequency);

// How the clock thread gets "time-critical" priority: first the real-time
// policy; when that is refused, the lowest nice value the process may set.
struct ThreadPriorityOps
{
    // 0 or the errno of the refusal.
    std::function<int()> setRealtime;
    // Best effort; its result is not needed.
    std::function<void()> raiseNice;
};
ThreadPriorityOps DefaultThreadPriorityOps();

// Applies `ops` to the calling thread and never fails. Returns the errno of
// a real-time refusal that must be reported, 0 otherwise: only the first
// refusal seen through `refusalReported` is reported.
int RaiseTimeCriticalPriority(const ThreadPriorityOps& ops, std::atomic<bool>& refusalReported);
} // namespace syncdetail
} // namespace Network
