#pragma once
// Listens on a local IPv4 address and turns every accepted connection into a
// served TCP socket, or a TLS server socket when the parameters ask for it.
// The new socket goes to the listening socket's manager or, when that manager
// is an instance of a multi-instance manager, to its least-loaded instance.
//
// Locks: the listening socket's mutex, then the accepted socket's mutex, then
// the manager's collection lock. The owner reference has a small lock of its
// own, so that a TLS socket finishing its handshake on another thread reaches
// the owner without the listening socket's mutex.

#include "net/BaseSock.h"
#include "net/ITcpListenSock.h"

#include <memory>
#include <mutex>

namespace Network
{
class TcpSock;

class TcpListenSock : public ITcpListenSock, public BaseSock, public std::enable_shared_from_this<TcpListenSock>
{
public:
    explicit TcpListenSock(INetManagerImpl* manager);
    ~TcpListenSock() override;

    // ITcpListenSock
    INetManager* GetNetManager() override;
    ErrInfo Open(const TcpListenSockParams& params) override;
    void Close() override;

    // BaseSock
    std::shared_ptr<BaseSock> GetSharedSock() override { return shared_from_this(); }
    uint32_t GetSockType() const override { return kSockTypeTcpListen; }
    SockEvent GetEventMask() const override { return SockEvent::Accept; }
    bool HandleSocketEvents(SockEvent events) override;
    uint32_t GetLoadWeight() const override { return m_params.LoadWeight; }
    void NotifyError(const ErrInfo& err) override;
    void NotifyClose(const ErrInfo& /*err*/) override {}

private:
    // Hands an accepted connection to the owner; true when it took it.
    [[nodiscard]] bool CompleteAccept(const std::shared_ptr<TcpSock>& sock, bool plain);
    std::shared_ptr<ITcpListenSockManager> GetListenManager() const;
    void LogAt(int level, const std::wstring& text) const;

    TcpSockParams m_params;
    mutable std::mutex m_listenManagerMutex;
    std::weak_ptr<ITcpListenSockManager> m_listenManager;
};
} // namespace Network
