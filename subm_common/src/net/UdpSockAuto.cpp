#include "net/UdpSockAuto.h"

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "net/INetManager.h"
#include "core/LazyRecursiveMutex.h"
#include "core/ScopeExitGuard.h"

#include <atomic>
#include <cstdint>
#include <utility>

namespace Network
{
namespace
{
// The process-wide opener and its holder. The holder's mutex guards the
// pointer; the opener lives while the holder has references.
LazyRecursiveMutex g_openerHolder;
UdpSockAutoOpener* g_opener = nullptr;
std::atomic<int64_t> g_processRetryPeriodMs{UdpSockAutoOpener::kDefaultRetryPeriod.count()};

void ReleaseOpenerReference()
{
    UdpSockAutoOpener* last = nullptr;
    if (g_openerHolder.Release([&] { last = std::exchange(g_opener, nullptr); }))
        delete last; // joins the thread
}

// Keeps the opener (once created) until the module's static data is torn
// down at exit, so that its thread ends before the program does.
struct OpenerProcessReference
{
    OpenerProcessReference() { g_openerHolder.AddRef(false); }
    ~OpenerProcessReference() { ReleaseOpenerReference(); }
    OpenerProcessReference(const OpenerProcessReference&) = delete;
    OpenerProcessReference& operator=(const OpenerProcessReference&) = delete;
};
const OpenerProcessReference g_processReference;

uint32_t ObjectId(const void* object)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object));
}

bool IsAutoLogging(const std::shared_ptr<IDebugLog>& log)
{
    return log && log->GetLoggingLevel() >= 2 &&
           (log->IsLogEnabled(L"NetManager") || log->IsLogEnabled(L"UdpSockAuto"));
}
} // namespace

// ---- opener -------------------------------------------------------------

UdpSockAutoOpener::UdpSockAutoOpener(std::chrono::milliseconds retryPeriod) : m_retryPeriod(retryPeriod)
{
    m_sockets.reserve(500);
    m_thread = std::thread(&UdpSockAutoOpener::Run, this);
}

UdpSockAutoOpener::~UdpSockAutoOpener()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    // Released outside the mutex: a last reference destroys its socket.
    std::vector<std::weak_ptr<UdpSockAuto>> sockets;
    std::lock_guard<std::mutex> lock(m_mutex);
    sockets.swap(m_sockets);
}

void UdpSockAutoOpener::AddSocket(std::weak_ptr<UdpSockAuto> sock)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sockets.push_back(std::move(sock));
}

void UdpSockAutoOpener::SetRetryPeriod(std::chrono::milliseconds retryPeriod)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_retryPeriod = retryPeriod;
        m_woken = true;
    }
    m_wake.notify_all();
}

size_t UdpSockAutoOpener::GetSocketCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sockets.size();
}

uint64_t UdpSockAutoOpener::GetPassCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_passes;
}

void UdpSockAutoOpener::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop)
    {
        for (size_t i = 0; i < m_sockets.size();)
        {
            std::shared_ptr<UdpSockAuto> sock = m_sockets[i].lock();
            if (!sock || sock->TryOpen())
            {
                // Order is not kept: the moved entry is examined next.
                m_sockets[i] = std::move(m_sockets.back());
                m_sockets.pop_back();
            }
            else
            {
                ++i;
            }
            // A last reference dropped here destroys the socket on this
            // thread; that takes only the socket's own locks.
            sock.reset();
        }
        ++m_passes;
        const auto deadline = std::chrono::steady_clock::now() + m_retryPeriod;
        m_wake.wait_until(lock, deadline, [this] { return m_stop || m_woken; });
        m_woken = false;
    }
}

void UdpSockAutoOpener::WithInstance(const std::function<void(UdpSockAutoOpener&)>& use)
{
    std::mutex* holder = g_openerHolder.AddRef(false);
    ScopeExitGuard release([] { ReleaseOpenerReference(); });
    std::lock_guard<std::mutex> lock(*holder);
    if (g_opener == nullptr)
        g_opener = new UdpSockAutoOpener(std::chrono::milliseconds(g_processRetryPeriodMs.load()));
    use(*g_opener);
}

void UdpSockAutoOpener::SetProcessRetryPeriod(std::chrono::milliseconds retryPeriod)
{
    g_processRetryPeriodMs.store(retryPeriod.count());
    std::mutex* holder = g_openerHolder.AddRef(false);
    ScopeExitGuard release([] { ReleaseOpenerReference(); });
    std::lock_guard<std::mutex> lock(*holder);
    if (g_opener != nullptr)
        g_opener->SetRetryPeriod(retryPeriod);
}

// ---- socket -------------------------------------------------------------

UdpSockAuto::UdpSockAuto(INetManager& manager)
    : m_log(GetProcessDebugLog()), m_manager(manager), m_logging(IsAutoLogging(m_log)),
      m_prefix(FormatWString(L"UdpSockAuto(%08X): ", ObjectId(this))),
      m_sendErrState(std::make_shared<ErrorState>(m_prefix + L"SendErrState")),
      m_openErrState(std::make_shared<ErrorState>(m_prefix + L"OpenErrState"))
{
}

std::shared_ptr<UdpSockAuto> UdpSockAuto::Create(INetManager& manager)
{
    std::shared_ptr<UdpSockAuto> sock(new UdpSockAuto(manager));
    if (sock->m_logging)
        sock->m_log->Log(sock->m_prefix + L"Socket created");
    return sock;
}

UdpSockAuto::~UdpSockAuto()
{
    Close();
    LogLine(m_prefix + L"Socket destroyed");
}

void UdpSockAuto::LogLine(const std::wstring& text) const
{
    if (m_logging && m_log)
        m_log->Log(std::wstring(text));
}

