#pragma once
// One JSON-over-TCP connection as its owner sees it: JSON messages posted or
// sent as requests that wait for their reply, binary packets on the same
// stream, packet pipes, idle supervision parameters and owner data.

#include "core/ErrInfo.h"
#include "net/Packet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Network
{
class ITcpSock;
class JsonMsg;
class PacketPipeManager;

class IJsonTcpConnect
{
public:
    using MsgHandler = std::function<bool(const std::shared_ptr<JsonMsg>&)>;

    virtual ~IJsonTcpConnect() = default;

    virtual void SetName(const std::wstring& name) = 0;
    virtual std::wstring GetName() const = 0;
    // The owning manager's context value; 0 when the manager is gone.
    virtual uint64_t GetManagerContext() const = 0;
    virtual void SetTag(int32_t tag) = 0;
    virtual int32_t GetTag() const = 0;
    virtual std::shared_ptr<ITcpSock> GetSock() const = 0;
    [[nodiscard]] virtual bool IsClient() const = 0;
    // The socket's state: 0 not connected, 1 connecting, 2 connected.
    virtual int GetState() const = 0;

    // Peer idle time-out and idle send period in milliseconds (0 = off).
    // Setting them restarts both idle clocks.
    virtual void SetIdleParams(uint64_t peerIdleTimeoutMs, uint64_t idleSendPeriodMs) = 0;
    virtual void GetIdleParams(uint64_t& peerIdleTimeoutMs, uint64_t& idleSendPeriodMs) const = 0;
    // Performance-counter ticks of the last received chunk / last JSON send.
    virtual int64_t GetLastRecvTime() const = 0;
    virtual int64_t GetLastSendTime() const = 0;

    // Sends a message without waiting for anything.
    virtual ErrInfo Post(const JsonMsg& msg) = 0;
    // Sends a binary frame.
    virtual ErrInfo Post(const std::shared_ptr<Packet>& packet) = 0;
    // Sends a binary frame while sending from the send pipe is enabled; the
    // packet is moved out only when it reaches the socket.
    virtual ErrInfo Post(std::unique_ptr<Packet>& packet) = 0;
    // Sends a request and blocks until its reply arrives or the reply
    // time-out passes ("Reply timeout"). A reply named "error" gives an
    // error with its text; `reply` holds the reply whenever one came.
    virtual ErrInfo Send(const JsonMsg& msg, std::shared_ptr<JsonMsg>& reply) = 0;
    // Closes once; later calls do nothing.
    virtual void Close() = 0;

    virtual void SetMsgHandler(const MsgHandler& handler) = 0;
    virtual void ResetMsgHandler() = 0;
    // Runs the installed handler; false when none is installed.
    [[nodiscard]] virtual bool HandleMsg(const std::shared_ptr<JsonMsg>& msg)
    {
        (void)msg;
        return false;
    }

    virtual void SetPipesEnabled(bool send, bool receive) = 0;
    virtual void JoinPipes(PacketPipeManager& pipes, const std::wstring& sendPipe, const std::wstring& recvPipe)
    {
        JoinSendPipe(pipes, sendPipe);
        JoinRecvPipe(pipes, recvPipe);
    }
    virtual void JoinSendPipe(PacketPipeManager& pipes, const std::wstring& name) = 0;
    virtual void JoinRecvPipe(PacketPipeManager& pipes, const std::wstring& name) = 0;
    virtual void LeavePipes() = 0;

    // The peer's address text ("a.b.c.d:port"); empty without a socket.
    std::wstring GetPeerAddrString() const;
};
} // namespace Network
