#include "net/TcpSock.h"

#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "net/INetManagerImpl.h"
#include "core/OsUtils.h"
#include "core/PerfCounter.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <typeinfo>

namespace Network
{
namespace
{
bool WouldBlock(int code)
{
    return code == EWOULDBLOCK || code == EAGAIN;
}
} // namespace

// ---- send queue ---------------------------------------------------------

bool TcpSock::SendQueue::PushBack(std::shared_ptr<Packet> packet)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_closed)
        return false; // a dropped packet is released by the caller's frame, after the unlock
    const bool wasEmpty = m_packets.empty();
    m_packets.push_back(std::move(packet));
    UpdateSize();
    return wasEmpty && !m_writing;
}

void TcpSock::SendQueue::PushBack(const std::shared_ptr<Packet>* packets, size_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed)
        return;
    for (size_t i = 0; i < count; ++i)
        if (packets[i])
            m_packets.push_back(packets[i]);
    UpdateSize();
}

void TcpSock::SendQueue::PushFront(std::shared_ptr<Packet> packet)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_closed)
    {
        m_packets.push_front(std::move(packet));
        UpdateSize();
    }
    lock.unlock();
}

void TcpSock::SendQueue::PushFront(std::shared_ptr<Packet>* packets, size_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed)
        return; // the caller's array still owns them and releases them after the unlock
    m_packets.insert(m_packets.begin(), std::make_move_iterator(packets), std::make_move_iterator(packets + count));
    UpdateSize();
}

std::shared_ptr<Packet> TcpSock::SendQueue::PopFront()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_packets.empty())
    {
        m_writing = false; // as for TakeForWrite: a take that finds nothing ends a pass
        return {};
    }
    std::shared_ptr<Packet> packet = std::move(m_packets.front());
    m_packets.pop_front();
    UpdateSize();
    return packet;
}

size_t TcpSock::SendQueue::TakeForWrite(std::shared_ptr<Packet>* out, size_t max)
{
    // Declared before the lock, so released after it.
    std::vector<std::shared_ptr<Packet>> idleSpares;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_packets.empty())
    {
        // All written: a socket that stops sending keeps no spare memory.
        idleSpares.swap(m_spares);
        m_writing = false;
        return 0;
    }
    const size_t count = std::min(max, m_packets.size());
    std::move(m_packets.begin(), m_packets.begin() + static_cast<std::ptrdiff_t>(count), out);
    m_packets.erase(m_packets.begin(), m_packets.begin() + static_cast<std::ptrdiff_t>(count));
    UpdateSize();
    m_writing = true;
    return count;
}

void TcpSock::SendQueue::Recycle(std::shared_ptr<Packet>* packets, size_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed)
        return;
    for (size_t i = 0; i < count && m_spares.size() < kMaxSpareChunks; ++i)
        if (packets[i])
            m_spares.push_back(std::move(packets[i]));
}

std::shared_ptr<Packet> TcpSock::SendQueue::TakeSpare(size_t capacity)
{
    std::shared_ptr<Packet> spare;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_spares.empty())
            return spare;
        spare = std::move(m_spares.back());
        m_spares.pop_back();
    }
    if (spare->GetCapacity() != capacity)
        return {}; // made for another chunk size; released here, outside the mutex
    spare->Resize(0);
    return spare;
}

void TcpSock::SendQueue::Clear()
{
    std::deque<std::shared_ptr<Packet>> released;
    std::vector<std::shared_ptr<Packet>> spares;
    std::lock_guard<std::mutex> lock(m_mutex);
    released.swap(m_packets);
    spares.swap(m_spares);
    m_writing = false;
    UpdateSize();
}

// ---- receive job --------------------------------------------------------

TcpSock::CallbackJob::CallbackJob(std::weak_ptr<ITcpSockManager> owner, std::weak_ptr<TcpSock> sock,
                                  std::shared_ptr<Packet> packet, uint32_t epoch)
    : ICallbackJob(kTcpRecvJob), m_owner(std::move(owner)), m_sock(std::move(sock)), m_packet(std::move(packet)),
      m_epoch(epoch)
{
}

TcpSock::CallbackJob::CallbackJob(std::weak_ptr<ITcpSockManager> owner, std::shared_ptr<TcpSock> sock,
                                  const ErrInfo& end, bool endIsError, uint32_t epoch)
    : ICallbackJob(kTcpRecvJob), m_owner(std::move(owner)), m_heldSock(std::move(sock)), m_end(end),
      m_endIsError(endIsError), m_epoch(epoch)
{
}

