#include "JsonTcpPeer.h"

#include "FrameReader.h"
#include "FrameWriter.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>

namespace testserver::tcp
{
namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;
using Strand = asio::strand<asio::io_context::executor_type>;
using Clock = std::chrono::steady_clock;

namespace
{
// A client that stops reading must not make the server grow without end.
constexpr size_t kMaxOutboxBytes = 64u << 20;
constexpr size_t kMaxScriptedAttachment = 64u << 20;
constexpr std::chrono::milliseconds kDefaultIdlePeriod{1000};

enum class Mode
{
    Answer,
    Stall,
    Refuse,
};

const std::set<std::string, std::less<>> kFaultNames = {
    "close-on-accept", "close-on-login", "silence", "garbage", "att-overrun", "huge-max-chans",
};

// Frames a faulty server might send: not JSON, not an object, no "msg", a
// mistyped "msg_id", a negative "att", mistyped members, invalid UTF-8 in a
// truncated text, and a binary frame of noise.
std::string GarbageFrames()
{
    using namespace std::string_literals;
    return "not JSON at all\0"s
        + "[1,2,3]\0"s
        + R"({"msg_id":1})" + "\0"s
        + R"({"msg":"screen","msg_id":"seven"})" + "\0"s
        + R"({"msg":"screen","msg_id":8,"att":-1})" + "\0"s
        + R"({"msg":"audio-connect","msg_id":9,"SamplingRate":"fast","StretchBufParams":7})" + "\0"s
        + "\xC3\x28{\"msg\":\0"s
        + "\xFF\x00\x08\x00\xDE\xAD\xBE\xEF\x00\xFF\x01\x80"s;
}

void CheckLoopback(const std::string& address)
{
    error_code error;
    const asio::ip::address_v4 ip = asio::ip::make_address_v4(address, error);
    if (error || (ip.to_uint() >> 24) != 127)
        throw std::invalid_argument("JSON-over-TCP peer: \"" + address + "\" is not an address of 127.0.0.0/8");
}

nlohmann::json Fail(std::string text)
{
    return {{"ok", false}, {"error", std::move(text)}};
}

// A count in the arguments: any non-negative JSON integer.
std::optional<uint64_t> Count(const nlohmann::json& value)
{
    if (value.is_number_unsigned())
        return value.get<uint64_t>();
    if (value.is_number_integer() && value.get<int64_t>() >= 0)
        return static_cast<uint64_t>(value.get<int64_t>());
    return std::nullopt;
}

std::string PatternBytes(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i & 0xFF);
    return bytes;
}

// Bytes given in the arguments: a hexadecimal text under `hexKey`, or a count
// of pattern bytes (0, 1, 2, ...) under `sizeKey` (when not null). Empty
// with `error` set when the member is bad; empty without error when neither
// member is there.
std::optional<std::string> ArgumentBytes(const nlohmann::json& args, const char* hexKey, const char* sizeKey,
                                         size_t maxSize, std::string& error)
{
    if (const auto hex = args.find(hexKey); hex != args.end())
    {
        std::optional<std::string> bytes = hex->is_string() ? FromHex(hex->get<std::string>()) : std::nullopt;
        if (!bytes)
            error = std::string("\"") + hexKey + "\" is not a hexadecimal text";
        return bytes;
    }
    if (const auto size = sizeKey ? args.find(sizeKey) : args.end(); size != args.end())
    {
        const std::optional<uint64_t> count = Count(*size);
        if (!count || *count > maxSize)
        {
            error = std::string("\"") + sizeKey + "\" must be a count up to " + std::to_string(maxSize);
            return std::nullopt;
        }
        return PatternBytes(*count);
    }
    return std::nullopt;
}

struct PeerInfo
{
    uint64_t id = 0;
    std::string server;
    std::string address;
    std::string remote;
    std::string state = "handshake"; // handshake, stalled, open, paused
    std::string kind;                // audio, vu, or empty before a login
    std::string session;
    uint64_t messagesIn = 0;
    uint64_t binaryIn = 0;
    uint64_t binaryEchoed = 0;
    uint64_t idleIn = 0;
    uint64_t idleSent = 0;
    uint64_t idleSuppressed = 0;
    uint64_t errors = 0;

