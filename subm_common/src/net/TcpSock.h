#pragma once
// A non-blocking IPv4 TCP connection served by a socket manager.
//
// All reading and writing happens on the manager's service thread, driven by
// HandleSocketEvents. Sends from any thread only append to the send queue and
// wake the service thread, which writes as much as the kernel takes and keeps
// the rest (a partly sent packet first) for the next Write event. Received
// data goes to the owner directly on the service thread or through a job on
// the manager's post-processing thread, as the manager is configured.
//
// Locks: the socket's mutex, then the send queue's mutex; the queue's mutex is
// never held while calling out. The socket's mutex comes before the manager's
// collection lock.

#include "events/ICallbackJob.h"
#include "net/BaseSock.h"
#include "net/ITcpSock.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Network
{
class TcpSock : public ITcpSock, public BaseSock, public std::enable_shared_from_this<TcpSock>
{
public:
    // Outgoing: not open until Open.
    explicit TcpSock(INetManagerImpl* manager);
    // Incoming: an accepted handle, connected, with the listener's parameters
    // and the peer in RemoteAddr.
    TcpSock(INetManagerImpl* manager, SockHandle handle, const TcpSockParams& params);
    ~TcpSock() override;

    // ITcpSock
    INetManager* GetNetManager() override;
    ErrInfo Open(const TcpSockParams& params) override;
    void Close() override;
    ErrInfo Send(std::shared_ptr<Packet> packet) override;
    ErrInfo Send(const std::shared_ptr<Packet>* packets, size_t count) override;
    ErrInfo Send(const void* data, size_t size) override;
    const TcpSockParams& GetParams() const override { return m_params; }
    TcpSockState GetState() const override;
    void LogSocketText(const wchar_t* text) override { BaseSock::LogSocketText(text); }
    size_t GetSendQueueSize() const override { return m_sendQueue.Size(); }
    [[nodiscard]] bool IsOpen() const override { return IsHandleValid(); }

    // Transport steps that the TLS socket replaces.
    virtual ErrInfo OnTcpConnectCompleted();
    virtual ErrInfo ProcessInboundData(std::shared_ptr<Packet> packet);
    virtual ErrInfo PreprocessOutboundData();
    [[nodiscard]] virtual bool StartSecureSession();
    virtual bool OnConnectEvent();
    [[nodiscard]] virtual bool OnReadEvent();
    virtual bool OnWriteEvent();
    [[nodiscard]] virtual bool OnCloseEvent();

    // BaseSock
    std::shared_ptr<BaseSock> GetSharedSock() override { return shared_from_this(); }
    uint32_t GetSockType() const override { return kSockTypeTcp; }
    SockEvent GetEventMask() const override;
    bool HandleSocketEvents(SockEvent events) override;
    bool HasPendingOutput() const override { return m_sendQueue.Size() != 0; }
    [[nodiscard]] bool IsConnecting() const override { return m_state == TcpSockState::Connecting; }
    uint32_t GetLoadWeight() const override { return m_params.LoadWeight; }
    void NotifyError(const ErrInfo& err) override;
    void NotifyClose(const ErrInfo& err) override;

    // Run by the TLS server socket when its handshake completed: hands the
    // connection to the listening socket's owner (set by the listening socket).
    void SetAcceptCompletion(std::function<bool()> completion);
    // Names the receiver of the callbacks of an accepted connection.
    void SetSockManager(std::weak_ptr<ITcpSockManager> manager);

protected:
    // Receive jobs for the manager's post-processing thread: received data,
    // or the end of the connection (the owner's close or error callback),
    // queued behind the data that arrived before it. A job runs only while
    // the socket has not been closed since it was queued, except by the end
    // it carries or is followed by (see EndConnection).
    class CallbackJob : public ICallbackJob
    {
    public:
        CallbackJob(std::weak_ptr<ITcpSockManager> owner, std::weak_ptr<TcpSock> sock, std::shared_ptr<Packet> packet,
                    uint32_t epoch);
        // The end holds the socket: nobody else may hold a closed socket,
        // and the data queued before the end needs it.
        CallbackJob(std::weak_ptr<ITcpSockManager> owner, std::shared_ptr<TcpSock> sock, const ErrInfo& end,
                    bool endIsError, uint32_t epoch);
        void Run() override;

    private:
        std::weak_ptr<ITcpSockManager> m_owner;
        std::weak_ptr<TcpSock> m_sock;
        std::shared_ptr<TcpSock> m_heldSock;
        std::shared_ptr<Packet> m_packet;
        std::optional<ErrInfo> m_end;
        bool m_endIsError = false;
        uint32_t m_epoch = 0;
    };

    // The packets waiting to be sent, oldest at the front, with a closed flag.
    class SendQueue
    {
    public:
        // Appends unless closed; true when the service thread must be woken
        // for it: the queue was empty before and no write pass is under way
        // (a pass in progress takes it before it ends).
        bool PushBack(std::shared_ptr<Packet> packet);
        // Appends all, in order, under one hold of the mutex, unless closed.
        void PushBack(const std::shared_ptr<Packet>* packets, size_t count);
        // Puts a packet back in front (the rest of a partly sent one).
        void PushFront(std::shared_ptr<Packet> packet);
        // Puts `count` packets back in front, keeping their order (the
        // unsent part of a batch), under one hold of the mutex.
        void PushFront(std::shared_ptr<Packet>* packets, size_t count);
        // The oldest packet; empty when there is none.
        std::shared_ptr<Packet> PopFront();
        // The writer's take: moves up to `max` of the oldest packets, oldest
        // first, into `out` under one hold of the mutex and returns how many.
        // From a take that found packets until one that finds none, the
        // writer is known to come back for more, and PushBack asks for no
        // wake-up (see there). A take that finds none also drops the kept
        // spares.
        size_t TakeForWrite(std::shared_ptr<Packet>* out, size_t max);
        // Keeps sent packets that the socket made itself (Send of bytes) for
        // reuse, up to a few; the ones not kept stay in `packets` and are
        // released by the caller, outside the mutex.
        void Recycle(std::shared_ptr<Packet>* packets, size_t count);
        // A kept packet of exactly `capacity` bytes, emptied; none when
        // there is none.
        std::shared_ptr<Packet> TakeSpare(size_t capacity);
        // The number of packets. Read without taking the mutex: the count is
        // only changed under it, and a producer that paces itself on the
        // depth polls this often.
        size_t Size() const { return m_size.load(std::memory_order_acquire); }
        void Clear();

    private:
        void UpdateSize() { m_size.store(m_packets.size(), std::memory_order_release); }

        mutable std::mutex m_mutex;
        std::deque<std::shared_ptr<Packet>> m_packets;
        std::atomic<size_t> m_size{0};
        bool m_closed = false;
        bool m_writing = false;
        std::vector<std::shared_ptr<Packet>> m_spares;
    };

    // The packets that Send of bytes makes; only these are reused after
    // they went out, as nobody but the socket ever held them.
    class SendChunk final : public Packet
    {
    public:
        using Packet::Packet;
    };

    // Sent chunks kept for reuse per socket while a stream of sends lasts:
    // they spare the sending thread an allocation, and the service thread
    // the release of memory that another thread allocated (which contends
    // for the allocator's lock).
    static constexpr size_t kMaxSpareChunks = 16;

    // Packets written by one system call at most: enough to fill the
    // kernel's buffer in a few calls, small enough for the stack.
    static constexpr size_t kMaxSendBatch = 64;

    void SetState(TcpSockState state) { m_state = state; }
    TcpSockState GetTcpState() const { return m_state; }
    // The one-packet Send of the TCP transport (the TLS socket queues its
    // encrypted records through it).
    ErrInfo SendTcp(std::shared_ptr<Packet> packet);
    // Cuts bytes into packets of at most SendChunkSize for SendTcp.
    ErrInfo SendTcpBytes(const void* data, size_t size);
    // Delivers one packet to the owner (directly or through a job).
    ErrInfo DeliverToOwner(std::shared_ptr<Packet> packet);
    // The connection ended (the peer closed it, a receive or send failed):
    // tells the owner (OnClose, or OnError when `asError`) and closes the
    // socket. Through a post-processing manager the callback is a job queued
    // behind the data handed over before, and closing here keeps those
    // jobs: the owner gets every byte that arrived before the end, then the
    // end. Any other Close drops the jobs still queued.
    void EndConnection(const ErrInfo& err, bool asError);
    // Drops the receive jobs still queued, unless EndConnection is closing;
    // part of every Close, under the socket's mutex.
    void DropQueuedJobs();
    // The owner, when it is still alive.
    std::shared_ptr<ITcpSockManager> LockOwner() const;
    // The TCP part of Close: state, queue, owner, handle.
    void CloseTcp();
    [[nodiscard]] bool RunAcceptCompletion();
    bool HasAcceptCompletion() const { return static_cast<bool>(m_acceptCompletion); }
    void LogAt(int level, const std::wstring& text) const;

    TcpSockParams m_params;
    SendQueue m_sendQueue;
    bool m_writeReady = true;
    bool m_readReady = true;

private:
    // A receive packet that got nothing (would block), kept for the next
    // Read event; touched only under the socket's mutex.
    std::shared_ptr<Packet> m_recvSpare;
    // Raised by every Close that drops the queued receive jobs; a job runs
    // only while it still holds the value of its queuing.
    std::atomic<uint32_t> m_jobEpoch{0};
    // Set while EndConnection closes (under the socket's mutex).
    bool m_keepQueuedJobs = false;
    // Raised by every Open that made a new handle (under the socket's
    // mutex): tells EndConnection that the owner reopened the socket from
    // its callback.
    std::uint32_t m_opens = 0;
    std::atomic<TcpSockState> m_state{TcpSockState::Disconnected};
    std::function<bool()> m_acceptCompletion;
};
} // namespace Network
