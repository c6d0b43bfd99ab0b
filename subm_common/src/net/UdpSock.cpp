/*
 * Carries datagrams over one IPv4 UDP socket that a manager serves through HandleSocketEvents. In
 * sync mode Send writes to the kernel in the caller's thread; otherwise it resolves the
 * destination, puts the item in a ring and asks the manager for service, and OnWriteEvent later
 * empties the ring by way of m_current. ReadDatagrams takes what the kernel holds and passes it to
 * the receiver directly or as a CallbackJob. The socket's mutex guards handle, receiver and write
 * state, while the ring relies on its atomic head and tail and the default destination has a small
 * mutex of its own. Open works once per object, and errors are reported before Close because Close
 * forgets the receiver.
 */
#include "net/UdpSock.h"

#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "net/INetManagerImpl.h"
#include "core/OsUtils.h"
#include "core/PerfCounter.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace Network
{
namespace
{
// POSIX lets the two codes differ, so both are tested, although Linux gives them the same value.
bool WouldBlock(int code)
{
    return code == EWOULDBLOCK || code == EAGAIN;
}

// The multicast interface, 127.0.0.1 when none is given.
in_addr MulticastInterface(const SockAddr& iface)
{
    in_addr address{};
    // A sockaddr_in already holds its address in network byte order, while INADDR_LOOPBACK is a
    // host-order constant and needs htonl.
    address.s_addr = iface.IsSet() ? iface.GetSockAddrIn().sin_addr.s_addr : htonl(INADDR_LOOPBACK);
    return address;
}

// Used for error texts only: an unbound socket or a missing destination shows up as a word instead
// of a formatted unset address.
std::wstring AddrOrEmpty(const SockAddr& addr)
{
    return addr.IsSet() ? addr.ToString() : std::wstring(L"empty");
}
} // namespace

// ---- receive job --------------------------------------------------------

UdpSock::CallbackJob::CallbackJob(std::weak_ptr<IUdpReceiver> receiver, std::weak_ptr<UdpSock> sock,
                                  std::unique_ptr<Packet> packet, const SockAddr& from)
    : ICallbackJob(kUdpRecvJob), m_receiver(std::move(receiver)), m_sock(std::move(sock)), m_packet(std::move(packet)),
      m_from(from)
{
}

// Hands one queued datagram to the receiver, or drops it when the receiver or socket is gone or
// the socket was closed after the job was queued. The callback runs under the socket's mutex, so a
// Close from another thread waits until it returns.
void UdpSock::CallbackJob::Run()
{
    std::shared_ptr<IUdpReceiver> receiver = m_receiver.lock();
    // Taken before the lock below, so on return the mutex is released first and this reference,
    // which may be the last one, goes after it.
    std::shared_ptr<UdpSock> sock = m_sock.lock();
    if (!receiver || !sock)
        return;
    // The service thread never waits for room in the post-processing queue
    // with a UDP job (a full queue drops it), so taking the socket's lock
    // here cannot deadlock against it.
    NamedMutexLock lock(sock->m_mutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    if (sock->IsHandleValid())
        receiver->OnDatagramReceived(sock.get(), m_packet, m_from);
}

// ---- construction -------------------------------------------------------

UdpSock::UdpSock(INetManagerImpl* manager) : BaseSock(manager, L"UdpSock")
{
    if (m_loggingEnabled)
        LogAt(0, FormatWString(L"%ls: UDP socket created (%08X)", m_managerName.c_str(), GetObjectId()));
}

// The socket has to be owned by a shared_ptr: ReadDatagrams fills its jobs from weak_from_this,
// which is empty for an object held in another way, and Run would then drop every datagram.
std::shared_ptr<UdpSock> UdpSock::Create(INetManagerImpl* manager)
{
    return std::make_shared<UdpSock>(manager);
}

UdpSock::~UdpSock()
{
    if (IsHandleValid())
        Close();
    if (m_loggingEnabled)
        LogAt(0, FormatWString(L"%ls: UDP socket destroyed (%08X)", m_managerName.c_str(), GetObjectId()));
}

void UdpSock::LogAt(int level, const std::wstring& text) const
{
    if (m_log)
        m_log->Log(std::wstring_view(text), level);
}

INetManager* UdpSock::GetNetManager()
{
    return m_manager;
}

// Sync mode asks for Read only, because SendSync writes by itself and never waits for a Write
// event.
SockEvent UdpSock::GetEventMask() const
{
    return m_params.SyncMode ? SockEvent::Read : SockEvent::Read | SockEvent::Write;
}

bool UdpSock::HasPendingOutput() const
{
    if (m_params.SyncMode)
        return false;
    // An item that left the ring but met a full kernel buffer stays in m_current, so an empty ring
    // alone does not mean that everything went out.
    return m_current.GetPacket() != nullptr ||
           m_head.load(std::memory_order_acquire) != m_tail.load(std::memory_order_acquire);
}

// ---- open and close -----------------------------------------------------

ErrInfo UdpSock::Open(const UdpSockParams& params)
{
    ErrInfo err(ERR_HERE);
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"Open", NAMED_LOCK_HERE);
    // A second Open would replace the handle of the first, and a socket that
    // was closed has already left its manager's service.
    if (m_openCalled)
        return err.SetError(L"UDP socket: socket was already opened").SetHandled();
    // Set before anything can fail, so a failed Open uses up the object as well; a retry needs a
    // new socket.
    m_openCalled = true;

    m_params = params;
    {
        std::lock_guard<std::mutex> addrLock(m_sendAddrMutex);
        m_sendAddr = params.SendAddr;
    }
    m_current.Drop();
    m_ring.clear();
    // One slot more than the queue size, because a ring with head equal to tail counts as empty
    // and a full one must look different. A SendQueueSize of 3 gives 4 slots, of which at most 3
    // are in use. Sync mode keeps a single slot that it never fills.
    m_ring.resize((m_params.SyncMode ? 0 : static_cast<size_t>(m_params.SendQueueSize)) + 1);
    m_head.store(0, std::memory_order_release);
    m_tail.store(0, std::memory_order_release);
    m_writable = true;

    const SockHandle handle = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (handle < 0)
        return err.SetSysError(errno, L"UDP socket: create failed");
    SetHandle(handle);

    const int on = 1;
    // Without SO_BROADCAST the kernel refuses sends to a broadcast address with EACCES.
    if (m_params.Broadcast && ::setsockopt(handle, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on)) != 0)
    {
        // errno is saved before Close, whose own system calls could overwrite it. Close takes the
        // mutex that Open already holds, so this mutex must stay recursive.
        const int code = errno;
        Close();
        return err.SetSysError(code, L"UDP socket: setsockopt SO_BROADCAST failed");
    }
    // Lets several sockets of one host bind the same group port; it has an effect only when set
    // before bind.
    if (m_params.Multicast && ::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0)
    {
        const int code = errno;
        Close();
        return err.SetSysError(code, L"UDP socket: setsockopt SO_MULTICAST failed");
    }

    if (m_params.RecvAddr.IsSet())
    {
        SockAddr bindAddr = m_params.RecvAddr;
        if (m_params.Multicast)
        {
            // A group address is not a local one: receive on every interface
            // at the group's port.
            sockaddr_in any = m_params.RecvAddr.GetSockAddrIn();
            // Only the address is replaced; the port is kept. RecvAddr itself still names the
            // group, which the membership request below needs.
            any.sin_addr.s_addr = htonl(INADDR_ANY);
            bindAddr = SockAddr(any);
        }
        if (::bind(handle, bindAddr.GetSockAddr(), SockAddr::GetSockAddrLen()) != 0)
        {
            const int code = errno;
            Close();
            return err.SetSysError(code,
                                   FormatWString(L"%ls: UDP socket %d (%08X) bind() has failed to \"%ls\"; "
                                                 L"Error: %ls",
                                                 m_managerName.c_str(), handle, GetObjectId(),
                                                 m_params.RecvAddr.ToString().c_str(), GetWinErrorText(code).c_str()));
        }
        if (m_params.Multicast)
        {
            // Binding to the port does not subscribe to the group. The membership makes the kernel
            // accept the group's datagrams on the chosen interface, and it ends when the handle is
            // closed.
            ip_mreq request{};
            request.imr_multiaddr = m_params.RecvAddr.GetSockAddrIn().sin_addr;
            request.imr_interface = MulticastInterface(m_params.MulticastIface);
            if (::setsockopt(handle, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof(request)) != 0)
            {
                const int code = errno;
                Close();
                return err.SetSysError(code, L"UDP socket: setsockopt SO_MULTICAST failed");
            }
        }
        if (m_loggingEnabled)
            LogAt(0, FormatWString(L"%ls: UDP socket %d (%08X) has been opened and bound to \"%ls\"",
                                   m_managerName.c_str(), handle, GetObjectId(), m_params.RecvAddr.ToString().c_str()));
    }
    else
    {
        // Without a receive address the socket only sends, so there is no group to join; the
        // option chooses the interface that outgoing multicast leaves by.
        if (m_params.Multicast)
        {
            const in_addr iface = MulticastInterface(m_params.MulticastIface);
            if (::setsockopt(handle, IPPROTO_IP, IP_MULTICAST_IF, &iface, sizeof(iface)) != 0)
            {
                const int code = errno;
                Close();
                return err.SetSysError(code, L"UDP socket: setsockopt SO_MULTICAST failed");
            }
        }
        if (m_loggingEnabled)
            LogAt(0, FormatWString(L"%ls: UDP socket %d (%08X) has been opened (unbound)", m_managerName.c_str(),
                                   handle, GetObjectId()));
    }

    // The last step, so that the manager gets to serve the socket only after it is bound and has
    // joined its group.
    if (m_manager == nullptr || !m_manager->InstallSocketEventHandling(*this))
    {
        // Without a manager no system call has failed and errno would hold an unrelated value,
        // hence the fixed code.
        const int code = m_manager == nullptr ? EINVAL : errno;
        Close();
        return err.SetSysError(code, L"UDP socket: post-open in netmanager failed");
    }
    return err;
}