    nlohmann::json ToJson() const
    {
        return {{"id", id},           {"server", server},         {"address", address},
                {"remote", remote},   {"state", state},           {"kind", kind},
                {"session", session}, {"messages_in", messagesIn}, {"binary_in", binaryIn},
                {"binary_echoed", binaryEchoed}, {"idle_in", idleIn}, {"idle_sent", idleSent},
                {"idle_suppressed", idleSuppressed}, {"errors", errors}};
    }
};

struct Fault
{
    std::string name;
    std::string address; // empty: every address
    int64_t remaining;   // below 0: every time
};

class Connection;

struct AcceptPoint
{
    std::string server;
    std::string address;
    uint16_t port = 0;
    asio::ssl::context* tls = nullptr;
    std::unique_ptr<tcp::acceptor> acceptor; // used on the strand only once accepting
    bool open = true;
};
} // namespace

class JsonTcpPeer::Impl : public std::enable_shared_from_this<Impl>
{
public:
    Impl(asio::io_context& io, SessionCheck sessionCheck, LogSink log)
        : m_io(io)
        , m_strand(asio::make_strand(io))
        , m_sessionCheck(std::move(sessionCheck))
        , m_log(std::move(log))
    {
    }

    void Bind(asio::ssl::context& tls, const std::vector<Listener>& listeners);
    void StartAccepting();
    void Stop();

    uint16_t Port(std::string_view listener) const
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_ports.find(std::string(listener));
        return found == m_ports.end() ? 0 : found->second;
    }

    nlohmann::json Control(std::string_view command, const nlohmann::json& args);

    // Used by the connections, on the strand.
    Strand& GetStrand() { return m_strand; }
    std::mutex& Mutex() const { return m_mutex; }
    void Log(nlohmann::json entry)
    {
        std::lock_guard lock(m_callbackMutex);
        if (m_log)
            m_log(std::move(entry));
    }
    bool CheckSession(const std::string& session)
    {
        std::lock_guard lock(m_callbackMutex);
        return m_sessionCheck && m_sessionCheck(session);
    }
    bool ConsumeFault(std::string_view name, const std::string& address);
    bool HasFault(std::string_view name, const std::string& address) const;
    uint32_t NextMsgId()
    {
        std::lock_guard lock(m_mutex);
        return NextMsgIdLocked();
    }
    Clock::duration IdlePeriod() const
    {
        std::lock_guard lock(m_mutex);
        return m_idlePeriod;
    }
    nlohmann::json AudioConnectOverrides() const
    {
        std::lock_guard lock(m_mutex);
        return m_audioConnect;
    }
    void Remove(uint64_t id)
    {
        std::lock_guard lock(m_mutex);
        m_connections.erase(id);
    }

private:
    uint32_t NextMsgIdLocked()
    {
        if (m_nextMsgId == 0)
            m_nextMsgId = 1;
        return m_nextMsgId++;
    }
    std::vector<AcceptPoint> TryBind(const Listener& listener, asio::ssl::context& tls, std::string& failure);
    static error_code Listen(AcceptPoint& point);
    void Accept(AcceptPoint& point);
    void OnAccept(AcceptPoint& point, tcp::socket socket);
    void ApplyMode(const std::string& address, Mode mode);
    std::vector<std::shared_ptr<Connection>> Targets(const nlohmann::json& args, std::string& error) const;
    nlohmann::json SendToTargets(const nlohmann::json& args, std::string bytes);
    nlohmann::json Send(const nlohmann::json& args);
    nlohmann::json SendBinary(const nlohmann::json& args);
    nlohmann::json SendRaw(const nlohmann::json& args);
    nlohmann::json CloseTargets(const nlohmann::json& args);
    nlohmann::json SetFault(const nlohmann::json& args);
    nlohmann::json SetMode(const nlohmann::json& args);
    nlohmann::json Set(const nlohmann::json& args);
    nlohmann::json Peers() const;
    bool KnownAddress(const std::string& address) const;

    asio::io_context& m_io;
    Strand m_strand;

    std::mutex m_callbackMutex; // held during a callback, so the destructor can wait for it
    SessionCheck m_sessionCheck;
    LogSink m_log;

    mutable std::mutex m_mutex; // guards everything below and every connection's PeerInfo
    std::deque<AcceptPoint> m_points; // fixed once bound: handlers refer to its elements
    std::map<std::string, uint16_t> m_ports;
    std::map<std::string, Mode> m_modes;
    std::vector<Fault> m_faults;
    std::map<uint64_t, std::shared_ptr<Connection>> m_connections;
    uint64_t m_nextId = 0;
    uint32_t m_nextMsgId = 1;
    Clock::duration m_idlePeriod = kDefaultIdlePeriod;
    nlohmann::json m_audioConnect = nlohmann::json::object();
    bool m_stopped = false;
};

