/*
 * Opens a listening TCP socket, has its manager watch it for Accept events and turns each such
 * event into at most one served connection. Open stores the parameters, which HandleSocketEvents
 * later copies as the settings of every accepted socket. A plain connection goes to CompleteAccept
 * at once, while a secure one gets there through a callback that runs after its TLS handshake. The
 * owner is held weakly, so any step may find it gone, and Close drops the reference as well.
 */
#include "net/TcpListenSock.h"

#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "net/INetManagerImpl.h"
#include "net/INetManagerMulti.h"
#include "core/OsUtils.h"
#include "net/TcpSock.h"
#include "net/TcpSecureSock.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace Network
{
TcpListenSock::TcpListenSock(INetManagerImpl* manager) : BaseSock(manager, L"TcpListenSock")
{
    if (m_loggingEnabled)
        LogAt(0, FormatWString(L"%ls: TCP server socket created (%08X)", m_managerName.c_str(), GetObjectId()));
}

TcpListenSock::~TcpListenSock()
{
    // A socket that was already closed skips the second Close, with its lock and log line.
    if (IsHandleValid())
        TcpListenSock::Close();
    if (m_loggingEnabled)
        LogAt(0, FormatWString(L"%ls: TCP server socket destroyed (%08X)", m_managerName.c_str(), GetObjectId()));
}

void TcpListenSock::LogAt(int level, const std::wstring& text) const
{
    if (m_log)
        m_log->Log(std::wstring_view(text), level);
}

INetManager* TcpListenSock::GetNetManager()
{
    return m_manager;
}

std::shared_ptr<ITcpListenSockManager> TcpListenSock::GetListenManager() const
{
    // The returned shared pointer keeps the owner alive while the caller uses it. It is null once
    // the owner is gone or Close has reset the reference.
    std::lock_guard<std::mutex> lock(m_listenManagerMutex);
    return m_listenManager.lock();
}

ErrInfo TcpListenSock::Open(const TcpListenSockParams& params)
{
    ErrInfo err(ERR_HERE);
    // The failure paths below call Close, which locks this mutex again, so the mutex must let its
    // own thread lock it twice.
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"Open", NAMED_LOCK_HERE);
    if (IsHandleValid())
        return err.SetError(L"server socket: socket is already open");
    m_params = params;
    {
        std::lock_guard<std::mutex> managerLock(m_listenManagerMutex);
        m_listenManager = params.ListenManager;
    }
    // No handle exists yet, so this exit has nothing to close. From SetHandle onwards every
    // failure has to go through Close.
    if (!m_params.LocalAddr.IsSet())
        return err.SetError(L"server socket: undefined local address for listening");

    const SockHandle handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (handle < 0)
        return err.SetSysError(errno, L"server socket: create failed");
    // Stored before the remaining steps, because Close releases the handle through the base class
    // and not through the local variable.
    SetHandle(handle);

    // Lets bind succeed after a restart while connections of an earlier listener on the same port
    // are still in TIME_WAIT.
    const int32_t one = 1;
    if (::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one)) != 0)
    {
        // Saved first, since the logging and system calls inside Close may overwrite errno.
        const int code = errno;
        Close();
        return err.SetSysError(code, L"server socket: setsockopt SO_REUSEADDR failed");
    }
    const std::wstring local = m_params.LocalAddr.ToString();
    if (::bind(handle, m_params.LocalAddr.GetSockAddr(), SockAddr::GetSockAddrLen()) != 0)
    {
        const int code = errno;
        Close();
        return err.SetSysError(code,
                               FormatWString(L"%ls: TCP server socket %d (%08X) bind() has failed; host = \"%ls\"; Error: %ls",
                                             m_managerName.c_str(), GetHandle(), GetObjectId(), local.c_str(),
                                             GetWinErrorText(code).c_str()));
    }
    if (m_loggingEnabled)
        LogAt(0, FormatWString(L"%ls: open TCP server socket %d (%08X): host = %ls", m_managerName.c_str(), handle,
                               GetObjectId(), local.c_str()));
    // Listening starts before the events are installed. A client that connects in between waits in
    // the kernel's backlog.
    if (::listen(handle, SOMAXCONN) != 0)
    {
        const int code = errno;
        Close();
        return err.SetSysError(
            code, FormatWString(L"%ls: TCP server socket %d (%08X) listen() has failed; host = \"%ls\"; Error: %ls",
                                m_managerName.c_str(), GetHandle(), GetObjectId(), local.c_str(),
                                GetWinErrorText(code).c_str()));
    }
    if (!m_manager || !m_manager->InstallSocketEventHandling(*this))
    {
        const int code = errno;
        Close();
        return err.SetSysError(code, L"server socket: post-open in netmanager failed");
    }
    return err;
}