// Ends the socket for good, as m_openCalled stays set. Items still in the ring are not sent:
// OnWriteEvent is reached only with a valid handle.
void UdpSock::Close()
{
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"CloseUDP", NAMED_LOCK_HERE);
    if (m_loggingEnabled)
        LogAt(0, FormatWString(L"%ls: close UDP socket %d (%08X)", m_managerName.c_str(), GetHandle(), GetObjectId()));
    // From here on NotifyError and NotifyClose find nobody to call, so whoever wants the receiver
    // told must notify before closing.
    m_params.Receiver.reset();
    CloseHandle();
}

// Changes the default destination for later sends. Items already queued keep the address that was
// resolved when they were sent.
ErrInfo UdpSock::SetSendAddr(const SockAddr& addr)
{
    ErrInfo err(ERR_HERE);
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"UDP socket: SetSendAddr", NAMED_LOCK_HERE);
    if (!IsHandleValid())
        return err.SetError(L"UDP socket: Invalid socket").SetHandled();
    m_params.SendAddr = addr;
    // Taken inside the socket's mutex, as in Open. ResolveDest holds this mutex alone, so the two
    // are never taken in the opposite order.
    std::lock_guard<std::mutex> addrLock(m_sendAddrMutex);
    m_sendAddr = addr;
    return err;
}

