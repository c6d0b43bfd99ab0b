#include "net/NetManager.h"

#include "core/Environment.h"
#include "core/ErrInfo.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "core/OsUtils.h"
#include "core/PerfCounter.h"
#include "os/PollSet.h"
#include "net/BaseSock.h"
#include "net/TcpListenSock.h"
#include "net/TcpSock.h"
#include "net/TcpSecureSock.h"
#include "net/UdpSock.h"

#include <cerrno>

namespace Network
{

namespace
{
// Statistics are on unless the log switches "NetManager-Stat", or else the
// manager's own "NetManager-<name>-Stat", off (a stream not named leaves
// them on).
bool StatisticsSwitch(const std::shared_ptr<IDebugLog>& log, const std::wstring& name)
{
    constexpr int kStreamOff = 1;
    if (!log)
        return true;
    if (log->GetLogStreamState(L"NetManager-Stat") == kStreamOff)
        return false;
    return log->GetLogStreamState(L"NetManager-" + name + L"-Stat") != kStreamOff;
}

bool LoggingSwitch(const std::shared_ptr<IDebugLog>& log, const std::wstring& name)
{
    if (!log || log->GetLoggingLevel() < 4)
        return false;
    return log->IsLogEnabled(L"NetManager") || log->IsLogEnabled(L"NetManager-" + name);
}

uint32_t ToFdEvents(SockEvent mask)
{
    uint32_t events = 0;
    if (HasAny(mask, SockEvent::Read))
        events |= os::kFdRead;
    if (HasAny(mask, SockEvent::Write))
        events |= os::kFdWrite;
    if (HasAny(mask, SockEvent::Oob))
        events |= os::kFdOob;
    if (HasAny(mask, SockEvent::Close))
        events |= os::kFdClose;
    if (HasAny(mask, SockEvent::Accept))
        events |= os::kFdAccept;
    if (HasAny(mask, SockEvent::Connect))
        events |= os::kFdConnect;
    return events;
}

// The reported events as SockEvent bits; a reported connect is handled apart.
SockEvent ToSockEvents(uint32_t fdEvents)
{
    SockEvent events = SockEvent::None;
    if ((fdEvents & os::kFdClose) != 0)
        events |= SockEvent::Close;
    if ((fdEvents & os::kFdRead) != 0)
        events |= SockEvent::Read;
    if ((fdEvents & os::kFdWrite) != 0)
        events |= SockEvent::Write;
    if ((fdEvents & os::kFdOob) != 0)
        events |= SockEvent::Oob;
    if ((fdEvents & os::kFdAccept) != 0)
        events |= SockEvent::Accept;
    return events;
}

const wchar_t* OnOff(bool on)
{
    return on ? L"ON" : L"OFF";
}
} // namespace

NetManager::NetManager(const wchar_t* name, bool start, bool postProcessing)
    : m_log(GetProcessDebugLog()),
      m_statisticsOn(StatisticsSwitch(m_log, name != nullptr ? name : L"")),
      m_logging(LoggingSwitch(m_log, name != nullptr ? name : L"")),
      m_postQueue(*this, postProcessing),
      m_name(name != nullptr ? name : L""),
      m_statistics(m_name, m_statisticsOn, [this] { return GetNumSockets(); }),
      m_pollSet(std::make_unique<os::PollSet>()),
      m_servicedSocketsMutex(L"NetManager::ServicedSocketsMutex", NamedMutex::Kind::Recursive)
{
    LogLine(FormatWString(L"NetManager \"%ls\" created; statistic is %ls; logging is %ls; watcher %ls", m_name.c_str(),
                          OnOff(m_statisticsOn), OnOff(m_logging), L"epoll"),
            0);
    if (start && m_pollSet->IsValid())
        StartThreads();
}

NetManager::~NetManager()
{
    Stop();
    // Sockets added while the manager was not running are still in service;
    // close them while the manager is whole (their Close calls back here).
    if (GetSlotCount() != 0)
        ClearAll();
    m_tlsTimers.Clear();
    LogLine(L"NetManager \"" + m_name + L"\" destroyed", 0);
}

void NetManager::LogLine(const std::wstring& text, int level) const
{
    if (m_log)
        m_log->Log(std::wstring(text), level);
}

void NetManager::LogAlways(const std::wstring& text) const
{
    if (m_log)
        m_log->Log(std::wstring(text));
}

void NetManager::StartThreads()
{
    if (m_postQueue.IsPostProcessing())
        m_postQueue.Reset();
    m_running.store(true);
    m_serviceThread = std::thread(&NetManager::Process, this);
    if (m_postQueue.IsPostProcessing())
        m_postThread = std::thread([this] { m_postQueue.PostProcess(); });
}

bool NetManager::Start()
{
    if (m_running.load())
        return true;
    if (!m_pollSet->IsValid())
        return false;
    StartThreads();
    return m_running.load();
}

void NetManager::Stop()
{
    bool expected = true;
    if (!m_running.compare_exchange_strong(expected, false))
        return;
    WakeUp();
    if (m_postQueue.IsPostProcessing() && m_postThread.joinable())
    {
        m_postQueue.WakeForStop();
        m_postThread.join();
    }
    if (m_serviceThread.joinable())
        m_serviceThread.join();
}

bool NetManager::IsStarted() const
{
    return m_running.load();
}

std::shared_ptr<IUdpSock> NetManager::CreateUdpSock()
{
    return CreateServiced<UdpSock, IUdpSock>(L"%ls: Create UDP socket (%08X)", "Network::NetManager::CreateUdpSock");
}

std::shared_ptr<ITcpSock> NetManager::CreateTcpSock()
{
    return CreateServiced<TcpSock, ITcpSock>(L"%ls: Create TCP socket (%08X)",
                                             "Network::NetManager::CreateTcpSock");
}

std::shared_ptr<ITcpSock> NetManager::CreateTcpSecureSock()
{
    return CreateServiced<TcpSecureSock, ITcpSock>(L"%ls: Create Secure TCP socket (%08X)",
                                                   "Network::NetManager::CreateTcpSecureSock");
}

std::shared_ptr<ITcpListenSock> NetManager::CreateTcpListenSock()
{
    return CreateServiced<TcpListenSock, ITcpListenSock>(L"%ls: Create server socket (%08X)",
                                                         "Network::NetManager::CreateTcpListenSock");
}

template <typename Sock, typename Interface>
std::shared_ptr<Interface> NetManager::CreateServiced(const wchar_t* logFormat, const char* lockSite)
{
    auto sock = std::make_shared<Sock>(this);
    BaseSock& base = *sock;
    {
        NamedMutexLock lock(base.GetMutex(), kLockThresholdMs, L"", lockSite, __FILE__, __LINE__);
        if (m_logging)
            LogLine(FormatWString(logFormat, m_name.c_str(), base.GetObjectId()), 2);
        AddSocketToService(std::shared_ptr<BaseSock>(sock, &base));
    }
    return sock;
}

bool NetManager::IsLogging() const
{
    return m_logging;
}

size_t NetManager::GetNumSockets() const
{
    NamedMutexLock lock(m_servicedSocketsMutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    return m_servicedSockets.size() - m_freeCount;
}

size_t NetManager::GetSlotCount() const
{
    NamedMutexLock lock(m_servicedSocketsMutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    return m_servicedSockets.size();
}

size_t NetManager::GetFreeCount() const
{
    NamedMutexLock lock(m_servicedSocketsMutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    return m_freeCount;
}

uint64_t NetManager::GetLoad() const
{
    return m_load.load(std::memory_order_relaxed);
}

bool NetManager::SetTlsTimeout(BaseSock& sock, uint32_t milliseconds)
{
    const bool result = m_tlsTimers.SetTlsTimeout(sock, milliseconds);
    if (result)
    {
        if (m_logging)
            LogLine(FormatWString(L"%ls: Socket %d (%08X) : Set TLS timeout in %d sec", m_name.c_str(),
                                  sock.GetHandle(), sock.GetObjectId(), static_cast<int>(milliseconds / 1000)),
                    2);
        os::PollSet::SignalSharedEvent();
    }
    return result;
}

bool NetManager::ClearTlsTimeout(BaseSock& sock)
{
    const bool result = m_tlsTimers.ClearTlsTimeout(sock);
    if (result)
    {
        if (m_logging)
            LogLine(FormatWString(L"%ls: Socket %d (%08X) : Clear TLS timeout", m_name.c_str(), sock.GetHandle(),
                                  sock.GetObjectId()),
                    2);
        os::PollSet::SignalSharedEvent();
    }
    return result;
}

const std::wstring& NetManager::GetName() const
{
    return m_name;
}

bool NetManager::IsSocketLogging() const
{
    return m_logging;
}

void NetManager::AddSocketToService(std::shared_ptr<BaseSock> sock)
{
    if (!sock)
    {
        LogAlways(m_name + L": Error: Attempt to add <null> socket to service");
        return;
    }
    if (sock->GetServiceIndex() != -1)
    {
        LogAlways(FormatWString(L"%ls: Error: Socket %3d (%08X) alredy added to service as %zu", m_name.c_str(),
                                sock->GetHandle(), sock->GetObjectId(),
                                static_cast<size_t>(static_cast<uint32_t>(sock->GetServiceIndex()))));
        return;
    }
    NamedMutexLock lock(m_servicedSocketsMutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    if (m_freeCount <= kGrowWhenFreeAtMost)
    {
        const size_t occupied = m_servicedSockets.size() - m_freeCount;
        const size_t newSize = (m_servicedSockets.size() + kSlotBlock) / kSlotBlock * kSlotBlock;
        m_servicedSockets.resize(newSize);
        m_freeCount = newSize - occupied;
        if (m_logging)
            LogLine(FormatWString(L"%ls: Socket %d (%08X) : Socket collection expanded: size = %zu; free = %zu",
                                  m_name.c_str(), sock->GetHandle(), sock->GetObjectId(), m_servicedSockets.size(),
                                  m_freeCount),
                    2);
    }
    const size_t size = m_servicedSockets.size();
    size_t slot = (m_lastIndex + 3) % size;
    while (m_servicedSockets[slot] && slot != m_lastIndex)
        slot = (slot + 1) % size;
    if (m_servicedSockets[slot])
    {
        // Cannot happen with 44 or more free slots; refuse rather than
        // overwrite a served socket.
        LogAlways(FormatWString(L"%ls: Error: Socket %3d (%08X) found no free slot", m_name.c_str(), sock->GetHandle(),
                                sock->GetObjectId()));
        return;
    }
    const uint32_t weight = sock->GetLoadWeight();
    sock->SetServiceIndex(static_cast<int32_t>(slot));
    m_servicedSockets[slot] = sock;
    m_lastIndex = slot;
    --m_freeCount;
    m_load.fetch_add(weight, std::memory_order_relaxed);
    m_countedWeights[sock.get()] = weight;
    if (m_logging)
        LogLine(FormatWString(L"%ls: Socket %d (%08X) : Added to socket collection: index = #%zu; size = %zu; free = %zu",
                              m_name.c_str(), sock->GetHandle(), sock->GetObjectId(), slot, size, m_freeCount),
                2);
}

void NetManager::RemoveSocketFromService(BaseSock& sock)
{
    // Declared before the lock, so released after it: a socket whose last
    // reference this was is destroyed outside the mutex.
    std::shared_ptr<BaseSock> removed;
    NamedMutexLock lock(m_servicedSocketsMutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    const size_t index = static_cast<uint32_t>(sock.GetServiceIndex());
    if (index < m_servicedSockets.size() && m_servicedSockets[index].get() == &sock)
    {
        removed = std::move(m_servicedSockets[index]);
        m_servicedSockets[index].reset();
        sock.SetServiceIndex(-1);
        ++m_freeCount;
        // Take off what was counted when the socket joined: its weight may
        // have changed since (Open sets the caller's weight).
        const auto counted = m_countedWeights.find(&sock);
        if (counted != m_countedWeights.end())
        {
            m_load.fetch_sub(counted->second, std::memory_order_relaxed);
            m_countedWeights.erase(counted);
        }
        if (m_logging)
            LogLine(FormatWString(L"%ls: Socket %d (%08X) : Removed from socket collection: index = #%zu; size = %zu",
                                  m_name.c_str(), sock.GetHandle(), sock.GetObjectId(), index,
                                  m_servicedSockets.size()),
                    2);
        bool shrinked = false;
        while (!m_servicedSockets.empty() && !m_servicedSockets.back() && m_freeCount >= kShrinkWhenFreeAtLeast)
        {
            m_servicedSockets.pop_back();
            --m_freeCount;
            shrinked = true;
        }
        if (shrinked && m_logging)
            LogLine(FormatWString(L"%ls: Socket %d (%08X) : Socket collection shrinked: size = %zu; free = %zu",
                                  m_name.c_str(), sock.GetHandle(), sock.GetObjectId(), m_servicedSockets.size(),
                                  m_freeCount),
                    2);
    }
    else if (index < m_servicedSockets.size())
    {
        LogAlways(FormatWString(L"%ls: Error: Socket %3d (%08X) contains invalid indx = %zu (attempt to remove)",
                                m_name.c_str(), sock.GetHandle(), sock.GetObjectId(), index));
    }
    else if (!m_servicedSockets.empty())
    {
        LogAlways(FormatWString(L"%ls: Error: Socket %3d (%08X) is not under service: indx = %zu (attempt to remove)",
                                m_name.c_str(), sock.GetHandle(), sock.GetObjectId(), index));
    }
}

bool NetManager::InstallSocketEventHandling(BaseSock& sock)
{
    if (m_logging)
        LogLine(FormatWString(L"%ls: Socket %d (%08X) : Install event handling (WSA)", m_name.c_str(), sock.GetHandle(),
                              sock.GetObjectId()),
                2);
    bool ok = false;
    int error = EBADF;
    {
        NamedMutexLock lock(sock.GetMutex(), kLockThresholdMs, L"", NAMED_LOCK_HERE);
        if (sock.IsHandleValid())
        {
            error = m_pollSet->EventSelect(sock.GetHandle(), ToFdEvents(sock.GetEventMask()));
            ok = error == 0;
        }
    }
    WakeUp();
    // The socket reports a failure with the system's error code.
    if (!ok)
        errno = error;
    return ok;
}

void NetManager::UninstallSocketEventHandling(BaseSock& sock)
{
    ClearTlsTimeout(sock);
    {
        NamedMutexLock lock(sock.GetMutex(), kLockThresholdMs, L"", NAMED_LOCK_HERE);
        if (sock.IsHandleValid())
            m_pollSet->EventSelect(sock.GetHandle(), 0);
    }
    RemoveSocketFromService(sock);
    WakeUp();
}

void NetManager::SetConnectPending(BaseSock& sock)
{
    sock.SetConnectPendingFlag(true);
    WakeUp();
}

void NetManager::RequestService(BaseSock& /*sock*/)
{
    WakeUp();
}

void NetManager::OnSendBlocked(BaseSock& sock)
{
    // The poll layer reports Write again once the socket can take data.
    if (sock.IsHandleValid())
        m_pollSet->NoteSendBlocked(sock.GetHandle());
}

void NetManager::SetOwner(INetManagerMulti* owner)
{
    m_owner.store(owner);
}

INetManagerMulti* NetManager::GetOwner() const
{
    return m_owner.load();
}

void NetManager::WakeUp()
{
    m_pollSet->Signal();
}

void NetManager::AddDuration(NetStats index, uint64_t startTick, uint64_t endTick)
{
    m_statistics.AddDuration(index, startTick, endTick);
}

void NetManager::AddIoCount(NetCounters index, uint64_t amount)
{
    m_statistics.AddIoCount(index, amount);
}

void NetManager::PostJob(std::shared_ptr<ICallbackJob> job)
{
    m_postQueue.PostJob(std::move(job));
}

bool NetManager::IsPostProcessing() const
{
    return m_postQueue.IsPostProcessing();
}

bool NetManager::ClearSocketTlsTimeout(BaseSock& sock)
{
    return ClearTlsTimeout(sock);
}

void NetManager::Process()
{
    m_serviceThreadId.store(os::GetCurrentThreadId());
    LogLine(FormatWString(L"NetManager \"%ls\" started; service thread ID=%u", m_name.c_str(),
                          m_serviceThreadId.load()),
            1);
    RaiseNetThreadPriority();

    uint64_t previousWake = GetPerfCounter();
    uint32_t servedInPreviousPass = 0;
    std::vector<std::shared_ptr<BaseSock>> snapshot;
    while (m_running.load())
    {
        const int32_t nearestTimeout = m_tlsTimers.CheckTlsTimeouts();

        uint64_t beforeWait = 0;
        if (m_statisticsOn)
        {
            beforeWait = GetPerfCounter();
            m_statistics.AddDuration(NetStats::Total, previousWake, beforeWait);
            m_statistics.IoStat();
        }

        const int waitMs = (nearestTimeout > 0 && nearestTimeout <= kMaxWaitMs) ? nearestTimeout : kMaxWaitMs;
        const os::PollSet::WaitResult woken = m_pollSet->Wait(waitMs);
        if (!m_running.load())
            break;

        if (m_statisticsOn)
        {
            const uint64_t afterWait = GetPerfCounter();
            m_statistics.AddDuration(NetStats::Wait, beforeWait, afterWait);
            if (m_logging)
                LogLine(FormatWString(L"%ls: Wait for socket events: active = %u sockets; just.wait = %llu mcs; "
                                      L"prev.proc = %llu mcs",
                                      m_name.c_str(), servedInPreviousPass,
                                      static_cast<unsigned long long>(PerfTicksToMicroseconds(afterWait - beforeWait)),
                                      static_cast<unsigned long long>(
                                          PerfTicksToMicroseconds(beforeWait - previousWake))),
                        3);
            previousWake = afterWait;
        }

        // A wake-up by the TLS timer event alone serves no socket: its only
        // effect is the timer check at the top of the next turn.
        if (woken != os::PollSet::WaitResult::Shared)
        {
            {
                NamedMutexLock lock(m_servicedSocketsMutex, kLockThresholdMs, L"",
                                    "Network::NetManager::GetAllServicedSockets", __FILE__, __LINE__);
                for (const auto& sock : m_servicedSockets)
                    if (sock)
                        snapshot.push_back(sock);
            }
            for (const auto& sock : snapshot)
                ServeSocket(*sock);
            servedInPreviousPass = static_cast<uint32_t>(snapshot.size());
            snapshot.clear();
        }
        if (!m_running.load())
            break;
    }

    ClearAll();
    LogLine(L"NetManager \"" + m_name + L"\" main thread ended", 1);
}

void NetManager::ServeSocket(BaseSock& sock)
{
    SockEvent events = SockEvent::None;
    {
        NamedMutexLock lock(sock.GetMutex(), kLockThresholdMs, L"", "Network::NetManager::HandleSocketEvents",
                            __FILE__, __LINE__);
        if (!sock.IsHandleValid())
            return;
        os::NetworkEvents reported;
        const int error = m_pollSet->EnumNetworkEvents(sock.GetHandle(), reported);
        if (error != 0)
        {
            ErrInfo err(ERR_HERE);
            err.SetSysError(error, L"WSAEnumNetworkEvents failed");
            sock.NotifyErrorLocked(err);
            return;
        }
        if ((reported.events & os::kFdConnect) != 0)
        {
            if (reported.connectError != 0)
            {
                // A failed outgoing connect reaches the socket as Close alone.
                sock.HandleSocketEvents(SockEvent::Close);
                return;
            }
            if (sock.IsConnecting())
                sock.HandleSocketEvents(SockEvent::Connect);
            sock.SetConnectPendingFlag(false);
        }
        else if (sock.IsConnectPending())
        {
            if (sock.IsConnecting())
                sock.HandleSocketEvents(SockEvent::Connect);
            sock.SetConnectPendingFlag(false);
        }
        events = ToSockEvents(reported.events);
    }
    if (sock.HasPendingOutput())
        events |= SockEvent::Idle;
    // Every socket in service gets one call per pass, also with no bits.
    sock.HandleSocketEvents(events);
}

void NetManager::ClearAll()
{
    LogLine(L"NetManager \"" + m_name + L"\" proceed to stop and cleanup", 1);
    std::vector<std::shared_ptr<BaseSock>> sockets;
    {
        NamedMutexLock lock(m_servicedSocketsMutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
        for (auto& sock : m_servicedSockets)
        {
            if (!sock)
                continue;
            // Out of service from now on, so that the Close below (and any
            // later one) finds nothing to remove.
            sock->SetServiceIndex(-1);
            sockets.push_back(std::move(sock));
        }
        m_servicedSockets.clear();
        m_countedWeights.clear();
        m_freeCount = 0;
        m_lastIndex = 0;
        m_load.store(0, std::memory_order_relaxed);
    }
    for (const auto& sock : sockets)
        sock->Close();
}

} // namespace Network
