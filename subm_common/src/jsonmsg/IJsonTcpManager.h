#pragma once
// Owner of the JSON-over-TCP connections of one component: outgoing
// connections, one listening socket for incoming ones, and the periodic check
// that keeps quiet connections alive and drops silent peers.

#include "core/ErrInfo.h"
#include "net/SockAddr.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Network
{
class IJsonMsgFactory;
class IJsonTcpConnect;
class IJsonTcpReceiver;

// How long a request waits for its reply unless the owner says otherwise.
inline constexpr uint32_t kJsonTcpReplyTimeoutMs = 10000;

struct JsonTcpManagerParams
{
    // A connected peer silent for longer than this is dropped; 0 = never.
    uint64_t PeerIdleTimeoutMs = 0;
    // A connected peer not sent anything for longer than this gets an "idle"
    // message; 0 = never.
    uint64_t IdleSendPeriodMs = 0;
    // Connection events and messages; not owned; may be null.
    IJsonTcpReceiver* Receiver = nullptr;
    // Creates the protocol's messages by name; not owned; may be null.
    IJsonMsgFactory* MsgFactory = nullptr;
    // How long Send waits for a reply (copied by each new connection).
    uint32_t ReplyTimeoutMs = kJsonTcpReplyTimeoutMs;
};

class IJsonTcpManager
{
public:
    virtual ~IJsonTcpManager() = default;

    virtual uint64_t GetContext() const = 0;
    // Takes the parameters for the connections created afterwards. An idle
    // send period that would not fit twice into the peer time-out is halved
    // from the time-out, so that a live peer is never dropped between two
    // idle messages.
    virtual ErrInfo Init(const JsonTcpManagerParams& params) = 0;
    virtual ErrInfo Start() = 0;
    // Ends listening and closes every live connection, without calling the
    // receiver.
    virtual void Stop() = 0;
    [[nodiscard]] virtual bool IsStarted() const = 0;
    // Opens an outgoing connection; OnOutgoingConnect follows once it is up.
    virtual ErrInfo CreateClientConnect(std::shared_ptr<IJsonTcpConnect>& connect, const SockAddr& local,
                                        const SockAddr& remote, const std::wstring& name, bool secure) = 0;
    virtual ErrInfo StartListen(const SockAddr& local, bool secure) = 0;
    virtual void StopListen() = 0;
    // The periodic check; the owner calls it about once a second.
    virtual void CheckConnects() = 0;
};
} // namespace Network
