#pragma once
// One JSON-over-TCP connection, client or accepted, of a JsonTcpManager.
//
// The stream carries two kinds of frame, each starting at a frame boundary:
//   JSON frame:   UTF-8 JSON text, one NUL byte, "att" attachment bytes
//                 (the first byte is never 0xFF);
//   binary frame: 0xFF, one byte ignored on reading (0 when sent), a 16-bit
//                 little-endian payload length L, then L payload bytes.
// Either may be split over any number of received chunks, and one chunk may
// hold several frames. JSON messages that answer a waiting request (their
// "ack_msg_id" equals the request's msg_id) go to that request; every other
// message but "idle" goes to the manager's receiver; binary payloads go to
// the joined receive pipe.
//
// Threads and locks: the socket's notifications (connect, data, error,
// close) come from the socket manager's threads, one data chunk at a time,
// so the frame reader has no lock. Post and Send may be called on any thread;
// Send blocks until its reply or the reply time-out. The requests map is
// guarded by "JsonTcpConnect::RequestsMutex", the idle parameters by their
// own lock, which the manager takes while holding its live-list mutex (that
// mutex first). Receiver calls are made with no lock of this layer held.

#include "stats/ErrorState.h"
#include "net/IPacketPipeReceiver.h"
#include "net/IPacketPipeSubscriber.h"
#include "os/NamedMutex.h"
#include "net/ITcpSock.h"
#include "jsonmsg/IJsonTcpConnect.h"
#include "jsonmsg/JsonMsgStreamParser.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

class IDebugLog;