// Reaches the receiver only while it is alive and the socket has not been closed; otherwise the
// error is silently ignored here.
void UdpSock::NotifyError(const ErrInfo& err)
{
    if (auto receiver = m_params.Receiver.lock())
        receiver->OnSockError(this, ErrInfo(err));
}

void UdpSock::NotifyClose(const ErrInfo& err)
{
    if (auto receiver = m_params.Receiver.lock())
        receiver->OnSockClosed(this, ErrInfo(err));
}

// ---- send ---------------------------------------------------------------

SockAddr UdpSock::ResolveDest(const SockAddr& dest) const
{
    if (dest.IsSet())
        return dest;
    // A mutex of its own keeps an asynchronous Send from waiting for the socket's mutex, which is
    // held during receive callbacks.
    std::lock_guard<std::mutex> addrLock(m_sendAddrMutex);
    return m_sendAddr;
}

ErrInfo UdpSock::Send(std::unique_ptr<Packet> packet, const SockAddr& dest)
{
    const SockAddr target = ResolveDest(dest);
    // The modes treat a null or empty packet differently: here it goes out as an empty datagram,
    // while the queued path drops it in OnWriteEvent.
    if (m_params.SyncMode)
    {
        const void* data = packet ? packet->GetData() : nullptr;
        const size_t length = packet ? packet->GetSize() : 0;
        return SendSync(data, length, target);
    }
    SendItem item;
    item.owned = std::move(packet);
    item.dest = target;
    return SendAsync(std::move(item));
}

