/*
 * Serves seeded log pages over HTTP, and over HTTPS when a source of TLS contexts is given, on
 * loopback ports the system picks. An accepted socket becomes a connection object that reads a
 * request, has it recorded, asks Answer what to send, and then writes, holds or streams.
 * Connections stay alive through their pending handlers, while the service keeps weak pointers to
 * close them by. Command changes the scripted answers, the page sizes and the certificate identity
 * that later requests and connections meet.
 */
#include "EventLogService.h"

#include "gen_model/LogPages.h"

#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <type_traits>

namespace testserver
{
namespace detail
{
namespace beast = boost::beast;
namespace http = boost::beast::http;
using Tcp = boost::asio::ip::tcp;
using nlohmann::json;

// The pages of the service never carry a body in a request; a large one is
// refused rather than stored.
constexpr std::size_t kRequestBodyLimit = 1024 * 1024;
// A header past this fails in the parser, which OnRequest answers with a 400 before it ends the
// connection.
constexpr std::size_t kRequestHeaderLimit = 64 * 1024;

std::string Hex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The byte is taken as unsigned so that one above 0x7f cannot give a negative index: 0xC3
    // picks digits 12 and 3, "c3".
    for (const unsigned char c : bytes)
    {
        out += kDigits[c >> 4];
        out += kDigits[c & 0xf];
    }
    return out;
}

// One accepted connection: requests read one after another (keep-alive),
// each logged, answered as the service says, or held. The service holds
// its connections through this base, whatever their stream.
class EventLogConnection
{
public:
    virtual ~EventLogConnection() = default;
    virtual void Close() = 0;
};

// These two overloads reach the TCP socket under either kind of stream, so that Close and Write
// can end a connection without knowing whether TLS lies on top.
inline Tcp::socket& EventLogSocket(beast::tcp_stream& stream)
{
    return stream.socket();
}
inline Tcp::socket& EventLogSocket(beast::ssl_stream<beast::tcp_stream>& stream)
{
    return stream.next_layer().socket();
}

// One asynchronous operation is in flight at a time, and its handler owns a shared pointer to the
// object. The object therefore lives until a handler starts nothing new, and the buffers below
// need no locking between operations. The service is held by plain reference and must outlive the
// handlers that use it.
template <class Stream>
class EventLogStreamConnection : public EventLogConnection,
                                 public std::enable_shared_from_this<EventLogStreamConnection<Stream>>
{
public:
    EventLogStreamConnection(EventLogService& service, Stream stream) : m_service(service), m_stream(std::move(stream))
    {
    }

    // Needs an object already owned by a shared_ptr, because shared_from_this has no owner to
    // share inside a constructor.
    void Run()
    {
        if constexpr (std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>)
        {
            // A client that refuses the certificate ends here: nothing is
            // read, nothing logged.
            m_stream.async_handshake(boost::asio::ssl::stream_base::server,
                                     [self = this->shared_from_this()](beast::error_code ec)
                                     {
                                         if (ec)
                                             return self->Close();
                                         self->Read();
                                     });
        }
        else
            Read();
    }

    void Close() override
    {
        // Stop, a reset and the connection's own handlers may all come here. Closing the socket
        // makes the pending operation fail, and its handler may call Close once more.
        if (m_closed)
            return;
        m_closed = true;
        beast::error_code ignored;
        EventLogSocket(m_stream).shutdown(Tcp::socket::shutdown_both, ignored);
        EventLogSocket(m_stream).close(ignored);
    }

private:
    void Read()
    {
        // A parser takes one message, so each request gets a new one. The buffer is kept, as it
        // may already hold the start of the next request.
        m_parser.emplace();
        m_parser->header_limit(kRequestHeaderLimit);
        m_parser->body_limit(kRequestBodyLimit);
        http::async_read(m_stream, m_buffer, *m_parser,
                         [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnRequest(ec); });
    }

    void OnRequest(beast::error_code ec)
    {
        // The connection was closed while the read was pending, so the request is neither logged
        // nor answered.
        if (m_closed)
            return;
        if (ec)
        {
            // These errors mean that the client has left or the socket was closed, so there is
            // nobody to answer.
            if (ec == http::error::end_of_stream || ec == boost::asio::error::eof ||
                ec == boost::asio::error::operation_aborted || ec == boost::asio::error::connection_reset ||
                ec == boost::asio::ssl::error::stream_truncated)
                return Close();
            // What the parser refuses still gets an answer, then the end.
            EventLogService::Reply bad{400, "Unreadable request: " + ec.message() + "\n", "text/plain; charset=utf-8"};
            // 11 is HTTP/1.1 in Beast's numbering; it is fixed here because a request that failed
            // to parse may have no version to repeat. No keep-alive follows, since the place where
            // a next request would begin is unknown.
            return Write(bad, 11, false);
        }
        const http::request<http::string_body>& request = m_parser->get();
        json headers = json::array();
        // Runs entry for entry beside the list above, repeated fields included: ["Host", "a"]
        // there is ["Host", "61"] here. The hex form keeps the exact bytes even where a value is
        // not valid UTF-8.
        json hex = json::array();
        std::optional<std::string> intervalStart;
        for (const auto& field : request)
        {
            const std::string name(field.name_string());
            const std::string value(field.value());
            headers.push_back({name, value});
            hex.push_back({name, Hex(value)});
            // HTTP field names ignore case, and the first of several such fields counts.
            if (!intervalStart && beast::iequals(field.name_string(), "IntervalStart"))
                intervalStart = value;
        }
        const std::string method(request.method_string());
        const std::string target(request.target());
        // Recorded before the answer is chosen, so that a request that is then held or refused
        // shows in the log too.
        m_service.Record({{"source", "event_log"},
                          {"method", method},
                          {"target", target},
                          {"tls", std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>},
                          {"headers", std::move(headers)},
                          {"headers_hex", std::move(hex)},
                          {"body", request.body()}});
        const EventLogService::Reply reply =
            m_service.Answer(method, target, intervalStart ? &*intervalStart : nullptr);
        if (reply.stall)
        {
            // Hold lets event_log_reset find and release the connection. It stores no owner, so
            // the read that Drain keeps pending is what holds the object alive.
            m_service.Hold(this->shared_from_this());
            return Drain();
        }
        if (reply.endless)
            return WriteEndless(reply.endlessBytes);
        Write(reply, request.version(), request.keep_alive());
    }

    void Write(const EventLogService::Reply& reply, unsigned version, bool keepAlive)
    {
        // A member rather than a local, because the write goes on using it after this method has
        // returned.
        m_response.emplace(static_cast<http::status>(reply.status), version);
        m_response->set(http::field::server, "orv_test_server event log");
        if (!reply.contentType.empty())
            m_response->set(http::field::content_type, reply.contentType);
        if (!reply.location.empty())
            m_response->set(http::field::location, reply.location);
        m_response->keep_alive(keepAlive);
        m_response->body() = reply.body;
        // Derives Content-Length from the body, which must therefore be set before this.
        m_response->prepare_payload();
        http::async_write(m_stream, *m_response,
                          [self = this->shared_from_this(), keepAlive](beast::error_code ec, std::size_t)
                          {
                              if (ec)
                                  return self->Close();
                              if (keepAlive)
                                  return self->Read();
                              // The end of the answer, then the client's close: closed at once
                              // over bytes it still sends (an oversized header), the socket
                              // would reset and take the answer with it.
                              beast::error_code ignored;
                              EventLogSocket(self->m_stream).shutdown(Tcp::socket::shutdown_send, ignored);
                              self->Drain();
                          });
    }

    // A 200 head, then chunks of rows of a log page that never closes, until
    // `bound` bytes of chunks went out (0: until the client goes away); the
    // connection is then held, its body still open.
    void WriteEndless(std::uint64_t bound)
    {
        m_endlessBound = bound;
        m_endlessSent = 0;
        static const std::string kOpening = "{\"Logs\": [";
        // Each chunk begins with its length in hexadecimal; the opening has 10 bytes, so this line
        // is "a".
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", kOpening.size());
        m_endlessHead = "HTTP/1.1 200 OK\r\nServer: orv_test_server event log\r\n"
                        "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n" +
                        std::string(size) + kOpening + "\r\n";
        // The text is a member because the buffer only refers to it, and it must last until the
        // write is done.
        boost::asio::async_write(m_stream, boost::asio::buffer(m_endlessHead),
                                 [self = this->shared_from_this()](beast::error_code ec, std::size_t)
                                 {
                                     if (ec)
                                         return self->Close();
                                     self->WriteEndlessChunk();
                                 });
    }

    void WriteEndlessChunk()
    {
        // Built once and shared by the connections, so a pending write can refer to it without a
        // copy. A row has 41 bytes; 400 of them pass 16384 and make 16400, so the size line reads
        // "4010".
        static const std::string kChunk = []
        {
            std::string rows;
            while (rows.size() < 16 * 1024)
                rows += "{\"EventId\": 1, \"VariableValue\": \"again\"},";
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", rows.size());
            return std::string(size) + rows + "\r\n";
        }();
        // Checked between whole chunks, so the bound may be overshot. With 16408 bytes a chunk,
        // framing included, a bound of 20000 stops after the second, at 32816. No closing chunk is
        // sent, which leaves the client waiting for more.
        if (m_endlessBound != 0 && m_endlessSent >= m_endlessBound)
        {
            m_service.Hold(this->shared_from_this());
            return Drain();
        }
        boost::asio::async_write(m_stream, boost::asio::buffer(kChunk),
                                 [self = this->shared_from_this()](beast::error_code ec, std::size_t written)
                                 {
                                     // The flag matters as well as the error: Close may run after
                                     // a write has succeeded but before its handler does.
                                     if (ec || self->m_closed)
                                         return self->Close();
                                     self->m_endlessSent += written;
                                     self->WriteEndlessChunk();
                                 });
    }

    // Reads and drops whatever else the client sends, so that its going
    // away is seen and the connection ends.
    void Drain()
    {
        m_stream.async_read_some(boost::asio::buffer(m_scratch),
                                 [self = this->shared_from_this()](beast::error_code ec, std::size_t)
                                 {
                                     if (ec || self->m_closed)
                                         return self->Close();
                                     self->Drain();
                                 });
    }

    EventLogService& m_service;
    Stream m_stream;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    std::optional<http::response<http::string_body>> m_response;
    std::array<char, 4096> m_scratch{};
    std::string m_endlessHead;
    std::uint64_t m_endlessBound = 0;
    std::uint64_t m_endlessSent = 0;
    bool m_closed = false;
};
} // namespace detail

