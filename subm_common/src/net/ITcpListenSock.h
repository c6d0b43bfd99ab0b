#pragma once
// A listening TCP socket as its users see it, and the callbacks through which
// its owner takes or refuses each accepted connection.

#include "core/ErrInfo.h"
#include "net/ITcpSock.h"

#include <memory>

namespace Network
{
class INetManager;
class ITcpListenSock;

class ITcpListenSockManager
{
public:
    virtual ~ITcpListenSockManager() = default;
    // A new connection (TLS: after its handshake). The returned receiver gets
    // the connection's callbacks; an empty or expired one refuses it, which
    // closes the connection.
    virtual std::weak_ptr<ITcpSockManager> OnAccept(ITcpListenSock* listenSock, std::shared_ptr<ITcpSock> sock) = 0;
    virtual void OnError(ITcpListenSock* listenSock, const ErrInfo& err) = 0;
};

struct TcpListenSockParams : TcpSockParams
{
    std::weak_ptr<ITcpListenSockManager> ListenManager;
};

class ITcpListenSock
{
public:
    virtual ~ITcpListenSock() = default;
    virtual INetManager* GetNetManager() = 0;
    // Listens on params.LocalAddr; connections are accepted on the manager's
    // service thread.
    virtual ErrInfo Open(const TcpListenSockParams& params) = 0;
    // Stops listening; accepted connections live on.
    virtual void Close() = 0;
};
} // namespace Network
