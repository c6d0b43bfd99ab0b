#pragma once
// A TCP socket that runs TLS over its connection.
//
// The TCP transport (send queue, receive loop, event handling, callbacks)
// stays as it is; an OpenSSL session sits between it and the owner. Received
// ciphertext goes into the session's input buffer and the plaintext comes out
// to the owner; plaintext to send waits in a bounded ring, is encrypted on the
// service thread and the records go into the TCP send queue. Outgoing sockets
// are TLS clients, accepted ones (from a secure listening socket) servers.
// OnConnect (client) and the acceptance of an incoming connection (server)
// happen when the handshake has completed.
//
// The session is used only under the socket's mutex. Send touches only the
// ring (its own mutex) and the manager's wake-up.

#include "net/TcpSock.h"
#include "net/OpenSSLSessionImpl.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Network
{
class ISSLSession
{
public:
    virtual ~ISSLSession() = default;
    // Starts the session with the peer's text; false when it cannot start
    // (the socket is then closed).
    [[nodiscard]] virtual bool InitSession(const std::wstring& peer) = 0;
    virtual void ResetSession() = 0;
};

class TcpSecureSock : public TcpSock, public ISSLSession
{
public:
    // Outgoing: a TLS client.
    explicit TcpSecureSock(INetManagerImpl* manager);
    // Incoming: a TLS server on an accepted handle.
    TcpSecureSock(INetManagerImpl* manager, SockHandle handle, const TcpSockParams& params);
    ~TcpSecureSock() override;

    // ITcpSock
    void Close() override;
    ErrInfo Send(std::shared_ptr<Packet> packet) override;
    ErrInfo Send(const std::shared_ptr<Packet>* packets, size_t count) override;
    ErrInfo Send(const void* data, size_t size) override;
    TcpSockState GetState() const override;
    size_t GetSendQueueSize() const override;

    // TcpSock transport steps
    ErrInfo OnTcpConnectCompleted() override;
    ErrInfo ProcessInboundData(std::shared_ptr<Packet> packet) override;
    ErrInfo PreprocessOutboundData() override;
    [[nodiscard]] bool StartSecureSession() override;

    // Ciphertext in, plaintext out to the owner.
    virtual ErrInfo ProcessInboundData(const uint8_t* data, size_t size);
    [[nodiscard]] virtual bool HasPendingPlaintext() const;

    // ISSLSession
    [[nodiscard]] bool InitSession(const std::wstring& peer) override;
    void ResetSession() override;

    // BaseSock
    uint32_t GetSockType() const override { return kSockTypeTls; }
    [[nodiscard]] bool HasPendingOutput() const override;
    void OnHandshakeTimeout() override;

    SessionState GetSessionState() const { return m_session.GetState(); }

    // The time a handshake may take from its start (3000 ms unless changed;
    // tests shorten it). Applies to handshakes started afterwards.
    static void SetHandshakeTimeout(uint32_t milliseconds);
    static uint32_t GetHandshakeTimeout();

    // Packets the plaintext ring holds.
    static constexpr size_t kPlaintextRingSize = 1000;

private:
    // The bounded ring of plaintext packets waiting to be encrypted.
    class PlaintextRing
    {
    public:
        PlaintextRing() : m_slots(kPlaintextRingSize) {}
        // False when the ring is full.
        [[nodiscard]] bool Push(std::shared_ptr<Packet> packet);
        // All or nothing: false when fewer than `count` slots are free.
        [[nodiscard]] bool PushAll(const std::shared_ptr<Packet>* packets, size_t count);
        std::shared_ptr<Packet> Pop();
        size_t Size() const;
        void Clear();

    private:
        mutable std::mutex m_mutex;
        std::vector<std::shared_ptr<Packet>> m_slots;
        size_t m_read = 0;
        size_t m_count = 0;
    };

    // 0: nothing to do or completed, 1: in progress, 2: failed.
    int DoHandshake();
    [[nodiscard]] bool OnHandshakeCompleted();
    // Moves the session's output records into the TCP send queue; false when
    // a Send failed (with `err` set).
    [[nodiscard]] bool FlushSessionOutput(ErrInfo* err);
    bool OutputShouldRetry() const;
    // Encrypts one piece; `accepted` bytes of it were taken.
    [[nodiscard]] bool EncryptAndQueue(const uint8_t* data, size_t size, size_t& accepted);
    // Waits for ring space by encrypting queued plaintext itself when the
    // socket's mutex is free (or already ours), else for a few microseconds.
    template <typename TryPush> bool PushWaiting(TryPush tryPush);
    // Feeds ciphertext to the session and collects the plaintext in
    // m_decryptedPackets; `peerClosed` when the peer's close_notify came.
    ErrInfo DecryptInbound(const uint8_t* data, size_t size, bool& peerClosed);
    ErrInfo CheckSendable(const wchar_t* method) const;
    void CloseTls();

    std::vector<std::shared_ptr<Packet>> m_decryptedPackets;
    PlaintextRing m_plaintext;
    OpenSSLSessionImpl m_session;
};
} // namespace Network