namespace
{
class Connection : public std::enable_shared_from_this<Connection>
{
public:
    using Impl = JsonTcpPeer::Impl;

    Connection(const std::shared_ptr<Impl>& impl, tcp::socket socket, asio::ssl::context& tls, PeerInfo peerInfo)
        : m_impl(impl)
        , m_stream(std::move(socket), tls)
        , m_idle(impl->GetStrand())
        , m_address(peerInfo.address)
        , m_server(peerInfo.server)
        , m_id(peerInfo.id)
        , info(std::move(peerInfo))
    {
    }

    // All of the following run on the strand.
    void Start(bool stalled)
    {
        if (stalled)
        {
            m_paused = true;
            SetState("stalled");
            return;
        }
        Handshake();
    }

    void Enqueue(std::string bytes)
    {
        if (m_closed || m_closeAfterFlush)
            return;
        if (m_outBytes + bytes.size() > kMaxOutboxBytes)
        {
            LogError("the client reads nothing: more than " + std::to_string(kMaxOutboxBytes)
                     + " bytes wait to be sent; connection closed");
            Close();
            return;
        }
        m_outBytes += bytes.size();
        m_out.push_back(std::move(bytes));
        Pump();
    }

    // Sends what is queued, then ends the sending side and drops whatever
    // the client still sends until it closes too. Closing at once could reset
    // the connection and lose the last message before the client reads it.
    void CloseAfterFlush()
    {
        m_closeAfterFlush = true;
        if (!m_writing && m_out.empty())
            EndSending();
    }

    void EndSending()
    {
        m_draining = true;
        m_idle.cancel();
        error_code ignored;
        m_stream.lowest_layer().shutdown(tcp::socket::shutdown_send, ignored);
        Read();
    }

    void Close()
    {
        if (m_closed)
            return;
        m_closed = true;
        m_idle.cancel();
        error_code ignored;
        m_stream.lowest_layer().shutdown(tcp::socket::shutdown_both, ignored);
        m_stream.lowest_layer().close(ignored);
        if (auto impl = m_impl.lock())
            impl->Remove(m_id);
    }

    void SetPaused(bool paused)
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
            if (!m_handshaking)
                Handshake();
            return;
        }
        SetState("open");
        if (!m_held.empty())
        {
            std::string held = std::move(m_held);
            m_held.clear();
            Process(reinterpret_cast<const uint8_t*>(held.data()), held.size());
        }
        Read();
        Pump();
    }

    void RestartIdle() { ArmIdle(); }

    const std::string& Address() const { return m_address; }