// Returns false when no connection was taken: no Accept bit, a closed socket, no owner, or a
// failed or empty accept. After a successful accept a plain connection yields true even if it is
// then closed, while a secure one yields the result of starting its session.
bool TcpListenSock::HandleSocketEvents(SockEvent events)
{
    LogSocketEvents(L"TCP listening", events);
    if (IsEmpty(events))
        return false;
    // A Close bit is only logged here. If Accept is set in the same mask, the connection is still
    // taken below.
    if (HasAny(events, SockEvent::Close) && m_loggingEnabled)
        LogAt(0, FormatWString(L"%ls: TCP server socket %d (%08X): event = CLOSE", m_managerName.c_str(), GetHandle(),
                               GetObjectId()));
    if (!HasAny(events, SockEvent::Accept))
    {
        if (m_loggingEnabled)
            LogAt(0, FormatWString(L"%ls: TCP server socket %d (%08X): event = %08X", m_managerName.c_str(),
                                   GetHandle(), GetObjectId(), ToBits(events)));
        return false;
    }
    if (m_loggingEnabled)
        LogAt(0, FormatWString(L"%ls: TCP server socket %d (%08X): event = ACCEPT", m_managerName.c_str(), GetHandle(),
                               GetObjectId()));

    TcpSockParams params;
    SockHandle listenHandle = kInvalidSocket;
    {
        // The settings and the handle are copied under the lock, so that accept4 and the choice of
        // a manager run without it.
        NamedMutexLock lock(m_mutex, kLockThresholdMs, L"server socket: HandleSocketEvents", NAMED_LOCK_HERE);
        if (!IsHandleValid() || !m_params.LocalAddr.IsSet() || !GetListenManager())
            return false;
        params = m_params;
        listenHandle = GetHandle();
    }
    // The copy describes the listener. Its remote address is cleared here and filled with the
    // peer's after the accept.
    params.RemoteAddr.Reset();
    sockaddr_in peer{};
    socklen_t peerLength = sizeof(peer);
    // The close-on-exec flag is not inherited from the listening socket, so it has to be asked for
    // again.
    const SockHandle handle =
        ::accept4(listenHandle, reinterpret_cast<sockaddr*>(&peer), &peerLength, SOCK_CLOEXEC);
    if (handle < 0)
    {
        const int code = errno;
        if (code != EAGAIN && code != EWOULDBLOCK) // nothing waiting is no failure
        {
            ErrInfo err(ERR_HERE);
            err.SetSysError(code, L"server socket: accept failed"); // reports itself when dropped
        }
        return false;
    }
    params.RemoteAddr = SockAddr(peer);
    // One connection per Accept event: another pass looks for the next one,
    // since several may have arrived with the one wake-up that brought us here.
    m_manager->WakeUp();
    if (m_loggingEnabled)
        LogAt(0, FormatWString(L"%ls: TCP server socket %d (%08X): incoming connection from %ls", m_managerName.c_str(),
                               GetHandle(), GetObjectId(), params.RemoteAddr.ToString().c_str()));

    INetManagerImpl* chosen = m_manager;
    if (INetManagerMulti* owner = m_manager ? m_manager->GetOwner() : nullptr)
        if (INetManagerImpl* leastLoaded = owner->GetLeastLoadedManager())
            chosen = leastLoaded;

    // From here the new object owns the accepted handle, and giving up on the connection means
    // calling its Close.
    std::shared_ptr<TcpSock> sock;
    if (params.Secure)
        sock = std::make_shared<TcpSecureSock>(chosen, handle, params);
    else
        sock = std::make_shared<TcpSock>(chosen, handle, params);

    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    // The new socket's mutex is held until it is fully set up, so its service
    // thread handles none of its events before its owner is known.
    NamedMutexLock sockLock(sock->GetMutex(), kLockThresholdMs, L"", NAMED_LOCK_HERE);
    chosen->AddSocketToService(sock);
    if (params.Secure)
    {
        // The accepted socket stores this callback. A strong pointer to itself would be a cycle
        // that keeps it alive for ever, and a strong pointer to the listener would prolong the
        // listener's life.
        std::weak_ptr<TcpListenSock> weakListener = weak_from_this();
        std::weak_ptr<TcpSock> weakSock = sock;
        // Set before the events are installed, because a server socket that completes its
        // handshake without a callback closes itself.
        sock->SetAcceptCompletion([weakListener, weakSock]() {
            auto listener = weakListener.lock();
            auto accepted = weakSock.lock();
            if (!listener || !accepted)
                return false;
            return listener->CompleteAccept(accepted, false);
        });
    }
    if (!chosen->InstallSocketEventHandling(*sock))
    {
        const int code = errno;
        if (m_log)
            m_log->Log(FormatWString(L"%ls: Incoming TCP connection socket %d (%08X): NetManager failed post-open "
                                     L"setup: error %d (%ls)",
                                     m_managerName.c_str(), sock->GetHandle(), sock->GetObjectId(), code,
                                     GetWinErrorText(code).c_str()));
        // The result is true although the connection is lost, because the event did consume one
        // from the backlog.
        sock->Close();
        return true;
    }
    // This only starts the session. The owner first hears of the connection when the callback
    // above calls CompleteAccept.
    if (params.Secure)
        return sock->StartSecureSession();
    return CompleteAccept(sock, true);
}