void TcpSock::CallbackJob::Run()
{
    std::shared_ptr<ITcpSockManager> owner = m_owner.lock();
    if (!owner)
        return;
    std::shared_ptr<TcpSock> sock = m_heldSock ? m_heldSock : m_sock.lock();
    if (!sock || sock->m_jobEpoch.load(std::memory_order_acquire) != m_epoch)
        return; // closed by its user before the job ran: dropped
    // Not under the socket's mutex: the service thread may hold that mutex
    // while it waits for room in this very queue.
    if (!m_end)
        owner->OnDataReceived(sock.get(), m_packet);
    else if (m_endIsError)
        owner->OnError(sock.get(), *m_end);
    else
        owner->OnClose(sock.get(), *m_end);
}

// ---- construction -------------------------------------------------------

TcpSock::TcpSock(INetManagerImpl* manager) : BaseSock(manager, L"TcpSock")
{
    if (m_loggingEnabled)
        LogAt(2, FormatWString(L"%ls: TCP socket created (%08X) (outgoing)", m_managerName.c_str(), GetObjectId()));
}

TcpSock::TcpSock(INetManagerImpl* manager, SockHandle handle, const TcpSockParams& params)
    : BaseSock(manager, L"TcpSock"), m_params(params)
{
    SetHandle(handle);
    m_state = TcpSockState::Connected;
    if (m_loggingEnabled)
        LogAt(2, FormatWString(L"%ls: TCP socket created %d (%08X) (incoming); state = Connected",
                               m_managerName.c_str(), handle, GetObjectId()));
}

TcpSock::~TcpSock()
{
    // An already closed socket needs no lock (see TcpSecureSock's destructor).
    if (IsHandleValid())
        CloseTcp();
    if (m_loggingEnabled)
        LogAt(2, FormatWString(L"%ls: TCP socket destroyed (%08X)", m_managerName.c_str(), GetObjectId()));
}

void TcpSock::LogAt(int level, const std::wstring& text) const
{
    if (m_log)
        m_log->Log(std::wstring_view(text), level);
}

INetManager* TcpSock::GetNetManager()
{
    return m_manager;
}

TcpSockState TcpSock::GetState() const
{
    return IsHandleValid() ? m_state.load() : TcpSockState::Disconnected;
}

SockEvent TcpSock::GetEventMask() const
{
    const SockEvent base = SockEvent::Read | SockEvent::Write | SockEvent::Oob | SockEvent::Close;
    return m_state == TcpSockState::Connecting ? base | SockEvent::Connect : base;
}

void TcpSock::SetAcceptCompletion(std::function<bool()> completion)
{
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    m_acceptCompletion = std::move(completion);
}

void TcpSock::SetSockManager(std::weak_ptr<ITcpSockManager> manager)
{
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    m_params.Manager = std::move(manager);
}

bool TcpSock::RunAcceptCompletion()
{
    std::function<bool()> completion = std::move(m_acceptCompletion);
    m_acceptCompletion = nullptr;
    return completion ? completion() : false;
}

std::shared_ptr<ITcpSockManager> TcpSock::LockOwner() const
{
    return m_params.Manager.lock();
}

// ---- open ---------------------------------------------------------------

