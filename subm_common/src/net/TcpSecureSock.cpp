/*
 * Puts an OpenSSL session between a TCP socket and its owner, with the session reading and writing
 * buffers and not the socket itself. Received bytes go through DecryptInbound, which collects
 * plaintext packets that ProcessInboundData then delivers. Packets to send wait in a ring until
 * PreprocessOutboundData encrypts them, and FlushSessionOutput passes the resulting records to the
 * TCP layer. The session state steers all this: plaintext is encrypted only when it is
 * Established, and InitSession starts only from Idle. DoHandshake is called from the start,
 * receive and send paths, and its result 2 ends whichever of them called it. Since it may close
 * the socket, callers fetch the SSL pointer again afterwards.
 */
#include "net/TcpSecureSock.h"

#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "net/INetManagerImpl.h"
#include "core/StringConvert.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>

namespace Network
{
namespace
{
// Atomic, because one thread may change it while another is starting a handshake. InitSession
// reads it once per start, so a running handshake keeps its limit.
std::atomic<uint32_t> g_handshakeTimeoutMs{3000};
// The most that one read takes from the output buffer. With 20000 bytes waiting,
// FlushSessionOutput sends 8192, 8192 and 3616.
constexpr size_t kOutputPiece = 8192;
} // namespace

// ---- plaintext ring -----------------------------------------------------

bool TcpSecureSock::PlaintextRing::Push(std::shared_ptr<Packet> packet)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_count == m_slots.size())
        return false;
    // The slot behind the newest packet, wrapped at the end. With 1000 slots, m_read 998 and
    // m_count 5, slots 998, 999, 0, 1 and 2 are taken and the packet goes to slot 3.
    m_slots[(m_read + m_count) % m_slots.size()] = std::move(packet);
    ++m_count;
    return true;
}

bool TcpSecureSock::PlaintextRing::PushAll(const std::shared_ptr<Packet>* packets, size_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // m_count never exceeds the slot count, so the subtraction cannot wrap, whereas adding a huge
    // count to m_count could. With 990 slots taken, 10 packets fit and 11 are refused before any
    // slot is written.
    if (m_slots.size() - m_count < count)
        return false;
    for (size_t i = 0; i < count; ++i)
        m_slots[(m_read + m_count + i) % m_slots.size()] = packets[i];
    m_count += count;
    return true;
}

std::shared_ptr<Packet> TcpSecureSock::PlaintextRing::Pop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_count == 0)
        return {};
    // Moving empties the slot, so the ring does not keep a packet alive after handing it out.
    std::shared_ptr<Packet> packet = std::move(m_slots[m_read]);
    m_read = (m_read + 1) % m_slots.size();
    --m_count;
    return packet;
}

size_t TcpSecureSock::PlaintextRing::Size() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_count;
}

void TcpSecureSock::PlaintextRing::Clear()
{
    // Declared before the lock and therefore destroyed after it, so the packets are freed when the
    // ring's mutex is no longer held.
    std::vector<std::shared_ptr<Packet>> released;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (; m_count > 0; --m_count)
    {
        released.push_back(std::move(m_slots[m_read]));
        m_read = (m_read + 1) % m_slots.size();
    }
    m_read = 0;
}

// ---- construction -------------------------------------------------------

TcpSecureSock::TcpSecureSock(INetManagerImpl* manager) : TcpSock(manager), m_session(this, manager, m_log)
{
    // The role selects SSL_connect in DoHandshake and has OnHandshakeCompleted report to the owner
    // through OnConnect.
    m_session.SetRole(SessionRole::Client);
}

TcpSecureSock::TcpSecureSock(INetManagerImpl* manager, SockHandle handle, const TcpSockParams& params)
    : TcpSock(manager, handle, params), m_session(this, manager, m_log)
{
    // As a server the socket uses SSL_accept, and a completed handshake needs the accept callback
    // set by the listening socket.
    m_session.SetRole(SessionRole::Server);
}

