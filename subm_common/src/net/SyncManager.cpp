#include "net/SyncManager.h"

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "core/OsUtils.h"
#include "core/PerfCounter.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <limits>

namespace Network
{
namespace
{
// The clock thread polls this often; a tick is late by at most this much
// plus the time its targets take.
constexpr std::chrono::microseconds kPollInterval{250};
// Ticks missed before the clock resets itself.
constexpr uint32_t kMaxLateSteps = 20;
// A measurement needs this many samples before it is used.
constexpr uint32_t kMinSamples = 5;

// Only the first refusal of real-time priority in the process is reported;
// every clock thread then runs on with what the system granted.
std::atomic<bool> g_priorityRefusalReported{false};

int64_t SaturatedInt64(uint64_t value)
{
    return value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                              : static_cast<int64_t>(value);
}

// value x numerator / denominator in floating point, truncated; the ratio of
// the correction in use.
int64_t ScaleTruncated(int64_t value, int64_t numerator, int64_t denominator)
{
    const double scaled =
        std::trunc(static_cast<double>(value) * static_cast<double>(numerator) / static_cast<double>(denominator));
    if (scaled >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (scaled <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(scaled);
}

// A followed position in this clock's units.
int64_t ToOwnUnits(int64_t position, uint32_t ownRate, uint32_t followedRate)
{
    return SaturatedInt64(statdetail::TicksToUnits(static_cast<uint64_t>(position), ownRate, followedRate));
}
} // namespace

namespace syncdetail
{
int64_t OwnTime(uint64_t counter, double speed, uint32_t rate, uint64_t frequency)
{
    if (frequency == 0)
        return 0;
    if (speed != 1.0)
    {
        const double scaled = std::trunc(static_cast<double>(counter) * speed);
        if (!(scaled > 0.0))
            counter = 0;
        else if (scaled >= 18446744073709551615.0)
            counter = std::numeric_limits<uint64_t>::max();
        else
            counter = static_cast<uint64_t>(scaled);
    }
    return SaturatedInt64(statdetail::TicksToUnits(counter, rate, frequency));
}

ThreadPriorityOps DefaultThreadPriorityOps()
{
    ThreadPriorityOps ops;
    ops.setRealtime = [] { return os::SetCurrentThreadPriority(2); };
    ops.raiseNice = [] {
        // On Linux a thread id addresses that thread alone.
        const id_t thread = static_cast<id_t>(gettid());
        errno = 0;
        const int current = getpriority(PRIO_PROCESS, thread);
        if (errno != 0)
            return;
        if (setpriority(PRIO_PROCESS, thread, -20) == 0)
            return;
        // Without the privilege RLIMIT_NICE says how far the value may go.
        rlimit limit{};
        if (getrlimit(RLIMIT_NICE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
            return;
        const int lowest = 20 - static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 40));
        if (lowest < current)
            setpriority(PRIO_PROCESS, thread, lowest);
    };
    return ops;
}

int RaiseTimeCriticalPriority(const ThreadPriorityOps& ops, std::atomic<bool>& refusalReported)
{
    const int code = ops.setRealtime ? ops.setRealtime() : 0;
    if (code == 0)
        return 0;
    if (ops.raiseNice)
        ops.raiseNice();
    return refusalReported.exchange(true) ? 0 : code;
}
} // namespace syncdetail

SyncManager::SyncManager(const std::wstring& name, bool statistics)
    : m_name(name.empty() ? std::wstring(L"SyncManager") : name),
      m_log(GetProcessDebugLog()),
      m_statistics(statistics),
      m_inMutex(L"SyncManager::InMutex"),
      m_outMutex(L"SyncManager::OutMutex"),
      m_waitStatistic(FormatWString(L"STATISTICS: %ls.OutSyncWait", m_name.c_str())),
      m_durationStatistic(FormatWString(L"STATISTICS: %ls.OutSyncDur", m_name.c_str()))
{
    const uint64_t frequency = GetPerfFrequency();
    const double toMilliseconds = frequency == 0 ? 0.0 : 1000.0 / static_cast<double>(frequency);
    m_waitStatistic.Reset(1, toMilliseconds);
    m_durationStatistic.Reset(1, toMilliseconds);
    Log(m_name + L": Object created", 1);
}

SyncManager::~SyncManager()
{
    Stop();
    Log(m_name + L": Object destroyed", 1);
}

void SyncManager::Log(const std::wstring& text, int level) const
{
    if (m_log)
        m_log->Log(std::wstring(text), level);
}

void SyncManager::AddTarget(ISyncTarget* target)
{
    m_targets.insert(target);
}

ErrInfo SyncManager::DelTarget(ISyncTarget* target)
{
    ErrInfo err(ERR_HERE);
    if (m_targets.erase(target) == 0)
        err.SetErrText(L"Sync target not found").SetHandled();
    return err;
}

ErrInfo SyncManager::Init(const SyncParams& params)
{
    ErrInfo err(ERR_HERE);
    m_rate = params.Rate;
    m_step = params.Step;
    {
        std::lock_guard<std::mutex> lock(m_timeBaseMutex);
        m_syncType = params.SyncType;
        m_timeSource = params.TimeSource;
    }
    Log(FormatWString(L"%ls: Init; Sync freq = %u/%u, Sync type = %d", m_name.c_str(), params.Step, params.Rate,
                      params.SyncType),
        4);
    return err;
}

ErrInfo SyncManager::SetSyncFreq(uint32_t rate, uint32_t step)
{
    ErrInfo err(ERR_HERE);
    NamedMutexLock outLock(m_outMutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    NamedMutexLock inLock(m_inMutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    if (rate == m_rate && step == m_step)
        return err;
    m_rate = rate;
    m_step = step;
    m_measurement = Measurement{};
    m_correctionFollowed = 0;
    m_correctionOwn = 0;
    m_due = -1;
    m_base = -1;
    Log(FormatWString(L"%ls: Set; Sync freq = %u/%u", m_name.c_str(), step, rate), 4);
    Reschedule();
    return err;
}

ErrInfo SyncManager::SetSyncType(int32_t driveMode)
{
    ErrInfo err(ERR_HERE);
    std::lock_guard<std::mutex> control(m_controlMutex);
    if (m_running)
        err.SetErrText(L"Stop before changing sync type").SetHandled();
    else
        m_driveMode = driveMode;
    return err;
}

uint32_t SyncManager::GetSyncFreq()
{
    NamedMutexLock outLock(m_outMutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    return m_rate;
}

ErrInfo SyncManager::SetSpeed(double speed)
{
    ErrInfo err(ERR_HERE);
    m_speed = speed;
    Reschedule();
    return err;
}

double SyncManager::GetSpeed()
{
    return m_speed;
}

ErrInfo SyncManager::Start()
{
    ErrInfo err(ERR_HERE);
    std::lock_guard<std::mutex> control(m_controlMutex);
    if (m_running)
        return err;
    // A thread that stopped itself (Stop called on it) has ended by now.
    if (m_thread.joinable())
        m_thread.join();
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stopSignalled = false;
        m_rescheduled = false;
        m_untilDueNs.store(0);
    }
    {
        NamedMutexLock outLock(m_outMutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
        NamedMutexLock inLock(m_inMutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
        m_measurement = Measurement{};
        m_correctionFollowed = 0;
        m_correctionOwn = 0;
        m_due = -1;
        m_base = -1;
    }
    m_running = true;
    if (m_driveMode == 0)
        m_thread = std::thread(&SyncManager::Process, this);
    return err;
}

ErrInfo SyncManager::Stop()
{
    ErrInfo err(ERR_HERE);
    std::lock_guard<std::mutex> control(m_controlMutex);
    if (!m_running)
        return err;
    m_running = false;
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stopSignalled = true;
    }
    m_stopCondition.notify_all();
    // The clock thread cannot wait for itself; it ends after its current pass.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
    return err;
}

bool SyncManager::IsStarted()
{
    return m_running;
}

void SyncManager::DoSync()
{
    // Driven by the owner, who also stops it: the pass result is not needed.
    if (m_driveMode == 1)
        (void)ClockPass();
}

void SyncManager::Process()
{
    Log(FormatWString(L"%ls: Sync thread started; Sync freq = %u/%u; service thread ID=%ls", m_name.c_str(),
                      m_step.load(), m_rate.load(), std::to_wstring(os::GetCurrentThreadId()).c_str()),
        1);
    const int refused =
        syncdetail::RaiseTimeCriticalPriority(syncdetail::DefaultThreadPriorityOps(), g_priorityRefusalReported);
    if (refused != 0)
    {
        // Not fatal: dropped unhandled, the error goes to the debug log.
        ErrInfo err(ERR_HERE);
        err.SetSysError(refused, L"Can not set realtime priority");
    }
    while (true)
    {
        // Until about half the time left to the next tick, the last stretch
        // in poll intervals: a clock of long steps does not wake thousands
        // of times a step, and a tick is still late by at most one interval
        // (the halving also holds while a followed clock or an external time
        // base runs up to twice as fast as the estimate says).
        const std::chrono::nanoseconds wait =
            std::max<std::chrono::nanoseconds>(kPollInterval, std::chrono::nanoseconds(m_untilDueNs.load() / 2));
        {
            std::unique_lock<std::mutex> lock(m_stopMutex);
            const bool woken = m_stopCondition.wait_for(
                lock, wait, [this] { return m_stopSignalled.load() || m_rescheduled.exchange(false); });
            if (woken && m_stopSignalled.load())
                break;
        }
        if (!ClockPass())
            break;
    }
    Log(m_name + L": Sync thread ended", 1);
}

int64_t SyncManager::ReadOwnTime(uint32_t rate)
{
    uint64_t counter = 0;
    uint64_t frequency = 0;
    {
        std::shared_ptr<ISyncTimeSource> source;
        bool external = false;
        {
            std::lock_guard<std::mutex> lock(m_timeBaseMutex);
            external = m_syncType == 1;
            source = m_timeSource;
        }
        if (!external)
        {
            counter = GetPerfCounter();
            frequency = GetPerfFrequency();
        }
        else if (source)
        {
            counter = source->GetCounter();
            frequency = source->GetFrequency();
        }
    }
    return syncdetail::OwnTime(counter, m_speed.load(), rate, frequency);
}

bool SyncManager::ClockPass()
{
    while (true)
    {
        if (m_stopSignalled)
            return false;
        if (!m_running)
            return true;

        NamedMutexLock outLock(m_outMutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
        m_untilDueNs.store(0);
        const uint32_t rate = m_rate;
        // A step of 0 would tick without end.
        const uint32_t step = std::max<uint32_t>(m_step, 1);
        const int64_t ownTime = ReadOwnTime(rate);

        if (m_base >= 0 && m_due >= 0)
        {
            int64_t followedSpan = 0;
            int64_t ownSpan = 0;
            {
                NamedMutexLock inLock(m_inMutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
                Measurement& m = m_measurement;
                // A followed clock that went quiet ends the measurement even
                // when it never ticks again.
                if (m.followedRate != 0 && ownTime - m.lastOwnTime > 2 * static_cast<int64_t>(rate))
                    m = Measurement{};
                if (m.followedRate != 0 && m.samples >= kMinSamples &&
                    m.lastPosition - m.firstPosition >= static_cast<int64_t>(m.followedRate / 5))
                {
                    followedSpan = m.lastPosition - m.firstPosition;
                    ownSpan = m.lastOwnTime - m.firstOwnTime;
                }
            }
            const bool usable = followedSpan > 0 && ownSpan > 0;
            const bool inUse = m_correctionFollowed > 0 && m_correctionOwn > 0;
            if (usable != inUse)
            {
                // Move the origin so that clock time goes on smoothly from
                // the last tick under the other ratio.
                if (usable)
                    m_base += m_due;
                else
                    m_base += ScaleTruncated(m_due, m_correctionOwn, m_correctionFollowed);
                m_due = 0;
                Log(m_name + (usable ? L": Sync LOCK" : L": Sync FAIL"), 0);
            }
            m_correctionFollowed = followedSpan;
            m_correctionOwn = ownSpan;
        }

        if (m_base < 0)
            m_base = ownTime;
        int64_t clockTime = ownTime - m_base;
        if (m_correctionFollowed > 0 && m_correctionOwn > 0)
            clockTime = ScaleTruncated(clockTime, m_correctionFollowed, m_correctionOwn);

        if (m_due < 0)
        {
            m_due = clockTime;
        }
        else if (clockTime < m_due + static_cast<int64_t>(step))
        {
            m_untilDueNs.store(RealNanoseconds(m_due + static_cast<int64_t>(step) - clockTime, rate));
            return true;
        }
        else
        {
            const int64_t lateness = clockTime - static_cast<int64_t>(step) - m_due;
            const uint32_t maxLateness = kMaxLateSteps * step;
            if (lateness > static_cast<int64_t>(maxLateness))
            {
                {
                    NamedMutexLock inLock(m_inMutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
                    m_measurement = Measurement{};
                }
                m_position = 0;
                m_correctionFollowed = 0;
                m_correctionOwn = 0;
                m_due = -1;
                m_base = -1;
                Log(m_name + L": Sync FAIL. Internal sync timeout.", 0);
            }
            else
            {
                m_due += step;
            }
        }
        Tick();
    }
}

int64_t SyncManager::RealNanoseconds(int64_t units, uint32_t rate) const
{
    // Clock units of 1/rate seconds of own time, own time running at the
    // speed factor; stretched by a followed clock's measured ratio.
    const double speed = m_speed.load();
    if (rate == 0 || !(speed > 0.0) || units <= 0)
        return 0;
    double ns = static_cast<double>(units) * 1e9 / (static_cast<double>(rate) * speed);
    if (m_correctionFollowed > 0 && m_correctionOwn > 0)
        ns = ns * static_cast<double>(m_correctionOwn) / static_cast<double>(m_correctionFollowed);
    // A day at most: a wait is recomputed whenever the clock is changed.
    return static_cast<int64_t>(std::min(ns, 86400e9));
}

void SyncManager::Reschedule()
{
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_rescheduled = true;
        m_untilDueNs.store(0);
    }
    m_stopCondition.notify_all();
}

void SyncManager::Tick()
{
    const uint32_t rate = m_rate;
    const uint32_t step = std::max<uint32_t>(m_step, 1);
    if (m_statistics)
    {
        const auto now = static_cast<int64_t>(GetPerfCounter());
        m_waitStatistic.End(now);
        m_durationStatistic.Begin(now);
    }
    for (ISyncTarget* target : m_targets)
        target->OnSync(this, m_position, rate);
    m_position += step;
    if (m_statistics)
    {
        const auto now = static_cast<int64_t>(GetPerfCounter());
        m_durationStatistic.End(now);
        if (m_trigger.IsDue())
        {
            m_waitStatistic.Log();
            m_durationStatistic.Log();
        }
        m_waitStatistic.Begin(static_cast<int64_t>(GetPerfCounter()));
    }
}

void SyncManager::OnSync(ISyncSource* /*source*/, int64_t position, uint32_t rate)
{
    const uint32_t ownRate = m_rate;
    const int64_t ownTime = ReadOwnTime(ownRate);
    NamedMutexLock inLock(m_inMutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    Measurement& m = m_measurement;
    if (rate == 0 || position <= 0)
    {
        m = Measurement{};
        return;
    }
    if (m.followedRate == 0)
    {
        m.followedRate = rate;
        m.firstPosition = ToOwnUnits(position, ownRate, rate);
        m.firstOwnTime = ownTime;
    }
    else if (ownTime - m.lastOwnTime > 2 * static_cast<int64_t>(ownRate))
    {
        m = Measurement{};
        return;
    }
    ++m.samples;
    m.lastPosition = ToOwnUnits(position, ownRate, m.followedRate);
    m.lastOwnTime = ownTime;
}
} // namespace Network
