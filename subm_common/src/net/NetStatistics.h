#pragma once
// The I/O statistics of one socket manager: eleven duration statistics in
// microseconds (NetStats), nine byte and event counters (NetCounters), and a
// once-a-minute report written to the debug log as "STATISTICS: " lines.
//
// The service thread measures its passes and waits; the sockets and the
// post-processing thread add their receive, send and callback times and their
// byte, drop and block counts through the manager, which forwards to
// AddDuration and AddIoCount here. Counters and durations restart from zero
// after each report.
//
// Locks: one plain mutex guards the durations and counters. IoStat holds it
// while it asks the manager for its socket count (which takes the manager's
// serviced-sockets mutex): statistics mutex first, and nothing takes the two
// in the other order. When the statistics are switched off every operation
// returns after one test, without locking.

#include "stats/DurationStatistic.h"
#include "stats/PeriodicTrigger.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Network
{
// Index of a duration statistic of a manager.
enum class NetStats : int32_t
{
    Total = 0,
    Wait = 1,
    UdpRecv = 2,
    UdpRecvCallback = 3,
    UdpSendSleep = 4,
    UdpSendSync = 5,
    UdpSendAsync = 6,
    TcpRecv = 7,
    TcpRecvCallback = 8,
    TcpSend = 9,
    TlsHandshake = 10,
    NetStatCount = 11,
};

// Index of a byte or event counter of a manager; also the report order.
enum class NetCounters : int32_t
{
    UdpRecvBytes = 0,
    UdpSentSyncBytes = 1,
    UdpSentAsyncBytes = 2,
    UdpSendSyncDrops = 3,
    UdpSendAsyncDrops = 4,
    UdpSendSyncBlocks = 5,
    UdpSendAsyncBlocks = 6,
    TcpRecvBytes = 7,
    TcpSendBytes = 8,
};

inline constexpr size_t kNetStatCount = static_cast<size_t>(NetStats::NetStatCount);
inline constexpr size_t kNetCounterCount = 9;

class NetStatistics
{
public:
    // `managerName` starts every report line ("STATISTICS: <name>: ...").
    // `enabled` is the manager's statistics switch, decided by the manager
    // from its log streams. `numSockets` answers the manager's socket count
    // for the report; it is called under the statistics mutex.
    NetStatistics(const std::wstring& managerName, bool enabled, std::function<size_t()> numSockets);

    NetStatistics(const NetStatistics&) = delete;
    NetStatistics& operator=(const NetStatistics&) = delete;

    [[nodiscard]] bool IsEnabled() const { return m_enabled; }

    // Counts the interval from `startTick` to `endTick` (performance-counter
    // ticks) in the statistic `index`. Any thread.
    void AddDuration(NetStats index, uint64_t startTick, uint64_t endTick);
    // Adds `amount` to the counter `index`. Any thread.
    void AddIoCount(NetCounters index, uint64_t amount);

    // The report, called by the service thread once per pass: written once
    // each time the wall-clock minute has changed since the previous call
    // (never on the first call, which only notes the minute).
    void IoStat();
    // The same with the current time given in minutes since 1970 (UTC).
    void IoStat(int64_t nowMinutes);

    // The name of the statistic `index` ("Total (mks)", ...).
    static const wchar_t* StatName(NetStats index);
    // The report key of the counter `index` (" UdpRecvBytes=", ...).
    static const wchar_t* CounterKey(NetCounters index);

private:
    // Builds the report and resets what it reported; under m_mutex.
    std::wstring BuildReport();

    const bool m_enabled;
    const std::wstring m_prefix;
    const std::function<size_t()> m_numSockets;

    std::mutex m_mutex;
    // One per NetStats entry, in enumeration order.
    std::vector<DurationStatistic> m_netStats;
    std::array<uint64_t, kNetCounterCount> m_counters{};
    PeriodicTrigger m_trigger{1};
};
} // namespace Network