private:
    void SetState(const char* state)
    {
        if (auto impl = m_impl.lock())
        {
            std::lock_guard lock(impl->Mutex());
            info.state = state;
        }
    }

    template <typename F>
    void Update(F&& change)
    {
        if (auto impl = m_impl.lock())
        {
            std::lock_guard lock(impl->Mutex());
            change(info);
        }
    }

    nlohmann::json Entry() const
    {
        return {{"source", "tcp"}, {"server", m_server}, {"address", m_address}, {"peer", m_id}, {"tls", true}};
    }

    void LogError(const std::string& text)
    {
        Update([](PeerInfo& i) { ++i.errors; });
        if (auto impl = m_impl.lock())
        {
            nlohmann::json entry = Entry();
            entry["error"] = text;
            impl->Log(std::move(entry));
        }
    }

    void Handshake()
    {
        m_handshaking = true;
        SetState("handshake");
        m_stream.async_handshake(asio::ssl::stream_base::server,
                                 [self = shared_from_this()](const error_code& error) { self->OnHandshake(error); });
    }

    void OnHandshake(const error_code& error)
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
        m_lastSend = Clock::now();
        SetState(m_paused ? "paused" : "open");
        ArmIdle();
        Read();
        Pump();
    }

    void Read()
    {
        if (m_closed || m_paused || m_reading || !m_handshaken)
            return;
        m_reading = true;
        m_stream.async_read_some(asio::buffer(m_in), [self = shared_from_this()](const error_code& error, size_t n) {
            self->OnRead(error, n);
        });
    }

    void OnRead(const error_code& error, size_t n)
    {
        m_reading = false;
        if (m_closed)
            return;
        if (error)
        {
            if (error != asio::error::eof && error != asio::ssl::error::stream_truncated
                && error != asio::error::operation_aborted && error != asio::error::connection_reset)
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
            m_held.append(reinterpret_cast<const char*>(m_in.data()), n);
            return;
        }
        Process(m_in.data(), n);
        Read();
    }

    void Process(const uint8_t* data, size_t size)
    {
        std::vector<FrameEvent> events;
        const bool readable = m_reader.Feed({data, size}, events);
        for (FrameEvent& event : events)
        {
            if (m_closed || m_closeAfterFlush)
                return;
            Handle(event);
        }
        if (!readable)
            Close();
    }

    void Handle(FrameEvent& event)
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

    void HandleLogin(const nlohmann::json& message, const std::string& name, nlohmann::json entry)
    {
        auto impl = m_impl.lock();
        if (!impl)
            return;
        const auto streamId = message.find("StreamId");
        const std::string session =
            streamId != message.end() && streamId->is_string() ? streamId->get<std::string>() : std::string();
        const bool valid = !session.empty() && impl->CheckSession(session);
        entry["session_valid"] = valid;
        impl->Log(std::move(entry));

        if (!valid)
        {
            nlohmann::json refusal = {{"msg", "error"},
                                      {"msg_id", impl->NextMsgId()},
                                      {"code", 401},
                                      {"txt", "Invalid session id"}};
            if (const auto id = message.find("msg_id"); id != message.end() && id->is_number_unsigned())
                refusal["ack_msg_id"] = *id;
            Enqueue(JsonFrame(refusal));
            CloseAfterFlush();
            return;
        }

        m_loggedIn = true;
        m_kind = name == "audio-login" ? "audio" : "vu";
        Update([&](PeerInfo& i) {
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
            nlohmann::json answer = {{"msg", "audio-connect"},
                                     {"msg_id", impl->NextMsgId()},
                                     {"RecvDelayMax", 200},
                                     {"RecvDelay", 60},
                                     {"SamplingRate", 48000},
                                     {"Channels", 1},
                                     {"RtpAudioPacketLengthMs", 10},
                                     {"StretchBufParams", {{"Type", "Default"}, {"Args", ""}}}};
            if (const auto channels = message.find("Channels");
                channels != message.end() && channels->is_number_unsigned())
                answer["Channels"] = *channels;
            answer.update(impl->AudioConnectOverrides());
            Enqueue(JsonFrame(answer));
        }
        if (impl->ConsumeFault("garbage", m_address))
            Enqueue(GarbageFrames());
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
            const nlohmann::json setup = {{"msg", "setup"},       {"msg_id", impl->NextMsgId()},
                                          {"max-chans", 2147483647}, {"sampling-rate", 48000},
                                          {"gain-in-0", -6.5}};
            Enqueue(JsonFrame(setup));
        }
    }

    void Pump()
    {
        if (m_closed || m_writing || m_out.empty() || !m_handshaken || m_paused)
            return;
        m_writing = true;
        asio::async_write(m_stream, asio::buffer(m_out.front()),
                          [self = shared_from_this()](const error_code& error, size_t) { self->OnWritten(error); });
    }

    void OnWritten(const error_code& error)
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

    void ArmIdle()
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
        m_idle.expires_after(period);
        m_idle.async_wait([self = shared_from_this()](const error_code& error) {
            if (error || self->m_closed)
                return;
            self->OnIdle();
            self->ArmIdle();
        });
    }

    void OnIdle()
    {
        auto impl = m_impl.lock();
        if (!impl || !m_handshaken || m_paused || !m_out.empty())
            return;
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

    std::weak_ptr<Impl> m_impl;
    asio::ssl::stream<tcp::socket> m_stream;
    asio::steady_timer m_idle;
    const std::string m_address;
    const std::string m_server;
    const uint64_t m_id;
    FrameReader m_reader;
    std::array<uint8_t, 16384> m_in{};
    std::string m_held; // read while paused, processed on resuming
    std::deque<std::string> m_out;
    size_t m_outBytes = 0;
    Clock::time_point m_lastSend = Clock::now();
    std::string m_kind;
    bool m_loggedIn = false;
    bool m_handshaking = false;
    bool m_handshaken = false;
    bool m_reading = false;
    bool m_writing = false;
    bool m_paused = false;
    bool m_closed = false;
    bool m_closeAfterFlush = false;
    bool m_draining = false; // sending ended; received bytes are dropped

public:
    PeerInfo info; // guarded by the peer's mutex
};
} // namespace