ErrInfo TcpSock::Open(const TcpSockParams& params)
{
    ErrInfo err(ERR_HERE);
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"outgoing TCP connection: Open", NAMED_LOCK_HERE);
    // An open connection keeps its parameters and queued data.
    if (IsHandleValid())
        return err.SetError(L"outgoing TCP connection: can not open socket");
    m_params = params;
    m_sendQueue.Clear();
    if (!m_params.RemoteAddr.IsSet())
        return err.SetSysError(errno, L"outgoing TCP connection: undefined address");

    const SockHandle handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (handle < 0)
    {
        m_state = TcpSockState::Disconnected;
        return err.SetSysError(errno, L"outgoing TCP connection: create socket failed (INVALID_SOCKET)");
    }
    SetHandle(handle);
    ++m_opens;
    m_state = TcpSockState::Connecting;
    m_writeReady = true;
    m_readReady = true;
    // A Close took the socket out of its manager's service: reopened (by
    // its owner, from the callback that told of the end, or later), it is
    // served again.
    if (m_manager && GetServiceIndex() == -1)
    {
        if (std::shared_ptr<TcpSock> self = weak_from_this().lock())
            m_manager->AddSocketToService(std::move(self));
    }
    if (m_loggingEnabled)
        LogAt(2, FormatWString(L"%ls: TCP socket %d (%08X) : non-blocking connect; state = Connecting",
                               m_managerName.c_str(), handle, GetObjectId()));

    if (!m_manager || !m_manager->InstallSocketEventHandling(*this))
    {
        const int code = errno;
        Close();
        return err.SetSysError(code, L"outgoing TCP connection: socket netmanager handling failed");
    }

    if (m_params.LocalAddr.IsSet())
    {
        if (::bind(handle, m_params.LocalAddr.GetSockAddr(), SockAddr::GetSockAddrLen()) != 0)
        {
            const int code = errno;
            Close();
            return err.SetSysError(
                code, FormatWString(L"%ls: TCP socket %d (%08X) bind() has failed : host = \"%ls\"; Error: %ls",
                                    m_managerName.c_str(), GetHandle(), GetObjectId(),
                                    m_params.LocalAddr.ToString().c_str(), GetWinErrorText(code).c_str()));
        }
        if (m_loggingEnabled)
            LogAt(2, FormatWString(L"%ls: TCP socket %d (%08X) has been bound : host = \"%ls\"", m_managerName.c_str(),
                                   handle, GetObjectId(), m_params.LocalAddr.ToString().c_str()));
    }

    const std::wstring remote = m_params.RemoteAddr.ToString();
    if (m_loggingEnabled)
        LogAt(4, FormatWString(L"%ls: TCP socket %d (%08X) : host = \"%ls\" : Invoke CONNECT", m_managerName.c_str(),
                               handle, GetObjectId(), remote.c_str()));
    const int result = ::connect(handle, m_params.RemoteAddr.GetSockAddr(), SockAddr::GetSockAddrLen());
    const int code = result == 0 ? 0 : errno;
    if (result == 0 || code == 0)
    {
        m_state = TcpSockState::Connecting;
        m_manager->SetConnectPending(*this);
        if (m_loggingEnabled)
            LogAt(4, FormatWString(result == 0 ? L"%ls: TCP socket %d (%08X) : host = \"%ls\" : connect() returned OK; "
                                                 L"state = Connecting. OnConnect will come from NetManager thread later"
                                               : L"%ls: TCP socket %d (%08X) : host = \"%ls\" : connect() completed; "
                                                 L"errno = NOERROR; state = Connected; OnConnect will come from "
                                                 L"NetManager thread later",
                                   m_managerName.c_str(), handle, GetObjectId(), remote.c_str()));
    }
    else if (code == EINPROGRESS || WouldBlock(code))
    {
        m_state = TcpSockState::Connecting;
        if (m_loggingEnabled)
            LogAt(4, FormatWString(L"%ls: TCP socket %d (%08X) : host = \"%ls\" : connect() not completed; errno = "
                                   L"EINPROGRESS; state = Connecting",
                                   m_managerName.c_str(), handle, GetObjectId(), remote.c_str()));
    }
    else
    {
        m_state = TcpSockState::Disconnected;
        if (m_loggingEnabled)
            LogAt(4, FormatWString(L"%ls: TCP socket %d (%08X) : host = \"%ls\" : connect() returned = %d ; errno = %d "
                                   L"(%ls); state = Disconnected",
                                   m_managerName.c_str(), handle, GetObjectId(), remote.c_str(), result, code,
                                   GetWinErrorText(code).c_str()));
        Close();
        return err.SetSysError(code,
                               FormatWString(L"%ls: TCP socket %d (%08X) connect() has failed : host = \"%ls\"; Error: %ls",
                                             m_managerName.c_str(), GetHandle(), GetObjectId(), remote.c_str(),
                                             GetWinErrorText(code).c_str()));
    }
    if (m_loggingEnabled)
        LogAt(2, FormatWString(L"%ls: TCP socket %d (%08X) %ls: peer = \"%ls\"", m_managerName.c_str(), handle,
                               GetObjectId(), L"connection in progress", remote.c_str()));
    return err;
}

// ---- events -------------------------------------------------------------

