#pragma once
// The facade through which an owner uses JSON messages over TCP: it owns one
// JSON-over-TCP manager, opens outgoing plain or TLS connections, can listen
// for incoming ones, and hands connection events and received messages to
// the owner's handlers. Sending goes through the connections it hands out.

#include "core/ErrInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Network
{
class IJsonMsgFactory;
class IJsonTcpConnect;
class INetManager;
class JsonMsg;

struct JsonMessageXchangeParams
{
    // Creates the protocol's messages from received JSON; not owned; may be null.
    IJsonMsgFactory* MsgFactory = nullptr;
    // A connection is established, incoming or outgoing; gets the context.
    std::function<void(const std::shared_ptr<IJsonTcpConnect>&, uint64_t)> ConnectedHandler;
    // Gets every message of a connection that has no name yet; a non-empty
    // result becomes the connection's name.
    std::function<std::wstring(const std::shared_ptr<IJsonTcpConnect>&, const std::shared_ptr<JsonMsg>&, uint64_t)>
        LoginHandler;
    // Gets the received messages that nothing else took.
    std::function<void(const std::shared_ptr<IJsonTcpConnect>&, const std::shared_ptr<JsonMsg>&)> MessageHandler;
    // A connection ended: null for a disconnect, the error description for
    // an error.
    std::function<void(const std::shared_ptr<IJsonTcpConnect>&, const std::wstring*)> DisconnectedHandler;
    // Passed to the manager: a peer silent this long is dropped (0 = never).
    uint64_t PeerIdleTimeoutMs = 0;
    // Passed to the manager: a quiet connection gets "idle" after this (0 = never).
    uint64_t IdleSendPeriodMs = 0;
};

// Handlers run on the socket manager's service threads with no lock of the
// exchange or of the JSON-over-TCP layer held. Init replaces the handlers and
// the manager, so it is called before first use or after Stop only.
class IJsonMessageXchange
{
public:
    virtual ~IJsonMessageXchange() = default;

    virtual uint64_t GetContext() const = 0;
    virtual std::wstring GetName() const = 0;
    virtual ErrInfo Init(INetManager& netManager, const JsonMessageXchangeParams& params) = 0;
    // `address` is an IPv4 dotted address or a host name.
    virtual ErrInfo StartJsonServer(const wchar_t* address, uint16_t port, bool secure) = 0;
    virtual ErrInfo ConnectToJsonServer(std::shared_ptr<IJsonTcpConnect>& connect, const wchar_t* serverAddress,
                                        uint16_t serverPort, const std::wstring& name, bool secure) = 0;
    // `localAddress` may be null (any local address). On success `connect`
    // holds the connection; the TCP connect completes later and is reported
    // to the connected handler.
    virtual ErrInfo ConnectToJsonServerFrom(std::shared_ptr<IJsonTcpConnect>& connect, const wchar_t* localAddress,
                                            uint16_t localPort, const wchar_t* serverAddress, uint16_t serverPort,
                                            const std::wstring& name, bool secure) = 0;
    virtual void Stop() = 0;
    // The periodic connection check; called by the exchange's timer.
    virtual void OnTimer() = 0;
};

std::shared_ptr<IJsonMessageXchange> CreateJsonMessageXchange(const std::wstring& name, uint64_t context);
} // namespace Network