ErrInfo UdpSock::Send(std::shared_ptr<Packet> packet, const SockAddr& dest)
{
    const SockAddr target = ResolveDest(dest);
    if (m_params.SyncMode)
    {
        const void* data = packet ? packet->GetData() : nullptr;
        const size_t length = packet ? packet->GetSize() : 0;
        return SendSync(data, length, target);
    }
    SendItem item;
    // The queue holds a reference to the caller's packet and its bytes are read only when
    // OnWriteEvent sends it, so the caller must leave the contents alone until then.
    item.shared = std::move(packet);
    item.dest = target;
    return SendAsync(std::move(item));
}

ErrInfo UdpSock::Send(const void* data, size_t length, const SockAddr& dest)
{
    const SockAddr target = ResolveDest(dest);
    // The caller's buffer can go straight to sendto here, as the write ends before this call
    // returns. The queued path writes later and therefore needs a packet that the item owns.
    if (m_params.SyncMode)
        return SendSync(data, length, target);
    SendItem item;
    item.owned = std::make_unique<Packet>(length);
    item.owned->Append(data, length);
    item.dest = target;
    return SendAsync(std::move(item));
}

// The producer's side of the ring. The tail is advanced without a lock or a compare-and-swap, so
// two threads must not queue on the same socket at the same time. An OK result means queued, not
// sent; a later failure reaches the receiver through NotifyError.
ErrInfo UdpSock::SendAsync(SendItem item)
{
    ErrInfo err(ERR_HERE);
    // Copied first, because the item has been moved into the ring by the time the result is
    // reported.
    const SockAddr dest = item.dest;
    if (!IsHandleValid())
        return ReportSendResult(err.SetError(L"Invalid socket"), dest);
    if (!dest.IsSet())
        return ReportSendResult(err.SetError(L"UDP socket: send address undefined"), dest);
    const size_t tail = m_tail.load(std::memory_order_relaxed);
    size_t next = tail + 1;
    if (next == m_ring.size())
        next = 0;
    // The ring is full when advancing the tail would reach the head. With 4 slots, head 0 and tail
    // 3, next wraps from 4 to 0 and equals the head, so 3 items are waiting and the new one is
    // refused.
    if (next == m_head.load(std::memory_order_acquire))
    {
        if (m_manager)
            m_manager->AddIoCount(NetCounters::UdpSendAsyncDrops, 1);
        return ReportSendResult(err.SetError(L"UDP socket: Send buffer overflow"), dest);
    }
    m_ring[tail] = std::move(item);
    // The release store publishes the slot filled just before it; TakeNextItem loads the tail with
    // acquire and so sees the complete item. The wake-up follows the store, so that the service
    // thread finds the item when it looks.
    m_tail.store(next, std::memory_order_release);
    if (m_manager)
        m_manager->RequestService(*this);
    return ReportSendResult(std::move(err), dest);
}