bool TcpSock::HandleSocketEvents(SockEvent events)
{
    LogSocketEvents(L"TCP", events);
    if (IsEmpty(events) || !IsHandleValid())
        return false;
    if (HasAny(events, SockEvent::Close))
    {
        if (m_loggingEnabled)
            LogAt(2, FormatWString(L"%ls: TCP socket %d (%08X): event = CLOSE", m_managerName.c_str(), GetHandle(),
                                   GetObjectId()));
        return OnCloseEvent();
    }
    if (HasAny(events, SockEvent::SockErr))
    {
        if (m_loggingEnabled)
            LogAt(0, FormatWString(L"%ls: TCP socket %d (%08X): event = SOCK_ERR", m_managerName.c_str(),
                                   GetHandle(), GetObjectId()));
        ErrInfo err(ERR_HERE);
        err.SetError(L"TCP connection broken").SetHandled();
        EndConnection(err, true);
        return false;
    }

    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"OnConnect", NAMED_LOCK_HERE);
    if (!IsHandleValid())
        return false;
    bool connected = false;
    if (HasAny(events, SockEvent::Connect))
    {
        m_state = TcpSockState::Connected;
        connected = OnConnectEvent();
        if (!IsHandleValid())
            return false;
    }
    const bool connecting = IsConnecting();
    if (HasAny(events, SockEvent::Write) && IsHandleValid() && m_state == TcpSockState::Connected)
    {
        m_writeReady = true;
        if (m_loggingEnabled)
            LogAt(4, FormatWString(L"%ls: TCP socket %d (%08X): event = WRITE", m_managerName.c_str(), GetHandle(),
                                   GetObjectId()));
    }
    ErrInfo preprocess = PreprocessOutboundData();
    if (!preprocess.IsOk() && m_loggingEnabled)
        LogAt(0, FormatWString(L"%ls: TCP socket %d (%08X): event = READ; error of preprocessing application data [%ls]",
                               m_managerName.c_str(), GetHandle(), GetObjectId(), preprocess.ToString().c_str()));

    bool result = m_writeReady ? OnWriteEvent() : (connecting ? true : connected);
    if (!IsHandleValid())
        return false;
    if (HasAny(events, SockEvent::Read))
    {
        m_readReady = true;
        if (m_loggingEnabled)
            LogAt(4, FormatWString(L"%ls: TCP socket %d (%08X): event = READ", m_managerName.c_str(), GetHandle(),
                                   GetObjectId()));
    }
    if (m_readReady)
        result = OnReadEvent();
    return result;
}

bool TcpSock::OnConnectEvent()
{
    if (m_loggingEnabled)
        LogAt(4, FormatWString(L"%ls: TCP socket %d (%08X): CONNECT event; state = Connected", m_managerName.c_str(),
                               GetHandle(), GetObjectId()));
    ErrInfo err = OnTcpConnectCompleted();
    if (!err.IsOk())
    {
        if (m_loggingEnabled)
            LogAt(0, FormatWString(L"%ls: TCP socket %d (%08X): Error %ls", m_managerName.c_str(), GetHandle(),
                                   GetObjectId(), err.ToString().c_str()));
        Close();
        return false;
    }
    return true;
}

ErrInfo TcpSock::OnTcpConnectCompleted()
{
    ErrInfo err(ERR_HERE);
    if (auto owner = LockOwner())
        owner->OnConnect(this);
    return err;
}

