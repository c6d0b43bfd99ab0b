/*
 * Accumulates durations and I/O amounts from several threads and turns them into a text report
 * when the minute trigger is due. AddDuration and AddIoCount add under one mutex; IoStat tests the
 * trigger and builds the text under the same mutex, then logs it after unlocking. Names, keys and
 * values are matched by position alone, so the two tables must follow the order of their enums.
 */
#include "net/NetStatistics.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/PerfCounter.h"

#include <sstream>
#include <utility>

namespace Network
{
namespace
{
constexpr const wchar_t* kStatNames[] = {
    L"Total (mks)",           L"Wait (mks)",        L"UdpRecv (mks)",      L"UdpRecvCallback (mks)",
    L"UdpSendSleep (mks)",    L"UdpSendSync (mks)", L"UdpSendAsync (mks)", L"TcpRecv (mks)",
    L"TcpRecvCallback (mks)", L"TcpSend (mks)",     L"TlsHandshake (mks)",
};
// Checks the count only; two swapped names would still compile and mislabel the report.
static_assert(std::size(kStatNames) == kNetStatCount, "one name per duration statistic");

constexpr const wchar_t* kCounterKeys[] = {
    L" UdpRecvBytes=",       L" UdpSentSyncBytes=",  L" UdpSentAsyncBytes=",
    L" UdpSendSyncDrops=",   L" UdpSendAsyncDrops=", L" UdpSendSyncBlocks=",
    L" UdpSendAsyncBlocks=", L" TcpRecvBytes=",      L" TcpSendBytes=",
};
static_assert(std::size(kCounterKeys) == kNetCounterCount, "one key per counter");

// Kind 1 (no divisor) and a scale that turns counter ticks into microseconds.
constexpr int32_t kStatDivisor = 1;
} // namespace

NetStatistics::NetStatistics(const std::wstring& managerName, bool enabled, std::function<size_t()> numSockets)
    : m_enabled(enabled), m_prefix(L"STATISTICS: " + managerName + L": "), m_numSockets(std::move(numSockets))
{
    const uint64_t frequency = GetPerfFrequency();
    // Microseconds per tick: a 10,000,000 Hz counter gives 0.1, so 50 ticks count as 5
    // microseconds. A zero frequency gives scale 0 instead of a division by zero.
    const double scale = frequency ? 1000000.0 / static_cast<double>(frequency) : 0.0;
    m_netStats.reserve(kNetStatCount);
    for (const wchar_t* name : kStatNames)
    {
        m_netStats.emplace_back(name);
        m_netStats.back().Reset(kStatDivisor, scale);
    }
}

const wchar_t* NetStatistics::StatName(NetStats index)
{
    const auto i = static_cast<size_t>(index);
    return i < kNetStatCount ? kStatNames[i] : L"";
}

const wchar_t* NetStatistics::CounterKey(NetCounters index)
{
    const auto i = static_cast<size_t>(index);
    return i < kNetCounterCount ? kCounterKeys[i] : L"";
}

void NetStatistics::AddDuration(NetStats index, uint64_t startTick, uint64_t endTick)
{
    if (!m_enabled)
        return;
    const auto i = static_cast<size_t>(index);
    // A negative enum value turns into a huge size_t in the cast, so this one test rejects both
    // ends of the range.
    if (i >= kNetStatCount)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_netStats[i].AddInterval(static_cast<int64_t>(startTick), static_cast<int64_t>(endTick));
}

void NetStatistics::AddIoCount(NetCounters index, uint64_t amount)
{
    if (!m_enabled)
        return;
    const auto i = static_cast<size_t>(index);
    if (i >= kNetCounterCount)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_counters[i] += amount;
}

void NetStatistics::IoStat()
{
    if (!m_enabled)
        return;
    IoStat(PeriodicTrigger::NowMinutes());
}

void NetStatistics::IoStat(int64_t nowMinutes)
{
    if (!m_enabled)
        return;
    std::wstring text;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The trigger belongs to the service thread alone in practice; it is
        // queried under the mutex so that any thread may call the report.
        if (!m_trigger.IsDue(nowMinutes))
            return;
        text = BuildReport();
    }
    // Written after the unlock, whatever the level.
    std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
    // Without a log the text is dropped, although the counters it reported are already reset.
    if (log)
        log->Log(std::move(text));
}

std::wstring NetStatistics::BuildReport()
{
    std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
    const std::wstring lineBreak = log ? log->m_lineBreak : std::wstring(L"\r\n");

    // The callback runs with m_mutex held and must not call AddDuration, AddIoCount or IoStat,
    // because the mutex is not recursive.
    std::wstring text = m_prefix + L"IoStat: Sockets=" + std::to_wstring(m_numSockets ? m_numSockets() : 0);
    for (size_t i = 0; i < kNetCounterCount; ++i)
    {
        // Zero counters are left out: 3 sockets and only 512 received TCP bytes give "IoStat:
        // Sockets=3 TcpRecvBytes=512".
        if (m_counters[i] != 0)
            text += kCounterKeys[i] + std::to_wstring(m_counters[i]);
    }
    for (DurationStatistic& statistic : m_netStats)
    {
        if (statistic.GetCount() == 0)
            continue;
        std::wostringstream line;
        statistic.Print(line);
        text += lineBreak + m_prefix + line.str();
    }
    // The caller still holds the mutex, so no amount can be added between the reading above and
    // this reset and get lost.
    m_counters.fill(0);
    return text;
}
} // namespace Network