// Writes one datagram in the caller's thread under the socket's mutex. With WaitWhenBlocked it
// retries until the kernel takes the datagram or fails with another error, and the mutex stays
// held meanwhile, so Close and event handling wait too.
ErrInfo UdpSock::SendSync(const void* data, size_t length, const SockAddr& dest)
{
    ErrInfo err(ERR_HERE);
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"UDP socket: SendDirect", NAMED_LOCK_HERE);
    if (!IsHandleValid())
        return ReportSendResult(err.SetError(L"Invalid socket"), dest);
    if (!dest.IsSet())
        return ReportSendResult(err.SetError(L"UDP socket: send address undefined"), dest);

    const uint64_t start = GetPerfCounter();
    // A zero length sends an empty datagram; sendto needs a valid pointer.
    static const uint8_t kNothing = 0;
    const void* bytes = data != nullptr ? data : &kNothing;
    ssize_t sent = ::sendto(GetHandle(), bytes, length, MSG_NOSIGNAL, dest.GetSockAddr(), SockAddr::GetSockAddrLen());
    if (sent >= 0)
    {
        if (m_manager)
            m_manager->AddIoCount(NetCounters::UdpSentSyncBytes, length);
        err = ReportSendResult(std::move(err), dest);
    }
    else
    {
        for (;;)
        {
            // Each turn begins right after a failed sendto, with no call in between that could
            // change errno.
            const int code = errno;
            if (code == EINTR)
            {
                sent =
                    ::sendto(GetHandle(), bytes, length, MSG_NOSIGNAL, dest.GetSockAddr(), SockAddr::GetSockAddrLen());
            }
            else if (!WouldBlock(code))
            {
                err = ReportSendResult(std::move(err.SetSysError(code, L"UDP socket: sendto() failed")), dest);
                if (m_manager)
                    m_manager->AddIoCount(NetCounters::UdpSendSyncDrops, 1);
                break;
            }
            else
            {
                if (m_manager)
                    m_manager->AddIoCount(NetCounters::UdpSendSyncBlocks, 1);
                if (!m_params.WaitWhenBlocked)
                {
                    // The datagram is lost; the result stays OK.
                    if (m_manager)
                        m_manager->AddIoCount(NetCounters::UdpSendSyncDrops, 1);
                    break;
                }
                const uint64_t sleepStart = GetPerfCounter();
                // A short pause between attempts keeps the thread from spinning on a full kernel
                // buffer; the time is counted separately and is also part of the UdpSendSync
                // duration.
                SleepMicroseconds(10);
                if (m_manager)
                    m_manager->AddDuration(NetStats::UdpSendSleep, sleepStart, GetPerfCounter());
                sent =
                    ::sendto(GetHandle(), bytes, length, MSG_NOSIGNAL, dest.GetSockAddr(), SockAddr::GetSockAddrLen());
            }
            if (sent >= 0)
            {
                if (m_manager)
                    m_manager->AddIoCount(NetCounters::UdpSentSyncBytes, length);
                err = ReportSendResult(std::move(err), dest);
                break;
            }
        }
    }
    if (m_manager)
        m_manager->AddDuration(NetStats::UdpSendSync, start, GetPerfCounter());
    return err;
}

// Passes each send result, success included, through m_sendErrState and goes on with what it
// returns. The addresses and socket identity are added only to an error not marked as handled,
// which saves the formatting otherwise.
ErrInfo UdpSock::ReportSendResult(ErrInfo result, const SockAddr& dest)
{
    result = m_sendErrState.SetState(std::move(result));
    if (result.IsOk() || result.IsHandled())
        return result;
    result.AddText(FormatWString(L"%ls: UDP socket %d (%08X); self = '%ls', dest = '%ls'", m_managerName.c_str(),
                                 GetHandle(), GetObjectId(), AddrOrEmpty(m_params.RecvAddr).c_str(),
                                 AddrOrEmpty(dest).c_str()));
    return result;
}

// The consumer's side of the ring: moves the oldest item into m_current, or returns false when the
// ring is empty. Only call it when m_current has no packet, since its contents are replaced.
bool UdpSock::TakeNextItem()
{
    const size_t head = m_head.load(std::memory_order_relaxed);
    if (head == m_tail.load(std::memory_order_acquire))
        return false;
    m_current = std::move(m_ring[head]);
    m_ring[head].Drop();
    size_t next = head + 1;
    if (next == m_ring.size())
        next = 0;
    // Stored last, because this hands the slot back to the producer: SendAsync may overwrite it as
    // soon as it sees the new head.
    m_head.store(next, std::memory_order_release);
    return true;
}