bool TcpSock::OnReadEvent()
{
    if (!m_readReady)
        return true;
    bool result = false;
    const uint64_t t0 = GetPerfCounter();
    uint64_t received = 0;
    // Bounded by the kernel's buffer: the loop ends at the first would-block.
    while (IsHandleValid())
    {
        // recv writes the bytes it reports; nothing else of the packet is
        // delivered, so it is not zero-filled first.
        std::shared_ptr<Packet> packet = std::move(m_recvSpare);
        if (!packet || packet->GetCapacity() != m_params.RecvBufferSize)
            packet = std::make_shared<Packet>(m_params.RecvBufferSize);
        packet->ResizeForOverwrite(packet->GetCapacity());
        const ssize_t n = ::recv(GetHandle(), packet->GetData(), packet->GetSize(), 0);
        if (n < 0)
        {
            const int code = errno;
            if (WouldBlock(code))
            {
                // Every Read event ends in one empty receive; its packet
                // serves the next one.
                m_recvSpare = std::move(packet);
                m_readReady = false;
                if (m_loggingEnabled)
                    LogAt(4, FormatWString(L"%ls: TCP socket %d (%08X): receive nothing; errno == EWOULDBLOCK",
                                           m_managerName.c_str(), GetHandle(), GetObjectId()));
                break;
            }
            if (code == EINTR)
                continue;
            if (m_loggingEnabled)
            {
                LogAt(0, FormatWString(L"%ls: TCP socket %d (%08X): receive error : errno == %d (%ls)",
                                       m_managerName.c_str(), GetHandle(), GetObjectId(), code,
                                       GetWinErrorText(code).c_str()));
                LogAt(4, FormatWString(L"%ls: TCP socket %d (%08X): read error; errno == %d", m_managerName.c_str(),
                                       GetHandle(), GetObjectId(), code));
            }
            ErrInfo err(ERR_HERE);
            err.SetError(L"TCP socket disconnected; read error detected").SetHandled();
            EndConnection(err, false);
            break;
        }
        if (m_loggingEnabled)
            LogAt(4, FormatWString(L"%ls: TCP socket %d (%08X): receive %d bytes", m_managerName.c_str(), GetHandle(),
                                   GetObjectId(), static_cast<int>(n)));
        if (n == 0)
        {
            ErrInfo err(ERR_HERE);
            err.SetError(L"TCP socket disconnected; read shutdown detected").SetHandled();
            EndConnection(err, false);
            break;
        }
        packet->Resize(static_cast<size_t>(n));
        ErrInfo processed = ProcessInboundData(std::move(packet));
        result = processed.IsOk();
        received += static_cast<uint64_t>(n);
    }
    if (m_manager)
    {
        if (received)
            m_manager->AddIoCount(NetCounters::TcpRecvBytes, received);
        m_manager->AddDuration(NetStats::TcpRecv, t0, GetPerfCounter());
    }
    return IsHandleValid() ? result : false;
}

ErrInfo TcpSock::ProcessInboundData(std::shared_ptr<Packet> packet)
{
    return DeliverToOwner(std::move(packet));
}

ErrInfo TcpSock::DeliverToOwner(std::shared_ptr<Packet> packet)
{
    ErrInfo err(ERR_HERE);
    std::shared_ptr<ITcpSockManager> owner = LockOwner();
    if (!owner)
    {
        if (m_loggingEnabled)
            LogAt(4, FormatWString(L"%ls: TCP socket %d (%08X): SockManager is not initialized; can't call "
                                   L"OnDataReceived()",
                                   m_managerName.c_str(), GetHandle(), GetObjectId()));
        return err.SetError(L"SockManager is not initialized; can't call OnDataReceived()");
    }
    if (m_loggingEnabled)
        LogAt(4, FormatWString(L"%ls: TCP socket %d (%08X): callback OnDataReceived()", m_managerName.c_str(),
                               GetHandle(), GetObjectId()));
    if (m_manager && m_manager->IsPostProcessing())
    {
        m_manager->PostJob(std::make_shared<CallbackJob>(m_params.Manager, weak_from_this(), std::move(packet),
                                                         m_jobEpoch.load(std::memory_order_relaxed)));
    }
    else
    {
        const uint64_t t0 = GetPerfCounter();
        owner->OnDataReceived(this, packet);
        if (m_manager)
            m_manager->AddDuration(NetStats::TcpRecvCallback, t0, GetPerfCounter());
    }
    return err;
}

ErrInfo TcpSock::PreprocessOutboundData()
{
    return ErrInfo(ERR_HERE);
}

bool TcpSock::StartSecureSession()
{
    return true;
}