TcpSecureSock::~TcpSecureSock()
{
    // Nobody else holds the socket any more, so an already closed one needs
    // no lock: its last reference may be dropped under a manager's lock.
    if (IsHandleValid())
        CloseTls();
    else
        m_session.Reset();
    if (m_loggingEnabled)
        LogAt(2, FormatWString(L"%ls: TCP secure socket destroyed (%08X)", m_managerName.c_str(), GetObjectId()));
}

void TcpSecureSock::SetHandshakeTimeout(uint32_t milliseconds)
{
    g_handshakeTimeoutMs = milliseconds;
}

uint32_t TcpSecureSock::GetHandshakeTimeout()
{
    return g_handshakeTimeoutMs;
}

// ---- state --------------------------------------------------------------

TcpSockState TcpSecureSock::GetState() const
{
    // An established TCP connection is still shown as Connecting while TLS is being negotiated, so
    // nobody takes it for ready. CheckSendable asks GetTcpState instead, which is not changed this
    // way.
    const TcpSockState state = TcpSock::GetState();
    if (state == TcpSockState::Connected && m_session.GetState() == SessionState::Handshaking)
        return TcpSockState::Connecting;
    return state;
}

size_t TcpSecureSock::GetSendQueueSize() const
{
    // Each queue is read under its own lock, so the sum is a snapshot that may be out of date at
    // once.
    return m_sendQueue.Size() + m_plaintext.Size();
}

bool TcpSecureSock::HasPendingPlaintext() const
{
    return m_plaintext.Size() != 0;
}

bool TcpSecureSock::HasPendingOutput() const
{
    // Before the handshake is complete, waiting plaintext does not count, because
    // PreprocessOutboundData would leave it in the ring and the reported work could not be done.
    return m_sendQueue.Size() != 0 ||
           (m_session.GetState() == SessionState::Established && m_plaintext.Size() != 0);
}

// ---- session start ------------------------------------------------------

bool TcpSecureSock::StartSecureSession()
{
    return InitSession(m_params.RemoteAddr.ToString());
}

// Starts the session once. True means that the handshake is under way, not that it has completed.
bool TcpSecureSock::InitSession(const std::wstring& peer)
{
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
    // A session that is running or closing is left untouched, so a second call neither replaces
    // the SSL object nor restarts the timeout.
    if (m_session.GetState() != SessionState::Idle)
        return false;
    m_session.SetHost(WideToUtf8(peer));
    m_session.SetState(SessionState::Handshaking);
    ErrInfo err = m_session.CreateSSL();
    if (!err.IsOk())
    {
        if (m_loggingEnabled)
            LogAt(0, FormatWString(L"%ls: TCP secure socket %d (%08X): OpenSSL session can't be created; Error [%ls]; "
                                   L"sstate = Disconnected",
                                   m_managerName.c_str(), GetHandle(), GetObjectId(), err.ToString().c_str()));
        // A client's owner would otherwise wait for a connection that never
        // comes (no context: bad settings or files).
        ErrInfo closeErr(ERR_HERE);
        closeErr.SetError(err.GetText()).SetHandled();
        // Comes before Close, because closing drops the reference to the owner and nobody could be
        // told afterwards.
        NotifyClose(closeErr);
        err.SetHandled();
        Close();
        return false;
    }
    // Set before the first handshake step, so a silent peer is covered in both roles.
    // OnHandshakeCompleted clears it.
    if (m_manager)
        (void)m_manager->SetTlsTimeout(*this, g_handshakeTimeoutMs.load()); // false only without a handle
    // In TLS the client speaks first, so a server has nothing to do until bytes arrive and
    // DecryptInbound drives the handshake.
    if (m_session.GetRole() == SessionRole::Server)
        return true;
    // This call produces the client's first message. Result 1, waiting for the answer, is the
    // usual outcome and counts as success.
    return DoHandshake() != 2;
}

