#pragma once
// The socket manager as the rest of the system sees it: it creates sockets
// and serves all of them from its own service thread. Obtained from
// Network::CreateNetManager (NetManagerFactory.h), owned by the caller.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Network
{

class IUdpSock;
class ITcpSock;
class ITcpListenSock;

class INetManager
{
public:
    // Stops the manager if it runs; the service thread closes every socket
    // still in service as it ends.
    virtual ~INetManager() = default;

    // True when the manager's threads run afterwards; on a running manager
    // it changes nothing.
    [[nodiscard]] virtual bool Start() = 0;
    // The threads have ended when it returns. Never call it from the
    // manager's own threads (socket callbacks run there).
    virtual void Stop() = 0;
    [[nodiscard]] virtual bool IsStarted() const = 0;

    // A new socket bound to a manager and already in its service, not yet
    // open; empty when no manager can take it.
    virtual std::shared_ptr<IUdpSock> CreateUdpSock() = 0;
    virtual std::shared_ptr<ITcpSock> CreateTcpSock() = 0;
    virtual std::shared_ptr<ITcpSock> CreateTcpSecureSock() = 0;
    virtual std::shared_ptr<ITcpListenSock> CreateTcpListenSock() = 0;

    // The manager's detailed logging is on.
    [[nodiscard]] virtual bool IsLogging() const = 0;
    // Sockets in service.
    virtual size_t GetNumSockets() const = 0;
    // Sum of the load weights of the sockets in service; only meaningful
    // when compared between managers.
    virtual uint64_t GetLoad() const = 0;
};

} // namespace Network