// Sends queued datagrams until the queue is empty, the kernel's buffer is full or an error occurs;
// the caller holds the socket's mutex. True means that a datagram is waiting for the socket to
// become writable again; false covers an empty queue, a socket known to be blocked and one closed
// here after an error.
bool UdpSock::OnWriteEvent()
{
    int code = 0;
    while (m_writable)
    {
        // A datagram left over from a blocked pass goes first, which keeps the sending order.
        if (m_current.GetPacket() == nullptr && !TakeNextItem())
            return false; // nothing left to send
        const Packet* packet = m_current.GetPacket();
        // A Send of a null packet queued an item without one: dropped like
        // an empty packet, so that it does not hide the items behind it.
        if (packet == nullptr || packet->GetSize() == 0 || !m_current.dest.IsSet())
        {
            m_current.Drop();
            continue;
        }
        const uint64_t start = GetPerfCounter();
        const ssize_t sent = ::sendto(GetHandle(), packet->GetData(), packet->GetSize(), MSG_NOSIGNAL,
                                      m_current.dest.GetSockAddr(), SockAddr::GetSockAddrLen());
        if (m_manager)
            m_manager->AddDuration(NetStats::UdpSendAsync, start, GetPerfCounter());
        if (sent >= 0)
        {
            // Read before Drop, which may release the packet that the pointer refers to.
            const size_t length = packet->GetSize();
            m_current.Drop();
            if (m_manager)
                m_manager->AddIoCount(NetCounters::UdpSentAsyncBytes, length);
            if (m_loggingEnabled)
                LogAt(4, FormatWString(L"%ls: UDP socket %d (%08X): send %d bytes", m_managerName.c_str(), GetHandle(),
                                       GetObjectId(), static_cast<int>(length)));
            continue;
        }
        code = errno;
        if (code == EINTR)
            continue;
        break;
    }
    // The loop body leaves only by return or by a break with an errno value, so zero means that
    // m_writable was false and nothing was tried.
    if (code == 0)
        return false; // not writable: waiting for the next Write event
    if (WouldBlock(code))
    {
        if (m_params.WaitWhenBlocked)
        {
            // m_current keeps its datagram for the next pass. Clearing the flag stops further
            // attempts until HandleSocketEvents sees a Write event and sets it again.
            m_writable = false;
            if (m_manager)
            {
                m_manager->AddIoCount(NetCounters::UdpSendAsyncBlocks, 1);
                // The poll layer reports Write again once the socket can
                // take data.
                m_manager->OnSendBlocked(*this);
            }
            return true;
        }
        if (m_manager)
            m_manager->AddIoCount(NetCounters::UdpSendAsyncDrops, 1);
    }
    m_current.Drop();
    ErrInfo err(ERR_HERE);
    err.SetSysError(code, L"Can't send UDP data");
    // Comes before Close, which would otherwise have dropped the receiver already.
    NotifyErrorLocked(err);
    Close();
    return false;
}

// ---- events -------------------------------------------------------------

bool UdpSock::HandleSocketEvents(SockEvent events)
{
    LogSocketEvents(L"UDP", events);
    if (IsEmpty(events))
        return false;
    // Close takes precedence over Read and Write bits in the same call: datagrams still waiting
    // are neither read nor sent.
    if (HasAny(events, SockEvent::Close))
    {
        if (m_loggingEnabled)
            LogAt(0, FormatWString(L"%ls: UDP socket %d (%08X): event = CLOSE", m_managerName.c_str(), GetHandle(),
                                   GetObjectId()));
        ErrInfo err(ERR_HERE);
        err.SetError(L"UDP socket closed").SetHandled();
        NotifyCloseLocked(err);
        Close();
        return true;
    }

    bool result = false;
    if (m_params.SyncMode)
    {
        if (!HasAny(events, SockEvent::Read))
        {
            if (m_loggingEnabled)
                LogAt(5, FormatWString(L"%ls: UDP socket %d (%08X): event = %08X", m_managerName.c_str(), GetHandle(),
                                       GetObjectId(), ToBits(events)));
            return false;
        }
    }
    else
    {
        // Held for the write part only; ReadDatagrams takes the mutex itself and checks the handle
        // again, since a send error may have closed the socket in between.
        NamedMutexLock lock(m_mutex, kLockThresholdMs, L"UDP socket: HandleSocketEvents(write)", NAMED_LOCK_HERE);
        if (!IsHandleValid())
            return false;
        if (HasAny(events, SockEvent::Write))
        {
            m_writable = true;
            if (m_loggingEnabled)
                LogAt(4, FormatWString(L"%ls: UDP socket %d (%08X): event = WRITE", m_managerName.c_str(), GetHandle(),
                                       GetObjectId()));
        }
        // Depends on the remembered state and not on the Write bit, so newly queued items go out
        // on any event while the socket is writable.
        if (m_writable)
            result = OnWriteEvent();
    }
    if (!HasAny(events, SockEvent::Read))
        return result;
    // ReadDatagrams stands first, as a true result on the left would skip the read.
    return ReadDatagrams() || result;
}

