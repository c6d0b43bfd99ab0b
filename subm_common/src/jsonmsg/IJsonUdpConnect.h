#pragma once
// The acknowledged JSON-over-UDP connection as its owner sees it: the
// manager's operations plus its own parameter record, an acknowledged Send
// and its counters.

#include "core/ErrInfo.h"
#include "jsonmsg/IJsonUdpManager.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Network
{
// The manager's fields first, in the same order; `Receiver` is the owner.
struct JsonUdpConnectParams : JsonUdpManagerParams
{
    // Time after a transmission without its ack before the datagram goes out
    // again; 0 or less switches retransmission and giving up off.
    int64_t AckTimeoutMs = 300;
    // When set, the ack wait of one datagram (a message or one of its
    // attachment segments) in place of AckTimeoutMs; called on the worker
    // under the connection's state lock. For tests: short for the datagrams
    // the peer never acknowledges, generous for those it will.
    std::function<int64_t(const JsonMsg& datagram)> AckTimeoutOf;
    // Transmissions of one datagram (the first included) before giving up;
    // 0 never gives up.
    uint32_t MaxSendAttempts = 3;
    // Attachment bytes per "attach" segment.
    uint32_t SegmentSize = 1300;
    // Send "ping" messages to the default send address while the link is idle.
    bool PingEnabled = false;
    uint32_t PingIntervalMs = 1000;
};

struct JsonUdpConnectStatistics
{
    uint32_t AcksReceived = 0;       // acks that matched the datagram in flight
    uint32_t MsgsReceived = 0;       // received messages that were neither acks nor repeats
    uint32_t Retransmissions = 0;    // datagrams sent again after a time-out
    uint32_t DuplicatesReceived = 0; // repeats of the last received message
    uint32_t DuplicatesDropped = 0;  // repeats not delivered
    uint32_t UnexpectedAcks = 0;     // acks for nothing in flight or for another id
    uint32_t MaxAckDelayMs = 0;      // longest time from a (re)transmission to its ack
    uint32_t PingsSent = 0;          // pings queued by this side
    uint32_t PingsReceived = 0;      // pings received, repeats included
    uint32_t PingAcksReceived = 0;   // acks that completed a ping of this side
};

class IJsonUdpConnect : public IJsonUdpManager
{
public:
    // A connection takes its own parameter record; the manager's record is
    // refused.
    ErrInfo Init(const JsonUdpManagerParams& /*params*/) override
    {
        ErrInfo err(ERR_HERE);
        return err.SetError(L"Method not available").SetHandled();
    }
    // Stops when started, stores the parameters and initialises the manager;
    // does not start.
    virtual ErrInfo Init(const JsonUdpConnectParams& params) = 0;
    // Queues `msg` for acknowledged delivery to `to` (unset: the default send
    // address). Sets the message's "att" to its attachment size and, when the
    // attachment is cut into segments, empties its attachment buffer.
    virtual ErrInfo Send(const std::shared_ptr<JsonMsg>& msg, const SockAddr& to) = 0;
    virtual JsonUdpConnectStatistics GetStatistics() const = 0;
};
} // namespace Network
