#include "net/TlsTimers.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace Network
{

namespace
{
constexpr int64_t kTicksPerMs = 10000;

int64_t MonotonicTicks()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
               .count() /
           100;
}

void CallHandshakeTimeout(BaseSock& sock)
{
    sock.OnHandshakeTimeout();
}
} // namespace

TlsTimerManagerImpl::TlsTimerManagerImpl() : m_clock(MonotonicTicks) {}

TlsTimerManagerImpl::TlsTimerManagerImpl(Clock clock) : m_clock(clock ? std::move(clock) : Clock(MonotonicTicks)) {}

bool TlsTimerManagerImpl::SetTlsTimeout(BaseSock& sock, uint32_t milliseconds)
{
    const SockHandle handle = sock.GetHandle();
    if (handle == kInvalidSocket)
        return false;
    // Declared before the lock: a socket reference dropped here is released
    // after the table's mutex (a socket's destruction takes its own lock,
    // which comes before this mutex).
    TlsTimerEntry replaced;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_entries.find(handle);
    // An entry left by a closed socket whose handle number was reused
    // belongs to that old socket; the socket that arms now gets a fresh one
    // (else its time-out would be lost).
    if (it != m_entries.end() && it->second.socket && it->second.socket.get() != &sock)
    {
        replaced = std::move(it->second);
        m_entries.erase(it);
        it = m_entries.end();
    }
    if (it == m_entries.end())
    {
        TlsTimerEntry entry;
        entry.socket = sock.GetSharedSock();
        if (entry.socket->IsHandleValid())
        {
            entry.startTicks = m_clock();
            entry.timeoutMs = milliseconds;
            entry.callback = CallHandshakeTimeout;
            entry.armed = true;
        }
        m_entries.emplace(handle, std::move(entry));
        return true;
    }
    TlsTimerEntry& entry = it->second;
    if (!entry.socket)
        return true;
    if (!entry.socket->IsHandleValid())
    {
        entry.armed = false;
        entry.callback = nullptr;
        return true;
    }
    entry.callback = CallHandshakeTimeout;
    entry.startTicks = m_clock();
    entry.timeoutMs = milliseconds;
    entry.armed = true;
    return true;
}

bool TlsTimerManagerImpl::ClearTlsTimeout(BaseSock& sock)
{
    const SockHandle handle = sock.GetHandle();
    if (handle == kInvalidSocket)
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const auto it = m_entries.find(handle);
    if (it == m_entries.end())
        return false;
    it->second.armed = false;
    it->second.callback = nullptr;
    return true;
}

int32_t TlsTimerManagerImpl::CheckTlsTimeouts()
{
    int32_t result = -1;
    // Entries leave the table under its mutex but are released after it, so
    // a socket whose last reference an entry held is destroyed outside it.
    std::vector<TlsTimerEntry> expired;
    std::vector<TlsTimerEntry> dropped;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        const int64_t now = m_clock();
        for (auto it = m_entries.begin(); it != m_entries.end();)
        {
            TlsTimerEntry& entry = it->second;
            if (!entry.armed)
            {
                dropped.push_back(std::move(entry));
                it = m_entries.erase(it);
                continue;
            }
            const int64_t elapsed = now - entry.startTicks;
            const int64_t limit = static_cast<int64_t>(entry.timeoutMs) * kTicksPerMs;
            if (elapsed < limit)
            {
                int64_t remaining = static_cast<int64_t>(entry.timeoutMs) - elapsed / kTicksPerMs;
                if (remaining < 1)
                    remaining = 1;
                const int32_t remaining32 = static_cast<int32_t>(remaining);
                result = (result == -1) ? remaining32 : std::min(result, remaining32);
                ++it;
                continue;
            }
            expired.push_back(std::move(entry));
            it = m_entries.erase(it);
        }
    }
    for (TlsTimerEntry& entry : expired)
    {
        if (entry.socket && entry.callback && entry.socket->IsHandleValid())
            entry.callback(*entry.socket);
    }
    return result;
}

void TlsTimerManagerImpl::Clear()
{
    std::unordered_map<SockHandle, TlsTimerEntry> entries;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        entries.swap(m_entries);
    }
}

size_t TlsTimerManagerImpl::GetEntryCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_entries.size();
}

} // namespace Network