bool TcpSock::OnWriteEvent()
{
    if (!m_writeReady)
        return false;
    bool result = false;
    int code = 0;
    uint64_t sent = 0;
    // The queued packets go out in batches, one gathering send per batch:
    // the bytes and their order on the wire are those of one send per
    // packet, at a fraction of the system calls.
    std::shared_ptr<Packet> batch[kMaxSendBatch];
    iovec pieces[kMaxSendBatch];
    size_t count = m_sendQueue.TakeForWrite(batch, kMaxSendBatch);
    while (count != 0)
    {
        for (size_t i = 0; i < count; ++i)
        {
            pieces[i].iov_base = batch[i]->GetData();
            pieces[i].iov_len = batch[i]->GetSize();
        }
        msghdr message{};
        message.msg_iov = pieces;
        message.msg_iovlen = count;
        ssize_t n = 0;
        do
        {
            const uint64_t t0 = GetPerfCounter();
            n = ::sendmsg(GetHandle(), &message, MSG_NOSIGNAL);
            if (m_manager)
                m_manager->AddDuration(NetStats::TcpSend, t0, GetPerfCounter());
        } while (n < 0 && errno == EINTR);
        if (n < 0)
        {
            code = errno;
            if (WouldBlock(code))
            {
                m_sendQueue.PushFront(batch, count);
                if (m_manager)
                    m_manager->OnSendBlocked(*this);
                m_writeReady = false;
                code = 0;
                result = true;
            }
            break;
        }
        // Drop the packets that went out whole; the rest of a partly sent
        // one and the untouched ones go back in front, in order.
        size_t left = static_cast<size_t>(n);
        size_t done = 0;
        size_t reusable = 0;
        for (; done < count && left >= batch[done]->GetSize(); ++done)
        {
            left -= batch[done]->GetSize();
            if (m_loggingEnabled)
                LogAt(4, FormatWString(L"%ls: TCP socket %d (%08X): send %d bytes", m_managerName.c_str(), GetHandle(),
                                       GetObjectId(), static_cast<int>(batch[done]->GetSize())));
            const Packet& sentPacket = *batch[done];
            if (typeid(sentPacket) == typeid(SendChunk) && batch[done].use_count() == 1 &&
                sentPacket.GetCapacity() == m_params.SendChunkSize)
                std::swap(batch[reusable++], batch[done]);
        }
        if (reusable != 0)
            m_sendQueue.Recycle(batch, reusable);
        for (size_t i = 0; i < done; ++i)
            batch[i].reset();
        if (done < count)
        {
            if (left != 0)
            {
                if (m_loggingEnabled)
                    LogAt(4, FormatWString(L"%ls: TCP socket %d (%08X): send %d bytes", m_managerName.c_str(),
                                           GetHandle(), GetObjectId(), static_cast<int>(batch[done]->GetSize())));
                // The caller may still hold the packet (or send it on
                // another socket): trim only a packet no one else holds,
                // otherwise queue a copy of the unsent rest.
                if (batch[done].use_count() == 1)
                {
                    batch[done]->RemoveFront(left);
                }
                else
                {
                    auto rest = std::make_shared<Packet>(batch[done]->GetSize() - left);
                    rest->Append(batch[done]->GetData() + left, batch[done]->GetSize() - left);
                    batch[done] = std::move(rest);
                }
            }
            m_sendQueue.PushFront(batch + done, count - done);
            for (size_t i = done; i < count; ++i)
                batch[i].reset(); // dropped by a queue closed meanwhile
        }
        sent += static_cast<uint64_t>(n);
        result = true;
        count = m_sendQueue.TakeForWrite(batch, kMaxSendBatch);
    }
    if (sent && m_manager)
        m_manager->AddIoCount(NetCounters::TcpSendBytes, sent);
    if (code != 0)
    {
        ErrInfo err(ERR_HERE);
        err.SetSysError(code, L"Can't send TCP data");
        EndConnection(err, true);
        return false;
    }
    return result;
}

bool TcpSock::OnCloseEvent()
{
    ErrInfo err(ERR_HERE);
    err.SetError(L"TCP socket disconnected").SetHandled();
    EndConnection(err, false);
    return false;
}

// ---- send ---------------------------------------------------------------

ErrInfo TcpSock::Send(std::shared_ptr<Packet> packet)
{
    return SendTcp(std::move(packet));
}

ErrInfo TcpSock::SendTcp(std::shared_ptr<Packet> packet)
{
    ErrInfo err(ERR_HERE);
    if (!IsHandleValid())
    {
        if (m_loggingEnabled)
            LogAt(0, FormatWString(L"%ls: TCP socket: %d (%08X) : send failure; socket is not open",
                                   m_managerName.c_str(), GetHandle(), GetObjectId()));
        return err.SetError(L"TCP send failure : Socket is not open").SetHandled();
    }
    if (m_state != TcpSockState::Connected)
    {
        if (m_loggingEnabled)
            LogAt(0, FormatWString(L"%ls: TCP socket: %d (%08X) : send failure; socket is not connected yet",
                                   m_managerName.c_str(), GetHandle(), GetObjectId()));
        return err.SetError(L"TCP send failure : Socket is not connected yet").SetHandled();
    }
    // A queue that held packets already has a service pass or a Write event
    // coming that writes them all (the write loop runs until the queue is
    // empty or the kernel's buffer is full), so only the first packet wakes
    // the service thread.
    if (packet && m_sendQueue.PushBack(std::move(packet)))
        m_manager->RequestService(*this);
    return err;
}