void TcpSecureSock::ResetSession()
{
    m_session.Reset();
}

ErrInfo TcpSecureSock::OnTcpConnectCompleted()
{
    ErrInfo err(ERR_HERE);
    const std::wstring peer = m_params.RemoteAddr.ToString();
    // Success leaves the connection in its handshake. The owner's OnConnect follows only from
    // OnHandshakeCompleted.
    if (InitSession(peer))
        return err;
    Close();
    m_session.LogOpenSslErrors(L"HandshakeStart");
    return err.SetError(FormatWString(
        L"%ls: TCPSecure socket %d (%08X) start SSL/TLS handshaking has failed : host = \"%ls\"",
        m_managerName.c_str(), GetHandle(), GetObjectId(), peer.c_str()));
}

// ---- handshake ----------------------------------------------------------

bool TcpSecureSock::OutputShouldRetry() const
{
    // OpenSSL sets the retry flag on a memory buffer when a read finds it empty. After
    // FlushSessionOutput the flag therefore means that everything was taken and more may follow. A
    // missing buffer gives false, which the callers take as the end of the session.
    BIO* out = m_session.GetBioOut();
    return out && BIO_test_flags(out, BIO_FLAGS_SHOULD_RETRY) != 0;
}

// Empties the output buffer into the TCP layer, and does nothing if there is no buffer. With `err`
// given, the first failed send stops the loop and is passed back. With null, failures are marked
// as handled and the draining goes on.
bool TcpSecureSock::FlushSessionOutput(ErrInfo* err)
{
    BIO* out = m_session.GetBioOut();
    if (!out)
        return true;
    uint8_t buffer[kOutputPiece];
    for (;;)
    {
        const int n = BIO_read(out, buffer, sizeof(buffer));
        if (n <= 0)
            return true;
        ErrInfo sent = SendTcpBytes(buffer, static_cast<size_t>(n));
        if (!sent.IsOk() && err)
        {
            *err = sent;
            return false;
        }
        sent.SetHandled();
    }
}

int TcpSecureSock::DoHandshake()
{
    SSL* ssl = m_session.GetSSL();
    if (!ssl)
        return 2;
    // SSL_get_error also looks at the thread's error queue. An old entry, perhaps from another
    // session, would make a healthy handshake look failed.
    ERR_clear_error();
    const int r = m_session.GetRole() == SessionRole::Server ? SSL_accept(ssl) : SSL_connect(ssl);
    const int e = SSL_get_error(ssl, r);
    switch (e)
    {
    case SSL_ERROR_NONE:
        // The state check makes the completion run once, because OnHandshakeCompleted moves the
        // state on to Established.
        if (SSL_is_init_finished(ssl) && m_session.GetState() == SessionState::Handshaking)
        {
            // The last flight (the client's Finished) goes out before anybody
            // hears of the connection.
            // A failed send closes the socket through its own error path.
            (void)FlushSessionOutput(nullptr);
            if (!OnHandshakeCompleted())
                return 2;
        }
        return 0;
    // The records produced so far must go out before waiting, since the peer cannot answer what it
    // has not received.
    case SSL_ERROR_WANT_READ:
        (void)FlushSessionOutput(nullptr);
        return OutputShouldRetry() ? 1 : 2;
    case SSL_ERROR_SYSCALL:
    case SSL_ERROR_ZERO_RETURN:
    case SSL_ERROR_SSL:
        // A refused certificate or an alert from the peer ends the handshake
        // at once: the alert goes to the peer, the owner hears of the failure
        // and the connection is closed.
        if (m_session.GetState() == SessionState::Handshaking)
        {
            // Best effort: the alert goes out if the connection still takes it.
            (void)FlushSessionOutput(nullptr);
            m_session.LogOpenSslErrors(L"Handshake");
            // The owner learns why, not only that the handshake failed.
            std::wstring text = L"Hanshake failed";
            const std::wstring refusal = m_session.GetCertificateRefusal();
            if (!refusal.empty())
                text += L"; " + refusal;
            // The error is raised before Close, while the socket still knows its owner.
            m_session.Error(text, -1, true);
            Close();
        }
        return 2;
    // Other codes, such as SSL_ERROR_WANT_WRITE, leave the handshake open for the next call to
    // continue.
    default:
        return 1;
    }
}