std::vector<AcceptPoint> JsonTcpPeer::Impl::TryBind(const Listener& listener, asio::ssl::context& tls,
                                                    std::string& failure)
{
    std::vector<AcceptPoint> bound;
    uint16_t port = listener.port;
    for (const std::string& address : listener.addresses)
    {
        AcceptPoint point;
        point.server = listener.name;
        point.address = address;
        point.tls = listener.tls ? listener.tls : &tls;
        point.acceptor = std::make_unique<tcp::acceptor>(m_io);
        point.port = port;
        if (const error_code error = Listen(point))
        {
            failure = address + ":" + std::to_string(port) + ": " + error.message();
            return {};
        }
        port = point.acceptor->local_endpoint().port();
        point.port = port;
        bound.push_back(std::move(point));
    }
    return bound;
}

error_code JsonTcpPeer::Impl::Listen(AcceptPoint& point)
{
    const tcp::endpoint endpoint(asio::ip::make_address_v4(point.address), point.port);
    error_code error;
    point.acceptor->open(endpoint.protocol(), error);
    if (!error)
        point.acceptor->set_option(asio::socket_base::reuse_address(true), error);
    if (!error)
        point.acceptor->bind(endpoint, error);
    if (!error)
        point.acceptor->listen(asio::socket_base::max_listen_connections, error);
    if (error)
    {
        error_code ignored;
        point.acceptor->close(ignored);
    }
    return error;
}

void JsonTcpPeer::Impl::Bind(asio::ssl::context& tls, const std::vector<Listener>& listeners)
{
    std::set<std::string> names;
    for (const Listener& listener : listeners)
    {
        if (listener.addresses.empty())
            throw std::invalid_argument("JSON-over-TCP peer: listener \"" + listener.name + "\" has no address");
        if (!names.insert(listener.name).second)
            throw std::invalid_argument("JSON-over-TCP peer: listener \"" + listener.name + "\" named twice");
        for (const std::string& address : listener.addresses)
            CheckLoopback(address);
    }

    for (const Listener& listener : listeners)
    {
        // With port 0 the kernel picks a port for the first address; the
        // others must get the same one, so a clash there starts over.
        constexpr int kTries = 50;
        std::vector<AcceptPoint> bound;
        std::string failure;
        for (int attempt = 0; attempt < kTries; ++attempt)
        {
            bound = TryBind(listener, tls, failure);
            if (bound.size() == listener.addresses.size() || listener.port != 0)
                break;
        }
        if (bound.size() != listener.addresses.size())
            throw std::runtime_error("JSON-over-TCP peer: cannot listen on " + failure);
        std::lock_guard lock(m_mutex);
        m_ports[listener.name] = bound.front().port;
        for (AcceptPoint& point : bound)
        {
            m_modes[point.address] = Mode::Answer;
            m_points.push_back(std::move(point));
        }
    }
}

void JsonTcpPeer::Impl::StartAccepting()
{
    asio::post(m_strand, [self = shared_from_this()] {
        for (AcceptPoint& point : self->m_points)
            self->Accept(point);
    });
}

void JsonTcpPeer::Impl::Accept(AcceptPoint& point)
{
    point.acceptor->async_accept(m_strand, [self = shared_from_this(), &point](const error_code& error,
                                                                              tcp::socket socket) {
        if (error == asio::error::operation_aborted || !point.open || self->m_stopped)
            return;
        if (!error)
            self->OnAccept(point, std::move(socket));
        self->Accept(point);
    });
}