ErrInfo TcpSock::Send(const std::shared_ptr<Packet>* packets, size_t count)
{
    ErrInfo err(ERR_HERE);
    if (!IsHandleValid())
    {
        if (m_loggingEnabled)
            LogAt(0, FormatWString(L"%ls: TCP socket: %d (%08X) : send failure; socket is not open",
                                   m_managerName.c_str(), GetHandle(), GetObjectId()));
        return err.SetError(L"TCP send failure : Socket is not open").SetHandled();
    }
    if (TcpSock::GetState() != TcpSockState::Connected)
    {
        if (m_loggingEnabled)
            LogAt(0, FormatWString(L"%ls: TCP socket: %d (%08X) : send failure; socket is not connected yet",
                                   m_managerName.c_str(), GetHandle(), GetObjectId()));
        return err.SetError(L"TCP send failure : Socket is not connected yet").SetHandled();
    }
    if (count && packets)
        m_sendQueue.PushBack(packets, count);
    m_manager->RequestService(*this);
    return err;
}

ErrInfo TcpSock::Send(const void* data, size_t size)
{
    return SendTcpBytes(data, size);
}

ErrInfo TcpSock::SendTcpBytes(const void* data, size_t size)
{
    ErrInfo err(ERR_HERE);
    if (size == 0)
        return err;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const size_t chunk = std::max<size_t>(m_params.SendChunkSize, 1);
    for (size_t offset = 0; offset < size; offset += chunk)
    {
        const size_t length = std::min(chunk, size - offset);
        std::shared_ptr<Packet> packet;
        if (length == chunk)
            packet = m_sendQueue.TakeSpare(chunk);
        if (!packet)
            packet = std::make_shared<SendChunk>(length);
        packet->Append(bytes + offset, length);
        ErrInfo sent = SendTcp(std::move(packet));
        if (!sent.IsOk())
            return sent;
    }
    return err;
}

// ---- close --------------------------------------------------------------

void TcpSock::Close()
{
    CloseTcp();
}

void TcpSock::CloseTcp()
{
    if (m_loggingEnabled)
        LogAt(2, FormatWString(L"%ls: TCP socket %d (%08X): Close() invoked; state = Disconnected",
                               m_managerName.c_str(), GetHandle(), GetObjectId()));
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"CloseTCP", NAMED_LOCK_HERE);
    m_state = TcpSockState::Disconnected;
    m_sendQueue.Clear();
    m_recvSpare.reset();
    m_params.Manager.reset();
    DropQueuedJobs();
    CloseHandle();
}

void TcpSock::DropQueuedJobs()
{
    if (!m_keepQueuedJobs)
        m_jobEpoch.fetch_add(1, std::memory_order_acq_rel);
}

void TcpSock::EndConnection(const ErrInfo& err, bool asError)
{
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    if (!m_manager || !m_manager->IsPostProcessing())
    {
        // The owner may close and reopen the socket from its callback: the
        // close that follows is the ended connection's, not the new one's.
        const std::uint32_t opens = m_opens;
        if (asError)
            NotifyError(err);
        else
            NotifyClose(err);
        if (m_opens == opens)
            Close();
        return;
    }
    // Closed first, so that the owner finds the socket closed when it
    // hears of the end; the close forgets the owner, the job keeps it.
    std::weak_ptr<ITcpSockManager> owner = m_params.Manager;
    const uint32_t epoch = m_jobEpoch.load(std::memory_order_relaxed);
    m_keepQueuedJobs = true;
    Close();
    m_keepQueuedJobs = false;
    std::shared_ptr<TcpSock> self = weak_from_this().lock();
    if (self && !owner.expired())
        m_manager->PostJob(std::make_shared<CallbackJob>(std::move(owner), std::move(self), err, asError, epoch));
}

void TcpSock::NotifyError(const ErrInfo& err)
{
    if (auto owner = LockOwner())
        owner->OnError(this, err);
}

void TcpSock::NotifyClose(const ErrInfo& err)
{
    if (auto owner = LockOwner())
        owner->OnClose(this, err);
}
} // namespace Network
