#pragma once
// JSON messages over TCP through one JSON-over-TCP manager (see
// IJsonMessageXchange): the manager's notifications go to the owner's
// handlers, incoming connections are named by the login handler, and a timer
// runs the manager's connection check every check period (1000 ms unless a
// test sets a shorter one), counted from the end of the previous check.
//
// Threads: the owner's threads (Init, StartJsonServer, the connect
// operations, Stop, destruction), the socket manager's service threads (the
// IJsonTcpReceiver operations) and the shared timer thread (OnTimer). The
// receiver operations read the handlers without a lock, so Init runs only
// while the exchange has no active connection, before first use or after
// Stop.

#include "events/SimpleTimerCb.h"
#include "jsonmsg/IJsonMessageXchange.h"
#include "jsonmsg/IJsonTcpReceiver.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class IDebugLog;

namespace Network
{
class IJsonTcpManager;

class JsonMessageXchange : public IJsonMessageXchange, public IJsonTcpReceiver
{
public:
    static constexpr uint32_t kCheckPeriodMs = 1000;

    JsonMessageXchange(const std::wstring& name, uint64_t context);
    ~JsonMessageXchange() override;

    JsonMessageXchange(const JsonMessageXchange&) = delete;
    JsonMessageXchange& operator=(const JsonMessageXchange&) = delete;

    // IJsonMessageXchange
    uint64_t GetContext() const override;
    std::wstring GetName() const override;
    ErrInfo Init(INetManager& netManager, const JsonMessageXchangeParams& params) override;
    ErrInfo StartJsonServer(const wchar_t* address, uint16_t port, bool secure) override;
    ErrInfo ConnectToJsonServer(std::shared_ptr<IJsonTcpConnect>& connect, const wchar_t* serverAddress,
                                uint16_t serverPort, const std::wstring& name, bool secure) override;
    ErrInfo ConnectToJsonServerFrom(std::shared_ptr<IJsonTcpConnect>& connect, const wchar_t* localAddress,
                                    uint16_t localPort, const wchar_t* serverAddress, uint16_t serverPort,
                                    const std::wstring& name, bool secure) override;
    void Stop() override;
    void OnTimer() override;

    // IJsonTcpReceiver
    void OnIncomingConnect(const std::shared_ptr<IJsonTcpConnect>& connect) override;
    void OnOutgoingConnect(const std::shared_ptr<IJsonTcpConnect>& connect) override;
    void OnDisconnect(const std::shared_ptr<IJsonTcpConnect>& connect) override;
    void OnMessage(const std::shared_ptr<IJsonTcpConnect>& connect, const std::shared_ptr<JsonMsg>& msg) override;
    void OnError(const std::shared_ptr<IJsonTcpConnect>& connect, const ErrInfo& err) override;

    // The period of the connection check; takes effect at the next firing.
    void SetCheckPeriodMs(uint32_t periodMs);
    uint32_t GetCheckPeriodMs() const;
    // The manager of the last Init; empty before.
    std::shared_ptr<IJsonTcpManager> GetManager() const;

protected:
    // Unschedules the check for good and waits for a running one; a class
    // that overrides OnTimer calls it in its own destructor.
    void ShutdownTimer();

private:
    void LogLevel(const std::wstring& text, int level) const;
    void LogDetail(const std::wstring& text) const;
    void LogAlways(const std::wstring& text) const;
    std::wstring ConnectPrefix(const std::wstring& name, const std::wstring& addr) const;
    std::wstring ConnectPrefix(const std::shared_ptr<IJsonTcpConnect>& connect) const;
    void OnConnected(const std::shared_ptr<IJsonTcpConnect>& connect, bool incoming);
    void StartTimer();
    void CancelTimer();
    void StopManager();
    void OnTimerFired();

    std::shared_ptr<IDebugLog> m_log;
    const uint64_t m_context;
    const std::wstring m_name;
    const std::wstring m_logPrefix;
    bool m_logEnabled = false;
    JsonMessageXchangeParams m_handlers;
    // Guards the manager reference only: the timer thread copies it while
    // Init, after Stop, may still replace it.
    mutable std::mutex m_managerMutex;
    std::shared_ptr<IJsonTcpManager> m_manager;
    bool m_listening = false;
    // Whether the timer may start itself again; changed together with the
    // timer's schedule under the mutex, so a check that runs while Stop
    // cancels the timer does not schedule a new one.
    std::mutex m_timerMutex;
    bool m_timerActive = false;
    std::atomic<uint32_t> m_checkPeriodMs{kCheckPeriodMs};
    cmn::SimpleTimerCb m_timer;
};
} // namespace Network