void JsonTcpPeer::Impl::OnAccept(AcceptPoint& point, tcp::socket socket)
{
    if (ConsumeFault("close-on-accept", point.address))
    {
        error_code ignored;
        socket.close(ignored);
        return;
    }
    PeerInfo info;
    info.server = point.server;
    info.address = point.address;
    error_code error;
    const tcp::endpoint remote = socket.remote_endpoint(error);
    if (!error)
        info.remote = remote.address().to_string() + ":" + std::to_string(remote.port());
    bool stalled = false;
    std::shared_ptr<Connection> connection;
    {
        std::lock_guard lock(m_mutex);
        info.id = ++m_nextId;
        stalled = m_modes[point.address] == Mode::Stall;
        connection = std::make_shared<Connection>(shared_from_this(), std::move(socket), *point.tls, info);
        m_connections[info.id] = connection;
    }
    connection->Start(stalled);
}

void JsonTcpPeer::Impl::Stop()
{
    {
        std::lock_guard lock(m_callbackMutex);
        m_sessionCheck = nullptr;
        m_log = nullptr;
    }
    asio::post(m_strand, [self = shared_from_this()] {
        self->m_stopped = true;
        for (AcceptPoint& point : self->m_points)
        {
            point.open = false;
            error_code ignored;
            point.acceptor->close(ignored);
        }
        std::map<uint64_t, std::shared_ptr<Connection>> connections;
        {
            std::lock_guard lock(self->m_mutex);
            connections.swap(self->m_connections);
        }
        for (auto& [id, connection] : connections)
            connection->Close();
    });
}

bool JsonTcpPeer::Impl::ConsumeFault(std::string_view name, const std::string& address)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it)
    {
        if (it->name != name || (!it->address.empty() && it->address != address))
            continue;
        if (it->remaining > 0 && --it->remaining == 0)
            m_faults.erase(it);
        return true;
    }
    return false;
}

bool JsonTcpPeer::Impl::HasFault(std::string_view name, const std::string& address) const
{
    std::lock_guard lock(m_mutex);
    for (const Fault& fault : m_faults)
        if (fault.name == name && (fault.address.empty() || fault.address == address))
            return true;
    return false;
}

bool JsonTcpPeer::Impl::KnownAddress(const std::string& address) const
{
    return m_modes.count(address) != 0;
}

void JsonTcpPeer::Impl::ApplyMode(const std::string& address, Mode mode)
{
    for (AcceptPoint& point : m_points)
    {
        if (point.address != address || m_stopped)
            continue;
        if (mode == Mode::Refuse && point.open)
        {
            point.open = false;
            error_code ignored;
            point.acceptor->close(ignored);
        }
        else if (mode != Mode::Refuse && !point.open)
        {
            if (const error_code error = Listen(point))
            {
                Log({{"source", "tcp"}, {"server", point.server}, {"address", point.address}, {"tls", true},
                     {"error", "cannot listen again on port " + std::to_string(point.port) + ": " + error.message()}});
                continue;
            }
            point.open = true;
            Accept(point);
        }
    }
    std::vector<std::shared_ptr<Connection>> affected;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [id, connection] : m_connections)
            if (connection->Address() == address)
                affected.push_back(connection);
    }
    for (auto& connection : affected)
        connection->SetPaused(mode == Mode::Stall);
}

std::vector<std::shared_ptr<Connection>> JsonTcpPeer::Impl::Targets(const nlohmann::json& args,
                                                                     std::string& error) const
{
    const nlohmann::json to = args.value("to", nlohmann::json("all"));
    const std::optional<uint64_t> toId = Count(to);
    if (!toId && !(to.is_string() && (to == "all" || to == "audio" || to == "vu")))
    {
        error = "\"to\" must be \"all\", \"audio\", \"vu\" or a connection id";
        return {};
    }
    const std::string server = args.value("server", std::string());
    const std::string address = args.value("address", std::string());
    std::vector<std::shared_ptr<Connection>> targets;
    std::lock_guard lock(m_mutex);
    for (const auto& [id, connection] : m_connections)
    {
        const PeerInfo& info = connection->info;
        if (info.state != "open" && info.state != "paused")
            continue;
        if (toId ? *toId != id : (to != "all" && to != info.kind))
            continue;
        if ((!server.empty() && server != info.server) || (!address.empty() && address != info.address))
            continue;
        targets.push_back(connection);
    }
    return targets;
}