bool TcpSecureSock::OnHandshakeCompleted()
{
    // Set before any callback, so that an owner that sends from OnConnect passes the state checks
    // in Send.
    m_session.SetState(SessionState::Established);
    if (m_manager)
        (void)m_manager->ClearSocketTlsTimeout(*this); // none kept is as good
    if (m_session.GetRole() == SessionRole::Client)
    {
        // The owner may be gone already. That does not fail the handshake.
        if (auto owner = LockOwner())
            owner->OnConnect(this);
        return true;
    }
    if (HasAcceptCompletion())
    {
        // Runs the listening socket's callback, which finds a receiver for this connection. False
        // means that the listener is gone or nobody took the socket.
        if (RunAcceptCompletion())
        {
            if (m_loggingEnabled)
                LogAt(2, FormatWString(L"%ls: Incoming TCP connection socket %d (%08X) added OK", m_managerName.c_str(),
                                       GetHandle(), GetObjectId()));
            return true;
        }
        Close();
        // The false result becomes 2 in DoHandshake, and DecryptInbound then reads no further.
        return false;
    }
    if (m_loggingEnabled)
        LogAt(0, FormatWString(L"%ls: Incoming TCP connection socket %d (%08X) - TLS handshake completed but Json "
                               L"manager callback is missing",
                               m_managerName.c_str(), GetHandle(), GetObjectId()));
    Close();
    return false;
}

void TcpSecureSock::OnHandshakeTimeout()
{
    if (m_loggingEnabled)
        LogAt(2, FormatWString(L"%ls: TCP secure socket %d (%08X): Close() invoked after handshake timeout (3 sec) has "
                               L"expired; state = Disconnected",
                               m_managerName.c_str(), GetHandle(), GetObjectId()));
    {
        // The owner is told only if the handshake is still open when the lock is held, and before
        // Close makes it forget the owner.
        NamedMutexLock lock(m_mutex, kLockThresholdMs, L"", NAMED_LOCK_HERE);
        // The owner of a client that never got through learns of it here.
        if (IsHandleValid() && m_session.GetState() == SessionState::Handshaking)
        {
            ErrInfo err(ERR_HERE);
            err.SetError(L"TLS handshake timed out").SetHandled();
            NotifyClose(err);
        }
    }
    Close();
}

// ---- receive ------------------------------------------------------------

ErrInfo TcpSecureSock::ProcessInboundData(std::shared_ptr<Packet> packet)
{
    // An empty pointer takes the same path as empty data and yields the "empty packet" error.
    if (!packet)
        return ProcessInboundData(nullptr, 0);
    return ProcessInboundData(packet->GetData(), packet->GetSize());
}

ErrInfo TcpSecureSock::ProcessInboundData(const uint8_t* data, size_t size)
{
    bool peerClosed = false;
    ErrInfo err = DecryptInbound(data, size, peerClosed);
    // Whatever was decrypted reaches the owner, also when the same bytes
    // ended the session: a peer's last answer often shares its TCP segment
    // with the close_notify that follows it.
    std::vector<std::shared_ptr<Packet>> packets;
    // The packets move to a local list before any callback runs, so a callback that leads back
    // into this code cannot disturb the loop, and the member starts empty next time.
    packets.swap(m_decryptedPackets);
    for (auto& packet : packets)
    {
        if (!IsHandleValid())
            break; // the owner closed the socket from its callback
        ErrInfo delivered = DeliverToOwner(std::move(packet));
        // An error from delivery concerns the owner's side. It neither stops the remaining packets
        // nor changes the result of the decryption.
        delivered.SetHandled();
    }
    if (peerClosed && IsHandleValid())
    {
        // The peer sends nothing more: the owner hears of it now, once (the
        // close forgets the owner), not when the peer ends the TCP connection.
        ErrInfo closeErr(ERR_HERE);
        closeErr.SetError(L"SSL/TLS session closed by the peer").SetHandled();
        EndConnection(closeErr, false);
    }
    return err;
}