namespace Network
{
class INetworkEncoder;
class JsonTcpManager;
class PacketPipe;

// One request in progress: the waiting Send and the reader meet here, under
// the connection's requests mutex.
struct JsonTcpRequest
{
    explicit JsonTcpRequest(uint32_t id) : msgId(id) {}
    const uint32_t msgId;
    std::condition_variable_any replied;
    std::shared_ptr<JsonMsg> reply;
};

class JsonTcpConnect : public IJsonTcpConnect,
                       public ITcpSockManager,
                       public IPacketPipeReceiver,
                       public IPacketPipeSubscriber,
                       public std::enable_shared_from_this<JsonTcpConnect>
{
public:
    // Largest payload of one binary frame.
    static constexpr size_t kMaxBinPacketSize = 0xFFFF;
    // Send-queue lengths of the binary back-pressure rule: above the first
    // the connection starts draining, and refuses binary packets until the
    // queue is back at the second.
    static constexpr size_t kDrainStartQueueSize = 1000;
    static constexpr size_t kDrainEndQueueSize = 10;

    static std::shared_ptr<JsonTcpConnect> Create(const std::weak_ptr<JsonTcpManager>& manager,
                                                  std::shared_ptr<ITcpSock>& sock, INetworkEncoder* encoder,
                                                  bool client);
    static std::shared_ptr<JsonTcpConnect> Create(const std::weak_ptr<JsonTcpManager>& manager,
                                                  const std::shared_ptr<ITcpSock>& sock, INetworkEncoder* encoder,
                                                  bool client);
    ~JsonTcpConnect() override;

    JsonTcpConnect(const JsonTcpConnect&) = delete;
    JsonTcpConnect& operator=(const JsonTcpConnect&) = delete;

    // IJsonTcpConnect
    void SetName(const std::wstring& name) override;
    std::wstring GetName() const override;
    uint64_t GetManagerContext() const override;
    void SetTag(int32_t tag) override;
    int32_t GetTag() const override;
    std::shared_ptr<ITcpSock> GetSock() const override;
    [[nodiscard]] bool IsClient() const override;
    int GetState() const override;
    void SetIdleParams(uint64_t peerIdleTimeoutMs, uint64_t idleSendPeriodMs) override;
    void GetIdleParams(uint64_t& peerIdleTimeoutMs, uint64_t& idleSendPeriodMs) const override;
    int64_t GetLastRecvTime() const override;
    int64_t GetLastSendTime() const override;
    ErrInfo Post(const JsonMsg& msg) override;
    ErrInfo Post(const std::shared_ptr<Packet>& packet) override;
    ErrInfo Post(std::unique_ptr<Packet>& packet) override;
    ErrInfo Send(const JsonMsg& msg, std::shared_ptr<JsonMsg>& reply) override;
    void Close() override;
    void SetMsgHandler(const MsgHandler& handler) override;
    void ResetMsgHandler() override;
    [[nodiscard]] bool HandleMsg(const std::shared_ptr<JsonMsg>& msg) override;
    void SetPipesEnabled(bool send, bool receive) override;
    void JoinSendPipe(PacketPipeManager& pipes, const std::wstring& name) override;
    void JoinRecvPipe(PacketPipeManager& pipes, const std::wstring& name) override;
    void LeavePipes() override;

    // ITcpSockManager
    void OnConnect(ITcpSock* sock) override;
    void OnDataReceived(ITcpSock* sock, std::shared_ptr<Packet>& packet) override;
    void OnError(ITcpSock* sock, const ErrInfo& err) override;
    void OnClose(ITcpSock* sock, const ErrInfo& err) override;

    // IPacketPipeReceiver / IPacketPipeSubscriber: packets of the send pipe.
    void OnPipePacket(std::unique_ptr<Packet>& packet) override;
    void OnPipeEvent(uint32_t eventId) override;

    // "<manager prefix>(addr=<peer>): ", the start of every log line.
    std::wstring GetLogPrefix() const;

    // Both idle clocks to `ticks` (performance-counter ticks).
    void ResetIdleClocks(int64_t ticks);
    // How long Send waits for a reply; copied from the manager at creation.
    void SetReplyTimeoutMs(uint32_t timeoutMs) { m_replyTimeoutMs.store(timeoutMs); }
    uint32_t GetReplyTimeoutMs() const { return m_replyTimeoutMs.load(); }
    // Requests waiting for their reply.
    size_t GetPendingRequestCount() const;

    // The JSON-frame step of the reader: {frame ended, bytes consumed}.
    std::pair<bool, uint64_t> OnMsgPartReceived(const uint8_t* bytes, size_t count);

private:
    JsonTcpConnect(const std::weak_ptr<JsonTcpManager>& manager, std::shared_ptr<ITcpSock> sock,
                   INetworkEncoder* encoder, bool client);

    ErrInfo SendPacket(const std::shared_ptr<Packet>& packet, const wchar_t* noSocketText, ErrInfo& err);
    void DeliverMessage(std::unique_ptr<JsonMsg> msg);
    void ReceivedBinPacket();
    [[nodiscard]] bool IsLogLevel(int level) const;
    void LogLine(const std::wstring& text, int level) const;

    ErrInfo CheckCanTakeBinPacket(const Packet& packet);
    ErrInfo DoSendBinPacket(std::shared_ptr<Packet> packet, const std::shared_ptr<ITcpSock>& sock);
    ErrInfo RecordBinState(ErrInfo err);
    void LeaveSendPipe();
    void LeaveRecvPipe();

    // Frame reader (socket thread only).
    int32_t m_recvState = 0;
    uint8_t m_binByte1 = 0;
    uint16_t m_binLength = 0;
    std::unique_ptr<Packet> m_binPacket;
    JsonMsgStreamParser m_streamParser;

    const std::shared_ptr<ITcpSock> m_sock;
    mutable std::mutex m_nameMutex; // name and error state
    std::wstring m_name;
    std::shared_ptr<ErrorState> m_errorState;
    std::atomic<int32_t> m_tag{0};
    const bool m_client;
    std::atomic<bool> m_open{true};
    const std::weak_ptr<JsonTcpManager> m_manager;

    mutable NamedMutex m_requestsMutex{L"JsonTcpConnect::RequestsMutex"};
    std::map<uint32_t, std::shared_ptr<JsonTcpRequest>> m_requests;

    INetworkEncoder* const m_encoder;

    mutable std::mutex m_idleMutex;
    uint64_t m_peerIdleTimeoutMs = 0;
    uint64_t m_idleSendPeriodMs = 0;
    std::atomic<int64_t> m_lastRecvTime{0};
    std::atomic<int64_t> m_lastSendTime{0};
    std::atomic<uint32_t> m_replyTimeoutMs;

    mutable std::mutex m_handlerMutex;
    MsgHandler m_msgHandler;

    std::atomic<bool> m_sendPipeEnabled{true};
    std::atomic<bool> m_recvPipeEnabled{true};
    std::atomic<bool> m_draining{false};
    mutable std::mutex m_pipeMutex;
    std::shared_ptr<PacketPipe> m_sendPipe;
    std::shared_ptr<PacketPipe> m_recvPipe;

    std::shared_ptr<IDebugLog> m_log;
    std::wstring m_logPrefix;
    bool m_logEnabled = false;
};
} // namespace Network