nlohmann::json JsonTcpPeer::Impl::SendToTargets(const nlohmann::json& args, std::string bytes)
{
    std::string error;
    std::vector<std::shared_ptr<Connection>> targets = Targets(args, error);
    if (!error.empty())
        return Fail(error);
    const size_t count = targets.size();
    asio::post(m_strand, [targets = std::move(targets), bytes = std::move(bytes)] {
        for (const auto& connection : targets)
            connection->Enqueue(bytes);
    });
    return {{"ok", true}, {"sent", count}};
}

nlohmann::json JsonTcpPeer::Impl::Send(const nlohmann::json& args)
{
    const auto found = args.find("message");
    if (found == args.end() || !found->is_object() || !found->contains("msg") || !(*found)["msg"].is_string())
        return Fail("\"message\" must be an object with a \"msg\" text");
    nlohmann::json message = *found;
    std::string error;
    const std::string attachment =
        ArgumentBytes(args, "attachment_hex", "attachment_size", kMaxScriptedAttachment, error).value_or("");
    if (!error.empty())
        return Fail(error);
    if (!message.contains("msg_id"))
        message["msg_id"] = NextMsgId();
    if (!message.contains("att") && !attachment.empty())
        message["att"] = attachment.size();
    return SendToTargets(args, JsonFrame(message, attachment));
}

nlohmann::json JsonTcpPeer::Impl::SendBinary(const nlohmann::json& args)
{
    std::string error;
    std::optional<std::string> payload = ArgumentBytes(args, "hex", "size", kMaxBinaryPayload, error);
    if (!payload && error.empty())
    {
        const auto vu = args.find("vu");
        if (vu == args.end())
            return Fail("\"send-binary\" needs \"hex\", \"size\" or \"vu\"");
        payload = VuPayload(*vu, error);
    }
    if (!payload)
        return Fail(error);
    std::optional<std::string> frame = BinaryFrame(*payload);
    if (!frame)
        return Fail("a binary frame holds at most 65535 bytes, not " + std::to_string(payload->size()));
    return SendToTargets(args, std::move(*frame));
}

nlohmann::json JsonTcpPeer::Impl::SendRaw(const nlohmann::json& args)
{
    std::string error;
    if (std::optional<std::string> bytes = ArgumentBytes(args, "hex", nullptr, 0, error))
        return SendToTargets(args, std::move(*bytes));
    if (!error.empty())
        return Fail(error);
    if (const auto text = args.find("text"); text != args.end() && text->is_string())
        return SendToTargets(args, text->get<std::string>());
    return Fail("\"send-raw\" needs \"hex\" or \"text\"");
}

nlohmann::json JsonTcpPeer::Impl::CloseTargets(const nlohmann::json& args)
{
    std::string error;
    std::vector<std::shared_ptr<Connection>> targets = Targets(args, error);
    if (!error.empty())
        return Fail(error);
    const size_t count = targets.size();
    asio::post(m_strand, [targets = std::move(targets)] {
        for (const auto& connection : targets)
            connection->Close();
    });
    return {{"ok", true}, {"closed", count}};
}

nlohmann::json JsonTcpPeer::Impl::SetFault(const nlohmann::json& args)
{
    const std::string name = args.value("name", std::string());
    const std::string address = args.value("address", std::string());
    std::lock_guard lock(m_mutex);
    if (!address.empty() && !KnownAddress(address))
        return Fail("\"" + address + "\" is not an address of this peer");
    if (name == "none")
    {
        std::erase_if(m_faults, [&](const Fault& f) { return address.empty() || f.address == address; });
        return {{"ok", true}};
    }
    if (!kFaultNames.count(name))
        return Fail("unknown fault \"" + name + "\"");
    int64_t times = -1;
    if (const auto found = args.find("times"); found != args.end())
    {
        const std::optional<uint64_t> count = Count(*found);
        if (!count || *count == 0 || *count > static_cast<uint64_t>(INT64_MAX))
            return Fail("\"times\" must be a count above 0");
        times = static_cast<int64_t>(*count);
    }
    m_faults.push_back({name, address, times});
    return {{"ok", true}};
}