ErrInfo TcpSecureSock::DecryptInbound(const uint8_t* data, size_t size, bool& peerClosed)
{
    ErrInfo err(ERR_HERE);
    if (!data || size == 0)
        return err.SetError(L"Trying to process empty packet");
    // Each turn feeds what the input buffer takes; bounded by `size`.
    while (size > 0)
    {
        // Fetched on every turn, because a handshake step in the previous one may have run a
        // callback that closed the socket and reset the session.
        SSL* ssl = m_session.GetSSL();
        if (!ssl || !IsHandleValid())
            return err;
        // BIO_write takes an int length, so the size is capped, and whatever was not accepted is
        // fed on the next turn.
        const int w = BIO_write(m_session.GetBioIn(), data, static_cast<int>(std::min<size_t>(size, INT32_MAX)));
        if (w < 1)
            return err.SetError(L"Unrecoverable bio write failure");

        bool finished = SSL_is_init_finished(ssl);
        if (!finished)
        {
            if (DoHandshake() == 2)
                return err.SetError(L"SSL/TLS handshake failed");
            // The old pointer must not be used here: the owner may have closed the socket from
            // OnConnect during the handshake step.
            ssl = m_session.GetSSL();
            finished = ssl && SSL_is_init_finished(ssl);
        }
        // Also entered in the turn that completes the handshake, since the peer's first
        // application data may have arrived in the same bytes.
        if (finished)
        {
            int n = 0;
            for (;;)
            {
                // Each read gets a packet of its own, grown to full capacity and then cut to what
                // was read. With a capacity of 4096, a record of 10000 bytes gives packets of
                // 4096, 4096 and 1808.
                auto plain = std::make_shared<Packet>(m_params.RecvBufferSize);
                plain->Resize(plain->GetCapacity());
                ERR_clear_error();
                n = SSL_read(ssl, plain->GetData(), static_cast<int>(plain->GetSize()));
                if (n <= 0)
                    break;
                plain->Resize(static_cast<size_t>(n));
                m_decryptedPackets.push_back(std::move(plain));
            }
            if (!IsHandleValid() || !m_session.GetSSL())
                return err;
            // The loop above ends with a result of zero or less, and this tells why.
            // SSL_ERROR_WANT_READ is the normal case: all complete records have been read.
            const int c = SSL_get_error(ssl, n);
            if (c == SSL_ERROR_WANT_READ || c == SSL_ERROR_WANT_WRITE)
            {
                ErrInfo sendErr(ERR_HERE);
                // Reading can itself produce output, such as the answer to a TLS 1.3 key update,
                // which has to be sent even if the owner sends nothing.
                if (!FlushSessionOutput(&sendErr))
                    return sendErr;
                if (!OutputShouldRetry())
                    return err;
            }
            else if (c == SSL_ERROR_ZERO_RETURN)
            {
                // close_notify: nothing follows it that could be read.
                peerClosed = true;
                return err;
            }
            else if (c == SSL_ERROR_SYSCALL || c == SSL_ERROR_SSL)
            {
                m_session.LogOpenSslErrors(L"ProcessReceivedBytes");
                return err.SetError(L"ProcessReceivedBytes failed with SSL");
            }
        }
        data += w;
        size -= static_cast<size_t>(w);
    }
    return err;
}

// ---- send ---------------------------------------------------------------

