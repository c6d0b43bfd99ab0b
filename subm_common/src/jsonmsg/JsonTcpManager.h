#pragma once
// Owns every JSON-over-TCP connection of one component (see IJsonTcpManager):
// creates outgoing connections on plain or TLS sockets, accepts incoming ones
// on one listening socket, keeps the live connections keyed by their socket,
// and on each periodic check sends "idle" on quiet connections, drops silent
// peers and releases connections closed more than 10 s earlier.
//
// Threads and locks: the owner's thread (Init, Start, Stop, connect and
// listen), the socket manager's threads (OnAccept, and RemoveConnect through
// a connection's Close) and the owner's timer thread (CheckConnects).
// "JsonTcpManager::ConnectsMutex" guards the live list only; under it the
// manager touches nothing of a connection but its idle parameters (that lock
// second), its clocks and its socket state. "JsonTcpManager::DestroyedConnectsMutex"
// guards the destroyed list and is taken alone. Connections are opened,
// posted to, closed and destroyed, and the receiver called, with neither
// held.
//
// The owner calls Stop before it releases its reference: connections lock
// their weak reference to the manager inside socket callbacks, so the last
// reference may otherwise go on a socket thread, whose socket lock must not
// be held while the listening socket is closed.

#include "core/ComponentInfo.h"
#include "os/NamedMutex.h"
#include "net/ITcpListenSock.h"
#include "jsonmsg/IJsonTcpManager.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

class IDebugLog;

namespace Network
{
class INetManager;
class INetworkEncoder;
class ITcpSock;
class JsonTcpConnect;

class JsonTcpManager : public IJsonTcpManager,
                       public ITcpListenSockManager,
                       public std::enable_shared_from_this<JsonTcpManager>
{
public:
    // How long a closed connection is kept before it is released, so that
    // calls still running on it (socket callbacks, a waiting Send) finish on
    // a live object.
    static constexpr uint64_t kDestroyedKeepMs = 10000;

    static std::shared_ptr<JsonTcpManager> Create(const ComponentInfo& info, uint64_t context, INetManager& netManager,
                                                  INetworkEncoder* encoder);
    ~JsonTcpManager() override;

    JsonTcpManager(const JsonTcpManager&) = delete;
    JsonTcpManager& operator=(const JsonTcpManager&) = delete;

    // IJsonTcpManager
    uint64_t GetContext() const override;
    ErrInfo Init(const JsonTcpManagerParams& params) override;
    ErrInfo Start() override;
    void Stop() override;
    [[nodiscard]] bool IsStarted() const override;
    ErrInfo CreateClientConnect(std::shared_ptr<IJsonTcpConnect>& connect, const SockAddr& local,
                                const SockAddr& remote, const std::wstring& name, bool secure) override;
    ErrInfo StartListen(const SockAddr& local, bool secure) override;
    void StopListen() override;
    void CheckConnects() override;

    // The check at a given moment: `nowTicks` on the performance counter,
    // `nowMs` on the steady millisecond clock.
    void CheckConnectsAt(int64_t nowTicks, uint64_t nowMs);

    // ITcpListenSockManager
    std::weak_ptr<ITcpSockManager> OnAccept(ITcpListenSock* listenSock, std::shared_ptr<ITcpSock> sock) override;
    void OnError(ITcpListenSock* listenSock, const ErrInfo& err) override;

    // Takes the connection of `sock` out of the live list and parks it on
    // the destroyed list; called by the connection's Close.
    std::shared_ptr<JsonTcpConnect> RemoveConnect(const ITcpSock* sock);
    // The same at `nowMs` on the steady millisecond clock.
    std::shared_ptr<JsonTcpConnect> RemoveConnectAt(const ITcpSock* sock, uint64_t nowMs);

    // What the connections copy at their creation.
    JsonTcpManagerParams GetParams() const;
    IJsonTcpReceiver* GetReceiver() const;
    IJsonMsgFactory* GetMsgFactory() const;
    const std::shared_ptr<IDebugLog>& GetDebugLog() const { return m_log; }
    const std::wstring& GetLogPrefix() const { return m_logPrefix; }
    [[nodiscard]] bool IsLogEnabled() const { return m_logEnabled; }

    size_t GetLiveCount() const;
    size_t GetDestroyedCount() const;

private:
    JsonTcpManager(const ComponentInfo& info, uint64_t context, INetManager& netManager, INetworkEncoder* encoder);

    std::shared_ptr<IDebugLog> m_log;
    std::wstring m_logPrefix;
    bool m_logEnabled = false;
    const uint64_t m_context;
    INetManager& m_netManager;
    mutable std::mutex m_paramsMutex;
    JsonTcpManagerParams m_params;
    std::mutex m_listenMutex;
    std::shared_ptr<ITcpListenSock> m_listenSock;
    mutable NamedMutex m_connectsMutex{L"JsonTcpManager::ConnectsMutex"};
    std::map<const ITcpSock*, std::shared_ptr<JsonTcpConnect>> m_connects;
    std::atomic<bool> m_started{false};
    INetworkEncoder* const m_encoder;
    mutable NamedMutex m_destroyedMutex{L"JsonTcpManager::DestroyedConnectsMutex"};
    std::deque<std::pair<uint64_t, std::shared_ptr<JsonTcpConnect>>> m_destroyed;
};
} // namespace Network
