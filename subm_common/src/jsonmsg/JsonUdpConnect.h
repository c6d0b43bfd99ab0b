#pragma once
// Acknowledged JSON messages over UDP, stop-and-wait: every message given to
// Send is acknowledged by the peer with an "ack" and sent again when the ack
// does not come in time; one datagram is unacknowledged at a time, so the
// peer receives the messages in queue order. Attachments longer than one
// segment go out as a header datagram followed by "attach" segments and are
// put together again on the receiving side. Repeats of the last received
// datagram (its ack was lost) are acknowledged again but delivered once. Both
// peers run this same protocol.
//
// Threads: the worker thread (Start to Stop) transmits and retransmits and
// calls the owner's OnMsgSent and OnMsgReceived. The socket manager's thread
// runs the receiving side: acks, sending acks, repeat check and reassembly;
// it alone touches the last-received and reassembly records. The owner's
// OnError comes from either thread. Init, Start and Stop come from one owner
// thread and never from inside the owner's callbacks.
//
// Locks, each a leaf, never held while calling the owner or sending:
// "JsonUdpConnect::StateMutex" (in-flight record, last transmission time,
// counters), "JsonUdpConnect::OutgoingMutex" (outgoing queue; taken inside
// the state lock when a given-up message's segments are dropped),
// "JsonUdpConnect::AddrMutex" (the connection's copy of the default send
// address) and the wake-up event's own mutex.

#include "core/ComponentInfo.h"
#include "core/ConcurrentQueue.h"
#include "jsonmsg/IJsonUdpConnect.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace Network
{
class INetManager;
class JsonUdpManager;

// One queued transmission: the message given to Send and what goes into the
// datagram (the message itself or one of its segments).
struct OutgoingMsg
{
    std::shared_ptr<JsonMsg> message;
    std::shared_ptr<JsonMsg> datagram;
    SockAddr to; // unset: the default send address

    [[nodiscard]] bool IsValid() const { return message && datagram; }
};

// A received message waiting for the owner.
struct InternalMsg
{
    std::shared_ptr<JsonMsg> message;
    SockAddr from;
};

class JsonUdpConnect : public IJsonUdpConnect, public IJsonUdpReceiver
{
public:
    // A stopped connection with default parameters and its own manager,
    // which logs under the same component name.
    static std::shared_ptr<JsonUdpConnect> Create(const ComponentInfo& info, INetManager& netManager);
    ~JsonUdpConnect() override;

    JsonUdpConnect(const JsonUdpConnect&) = delete;
    JsonUdpConnect& operator=(const JsonUdpConnect&) = delete;

    // IJsonUdpManager
    using IJsonUdpConnect::Init;
    ErrInfo Start() override;
    void Stop() override;
    [[nodiscard]] bool IsStarted() const override;
    ErrInfo SetDefaultSendAddr(const SockAddr& addr) override;
    SockAddr GetLocalAddr() const override;
    SockAddr GetDefaultSendAddr() const override;
    ErrInfo SendDirect(const std::shared_ptr<JsonMsg>& msg, const SockAddr& to) override;

    // IJsonUdpConnect
    ErrInfo Init(const JsonUdpConnectParams& params) override;
    ErrInfo Send(const std::shared_ptr<JsonMsg>& msg, const SockAddr& to) override;
    JsonUdpConnectStatistics GetStatistics() const override;

    // IJsonUdpReceiver, called by the own manager.
    void OnMsgSent(IJsonUdpManager* source, const std::shared_ptr<JsonMsg>& msg) override;
    void OnMsgReceived(IJsonUdpManager* source, const std::shared_ptr<JsonMsg>& msg, const SockAddr& from) override;
    void OnError(IJsonUdpManager* source, ErrInfo err) override;

private:
    JsonUdpConnect(const ComponentInfo& info, INetManager& netManager);

    void WorkerMain();
    // One pass of the worker after its wait; `attempts` counts the
    // transmissions of the datagram in flight.
    void WorkerPass(uint32_t& attempts);
    // Transmits one datagram; a failure goes to the owner.
    void Transmit(const OutgoingMsg& item);
    void ApplyPingRule();
    void SetError(const std::exception& e);
    void HandleAck(const JsonMsg& ack);
    void Reassemble(const std::shared_ptr<JsonMsg>& msg, const SockAddr& from);
    void ReportToOwner(ErrInfo err);

    void PushOutgoing(std::deque<OutgoingMsg> items);
    OutgoingMsg PopOutgoing();
    // Drops the "attach" segments of `leaderId` from the front of the queue.
    void DropSegmentsOf(uint32_t leaderId);

    void Signal();
    void WaitSignal(int64_t timeoutMs);

    JsonUdpConnectParams m_params;
    std::shared_ptr<JsonUdpManager> m_manager;

    std::mutex m_outgoingMutex;
    std::deque<OutgoingMsg> m_outgoing;
    ConcurrentQueue<InternalMsg> m_received;
    ConcurrentQueue<std::shared_ptr<JsonMsg>> m_sent;

    mutable std::mutex m_stateMutex;
    OutgoingMsg m_inFlight;
    int64_t m_lastTransmission100ns = 0;
    JsonUdpConnectStatistics m_stats;

    mutable std::mutex m_addrMutex;
    SockAddr m_defaultSendAddr;

    // Socket manager's thread only.
    std::shared_ptr<JsonMsg> m_lastReceived;
    SockAddr m_lastReceivedFrom;
    std::shared_ptr<JsonMsg> m_pending;
    SockAddr m_pendingFrom;
    uint32_t m_nextSegment = 0;

    std::atomic<int64_t> m_lastActivityMs{0};

    std::mutex m_eventMutex;
    std::condition_variable m_eventCv;
    bool m_signalled = false;

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_started{false};
    std::thread m_worker;
};
} // namespace Network
