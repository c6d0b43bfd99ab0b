#pragma once
// An IPv4 UDP socket served by a socket manager.
//
// Received datagrams are read on the manager's service thread, each into a
// fresh packet, and handed to the owner directly or through a job on the
// manager's post-processing thread. Sending is chosen at Open: synchronous
// (sendto on the caller's thread under the socket's lock, waiting in short
// steps while the send buffer is full) or asynchronous (the caller puts the
// datagram into a bounded single-producer single-consumer ring that the
// service thread drains whenever the socket can write).
//
// Locks: the socket's recursive mutex ("UdpSock::_SockMutex") before the
// manager's serviced-sockets mutex. The asynchronous ring takes no lock; its
// one producer is the owner's sending thread, its one consumer the service
// thread. The send address has a leaf mutex of its own, so that an
// asynchronous Send never waits for the socket's lock.

#include "stats/ErrorState.h"
#include "events/ICallbackJob.h"
#include "net/BaseSock.h"
#include "net/IUdpSock.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace Network
{
class UdpSock : public IUdpSock, public BaseSock, public std::enable_shared_from_this<UdpSock>
{
public:
    // Not open until Open. Use Create (or the manager's CreateUdpSock, which
    // also puts the socket into service).
    explicit UdpSock(INetManagerImpl* manager);
    ~UdpSock() override;

    static std::shared_ptr<UdpSock> Create(INetManagerImpl* manager);

    // IUdpSock
    INetManager* GetNetManager() override;
    ErrInfo Open(const UdpSockParams& params) override;
    void Close() override;
    ErrInfo SetSendAddr(const SockAddr& addr) override;
    ErrInfo Send(std::unique_ptr<Packet> packet, const SockAddr& dest) override;
    ErrInfo Send(std::shared_ptr<Packet> packet, const SockAddr& dest) override;
    ErrInfo Send(const void* data, size_t length, const SockAddr& dest) override;
    const SockAddr& GetRecvAddr() const override { return m_params.RecvAddr; }
    IUdpSock* GetSock() override { return this; }

    // BaseSock
    std::shared_ptr<BaseSock> GetSharedSock() override { return shared_from_this(); }
    uint32_t GetSockType() const override { return kSockTypeUdp; }
    SockEvent GetEventMask() const override;
    bool HandleSocketEvents(SockEvent events) override;
    bool HasPendingOutput() const override;
    [[nodiscard]] bool IsConnecting() const override { return false; }
    uint32_t GetLoadWeight() const override { return m_params.LoadWeight; }
    void OnHandshakeTimeout() override {}
    void NotifyError(const ErrInfo& err) override;
    void NotifyClose(const ErrInfo& err) override;

protected:
    // One datagram waiting to be sent: exactly one of the packet pointers
    // is used.
    struct SendItem
    {
        std::unique_ptr<Packet> owned;
        std::shared_ptr<Packet> shared;
        SockAddr dest;

        const Packet* GetPacket() const { return owned ? owned.get() : shared.get(); }
        void Drop()
        {
            owned.reset();
            shared.reset();
            dest.Reset();
        }
    };

    // A received datagram for the post-processing thread.
    class CallbackJob : public ICallbackJob
    {
    public:
        CallbackJob(std::weak_ptr<IUdpReceiver> receiver, std::weak_ptr<UdpSock> sock, std::unique_ptr<Packet> packet,
                    const SockAddr& from);
        void Run() override;

    private:
        std::weak_ptr<IUdpReceiver> m_receiver;
        std::weak_ptr<UdpSock> m_sock;
        std::unique_ptr<Packet> m_packet;
        SockAddr m_from;
    };

    ErrInfo SendSync(const void* data, size_t length, const SockAddr& dest);
    ErrInfo SendAsync(SendItem item);
    ErrInfo ReportSendResult(ErrInfo result, const SockAddr& dest);
    // Drains the ring while the socket can write; true when it stopped on a
    // full send buffer and continues at the next Write event.
    [[nodiscard]] bool OnWriteEvent();
    // The destination of a Send: `dest` when set, else the send address.
    SockAddr ResolveDest(const SockAddr& dest) const;
    void LogAt(int level, const std::wstring& text) const;

    UdpSockParams m_params;

private:
    // Reads datagrams until a read fails; true when at least one was read.
    [[nodiscard]] bool ReadDatagrams();
    bool TakeNextItem();

    // Guards m_sendAddr only.
    mutable std::mutex m_sendAddrMutex;
    SockAddr m_sendAddr;
    SendItem m_current;
    std::vector<SendItem> m_ring;
    std::atomic<size_t> m_head{0};
    std::atomic<size_t> m_tail{0};
    bool m_writable = true;
    // Open is made once per socket: a closed socket has left its manager's
    // service and cannot come back.
    bool m_openCalled = false;
    ErrorState m_sendErrState{L"UdpSock::Send"};
};
} // namespace Network