// Reads until the kernel has nothing more, since the edge-triggered poll layer does not repeat an
// event for data left behind. Returns true when at least one datagram was read, even if it was
// empty or had no receiver.
bool UdpSock::ReadDatagrams()
{
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"UDP socket: HandleSocketEvents(read)", NAMED_LOCK_HERE);
    // An unbound, send-only socket has no receive address with a port and ends here.
    if (!IsHandleValid() || !m_params.RecvAddr.IsSetWithPort())
        return false;
    bool readAny = false;
    int code = 0;
    bool truncated = false;
    // Checked on each turn, because a direct callback may close the socket while this loop runs.
    while (IsHandleValid())
    {
        // A new packet each turn, as the previous one may have been moved into a job. It is
        // resized to its capacity so that recvfrom can use all of its room, and cut to the
        // received length afterwards.
        auto packet = std::make_unique<Packet>(m_params.MaxDatagramSize);
        packet->Resize(packet->GetCapacity());
        sockaddr_in fromRaw{};
        socklen_t fromLength = sizeof(fromRaw);
        const uint64_t start = GetPerfCounter();
        // MSG_TRUNC returns the datagram's real length, so that a datagram
        // longer than the packet is seen (the platform would only cut it).
        const ssize_t n = ::recvfrom(GetHandle(), packet->GetData(), packet->GetSize(), MSG_TRUNC,
                                     reinterpret_cast<sockaddr*>(&fromRaw), &fromLength);
        if (m_manager)
            m_manager->AddDuration(NetStats::UdpRecv, start, GetPerfCounter());
        if (n < 0)
        {
            code = errno;
            if (code == EINTR)
                continue;
            break;
        }
        // With room for 1500 bytes, a datagram of 2000 makes recvfrom return 2000, which exceeds
        // the packet's size; only the first 1500 bytes were stored, so the packet is not
        // delivered.
        if (static_cast<size_t>(n) > packet->GetSize())
        {
            // Too long for MaxDatagramSize: its rest is lost; a read error.
            code = EMSGSIZE;
            truncated = true;
            break;
        }
        readAny = true;
        const SockAddr from(fromRaw);
        if (m_manager)
            m_manager->AddIoCount(NetCounters::UdpRecvBytes, static_cast<uint64_t>(n));
        if (m_loggingEnabled)
            LogAt(5, FormatWString(L"%ls: UDP socket %d (%08X): event = READ; incoming datagram %d bytes from %ls",
                                   m_managerName.c_str(), GetHandle(), GetObjectId(), static_cast<int>(n),
                                   from.ToString().c_str()));
        packet->Resize(static_cast<size_t>(n));
        // For UDP a length of zero is a valid empty datagram, not the end of a connection as with
        // TCP, so reading goes on.
        if (n == 0)
            continue; // counted, not delivered
        std::shared_ptr<IUdpReceiver> receiver = m_params.Receiver.lock();
        // Without a receiver the datagram is thrown away, but the loop continues and still empties
        // the kernel's buffer.
        if (!receiver)
            continue;
        if (m_manager && m_manager->IsPostProcessing())
        {
            // The job holds only weak references, so a waiting job keeps neither the receiver nor
            // the socket alive.
            m_manager->PostJob(
                std::make_shared<CallbackJob>(m_params.Receiver, weak_from_this(), std::move(packet), from));
        }
        else
        {
            const uint64_t callbackStart = GetPerfCounter();
            receiver->OnDatagramReceived(this, packet, from);
            if (m_manager)
                m_manager->AddDuration(NetStats::UdpRecvCallback, callbackStart, GetPerfCounter());
        }
    }
    // Would-block is the normal end of the loop. Other errors are reported, but unlike a send
    // error in OnWriteEvent they do not close the socket here.
    if (code != 0 && !WouldBlock(code))
    {
        ErrInfo err(ERR_HERE);
        err.SetSysError(code, L"UDP socket: recv failed");
        NotifyErrorLocked(err);
        // Datagrams behind the cut one may already wait; the edge-triggered
        // poll layer would not report them again until the next arrival.
        if (truncated && m_manager && IsHandleValid())
            m_manager->RequestService(*this);
    }
    return readAny;
}
} // namespace Network