std::shared_ptr<IUdpSock> UdpSockAuto::GetInner() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_inner;
}

std::shared_ptr<ErrorState> UdpSockAuto::GetSendErrState() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sendErrState;
}

bool UdpSockAuto::IsReopenRequested() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reopenRequested;
}

INetManager* UdpSockAuto::GetNetManager()
{
    if (auto inner = GetInner())
        return inner->GetNetManager();
    return &m_manager;
}

IUdpSock* UdpSockAuto::GetSock()
{
    return GetInner().get();
}

ErrInfo UdpSockAuto::OpenInnerLocked(ErrInfo err, std::shared_ptr<IUdpSock>& sock)
{
    sock = m_manager.CreateUdpSock();
    if (sock)
        err = sock->Open(m_params);
    else
        err.SetError(m_prefix + L"Open() - the socket manager has no socket");
    return m_openErrState->SetState(std::move(err));
}

ErrInfo UdpSockAuto::Open(const UdpSockParams& params)
{
    ErrInfo err(ERR_HERE);
    std::wstring prefix;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_reopenRequested)
            return err.SetError(m_prefix + L"Open() - Reopen already requested").SetHandled();
        if (m_inner)
            return err.SetError(m_prefix + L"Open() - Socket already opened").SetHandled();
        m_prefix =
            FormatWString(L"UdpSockAuto(%08X): RecvAddr=\"%ls\": ", ObjectId(this), params.RecvAddr.ToString().c_str());
        // The states take the new name: the open state starts afresh; a
        // failing send state stays failing under it, so that the first
        // successful Send still reports the recovery.
        m_openErrState = std::make_shared<ErrorState>(m_prefix + L"OpenErrState");
        m_sendErrState->SetName(m_prefix + L"SendErrState");
        m_params = params;
        prefix = m_prefix;

        std::shared_ptr<IUdpSock> sock;
        err = OpenInnerLocked(std::move(err), sock);
        if (err.IsOk())
        {
            m_inner = std::move(sock);
            LogLine(prefix + L"Socket opened");
            return err;
        }
        // Set before the opener can see the socket, so that a retry that
        // succeeds at once clears it for good.
        m_reopenRequested = true;
    }
    if (m_logging)
        LogLine(FormatWString(L"%ls UDP auto socket init auto due to open fault; Error: %ls", prefix.c_str(),
                              err.GetDescription().c_str()));
    try
    {
        UdpSockAutoOpener::WithInstance([this](UdpSockAutoOpener& opener) { opener.AddSocket(weak_from_this()); });
    }
    catch (...)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reopenRequested = false;
        throw;
    }
    return err;
}

bool UdpSockAuto::TryOpen()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_inner)
        return true;
    std::shared_ptr<IUdpSock> sock;
    ErrInfo err = OpenInnerLocked(ErrInfo(ERR_HERE), sock);
    if (m_logging)
        LogLine(FormatWString(L"%ls UDP auto socket re-open attempt done, Result: %ls", m_prefix.c_str(),
                              err.GetDescription().c_str()));
    // A failed retry is never the owner's to see: recorded above and in the
    // debug log when logging is on.
    if (!err.IsOk())
    {
        err.SetHandled();
        return false;
    }
    m_reopenRequested = false;
    m_inner = std::move(sock);
    return true;
}

void UdpSockAuto::Close()
{
    std::shared_ptr<IUdpSock> inner;
    std::wstring prefix;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        inner = std::move(m_inner);
        m_inner.reset();
        prefix = m_prefix;
    }
    if (!inner)
        return;
    // Closed outside the mutex: the inner socket's lock may be held by an
    // owner callback that is calling into this socket.
    inner->Close();
    LogLine(prefix + L"Socket closed ");
}

ErrInfo UdpSockAuto::SetSendAddr(const SockAddr& addr)
{
    ErrInfo err(ERR_HERE);
    std::shared_ptr<IUdpSock> inner;
    std::wstring prefix;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        inner = m_inner;
        prefix = m_prefix;
        if (inner)
            m_params.SendAddr = addr;
    }
    if (!inner)
        return err.SetError(prefix + L"SetSendAddr() - socket not opened").SetHandled();
    if (m_logging)
        LogLine(FormatWString(L"%ls UDP auto socket SetSendAddr: SendAddr = \"%ls\"", prefix.c_str(),
                              addr.ToString().c_str()));
    return inner->SetSendAddr(addr);
}

template <class SendCall>
ErrInfo UdpSockAuto::SendOnInner(ErrInfo err, SendCall&& send)
{
    std::shared_ptr<IUdpSock> inner = GetInner();
    std::shared_ptr<ErrorState> sendState = GetSendErrState();
    if (!inner)
        return sendState->SetState(std::move(err.SetError(L"Send() - socket not opened")));
    sendState->SetState(std::move(err));
    return send(*inner);
}

ErrInfo UdpSockAuto::Send(std::unique_ptr<Packet> packet, const SockAddr& dest)
{
    return SendOnInner(ErrInfo(ERR_HERE), [&](IUdpSock& inner) { return inner.Send(std::move(packet), dest); });
}

ErrInfo UdpSockAuto::Send(std::shared_ptr<Packet> packet, const SockAddr& dest)
{
    return SendOnInner(ErrInfo(ERR_HERE), [&](IUdpSock& inner) { return inner.Send(std::move(packet), dest); });
}

ErrInfo UdpSockAuto::Send(const void* data, size_t length, const SockAddr& dest)
{
    return SendOnInner(ErrInfo(ERR_HERE), [&](IUdpSock& inner) { return inner.Send(data, length, dest); });
}
} // namespace Network