ErrInfo TcpSecureSock::CheckSendable(const wchar_t* /*method*/) const
{
    ErrInfo err(ERR_HERE);
    if (!IsHandleValid())
    {
        if (m_loggingEnabled)
            LogAt(0, FormatWString(L"%ls: TCP secure socket: %d (%08X) : send failure; socket is not open",
                                   m_managerName.c_str(), GetHandle(), GetObjectId()));
        return err.SetError(L"TCP send failure : Socket is not open").SetHandled();
    }
    if (GetTcpState() != TcpSockState::Connected || m_session.GetState() == SessionState::Handshaking)
    {
        if (m_loggingEnabled)
            LogAt(0, FormatWString(L"%ls: TCP secure socket: %d (%08X) : send failure; socket is not connected yet",
                                   m_managerName.c_str(), GetHandle(), GetObjectId()));
        return err.SetError(L"TCP send failure : Socket is not connected or SSL/TLS handshake is not completed yet")
            .SetHandled();
    }
    return err;
}

template <typename TryPush> bool TcpSecureSock::PushWaiting(TryPush tryPush)
{
    while (!tryPush())
    {
        // Checked on every turn, so a sender does not go on waiting for space in a socket that was
        // closed meanwhile.
        if (!IsOpen())
            return false;
        // A full ring empties only by encryption under the socket's mutex.
        // When that mutex is free or held by this very thread (a callback that
        // sends), encrypt here; otherwise the service thread is at it.
        std::unique_lock<NamedMutex> lock(m_mutex, std::try_to_lock);
        if (lock.owns_lock())
        {
            ErrInfo preprocess = PreprocessOutboundData();
            // Released before the service is requested, so that the woken thread does not find the
            // mutex still held by this one.
            lock.unlock();
            if (m_manager)
                m_manager->RequestService(*this);
            if (!preprocess.IsOk())
                return false; // the ring cannot drain (the session failed); the error reports itself
        }
        else
            SleepMicroseconds(10);
    }
    return true;
}

ErrInfo TcpSecureSock::Send(std::shared_ptr<Packet> packet)
{
    ErrInfo err = CheckSendable(L"Send");
    if (!err.IsOk())
        return err;
    // Push receives a copy of the pointer, so the packet is still there for the next try if the
    // ring is full. A null packet only wakes the service.
    if (packet)
        PushWaiting([&] { return m_plaintext.Push(packet); });
    if (m_manager)
        m_manager->RequestService(*this);
    return err;
}

ErrInfo TcpSecureSock::Send(const std::shared_ptr<Packet>* packets, size_t count)
{
    ErrInfo err = CheckSendable(L"Send");
    if (!err.IsOk())
        return err;
    // PushAll takes all packets or none, so 1001 packets would never fit in 1000 slots and
    // PushWaiting could not succeed.
    if (count > kPlaintextRingSize)
        return err.SetError(L"Secure socket can't send more than 1000 packets at once").SetHandled();
    if (count && packets)
        PushWaiting([&] { return m_plaintext.PushAll(packets, count); });
    if (m_manager)
        m_manager->RequestService(*this);
    return err;
}

ErrInfo TcpSecureSock::Send(const void* data, size_t size)
{
    ErrInfo err(ERR_HERE);
    if (!m_session.GetSSL())
        return err.SetError(L"Secure socket can't send data - SSL/TLS session is not initialized").SetHandled();
    if (m_session.GetState() != SessionState::Established)
        return err.SetError(L"Secure socket can't send data - SSL/TLS handshake is not completed.").SetHandled();
    if (size == 0)
        return err;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // At least 1, because a chunk size of zero would keep the offset below from advancing.
    const size_t chunk = std::max<size_t>(m_params.SendChunkSize, 1);
    // With 2500 bytes and a chunk size of 1000, the packets hold 1000, 1000 and 500 bytes. If one
    // is refused, those queued before it stay queued.
    for (size_t offset = 0; offset < size; offset += chunk)
    {
        const size_t length = std::min(chunk, size - offset);
        auto packet = std::make_shared<Packet>(length);
        packet->Append(bytes + offset, length);
        ErrInfo sent = TcpSecureSock::Send(std::move(packet));
        if (!sent.IsOk())
            return sent;
    }
    return err;
}

