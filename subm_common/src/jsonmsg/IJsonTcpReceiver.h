#pragma once
// The owner's side of the JSON-over-TCP layer: connection events and the
// received messages of every connection of one manager.
//
// Every call runs on a socket manager thread (or the thread of the periodic
// check for a dropped peer) with no lock of the JSON-over-TCP layer held, so
// the owner may post on the connection or close it from inside. A blocking
// Send on the same connection must not be made from here: its reply would be
// read by the very thread that waits for it.

#include "core/ErrInfo.h"

#include <memory>

namespace Network
{
class IJsonTcpConnect;
class JsonMsg;

class IJsonTcpReceiver
{
public:
    // The listening socket accepted a connection.
    virtual void OnIncomingConnect(const std::shared_ptr<IJsonTcpConnect>& connect) = 0;
    // An outgoing connection is established.
    virtual void OnOutgoingConnect(const std::shared_ptr<IJsonTcpConnect>& connect) = 0;
    // The peer closed the connection, or the periodic check dropped it.
    virtual void OnDisconnect(const std::shared_ptr<IJsonTcpConnect>& connect) = 0;
    // A message that is neither "idle" nor the reply to a waiting request.
    virtual void OnMessage(const std::shared_ptr<IJsonTcpConnect>& connect, const std::shared_ptr<JsonMsg>& msg) = 0;
    // The socket failed while the connection was open and the manager started.
    virtual void OnError(const std::shared_ptr<IJsonTcpConnect>& connect, const ErrInfo& err) = 0;

protected:
    // The manager never deletes its receiver.
    ~IJsonTcpReceiver() = default;
};
} // namespace Network
