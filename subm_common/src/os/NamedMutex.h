#pragma once
// A mutex that carries a name, so that slow or contended locks can be found
// in the debug log of a running system. Every lock of a NamedMutex is taken
// through a NamedMutexLock (below), which measures the wait, the
// hold and the release and writes a "LOCK:" line when the whole span reaches
// the site's threshold.
//
// Both flavours exist: a recursive one (the owning thread may lock it again,
// for code that can re-enter itself, such as a socket's event handling) and a
// plain one. Each owner chooses one at construction.

#include "core/PerfCounter.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

class NamedMutex
{
public:
    enum class Kind
    {
        Plain,
        Recursive,
    };

    explicit NamedMutex(std::wstring name, Kind kind = Kind::Plain);
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Standard semantics (BasicLockable): a failure of the underlying lock,
    // or a recursive lock count at its maximum, throws std::system_error.
    void lock();
    void unlock();
    [[nodiscard]] bool try_lock();

    const std::wstring& GetName() const { return m_name; }
    [[nodiscard]] bool IsRecursive() const { return m_kind == Kind::Recursive; }

private:
    // Only the member of the chosen flavour is ever locked.
    std::mutex m_plain;
    std::recursive_mutex m_recursive;
    const Kind m_kind;
    const std::wstring m_name;
};

// Location of a lock site for NamedMutexLock: method, file and line.
#define NAMED_LOCK_HERE __PRETTY_FUNCTION__, __FILE__, __LINE__

// The threshold used at every lock site of the network core.
inline constexpr uint32_t kLockThresholdMs = 5;

// Process-wide switch of the "LOCK:" lines; on from the start and nothing in
// the system switches it off.
class LockDiagnostics
{
public:
    [[nodiscard]] static bool IsOn() { return s_on.load(std::memory_order_relaxed); }
    static void SetOn(bool on) { s_on.store(on, std::memory_order_relaxed); }

private:
    static std::atomic<bool> s_on;
};

// The scoped lock of a NamedMutex with lock diagnostics.
//
// A lock site creates one on its stack; the mutex is held until the guard
// leaves scope. The guard reads the performance counter when the lock is
// requested, when it is acquired, and around the release. When the span from
// the request to the end of the release reaches the threshold (5 ms at every
// site of the network core) and the diagnostics are on, it writes one line
// without level to the process debug log:
//     LOCK: <mutex name> <label>: Total=.. Waiting=.. Owning=.. Release=..
// followed by " Method=.. File=.. Line=.." when the site gave its location.
// Measuring and logging happen after the unlock, so the diagnostics never
// extend the time the mutex is held. Below the threshold nothing but the four
// counter reads happens.
//
//     NamedMutexLock lock(m_mutex, kLockThresholdMs, L"Close", NAMED_LOCK_HERE);
class NamedMutexLock
{
public:
    // `label` is printed after the mutex name (may be null: printed empty);
    // `method` and `file` may be null and `line` 0 when the site gives no
    // location. Label, method and file must outlive the guard (literals).
    // `counter` gives the four readings; lock sites keep the performance
    // counter.
    NamedMutexLock(NamedMutex& mutex, uint32_t thresholdMs, const wchar_t* label = L"", const char* method = nullptr,
                   const char* file = nullptr, int line = 0, PerfCounterReader counter = GetPerfCounter);
    ~NamedMutexLock();

    NamedMutexLock(const NamedMutexLock&) = delete;
    NamedMutexLock& operator=(const NamedMutexLock&) = delete;

    // The performance-counter readings of one lock, for the line below.
    struct Ticks
    {
        uint64_t request = 0;
        uint64_t acquired = 0;
        uint64_t releaseStart = 0;
        uint64_t releaseEnd = 0;
    };

    // The "LOCK:" line for these readings, or nothing when the span stays
    // below the threshold. `frequency` is counts per second. The method is
    // printed as given (a pretty function text is shortened to its qualified
    // name), the file as its last path component.
    static std::optional<std::wstring> FormatLine(const std::wstring& mutexName, const wchar_t* label,
                                                  const Ticks& ticks, uint64_t frequency, uint32_t thresholdMs,
                                                  const char* method, const char* file, int line);

private:
    NamedMutex& m_mutex;
    PerfCounterReader m_counter;
    uint64_t m_requestTick;
    uint64_t m_acquiredTick = 0;
    uint32_t m_thresholdMs;
    const wchar_t* m_label;
    const char* m_method;
    const char* m_file;
    int32_t m_line;
};