ErrInfo TcpSecureSock::PreprocessOutboundData()
{
    ErrInfo err(ERR_HERE);
    // PushWaiting calls this with the mutex already held, so the lock must be repeatable on the
    // same thread.
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"PreprocessOutboundData", NAMED_LOCK_HERE);
    // Plaintext waits until the handshake completed.
    if (m_session.GetState() != SessionState::Established)
        return err;
    // Bounded by the ring's content: every turn takes one packet out.
    for (std::shared_ptr<Packet> packet = m_plaintext.Pop(); packet; packet = m_plaintext.Pop())
    {
        size_t position = 0;
        while (position < packet->GetSize())
        {
            size_t accepted = 0;
            if (!EncryptAndQueue(packet->GetData() + position, packet->GetSize() - position, accepted))
                return err.SetError(L"SSL failed to encrypt and write");
            // Going on without progress would repeat the same piece for ever, so zero accepted
            // bytes count as a failure.
            if (accepted == 0)
                return err.SetError(L"SSL_write couldn't accept data");
            position += accepted;
        }
    }
    return err;
}

bool TcpSecureSock::EncryptAndQueue(const uint8_t* data, size_t size, size_t& accepted)
{
    // Cleared first, so that every early return leaves a defined value.
    accepted = 0;
    SSL* ssl = m_session.GetSSL();
    if (!ssl)
        return false;
    if (!SSL_is_init_finished(ssl))
    {
        const int h = DoHandshake();
        if (h == 2)
            return false;
        // The handshake is still waiting for the peer. True with nothing accepted says that no
        // byte was taken, and PreprocessOutboundData turns this into an error.
        if (!m_session.GetSSL() || !SSL_is_init_finished(m_session.GetSSL()))
            return true;
    }
    ERR_clear_error();
    const int n = SSL_write(ssl, data, static_cast<int>(std::min<size_t>(size, INT32_MAX)));
    const int e = SSL_get_error(ssl, n);
    if (e == SSL_ERROR_SYSCALL || e == SSL_ERROR_ZERO_RETURN || e == SSL_ERROR_SSL)
        return false;
    ErrInfo sendErr(ERR_HERE);
    // Flushed after every write, while the caller holds the mutex, so the records are queued in
    // the order they were made. TLS numbers records implicitly, and the peer could not decrypt
    // them in another order.
    if (!FlushSessionOutput(&sendErr))
    {
        sendErr.SetHandled();
        return false;
    }
    if (!OutputShouldRetry())
        return false;
    accepted = n > 0 ? static_cast<size_t>(n) : 0;
    return true;
}

// ---- close --------------------------------------------------------------

void TcpSecureSock::Close()
{
    CloseTls();
}

// The shared body of Close and the destructor, not virtual, so that destruction does not depend on
// an override. Data still waiting in either queue is discarded, not sent.
void TcpSecureSock::CloseTls()
{
    if (m_loggingEnabled)
        LogAt(2, FormatWString(L"%ls: TCP secure socket %d (%08X): Close() invoked; state = Disconnected",
                               m_managerName.c_str(), GetHandle(), GetObjectId()));
    NamedMutexLock lock(m_mutex, kLockThresholdMs, L"CloseTCPSecure", NAMED_LOCK_HERE);
    SetState(TcpSockState::Disconnected);
    m_plaintext.Clear();
    m_sendQueue.Clear();
    // Drops the reference to the owner. Whoever wants to report a reason must therefore do so
    // before closing.
    m_params.Manager.reset();
    DropQueuedJobs();
    m_session.SetState(SessionState::Closing);
    // The SSL object is not to be used after this, which is why code that may have closed the
    // socket asks GetSSL again.
    m_session.Reset();
    CloseHandle();
}
} // namespace Network
