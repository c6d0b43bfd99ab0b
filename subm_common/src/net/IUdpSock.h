#pragma once
// An IPv4 datagram socket served by a socket manager, as its users see it,
// with its parameters and the callback interface through which its owner
// receives datagrams and hears of errors.

#include "core/ErrInfo.h"
#include "net/Packet.h"
#include "net/SockAddr.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Network
{
class INetManager;
class IUdpSock;

// The owner's callbacks. They run on the socket manager's service thread, or
// on its post-processing thread for received datagrams when the manager has
// one, always with the socket's (recursive) lock held: the owner may call
// Send and Close on the same socket, but must not wait for another thread
// that needs that socket's lock.
class IUdpReceiver
{
public:
    virtual ~IUdpReceiver() = default;
    // One datagram and its sender. The receiver may take the packet out of
    // the pointer; otherwise it is freed after the call.
    virtual void OnDatagramReceived(IUdpSock* sock, std::unique_ptr<Packet>& packet, const SockAddr& from) = 0;
    virtual void OnSockError(IUdpSock* sock, const ErrInfo& err) = 0;
    virtual void OnSockClosed(IUdpSock* /*sock*/, const ErrInfo& /*err*/) {}
};

struct UdpSockParams
{
    // Bound and received on when set; unset: no bind and no receiving.
    SockAddr RecvAddr;
    // Destination of a Send whose own destination is unset.
    SockAddr SendAddr;
    bool Broadcast = false;
    // Address reuse, and group membership (with RecvAddr) or the outgoing
    // multicast interface (without).
    bool Multicast = false;
    // Local interface for multicast; unset means 127.0.0.1.
    SockAddr MulticastIface;
    // Capacity of each receive packet; a longer datagram is a receive error.
    uint32_t MaxDatagramSize = 1472;
    uint32_t LoadWeight = 1000;
    // Held weakly; locked for each callback.
    std::weak_ptr<IUdpReceiver> Receiver;
    // true: Send calls sendto on the caller's thread; false: Send queues the
    // datagram for the service thread.
    bool SyncMode = true;
    // Datagrams the asynchronous queue holds.
    uint32_t SendQueueSize = 100;
    // On a full send buffer wait (synchronous) or keep the datagram for the
    // next Write event (asynchronous) instead of dropping it.
    bool WaitWhenBlocked = true;
};

class IUdpSock
{
public:
    virtual ~IUdpSock() = default;
    virtual INetManager* GetNetManager() = 0;
    virtual ErrInfo Open(const UdpSockParams& params) = 0;
    // Drops the receiver; no callback follows except those already running.
    virtual void Close() = 0;
    virtual ErrInfo SetSendAddr(const SockAddr& addr) = 0;
    // Each Send goes to `dest` when it is set, else to the SendAddr.
    virtual ErrInfo Send(std::unique_ptr<Packet> packet, const SockAddr& dest) = 0;
    virtual ErrInfo Send(std::shared_ptr<Packet> packet, const SockAddr& dest) = 0;
    virtual ErrInfo Send(const void* data, size_t length, const SockAddr& dest) = 0;
    virtual const SockAddr& GetRecvAddr() const = 0;
    // The socket that does the work (a wrapper returns its inner socket,
    // null while it has none).
    virtual IUdpSock* GetSock() = 0;
};
} // namespace Network