// Asks the owner who shall receive the socket's events and closes the socket if nobody will. A
// refused plain connection still returns true, as its event was handled. A refused secure one
// returns false, which makes OnHandshakeCompleted fail the handshake.
bool TcpListenSock::CompleteAccept(const std::shared_ptr<TcpSock>& sock, bool plain)
{
    std::shared_ptr<ITcpSockManager> receiver;
    if (auto listenManager = GetListenManager())
        receiver = listenManager->OnAccept(this, sock).lock();
    if (!receiver)
    {
        sock->Close();
        return plain;
    }
    sock->SetSockManager(receiver);
    if (m_loggingEnabled)
        LogAt(2, FormatWString(L"%ls: Incoming TCP connection socket %d (%08X) added OK", m_managerName.c_str(),
                               sock->GetHandle(), sock->GetObjectId()));
    return true;
}

void TcpListenSock::Close()
{
    if (m_loggingEnabled)
        LogAt(0, FormatWString(L"%ls: close TCP server socket %d (%08X)", m_managerName.c_str(), GetHandle(),
                               GetObjectId()));
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"CloseListeningTCP", NAMED_LOCK_HERE);
    {
        // With the reference gone, a later NotifyError or accept finds no owner, even if the
        // object itself lives on.
        std::lock_guard<std::mutex> managerLock(m_listenManagerMutex);
        m_listenManager.reset();
    }
    CloseHandle();
}

void TcpListenSock::NotifyError(const ErrInfo& err)
{
    // The small lock is already released when OnError runs, so an owner that calls Close from
    // there does not block on it.
    if (auto listenManager = GetListenManager())
        listenManager->OnError(this, err);
}
} // namespace Network
