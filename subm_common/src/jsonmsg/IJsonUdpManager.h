#pragma once
// The JSON-over-UDP transport as its users see it: one UDP socket carrying
// one JSON message per datagram, its parameter record, the owner's receiver
// interface and the optional send gate.
//
// The acknowledged connection (IJsonUdpConnect.h) offers the same operations
// and is itself the receiver of the manager underneath it.

#include "core/ErrInfo.h"
#include "net/SockAddr.h"

#include <cstdint>
#include <memory>

namespace Network
{
class IJsonMsgFactory;
class IJsonUdpManager;
class JsonMsg;

// The owner's callbacks. `source` is the manager (or connection) that calls.
class IJsonUdpReceiver
{
public:
    virtual ~IJsonUdpReceiver() = default;
    // A manager calls it on the sending thread after a datagram went out; a
    // connection calls it on its worker once the peer acknowledged the whole
    // message.
    virtual void OnMsgSent(IJsonUdpManager* source, const std::shared_ptr<JsonMsg>& msg) = 0;
    // A message arrived from `from`.
    virtual void OnMsgReceived(IJsonUdpManager* source, const std::shared_ptr<JsonMsg>& msg, const SockAddr& from) = 0;
    // An error outside any call the owner made (unreadable datagram, socket
    // error, failed retransmission).
    virtual void OnError(IJsonUdpManager* source, ErrInfo err) = 0;
};

// Asked before every send; a "no" drops the message silently.
class IJsonUdpSendGate
{
public:
    virtual ~IJsonUdpSendGate() = default;
    [[nodiscard]] virtual bool CanSend(IJsonUdpManager* manager) = 0;
};

struct JsonUdpManagerParams
{
    // Not owned; must outlive the started manager.
    IJsonUdpReceiver* Receiver = nullptr;
    // Not owned; creates the protocol's messages by name on receipt.
    IJsonMsgFactory* MsgFactory = nullptr;
    // Not owned; optional.
    IJsonUdpSendGate* SendGate = nullptr;
    // Destination of a send whose own destination is unset.
    SockAddr DefaultSendAddr;
    // Bound when set; unset lets the system pick the port.
    SockAddr LocalAddr;
    bool Broadcast = false;
    // Capacity of every send packet, the writer's size limit and the size of
    // the socket's receive buffer.
    uint32_t MaxDatagramSize = 1472;
};

class IJsonUdpManager
{
public:
    virtual ~IJsonUdpManager() = default;
    // Stops, then takes the parameters; does not start.
    virtual ErrInfo Init(const JsonUdpManagerParams& params) = 0;
    // (Re)opens the socket.
    virtual ErrInfo Start() = 0;
    virtual void Stop() = 0;
    [[nodiscard]] virtual bool IsStarted() const = 0;
    virtual ErrInfo SetDefaultSendAddr(const SockAddr& addr) = 0;
    virtual SockAddr GetLocalAddr() const = 0;
    virtual SockAddr GetDefaultSendAddr() const = 0;
    // One datagram at once, on the calling thread; an unset `to` means the
    // default send address.
    virtual ErrInfo SendDirect(const std::shared_ptr<JsonMsg>& msg, const SockAddr& to) = 0;
};
} // namespace Network
