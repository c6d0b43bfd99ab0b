/*
 * Runs JSON-over-TCP traffic for an owner by placing its handlers on top of a replaceable
 * connection manager. Init stores the handlers, swaps in and starts a new manager and arms the
 * check timer; listening and outgoing connects work only while that manager reports itself
 * started. Notifications come back through the receiver methods, which log them and call the
 * owner's handlers, messages from unnamed connections going to the login handler first. The
 * manager reference and the timer state have separate mutexes, and calls into the manager are made
 * with neither held.
 */
#include "jsonmsg/JsonMessageXchange.h"

#include "core/ComponentInfo.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "net/SockAddr.h"
#include "jsonmsg/IJsonTcpConnect.h"
#include "jsonmsg/JsonTcpManager.h"

#include <utility>

namespace Network
{
std::shared_ptr<IJsonMessageXchange> CreateJsonMessageXchange(const std::wstring& name, uint64_t context)
{
    return std::make_shared<JsonMessageXchange>(name, context);
}

JsonMessageXchange::JsonMessageXchange(const std::wstring& name, uint64_t context)
    : m_log(GetProcessDebugLog()), m_context(context), m_name(name), m_logPrefix(L"JsonMessageXchange: " + name + L": ")
{
    // Read once, so enabling this log category later has no effect on an existing exchange.
    m_logEnabled = m_log && m_log->IsLogEnabled(L"JsonMessageXchange");
    // The callback holds a bare this pointer, so the timer has to be shut down before any member
    // it uses is destroyed. Nothing fires until Init starts the timer.
    m_timer.SetFunction([this] { OnTimerFired(); });
    LogLevel(m_logPrefix + L"Created", 1);
}

JsonMessageXchange::~JsonMessageXchange()
{
    // The check must not run on a half-destroyed exchange.
    ShutdownTimer();
    LogLevel(m_logPrefix + L"Stop called", 1);
    StopManager();
    LogLevel(m_logPrefix + L"Stopped", 1);
    LogLevel(m_logPrefix + L"Destroyed", 1);
}

uint64_t JsonMessageXchange::GetContext() const
{
    return m_context;
}

std::wstring JsonMessageXchange::GetName() const
{
    return m_name;
}

ErrInfo JsonMessageXchange::Init(INetManager& netManager, const JsonMessageXchangeParams& params)
{
    LogLevel(m_logPrefix + L"Init called", 1);
    ErrInfo err(ERR_HERE);
    // Handlers are in place before the new manager starts, because a notification may arrive as
    // soon as it runs.
    m_handlers.ConnectedHandler = params.ConnectedHandler;
    m_handlers.LoginHandler = params.LoginHandler;
    m_handlers.MessageHandler = params.MessageHandler;
    m_handlers.DisconnectedHandler = params.DisconnectedHandler;

    std::shared_ptr<IJsonTcpManager> previous;
    std::shared_ptr<IJsonTcpManager> manager =
        JsonTcpManager::Create(ComponentInfo{m_name}, m_context, netManager, nullptr);
    {
        std::lock_guard<std::mutex> lock(m_managerMutex);
        // Only the swap happens under the lock. Stopping the old manager inside it would hold up
        // the timer thread, which needs the same mutex to copy the reference.
        previous = std::exchange(m_manager, manager);
    }
    // A manager is stopped before its last reference goes (its connections
    // may otherwise release it on a socket thread).
    if (previous && previous->IsStarted())
        previous->Stop();
    previous.reset();
    // The flag described the replaced manager's listener. Left true, it would make StartJsonServer
    // return early without opening one on the new manager.
    m_listening = false;

    JsonTcpManagerParams managerParams;
    managerParams.PeerIdleTimeoutMs = params.PeerIdleTimeoutMs;
    managerParams.IdleSendPeriodMs = params.IdleSendPeriodMs;
    // The manager calls back into this object, which is why the destructor stops it before the
    // members go away.
    managerParams.Receiver = this;
    managerParams.MsgFactory = params.MsgFactory;
    err = manager->Init(managerParams);
    if (err.IsOk())
    {
        err = manager->Start();
        if (err.IsOk())
        {
            StartTimer();
            LogLevel(m_logPrefix + L"JsonTcpManager init & start OK", 1);
        }
    }
    if (!err.IsOk())
    {
        // A timer armed by an earlier successful Init may still be scheduled, so it is cancelled
        // here too. The failed manager stays in m_manager, and later calls are refused by their
        // IsStarted test.
        CancelTimer();
        manager->Stop();
        if (m_log && m_log->GetLoggingLevel() >= 0)
            m_log->Log(m_logPrefix + L"JsonTcpManager init & start ERROR: " + err.GetDescription(), 0);
    }
    return err;
}

ErrInfo JsonMessageXchange::StartJsonServer(const wchar_t* address, uint16_t port, bool secure)
{
    ErrInfo err(ERR_HERE);
    LogDetail(m_logPrefix + (secure ? L"Start Secure JSON server called" : L"Start JSON server called"));
    // A repeated call succeeds without looking at its arguments: after a start on port 5000, a
    // call for port 6000 changes nothing and the listener stays on 5000.
    if (m_listening)
    {
        LogDetail(m_logPrefix + (secure ? L"Secure JSON server already started" : L"JSON server already started"));
        return err;
    }
    std::shared_ptr<IJsonTcpManager> manager = GetManager();
    if (!manager || !manager->IsStarted())
        return err.SetError(m_logPrefix + L"Wrong call to StartJsonServer() before Init()").SetHandled();

    const SockAddr local(address ? address : L"", port);
    err = manager->StartListen(local, secure);
    if (err.IsOk())
    {
        // Set only on success, so a failed listen can be tried again with another address or port.
        m_listening = true;
        LogDetail(m_logPrefix + L"JSON TCP-server started OK -- " + local.ToString());
        return err;
    }
    LogAlways(m_logPrefix + L"Listen: " + local.ToString() + L", Error: " + err.GetDescription());
    return err;
}

ErrInfo JsonMessageXchange::ConnectToJsonServer(std::shared_ptr<IJsonTcpConnect>& connect, const wchar_t* serverAddress,
                                                uint16_t serverPort, const std::wstring& name, bool secure)
{
    return ConnectToJsonServerFrom(connect, nullptr, 0, serverAddress, serverPort, name, secure);
}

ErrInfo JsonMessageXchange::ConnectToJsonServerFrom(std::shared_ptr<IJsonTcpConnect>& connect,
                                                    const wchar_t* localAddress, uint16_t localPort,
                                                    const wchar_t* serverAddress, uint16_t serverPort,
                                                    const std::wstring& name, bool secure)
{
    ErrInfo err(ERR_HERE);
    const SockAddr remote(serverAddress ? serverAddress : L"", serverPort);
    // Without a local address the local port is ignored too, and an unset address is passed on;
    // ConnectToJsonServer relies on this with nullptr and 0.
    const SockAddr local = localAddress ? SockAddr(localAddress, localPort) : SockAddr();
    const std::wstring prefix = ConnectPrefix(name, remote.ToString());

    std::shared_ptr<IJsonTcpManager> manager = GetManager();
    if (!manager || !manager->IsStarted())
        return err.SetError(prefix + L"Wrong call to ConnectToJsonServer() before Init()").SetHandled();

    LogDetail(prefix + (secure ? L"Outgoing secure TCP connect request to: " : L"Outgoing TCP connect request to: ") +
              remote.ToString());
    err = manager->CreateClientConnect(connect, local, remote, name, secure);
    if (!err.IsOk() || !connect)
    {
        // Empties the caller's pointer, so a connection it held before the call is not mistaken
        // for the result.
        connect.reset();
        if (m_logEnabled && m_log)
            m_log->Log(prefix +
                       (secure ? L"Outgoing Secure TCP connect request to: " : L"Outgoing TCP connect request to: ") +
                       remote.ToString() + L", Failed: " + err.GetDescription());
    }
    return err;
}

void JsonMessageXchange::Stop()
{
    LogLevel(m_logPrefix + L"Stop called", 1);
    // The timer goes first, so no further check is scheduled while the manager is being stopped.
    CancelTimer();
    StopManager();
    LogLevel(m_logPrefix + L"Stopped", 1);
}

void JsonMessageXchange::OnTimer()
{
    // The reference keeps the manager alive through the check even when a
    // new Init replaces it meanwhile.
    if (std::shared_ptr<IJsonTcpManager> manager = GetManager())
        manager->CheckConnects();
}

void JsonMessageXchange::OnTimerFired()
{
    // Runs outside m_timerMutex, so a long check does not block Stop. The next wait begins only
    // after it: with a 1000 ms period and a check of 300 ms, checks start about 1300 ms apart and
    // never overlap.
    OnTimer();
    std::lock_guard<std::mutex> lock(m_timerMutex);
    // False only once the timer service is shut down: nothing left to re-arm.
    if (m_timerActive)
        (void)m_timer.Start(m_checkPeriodMs.load());
}

void JsonMessageXchange::ShutdownTimer()
{
    {
        std::lock_guard<std::mutex> lock(m_timerMutex);
        m_timerActive = false;
    }
    // Called after the mutex is released: it waits for a running callback, and that callback takes
    // the same mutex before re-arming, so holding it here would deadlock.
    m_timer.Shutdown();
}

void JsonMessageXchange::StartTimer()
{
    std::lock_guard<std::mutex> lock(m_timerMutex);
    m_timerActive = true;
    (void)m_timer.Start(m_checkPeriodMs.load());
}

void JsonMessageXchange::CancelTimer()
{
    std::lock_guard<std::mutex> lock(m_timerMutex);
    m_timerActive = false;
    // Under the same lock as the re-arm in OnTimerFired: either that re-arm came first and is
    // cancelled here, or it comes later and finds the flag false.
    m_timer.Cancel();
}

void JsonMessageXchange::StopManager()
{
    std::shared_ptr<IJsonTcpManager> manager = GetManager();
    if (!manager || !manager->IsStarted())
        return;
    if (m_listening)
    {
        // The listener closes before the manager stops, and the flag is cleared with it so that a
        // later start is not taken for a repeat.
        manager->StopListen();
        m_listening = false;
    }
    manager->Stop();
}

void JsonMessageXchange::SetCheckPeriodMs(uint32_t periodMs)
{
    m_checkPeriodMs.store(periodMs);
}

uint32_t JsonMessageXchange::GetCheckPeriodMs() const
{
    return m_checkPeriodMs.load();
}

std::shared_ptr<IJsonTcpManager> JsonMessageXchange::GetManager() const
{
    std::lock_guard<std::mutex> lock(m_managerMutex);
    // Returns a copy, so callers use the manager after the lock is gone and it stays alive for as
    // long as they hold it.
    return m_manager;
}

void JsonMessageXchange::OnIncomingConnect(const std::shared_ptr<IJsonTcpConnect>& connect)
{
    OnConnected(connect, true);
}

void JsonMessageXchange::OnOutgoingConnect(const std::shared_ptr<IJsonTcpConnect>& connect)
{
    OnConnected(connect, false);
}

// The direction appears only in the log; the owner's handler is the same for both and is not told
// which it was.
void JsonMessageXchange::OnConnected(const std::shared_ptr<IJsonTcpConnect>& connect, bool incoming)
{
    const std::wstring addr = connect ? connect->GetPeerAddrString() : std::wstring();
    LogDetail(m_logPrefix + L"TCP notification: " +
              (incoming ? L"Incoming TCP connection from" : L"outgoing TCP connected OK to") + L" address: \"" + addr +
              L"\"");
    if (m_handlers.ConnectedHandler)
        m_handlers.ConnectedHandler(connect, m_context);
}

void JsonMessageXchange::OnDisconnect(const std::shared_ptr<IJsonTcpConnect>& connect)
{
    LogDetail(ConnectPrefix(connect) + L"TCP notification: Disconnect ");
    // The null text tells the owner that no error was reported; OnError calls the same handler
    // with a description.
    if (m_handlers.DisconnectedHandler)
        m_handlers.DisconnectedHandler(connect, nullptr);
}

void JsonMessageXchange::OnError(const std::shared_ptr<IJsonTcpConnect>& connect, const ErrInfo& err)
{
    // The handler gets a pointer to this local string, valid only during the call; an owner that
    // needs the text later must copy it.
    const std::wstring description = err.GetDescription();
    LogDetail(ConnectPrefix(connect) + L"TCP notification: Error: " + description);
    if (m_handlers.DisconnectedHandler)
        m_handlers.DisconnectedHandler(connect, &description);
}

void JsonMessageXchange::OnMessage(const std::shared_ptr<IJsonTcpConnect>& connect, const std::shared_ptr<JsonMsg>& msg)
{
    if (!connect || !msg)
        return;
    const std::wstring name = connect->GetName();
    if (!name.empty() || !m_handlers.LoginHandler)
    {
        // The connection gets the message first, and the owner's handler sees only what HandleMsg
        // did not take.
        if (!connect->HandleMsg(msg) && m_handlers.MessageHandler)
            m_handlers.MessageHandler(connect, msg);
        return;
    }
    // A connection without a name: its messages go to the login handler
    // until that names it, and are not passed on.
    const std::wstring login = m_handlers.LoginHandler(connect, msg, m_context);
    // An empty result leaves the connection unnamed, so its next message goes to the login handler
    // again.
    if (!login.empty())
    {
        // Built from the name read before SetName, so this log line still shows an empty id beside
        // the address.
        const std::wstring prefix = ConnectPrefix(name, connect->GetPeerAddrString());
        connect->SetName(login);
        LogDetail(prefix + L"login handler has assigned peer ID");
    }
}

void JsonMessageXchange::LogLevel(const std::wstring& text, int level) const
{
    // A text passes when its level does not exceed the log's: at logging level 1, level 1 texts
    // appear and the level 2 texts of LogDetail do not.
    if (m_logEnabled && m_log && m_log->GetLoggingLevel() >= level)
        m_log->Log(std::wstring(text), level);
}

void JsonMessageXchange::LogDetail(const std::wstring& text) const
{
    LogLevel(text, 2);
}

void JsonMessageXchange::LogAlways(const std::wstring& text) const
{
    // Skips both the category flag and the level test, so a failed listen is passed to the log
    // even when this category is off.
    if (m_log)
        m_log->Log(std::wstring(text));
}

std::wstring JsonMessageXchange::ConnectPrefix(const std::wstring& name, const std::wstring& addr) const
{
    return m_logPrefix + L"(id=" + name + L" addr=" + addr + L"): ";
}

std::wstring JsonMessageXchange::ConnectPrefix(const std::shared_ptr<IJsonTcpConnect>& connect) const
{
    // Notifications may carry no connection; the prefix then has an empty id and address instead
    // of dereferencing null.
    if (!connect)
        return ConnectPrefix(std::wstring(), std::wstring());
    return ConnectPrefix(connect->GetName(), connect->GetPeerAddrString());
}
} // namespace Network