// Helpers named apart: the server's units are compiled in batches.
namespace eventlog
{
using nlohmann::json;

// Applies to each row count separately; the limit itself is still accepted.
constexpr std::size_t kPageRowLimit = 1000000;

json Fail(const std::string& error)
{
    return {{"ok", false}, {"error", error}};
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The length is compared first, because the subtraction would wrap around for a text shorter
    // than the end.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool Digits(const std::string& text, std::size_t from, std::size_t count, int& value)
{
    // Holds a partial number when a later character fails, so it means something only after a true
    // return. Reading two digits of "2024-05" from position 5 gives 5.
    value = 0;
    for (std::size_t i = from; i < from + count; ++i)
    {
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// "YYYY<sep>MM<sep>DD hh:mm:ss" with an optional ".zzz" (required when
// `milliseconds`) as the 14 digits of its whole second, which compare as
// the times do; empty when the text is not of that form.
std::string SecondKey(const std::string& text, char separator, bool milliseconds)
{
    // The two lengths are the forms without and with milliseconds. Settling them first keeps the
    // fixed positions below inside the text.
    if (text.size() != 19 && text.size() != 23)
        return {};
    if (milliseconds && text.size() != 23)
        return {};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
    const bool shaped = Digits(text, 0, 4, year) && text[4] == separator && Digits(text, 5, 2, month) &&
                        text[7] == separator && Digits(text, 8, 2, day) && text[10] == ' ' &&
                        Digits(text, 11, 2, hour) && text[13] == ':' && Digits(text, 14, 2, minute) &&
                        text[16] == ':' && Digits(text, 17, 2, second) &&
                        (text.size() == 19 || (text[19] == '.' && Digits(text, 20, 3, ms)));
    // The day is not matched to its month, so a 31st of February passes; the key only has to sort.
    if (!shaped || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59)
        return {};
    // Cutting at 19 drops the milliseconds, and keeping digits alone drops the separators:
    // "2024-03-05 07:08:09.250" and "2024/03/05 07:08:09.999" both become "20240305070809".
    std::string key = text.substr(0, 19);
    key.erase(std::remove_if(key.begin(), key.end(), [](char c) { return c < '0' || c > '9'; }), key.end());
    return key;
}

bool ReadRows(const json& command, const char* key, std::size_t& rows, std::string& error)
{
    // An absent key leaves the caller's number as it was, which is how event_log_pages changes
    // just the counts it is given.
    if (!command.contains(key))
        return true;
    const json& value = command[key];
    // Refuses negative numbers, fractions and null, and compares in 64 bits before the value is
    // narrowed to a size.
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > kPageRowLimit)
    {
        error = std::string("\"") + key + "\" is a number of rows from 0 to " + std::to_string(kPageRowLimit);
        return false;
    }
    rows = value.get<std::size_t>();
    return true;
}
} // namespace eventlog

EventLogService::EventLogService(boost::asio::io_context& io, std::uint64_t seed, LogSink log,
                                 std::function<std::size_t()> connections, TlsContexts tls)
    : m_io(io), m_log(std::move(log)), m_connections(std::move(connections)), m_tlsContexts(std::move(tls)),
      m_seed(seed)
{
}

EventLogService::~EventLogService()
{
    Stop();
}

bool EventLogService::Listen(std::unique_ptr<boost::asio::ip::tcp::acceptor>& acceptor, std::uint16_t& port,
                             std::string& error)
{
    boost::system::error_code ec;
    // Port 0 lets the system choose a free port, which is read back below once the acceptor
    // listens.
    const boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::make_address_v4("127.0.0.1"), 0);
    acceptor = std::make_unique<boost::asio::ip::tcp::acceptor>(m_io);
    acceptor->open(endpoint.protocol(), ec);
    if (!ec)
        acceptor->bind(endpoint, ec);
    if (!ec)
        acceptor->listen(boost::asio::socket_base::max_listen_connections, ec);
    if (ec)
    {
        error = "event-log port: " + ec.message();
        // Leaves a null pointer, which Stop skips, instead of a half-opened acceptor.
        acceptor.reset();
        return false;
    }
    port = acceptor->local_endpoint().port();
    return true;
}

bool EventLogService::Start(std::string& error)
{
    if (!Listen(m_acceptor, m_port, error))
        return false;
    // Plain HTTP runs from here on. If the TLS half below fails, this acceptor stays open until
    // Stop closes it.
    Accept();
    if (!m_tlsContexts)
        return true;
    // Kept as a plain pointer, so the context must stay valid for as long as connections are
    // accepted with it.
    m_tlsContext = m_tlsContexts(m_identity);
    if (m_tlsContext == nullptr)
    {
        error = "event-log port: no TLS context of " + m_identity;
        return false;
    }
    if (!Listen(m_tlsAcceptor, m_tlsPort, error))
        return false;
    AcceptTls();
    return true;
}

void EventLogService::Stop()
{
    if (m_stopped)
        return;
    // Set before anything is closed, so that an accept handler already queued starts no new
    // accept. It also makes the call from the destructor harmless after an explicit Stop.
    m_stopped = true;
    boost::system::error_code ignored;
    if (m_acceptor)
        m_acceptor->close(ignored);
    if (m_tlsAcceptor)
        m_tlsAcceptor->close(ignored);
    // Close only ends the sockets; each object goes away when its pending handler has run and let
    // go of it.
    for (const auto& weak : m_open)
        if (const auto connection = weak.lock())
            connection->Close();
    m_open.clear();
    m_held.clear();
}

void EventLogService::Adopt(const std::shared_ptr<detail::EventLogConnection>& connection)
{
    // Sweeping the ended connections at each new one keeps the list from growing over a long run.
    std::erase_if(m_open, [](const auto& weak) { return weak.expired(); });
    m_open.push_back(connection);
}

void EventLogService::Accept()
{
    m_acceptor->async_accept(
        [this](boost::system::error_code ec, boost::asio::ip::tcp::socket socket)
        {
            // A successful accept may already be queued when Stop runs, so the flag is tested
            // beside the error. Other errors lose one socket and the loop goes on.
            if (ec == boost::asio::error::operation_aborted || m_stopped)
                return;
            if (!ec)
            {
                boost::system::error_code ignored;
                socket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
                auto connection = std::make_shared<detail::EventLogStreamConnection<boost::beast::tcp_stream>>(
                    *this, boost::beast::tcp_stream(std::move(socket)));
                // Registered before it starts, so that Stop can reach it from its first read on.
                Adopt(connection);
                connection->Run();
            }
            Accept();
        });
}

void EventLogService::AcceptTls()
{
    m_tlsAcceptor->async_accept(
        [this](boost::system::error_code ec, boost::asio::ip::tcp::socket socket)
        {
            if (ec == boost::asio::error::operation_aborted || m_stopped)
                return;
            if (!ec)
            {
                using TlsStream = boost::beast::ssl_stream<boost::beast::tcp_stream>;
                boost::system::error_code ignored;
                socket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
                // The context is read at accept time: a change of identity shows on connections
                // accepted afterwards, while open ones keep the certificate they began with.
                auto connection = std::make_shared<detail::EventLogStreamConnection<TlsStream>>(
                    *this, TlsStream(boost::beast::tcp_stream(std::move(socket)), *m_tlsContext));
                Adopt(connection);
                connection->Run();
            }
            AcceptTls();
        });
}

void EventLogService::Hold(const std::shared_ptr<detail::EventLogConnection>& connection)
{
    // Held clients that have gone away leave expired pointers behind, which are cleared here and
    // before each count.
    std::erase_if(m_held, [](const auto& weak) { return weak.expired(); });
    m_held.push_back(connection);
}

std::size_t EventLogService::HeldCount()
{
    std::erase_if(m_held, [](const auto& weak) { return weak.expired(); });
    return m_held.size();
}

const EventLogService::Scripted* EventLogService::ScriptedFor(const std::string& path) const
{
    const Scripted* found = nullptr;
    std::size_t length = 0;
    // The longest matching end wins: with "/logs" and "/v1/logs" scripted, "/api/v1/logs" gets the
    // second. The result points into the map and is valid until that entry is replaced or cleared.
    for (const auto& [end, scripted] : m_scripted)
        if (eventlog::EndsWith(path, end) && (found == nullptr || end.size() > length))
        {
            found = &scripted;
            length = end.size();
        }
    return found;
}

std::optional<std::string> EventLogService::SeededPage(const std::string& path, const std::string* intervalStart) const
{
    // The leading slash in these ends keeps them apart: "/audit_logs" does not end with "/logs",
    // so the order of the tests does not matter. With no row count set, the statistics follow the
    // number of connections at the time of the request.
    if (eventlog::EndsWith(path, "/statistics"))
        return gen::MakeStatisticsPage(m_seed, m_statisticsRows ? *m_statisticsRows : m_connections());
    if (eventlog::EndsWith(path, "/logs"))
        return gen::MakeEventLogPage(m_seed, m_logRows);
    if (eventlog::EndsWith(path, "/audit_logs"))
        return gen::MakeAuditPage(m_seed, m_auditRows);
    if (!eventlog::EndsWith(path, "/system_logs"))
        return std::nullopt;
    const std::string page = gen::MakeSystemLogPage(m_seed, m_systemRows);
    if (intervalStart == nullptr || intervalStart->empty())
        return page;
    // The rows after the given second: a pull that names the time of the
    // last row it holds gets only the rows of later seconds.
    const std::string after = eventlog::SecondKey(*intervalStart, '-', false);
    // Both keys are 14 digits, so comparing them as text orders them by time. After 10:00:05 a row
    // of 10:00:05.900 is left out and one of 10:00:06.000 stays. A row whose time cannot be read
    // has an empty key and drops out.
    json document = json::parse(page);
    json later = json::array();
    for (json& row : document["Logs"])
        if (eventlog::SecondKey(row.value("EventTimestamp", std::string()), '/', true) > after)
            later.push_back(std::move(row));
    document["Logs"] = std::move(later);
    return document.dump();
}

EventLogService::Reply EventLogService::Answer(const std::string& method, const std::string& target,
                                               const std::string* intervalStart) const
{
    static const std::string kText = "text/plain; charset=utf-8";
    static const std::string kJson = "application/json";
    // The order of the cases below decides which wins: a stall comes before an endless body, that
    // before a scripted text, and the seeded page is last.
    if (method != "GET")
        return {405, "The event-log service answers GET only\n", kText};
    if (target.empty() || target.front() != '/')
        return {400, "The target is no path: " + target + "\n", kText};
    // The query is cut off before matching; without a "?" the whole target is the path.
    const std::string path = target.substr(0, target.find('?'));
    const Scripted* scripted = ScriptedFor(path);
    if (scripted && scripted->stall)
    {
        Reply held;
        held.stall = true;
        return held;
    }
    if (scripted && scripted->endless)
    {
        Reply endless;
        endless.endless = true;
        endless.endlessBytes = scripted->bytes;
        return endless;
    }
    if (scripted && scripted->body)
    {
        // The content type follows the text itself: "12" is a JSON document, "gone" is plain text.
        const bool isJson = json::accept(*scripted->body);
        Reply reply{scripted->status, *scripted->body, isJson ? kJson : kText};
        reply.location = scripted->location;
        return reply;
    }
    // Refused here because an unreadable time has an empty key, which would sort before every row.
    // This also comes ahead of a script that sets only a status, but not ahead of a scripted body.
    if (intervalStart && !intervalStart->empty() && eventlog::EndsWith(path, "/system_logs") &&
        eventlog::SecondKey(*intervalStart, '-', false).empty())
        return {400, "IntervalStart is no time of the form yyyy-MM-dd hh:mm:ss[.zzz]: " + *intervalStart + "\n", kText};
    std::optional<std::string> page = SeededPage(path, intervalStart);
    if (scripted)
    {
        // A script without a body puts its status on the seeded page, or on an empty text where
        // the path has none. Moving the text out leaves the optional filled, so the second test of
        // it still holds.
        Reply reply{scripted->status, page ? std::move(*page) : std::string(), page ? kJson : kText};
        reply.location = scripted->location;
        return reply;
    }
    if (!page)
        return {404, "No event-log page at " + path + "\n", kText};
    return {200, std::move(*page), kJson};
}

json EventLogService::PagesJson() const
{
    // A null for the statistics means that they follow the connection count, and event_log_pages
    // takes the same keys and the same null.
    return {{"seed", m_seed},
            {"statistics", m_statisticsRows ? json(*m_statisticsRows) : json()},
            {"logs", m_logRows},
            {"audit", m_auditRows},
            {"system", m_systemRows}};
}

// The result says whether the command belongs to this service, not whether it worked: a refused
// command returns true with its error in the reply, and an unknown one returns false with the
// reply untouched.
bool EventLogService::Command(const std::string& cmd, const json& command, json& reply)
{
    if (cmd == "event_log_answer")
    {
        const json path = command.value("path", json());
        if (!path.is_string() || path.get<std::string>().empty() || path.get<std::string>().front() != '/')
        {
            reply = eventlog::Fail("\"path\" is the end of a path, beginning with \"/\"");
            return true;
        }
        // Collected aside and stored after the last check, so a refused command leaves the earlier
        // answer for that path in place.
        Scripted scripted;
        const json status = command.value("status", json(200));
        if (!status.is_number_integer() || status.get<int>() < 200 || status.get<int>() > 599)
        {
            reply = eventlog::Fail("\"status\" is an HTTP status from 200 to 599");
            return true;
        }
        scripted.status = status.get<int>();
        const json body = command.value("body", json());
        if (!body.is_null() && !body.is_string())
        {
            reply = eventlog::Fail("\"body\" is a text (omitted: the seeded page)");
            return true;
        }
        if (body.is_string())
            scripted.body = body.get<std::string>();
        const json stall = command.value("stall", json(false));
        if (!stall.is_boolean())
        {
            reply = eventlog::Fail("\"stall\" is true or false");
            return true;
        }
        scripted.stall = stall.get<bool>();
        const json location = command.value("location", json(""));
        if (!location.is_string())
        {
            reply = eventlog::Fail("\"location\" is a text (sent as the Location header)");
            return true;
        }
        scripted.location = location.get<std::string>();
        const json endless = command.value("endless", json(false));
        // The default is spelled as unsigned because a plain 0 would be a signed number and fail
        // the check below.
        const json bytes = command.value("bytes", json(std::uint64_t{0}));
        if (!endless.is_boolean() || !bytes.is_number_unsigned())
        {
            reply = eventlog::Fail("\"endless\" is true or false, \"bytes\" a number of bytes (0: no bound)");
            return true;
        }
        scripted.endless = endless.get<bool>();
        scripted.bytes = bytes.get<std::uint64_t>();
        m_scripted[path.get<std::string>()] = std::move(scripted);
        reply = {{"ok", true}};
        return true;
    }
    if (cmd == "event_log_reset")
    {
        // Counted before the clearing, for the reply.
        const std::size_t answers = m_scripted.size();
        m_scripted.clear();
        // New HTTPS connections present server A's certificate again.
        if (m_tlsContexts)
            if (boost::asio::ssl::context* context = m_tlsContexts("server-a"))
            {
                // Name and context change together, and only when the context was found; otherwise
                // the present identity stays.
                m_identity = "server-a";
                m_tlsContext = context;
            }
        std::size_t released = 0;
        std::vector<std::weak_ptr<detail::EventLogConnection>> held;
        // Empties the service's list at once; the loop then counts only the connections that still
        // exist.
        held.swap(m_held);
        for (const auto& weak : held)
            if (const auto connection = weak.lock())
            {
                connection->Close();
                ++released;
            }
        reply = {{"ok", true}, {"released", released}, {"answers", answers}};
        return true;
    }
    if (cmd == "event_log_pages")
    {
        std::string error;
        std::uint64_t seed = m_seed;
        // Working copies that begin with the present values: keys left out keep their number, and
        // nothing is stored until every key has passed.
        std::size_t logs = m_logRows, audit = m_auditRows, system = m_systemRows;
        std::size_t statistics = m_statisticsRows.value_or(0);
        if (command.contains("seed"))
        {
            if (!command["seed"].is_number_unsigned())
            {
                reply = eventlog::Fail("\"seed\" is a non-negative integer");
                return true;
            }
            seed = command["seed"].get<std::uint64_t>();
        }
        // Null needs its own case, since ReadRows would refuse it. It brings back the count that
        // follows the connections, while leaving the key out changes nothing.
        const bool statisticsDefault = command.contains("statistics") && command["statistics"].is_null();
        if ((!statisticsDefault && !eventlog::ReadRows(command, "statistics", statistics, error)) ||
            !eventlog::ReadRows(command, "logs", logs, error) || !eventlog::ReadRows(command, "audit", audit, error) ||
            !eventlog::ReadRows(command, "system", system, error))
        {
            reply = eventlog::Fail(error);
            return true;
        }
        m_seed = seed;
        if (statisticsDefault)
            m_statisticsRows.reset();
        else if (command.contains("statistics"))
            m_statisticsRows = statistics;
        m_logRows = logs;
        m_auditRows = audit;
        m_systemRows = system;
        reply = PagesJson();
        reply["ok"] = true;
        return true;
    }
    if (cmd == "event_log_identity")
    {
        const json identity = command.value("identity", json());
        boost::asio::ssl::context* context =
            identity.is_string() && m_tlsContexts ? m_tlsContexts(identity.get<std::string>()) : nullptr;
        // Covers a name that is no text, one without a context, and a service without TLS; the
        // identity in use is kept.
        if (context == nullptr)
        {
            reply = eventlog::Fail("\"identity\" names a certificate identity of the server (\"server-a\", "
                                   "\"unrelated\", \"self-signed\", ...)");
            return true;
        }
        m_identity = identity.get<std::string>();
        m_tlsContext = context;
        reply = {{"ok", true}, {"identity", m_identity}};
        return true;
    }
    if (cmd == "event_log_state")
    {
        // Begun as an object so that no scripted answers show as {} and not as null. A null body
        // in an entry stands for the seeded page.
        json answers = json::object();
        for (const auto& [path, scripted] : m_scripted)
            answers[path] = {{"status", scripted.status},
                             {"body", scripted.body ? json(*scripted.body) : json()},
                             {"stall", scripted.stall},
                             {"location", scripted.location},
                             {"endless", scripted.endless},
                             {"bytes", scripted.bytes}};
        reply = {{"ok", true},
                 {"held", HeldCount()},
                 {"answers", std::move(answers)},
                 {"pages", PagesJson()},
                 {"identity", m_identity}};
        return true;
    }
    return false;
}
} // namespace testserver