nlohmann::json JsonTcpPeer::Impl::SetMode(const nlohmann::json& args)
{
    const std::string address = args.value("address", std::string());
    const std::string text = args.value("mode", std::string());
    Mode mode = Mode::Answer;
    if (text == "stall")
        mode = Mode::Stall;
    else if (text == "refuse")
        mode = Mode::Refuse;
    else if (text != "answer")
        return Fail("\"mode\" must be \"answer\", \"stall\" or \"refuse\"");
    {
        std::lock_guard lock(m_mutex);
        if (!KnownAddress(address))
            return Fail("\"" + address + "\" is not an address of this peer");
        m_modes[address] = mode;
    }
    asio::post(m_strand, [self = shared_from_this(), address, mode] { self->ApplyMode(address, mode); });
    return {{"ok", true}};
}

nlohmann::json JsonTcpPeer::Impl::Set(const nlohmann::json& args)
{
    std::optional<Clock::duration> idle;
    if (const auto found = args.find("idle_ms"); found != args.end())
    {
        const std::optional<uint64_t> count = Count(*found);
        if (!count || *count > 24u * 3600 * 1000)
            return Fail("\"idle_ms\" must be a count of milliseconds up to a day");
        idle = std::chrono::milliseconds(*count);
    }
    const auto audioConnect = args.find("audio_connect");
    if (audioConnect != args.end() && !audioConnect->is_object())
        return Fail("\"audio_connect\" must be an object");
    std::vector<std::shared_ptr<Connection>> connections;
    {
        std::lock_guard lock(m_mutex);
        if (audioConnect != args.end())
            m_audioConnect.update(*audioConnect);
        if (idle)
        {
            m_idlePeriod = *idle;
            for (auto& [id, connection] : m_connections)
                connections.push_back(connection);
        }
    }
    if (!connections.empty())
    {
        asio::post(m_strand, [connections = std::move(connections)] {
            for (const auto& connection : connections)
                connection->RestartIdle();
        });
    }
    return {{"ok", true}};
}

nlohmann::json JsonTcpPeer::Impl::Peers() const
{
    nlohmann::json peers = nlohmann::json::array();
    std::lock_guard lock(m_mutex);
    for (const auto& [id, connection] : m_connections)
        peers.push_back(connection->info.ToJson());
    return {{"ok", true}, {"peers", std::move(peers)}};
}

nlohmann::json JsonTcpPeer::Impl::Control(std::string_view command, const nlohmann::json& argsIn)
{
    const nlohmann::json args = argsIn.is_object() ? argsIn : nlohmann::json::object();
    if (!argsIn.is_object() && !argsIn.is_null())
        return Fail("arguments must be an object");
    try
    {
        if (command == "send")
            return Send(args);
        if (command == "send-binary")
            return SendBinary(args);
        if (command == "send-raw")
            return SendRaw(args);
        if (command == "close")
            return CloseTargets(args);
        if (command == "fault")
            return SetFault(args);
        if (command == "mode")
            return SetMode(args);
        if (command == "set")
            return Set(args);
        if (command == "peers")
            return Peers();
        if (command == "ports")
        {
            std::lock_guard lock(m_mutex);
            return {{"ok", true}, {"ports", m_ports}};
        }
    }
    catch (const nlohmann::json::exception& error)
    {
        // A member of the wrong type in the arguments.
        return Fail(std::string("bad arguments: ") + error.what());
    }
    return Fail("unknown command \"" + std::string(command) + "\"");
}

JsonTcpPeer::JsonTcpPeer(asio::io_context& io, asio::ssl::context& tls, const std::vector<Listener>& listeners,
                         SessionCheck sessionCheck, LogSink log)
    : m_impl(std::make_shared<Impl>(io, std::move(sessionCheck), std::move(log)))
{
    m_impl->Bind(tls, listeners);
    m_impl->StartAccepting();
}

JsonTcpPeer::~JsonTcpPeer()
{
    m_impl->Stop();
}

uint16_t JsonTcpPeer::Port(std::string_view listener) const
{
    return m_impl->Port(listener);
}

nlohmann::json JsonTcpPeer::Control(std::string_view command, const nlohmann::json& args)
{
    return m_impl->Control(command, args);
}
} // namespace testserver::tcp
