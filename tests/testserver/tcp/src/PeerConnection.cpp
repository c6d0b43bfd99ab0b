/*
 * Runs one TLS client connection as a chain of asynchronous steps: the handshake starts a read
 * loop and an idle timer, received bytes become frame events, and answers leave through one queue,
 * a buffer at a time. Pausing, closing and draining are flags, looked at again when a handler
 * fires, because an operation already started can still complete afterwards. Pending handlers hold
 * a shared_ptr to the connection, so it outlives its removal from the peer until the last of them
 * has run.
 */
#include "PeerConnection.h"

#include "FrameWriter.h"

#include <boost/asio/write.hpp>

namespace testserver::tcp::detail
{
namespace
{
// A client that stops reading must not make the server grow without end.
constexpr size_t kMaxOutboxBytes = 64u << 20;

// Frames a faulty server might send: not JSON, not an object, no "msg", a
// mistyped "msg_id", a negative "att", mistyped members, invalid UTF-8 in a
// truncated text, and a binary frame of noise.
std::string GarbageFrames()
{
    using namespace std::string_literals;
    // The s suffix keeps the NUL after each text, where a plain C string would end at the first
    // one. After a raw string the NUL needs its own literal, since \0 inside it would be two
    // characters.
    return "not JSON at all\0"s + "[1,2,3]\0"s + R"({"msg_id":1})" + "\0"s + R"({"msg":"screen","msg_id":"seven"})" +
           "\0"s + R"({"msg":"screen","msg_id":8,"att":-1})" + "\0"s +
           R"({"msg":"audio-connect","msg_id":9,"SamplingRate":"fast","StretchBufParams":7})" + "\0"s +
           "\xC3\x28{\"msg\":\0"s + "\xFF\x00\x08\x00\xDE\xAD\xBE\xEF\x00\xFF\x01\x80"s;
}

} // namespace

// info is declared last and so initialised last: the address, server and id are copied before
// peerInfo is moved from. These const copies let strand code read them without the mutex.
PeerConnection::PeerConnection(const std::shared_ptr<Impl>& impl, tcp::socket socket, asio::ssl::context& tls,
                               PeerInfo peerInfo)
    : m_impl(impl), m_stream(std::move(socket), tls), m_idle(impl->GetStrand()), m_address(peerInfo.address),
      m_server(peerInfo.server), m_id(peerInfo.id), info(std::move(peerInfo))
{
}

void PeerConnection::Start(bool stalled)
{
    if (stalled)
    {
        // The client's TCP connect succeeds but its TLS handshake gets no reply until
        // SetPaused(false) starts it.
        m_paused = true;
        SetState("stalled");
        return;
    }
    Handshake();
}

void PeerConnection::Enqueue(std::string bytes)
{
    // Once CloseAfterFlush was called, what is already queued stays the last thing sent.
    if (m_closed || m_closeAfterFlush)
        return;
    // m_outBytes includes the buffer being written. The limit is 67108864 bytes: with 67108800
    // waiting, 64 more still fit and 65 close the connection.
    if (m_outBytes + bytes.size() > kMaxOutboxBytes)
    {
        LogError("the client reads nothing: more than " + std::to_string(kMaxOutboxBytes) +
                 " bytes wait to be sent; connection closed");
        Close();
        return;
    }
    m_outBytes += bytes.size();
    m_out.push_back(std::move(bytes));
    Pump();
}

void PeerConnection::CloseAfterFlush()
{
    m_closeAfterFlush = true;
    // With something still queued, OnWritten ends the sending side after the last buffer; with
    // nothing queued no write would complete to do so.
    if (!m_writing && m_out.empty())
        EndSending();
}

void PeerConnection::EndSending()
{
    m_draining = true;
    m_idle.cancel();
    error_code ignored;
    // Shuts only the sending half, so the client sees the end of the stream while this side can
    // still receive.
    m_stream.lowest_layer().shutdown(tcp::socket::shutdown_send, ignored);
    // A pending read is what notices the client's close: OnRead then gets an error and calls
    // Close.
    Read();
}

void PeerConnection::Close()
{
    if (m_closed)
        return;
    // Set before the socket closes, so the handlers this aborts return early and a second Close
    // does nothing.
    m_closed = true;
    m_idle.cancel();
    error_code ignored;
    m_stream.lowest_layer().shutdown(tcp::socket::shutdown_both, ignored);
    m_stream.lowest_layer().close(ignored);
    if (auto impl = m_impl.lock())
        impl->Remove(m_id);
}

// Pausing cancels nothing: a read or write under way completes, but Read and Pump start no new
// one.
void PeerConnection::SetPaused(bool paused)
{
    if (m_closed || paused == m_paused)
        return;
    m_paused = paused;
    if (paused)
    {
        if (m_handshaken)
            SetState("paused");
        return;
    }
    if (!m_handshaken)
    {
        // A handshake already under way goes on to OnHandshake by itself; a second one must not be
        // started on the same stream.
        if (!m_handshaking)
            Handshake();
        return;
    }
    SetState("open");
    // Held bytes are older than anything Read can bring, so they go to the frame reader first, or
    // the stream would be out of order.
    if (!m_held.empty())
    {
        std::string held = std::move(m_held);
        m_held.clear();
        Process(reinterpret_cast<const uint8_t*>(held.data()), held.size());
    }
    // Both do nothing if the held bytes led to a close, and Read also if the read from before the
    // pause is still pending.
    Read();
    Pump();
}

void PeerConnection::SetState(const char* state)
{
    if (auto impl = m_impl.lock())
    {
        std::lock_guard lock(impl->Mutex());
        info.state = state;
    }
}

// The change runs under the peer's mutex, so it must touch only info and not call an Impl method
// that locks. Once the peer is gone it is skipped.
template <typename F> void PeerConnection::Update(F&& change)
{
    if (auto impl = m_impl.lock())
    {
        std::lock_guard lock(impl->Mutex());
        change(info);
    }
}

nlohmann::json PeerConnection::Entry() const
{
    return {{"source", "tcp"}, {"server", m_server}, {"address", m_address}, {"peer", m_id}, {"tls", true}};
}

void PeerConnection::LogError(const std::string& text)
{
    Update([](PeerInfo& i) { ++i.errors; });
    if (auto impl = m_impl.lock())
    {
        nlohmann::json entry = Entry();
        entry["error"] = text;
        impl->Log(std::move(entry));
    }
}

void PeerConnection::Handshake()
{
    m_handshaking = true;
    SetState("handshake");
    m_stream.async_handshake(asio::ssl::stream_base::server,
                             [self = shared_from_this()](const error_code& error) { self->OnHandshake(error); });
}

void PeerConnection::OnHandshake(const error_code& error)
{
    m_handshaking = false;
    if (m_closed)
        return;
    if (error)
    {
        LogError("TLS handshake failed: " + error.message());
        Close();
        return;
    }
    m_handshaken = true;
    // The idle period counts from the end of the handshake, not from the accept.
    m_lastSend = Clock::now();
    SetState(m_paused ? "paused" : "open");
    // Armed even when paused meanwhile; OnIdle sends nothing then, and Read and Pump wait for
    // SetPaused(false).
    ArmIdle();
    Read();
    Pump();
}

void PeerConnection::Read()
{
    // One read at a time, because all reads share the buffer m_in.
    if (m_closed || m_paused || m_reading || !m_handshaken)
        return;
    m_reading = true;
    m_stream.async_read_some(asio::buffer(m_in), [self = shared_from_this()](const error_code& error, size_t n)
                             { self->OnRead(error, n); });
}

void PeerConnection::OnRead(const error_code& error, size_t n)
{
    m_reading = false;
    if (m_closed)
        return;
    if (error)
    {
        // Usual ways for a client to leave are not logged; stream_truncated is a TCP end without
        // TLS's closing message.
        if (error != asio::error::eof && error != asio::ssl::error::stream_truncated &&
            error != asio::error::operation_aborted && error != asio::error::connection_reset)
            LogError("read failed: " + error.message());
        Close();
        return;
    }
    if (m_draining)
    {
        Read();
        return;
    }
    if (m_paused)
    {
        // Comes from a read begun before the pause. No further read is started, so at most one
        // buffer of 16384 bytes is held.
        m_held.append(reinterpret_cast<const char*>(m_in.data()), n);
        return;
    }
    Process(m_in.data(), n);
    Read();
}

void PeerConnection::Process(const uint8_t* data, size_t size)
{
    std::vector<FrameEvent> events;
    const bool readable = m_reader.Feed({data, size}, events);
    for (FrameEvent& event : events)
    {
        // Drops the rest of a chunk after a close or a refused login: a "btn" read together with a
        // bad login before it is not logged.
        if (m_closed || m_closeAfterFlush)
            return;
        Handle(event);
    }
    if (!readable)
        Close();
}

void PeerConnection::Handle(FrameEvent& event)
{
    switch (event.kind)
    {
    case FrameEvent::Kind::Error:
        LogError(event.error + (event.fatal ? "; connection closed" : ""));
        return;
    case FrameEvent::Kind::Binary:
        Update([](PeerInfo& i) { ++i.binaryIn; });
        // The audio peer's binary frames are its RTP audio: echoed, so
        // the client hears what it sent.
        if (m_loggedIn && m_kind == "audio")
        {
            // A payload for which no frame can be built is neither echoed nor counted as echoed.
            if (std::optional<std::string> frame = BinaryFrame(event.payload))
            {
                Enqueue(std::move(*frame));
                Update([](PeerInfo& i) { ++i.binaryEchoed; });
            }
        }
        return;
    case FrameEvent::Kind::Message:
        break;
    }

    // Needs a text "msg" in every Message event: get throws for another type.
    const std::string name = event.message["msg"].get<std::string>();
    if (name == "idle")
    {
        Update([](PeerInfo& i) { ++i.idleIn; });
        return;
    }
    Update([](PeerInfo& i) { ++i.messagesIn; });
    nlohmann::json entry = Entry();
    entry["msg"] = name;
    entry["message"] = event.message;
    entry["att"] = event.attachment.size();
    if (!event.attachment.empty())
    {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string hex;
        hex.reserve(event.attachment.size() * 2);
        for (char c : event.attachment)
        {
            // The cast comes first because char may be signed and a negative value would index
            // before the table. Byte 0xC3 gives 12 and 3, so "c3".
            hex.push_back(kDigits[static_cast<uint8_t>(c) >> 4]);
            hex.push_back(kDigits[static_cast<uint8_t>(c) & 0xF]);
        }
        entry["attachment_hex"] = std::move(hex);
    }
    if (name == "audio-login" || name == "vu-login")
        HandleLogin(event.message, name, std::move(entry));
    else if (auto impl = m_impl.lock())
        impl->Log(std::move(entry));
}

void PeerConnection::HandleLogin(const nlohmann::json& message, const std::string& name, nlohmann::json entry)
{
    auto impl = m_impl.lock();
    if (!impl)
        return;
    const auto streamId = message.find("StreamId");
    const std::string session =
        streamId != message.end() && streamId->is_string() ? streamId->get<std::string>() : std::string();
    // A missing or mistyped "StreamId" has become an empty text, which is refused without asking
    // the callback.
    const bool valid = !session.empty() && impl->CheckSession(session);
    entry["session_valid"] = valid;
    impl->Log(std::move(entry));

    if (!valid)
    {
        nlohmann::json refusal = {
            {"msg", "error"}, {"msg_id", impl->NextMsgId()}, {"code", 401}, {"txt", "Invalid session id"}};
        if (const auto id = message.find("msg_id"); id != message.end() && id->is_number_unsigned())
            refusal["ack_msg_id"] = *id;
        Enqueue(JsonFrame(refusal));
        CloseAfterFlush();
        return;
    }

    // A later valid login on the same connection replaces the kind: after a "vu-login" an audio
    // peer's frames are no longer echoed.
    m_loggedIn = true;
    m_kind = name == "audio-login" ? "audio" : "vu";
    Update(
        [&](PeerInfo& i)
        {
            i.kind = m_kind;
            i.session = session;
        });
    if (impl->ConsumeFault("close-on-login", m_address))
    {
        Close();
        return;
    }
    if (m_kind == "audio")
    {
        nlohmann::json answer = {
            {"msg", "audio-connect"},       {"msg_id", impl->NextMsgId()},
            {"RecvDelayMax", 200},          {"RecvDelay", 60},
            {"SamplingRate", 48000},        {"Channels", 1},
            {"RtpAudioPacketLengthMs", 10}, {"StretchBufParams", {{"Type", "Default"}, {"Args", ""}}}};
        if (const auto channels = message.find("Channels"); channels != message.end() && channels->is_number_unsigned())
            answer["Channels"] = *channels;
        // Applied last, so overrides win even over "Channels" from the login. The merge is
        // shallow: a new "StretchBufParams" replaces the whole object.
        answer.update(impl->AudioConnectOverrides());
        Enqueue(JsonFrame(answer));
    }
    if (impl->ConsumeFault("garbage", m_address))
        Enqueue(GarbageFrames());
    // Only 16 of 4096 bytes follow, so a client counting by "att" takes the next 4080 bytes sent
    // as attachment.
    if (impl->ConsumeFault("att-overrun", m_address))
    {
        const nlohmann::json screen = {{"msg", "screen"}, {"msg_id", impl->NextMsgId()},
                                       {"screen_id", 0},  {"x", 0},
                                       {"y", 0},          {"width", 8},
                                       {"height", 8},     {"att", 4096}};
        Enqueue(JsonFrame(screen, PatternBytes(16)));
    }
    if (impl->ConsumeFault("huge-max-chans", m_address))
    {
        const nlohmann::json setup = {{"msg", "setup"},
                                      {"msg_id", impl->NextMsgId()},
                                      {"max-chans", 2147483647},
                                      {"sampling-rate", 48000},
                                      {"gain-in-0", -6.5}};
        Enqueue(JsonFrame(setup));
    }
}

void PeerConnection::Pump()
{
    if (m_closed || m_writing || m_out.empty() || !m_handshaken || m_paused)
        return;
    m_writing = true;
    // The buffer only refers to the string, which therefore stays at the front until OnWritten
    // removes it. Appending to a deque does not move it.
    asio::async_write(m_stream, asio::buffer(m_out.front()),
                      [self = shared_from_this()](const error_code& error, size_t) { self->OnWritten(error); });
}

void PeerConnection::OnWritten(const error_code& error)
{
    m_writing = false;
    if (m_closed)
        return;
    if (error)
    {
        Close();
        return;
    }
    m_outBytes -= m_out.front().size();
    m_out.pop_front();
    m_lastSend = Clock::now();
    if (m_out.empty() && m_closeAfterFlush)
    {
        EndSending();
        return;
    }
    Pump();
}

void PeerConnection::ArmIdle()
{
    auto impl = m_impl.lock();
    if (m_closed || !impl)
        return;
    const Clock::duration period = impl->IdlePeriod();
    if (period <= Clock::duration::zero())
    {
        m_idle.cancel();
        return;
    }
    // Setting a new expiry cancels a wait still pending, whose handler then returns on its error,
    // so re-arming never leaves two chains of timers.
    m_idle.expires_after(period);
    m_idle.async_wait(
        [self = shared_from_this()](const error_code& error)
        {
            if (error || self->m_closed)
                return;
            self->OnIdle();
            self->ArmIdle();
        });
}

void PeerConnection::OnIdle()
{
    auto impl = m_impl.lock();
    if (!impl || !m_handshaken || m_paused || !m_out.empty())
        return;
    // The timer is not moved by writes. With 1000 ms and a write ending at 400 ms, the tick at
    // 1000 sees 600 and sends nothing; the one at 2000 sees 1600 and sends.
    if (Clock::now() - m_lastSend < impl->IdlePeriod())
        return;
    if (impl->HasFault("silence", m_address))
    {
        Update([](PeerInfo& i) { ++i.idleSuppressed; });
        return;
    }
    Update([](PeerInfo& i) { ++i.idleSent; });
    Enqueue(JsonFrame({{"msg", "idle"}, {"msg_id", impl->NextMsgId()}}));
}
} // namespace testserver::tcp::detail
