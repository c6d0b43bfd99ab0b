#pragma once
// A TCP connection served by a socket manager, as its users see it, with the
// callback interface through which its owner learns what happens on it.

#include "core/ErrInfo.h"
#include "net/Packet.h"
#include "net/SockAddr.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Network
{
class INetManager;
class ITcpSock;

enum class TcpSockState : uint32_t
{
    Disconnected = 0,
    Connecting = 1,
    Connected = 2,
};

// The owner's callbacks. They run on the socket manager's service thread
// with the socket's mutex held: they may call Send and Close on the same
// socket, and must not block for long. When the manager has a
// post-processing thread, OnDataReceived runs there instead, without the
// socket's mutex (so the owner guards what it shares between the two).
class ITcpSockManager
{
public:
    virtual ~ITcpSockManager() = default;
    // An outgoing connection is established (TLS: its handshake completed).
    virtual void OnConnect(ITcpSock* sock) = 0;
    // One received chunk, as read from the connection.
    virtual void OnDataReceived(ITcpSock* sock, std::shared_ptr<Packet>& packet) = 0;
    virtual void OnError(ITcpSock* sock, const ErrInfo& err) = 0;
    // The connection ended; by default reported as an error.
    virtual void OnClose(ITcpSock* sock, const ErrInfo& err) { OnError(sock, err); }
};

struct TcpSockParams
{
    // Bound before connecting when set; for a listening socket the address
    // to listen on.
    SockAddr LocalAddr;
    // The address to connect to; for an accepted socket the peer.
    SockAddr RemoteAddr;
    // Largest packet into which a Send of bytes cuts its data.
    uint32_t SendChunkSize = 8192;
    // Capacity of the packet of each receive.
    uint32_t RecvBufferSize = 8192;
    uint32_t LoadWeight = 1000;
    // Receiver of the callbacks, held weakly.
    std::weak_ptr<ITcpSockManager> Manager;
    // Listening sockets only: accepted connections speak TLS.
    bool Secure = false;
};

class ITcpSock
{
public:
    virtual ~ITcpSock() = default;
    virtual INetManager* GetNetManager() = 0;
    // Starts a non-blocking connect to params.RemoteAddr; OnConnect follows
    // from the service thread.
    virtual ErrInfo Open(const TcpSockParams& params) = 0;
    // Closes without any callback; the owner hears nothing more.
    virtual void Close() = 0;
    // Queue data for sending; never blocks on the network.
    virtual ErrInfo Send(std::shared_ptr<Packet> packet) = 0;
    virtual ErrInfo Send(const std::shared_ptr<Packet>* packets, size_t count) = 0;
    virtual ErrInfo Send(const void* data, size_t size) = 0;
    virtual const TcpSockParams& GetParams() const = 0;
    virtual TcpSockState GetState() const = 0;
    virtual void LogSocketText(const wchar_t* text) = 0;
    virtual size_t GetSendQueueSize() const = 0;
    [[nodiscard]] virtual bool IsOpen() const = 0;
};
} // namespace Network
