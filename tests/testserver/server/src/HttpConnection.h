#pragma once
// One accepted REST connection, plain or TLS: reads requests, asks the
// server for the answer and writes it, misbehaving as a scripted fault says.
// Only the server's own unit includes this header.

#include "Server.h"

#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace testserver
{
namespace detail
{
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

constexpr std::size_t kBodyLimit = 64 * 1024 * 1024;
constexpr std::size_t kNestingLimit = 256;

inline tcp::socket& RawSocket(beast::tcp_stream& stream) { return stream.socket(); }
inline tcp::socket& RawSocket(beast::ssl_stream<beast::tcp_stream>& stream)
{
    return stream.next_layer().socket();
}

template <class Stream>
class HttpConnection : public std::enable_shared_from_this<HttpConnection<Stream>>
{
public:
    HttpConnection(Server& server, Stream stream, std::size_t slot, bool tls)
        : m_server(server), m_stream(std::move(stream)), m_slot(slot), m_tls(tls),
          m_timer(RawSocket(m_stream).get_executor())
    {
    }

    void Run()
    {
        if constexpr (std::is_same_v<Stream, beast::ssl_stream<beast::tcp_stream>>)
        {
            m_stream.async_handshake(boost::asio::ssl::stream_base::server,
                                     [self = this->shared_from_this()](beast::error_code ec) {
                                         if (ec)
                                             return self->Close();
                                         self->m_server.CountHandshake(self->m_slot);
                                         self->ReadRequest();
                                     });
        }
        else
            ReadRequest();
    }

private:
    void ReadRequest()
    {
        switch (m_server.Mode(m_slot))
        {
        case AddressMode::Refuse: return Close();
        case AddressMode::Stall: return Hold();
        case AddressMode::Answer: break;
        }
        m_parser.emplace();
        m_parser->body_limit(kBodyLimit);
        m_parser->header_limit(1024 * 1024);
        http::async_read(m_stream, m_buffer, *m_parser,
                         [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                             self->OnRequest(ec);
                         });
    }

    void OnRequest(beast::error_code ec)
    {
        if (ec)
        {
            if (ec != http::error::end_of_stream && ec != boost::asio::error::eof &&
                ec != boost::asio::error::operation_aborted && ec != boost::asio::error::connection_reset &&
                ec != boost::asio::ssl::error::stream_truncated)
            {
                // A request the parser refuses still gets an answer.
                m_keepAlive = false;
                SetAnswer(HttpAnswer{400, ErrorBody(400, "Unreadable request: " + ec.message()), true});
                return WriteAll();
            }
            return Close();
        }
        auto request = m_parser->release();
        HttpRequest in;
        in.method = std::string(request.method_string());
        in.target = std::string(request.target());
        for (const auto& field : request)
            in.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        in.body = std::move(request.body());
        in.server = static_cast<int>(m_slot / 2);
        in.network = static_cast<int>(m_slot % 2);
        in.tls = m_tls;
        beast::error_code ignored;
        in.address = RawSocket(m_stream).local_endpoint(ignored).address().to_string();
        m_keepAlive = request.keep_alive();
        m_server.Record(in, ++m_requests);

        if (m_server.Mode(m_slot) != AddressMode::Answer)
            return ReadRequest();

        m_fault = m_server.MatchFault(in.method, in.target);
        if (m_fault && m_fault->kind == FaultKind::SwitchNetwork)
        {
            m_server.SwitchNetwork(m_slot);
            return Reset();
        }
        if (m_fault && m_fault->kind == FaultKind::SwitchServer)
            m_server.SwitchServer(m_fault->keepSessions);

        HttpAnswer answer;
        std::string reason;
        std::string extraHeaders;
        if (m_fault && m_fault->kind == FaultKind::EchoSession)
        {
            // What a careless server does: it repeats the session id it was
            // sent in the texts of its error.
            const std::string* header = in.Header("Orvanel-SessionId");
            const std::string session = header ? *header : std::string();
            answer.status = m_fault->status;
            answer.body = DumpJson({{"Title", "Session " + session + " refused"},
                                    {"Status", answer.status},
                                    {"Detail", "The session " + session + " may not reach " + in.target}});
            reason = "Refused " + session;
        }
        else if (m_fault && m_fault->kind == FaultKind::Redirect)
        {
            answer.status = m_fault->status;
            answer.json = false;
            extraHeaders = "Location: " + m_fault->location + "\r\n";
        }
        else if (m_fault && m_fault->kind == FaultKind::Status && m_fault->body == "answer")
        {
            answer = m_server.Answer(in);
            answer.status = m_fault->status;
        }
        else if (m_fault && m_fault->kind == FaultKind::Status)
        {
            answer.status = m_fault->status;
            if (m_fault->body == "none")
            {
                answer.json = false;
            }
            else
            {
                std::string login = "admin";
                answer.body = ErrorBody(answer.status, "Forced by the test",
                                        m_fault->body == "password_expiration" ? &login : nullptr);
            }
        }
        else if (!NestingWithin(in.body, kNestingLimit))
            answer = HttpAnswer{400, ErrorBody(400, "The body nests too deep"), true};
        else
            answer = m_server.Answer(in);
        if (m_fault)
            answer.body = ApplyBodyFault(*m_fault, answer.body);

        if (m_fault && m_fault->kind == FaultKind::EndlessBody)
        {
            m_head = "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
                     "Transfer-Encoding: chunked\r\n\r\n1\r\n[\r\n";
            m_body.clear();
            m_sent = 0;
            return WriteEndless();
        }
        SetAnswer(std::move(answer), reason, extraHeaders);
        if (m_fault && m_fault->kind == FaultKind::Hold)
        {
            // Nothing is read meanwhile: a second read beside the one that
            // follows the answer would break the stream.
            m_server.HoldAnswer([self = this->shared_from_this()] { self->WriteAnswer(); });
            return;
        }
        if (m_fault && m_fault->kind == FaultKind::Delay && m_fault->ms > 0)
        {
            m_timer.expires_after(std::chrono::milliseconds(m_fault->ms));
            m_timer.async_wait([self = this->shared_from_this()](beast::error_code e) {
                if (!e)
                    self->WriteAnswer();
            });
            return;
        }
        WriteAnswer();
    }

    // The head is written in front of the body, which is sent from where
    // the answer put it: a batch of notifications is half a megabyte. An
    // empty `reason` is the status's standard phrase; `extraHeaders` are
    // whole header lines.
    void SetAnswer(HttpAnswer&& answer, const std::string& reason = {}, const std::string& extraHeaders = {})
    {
        m_head = "HTTP/1.1 " + std::to_string(answer.status) + " " +
                 (reason.empty() ? ReasonPhrase(answer.status) : reason) + "\r\n" + extraHeaders;
        if (!answer.body.empty() || answer.json)
            m_head += "Content-Type: application/json; charset=utf-8\r\n";
        m_head += m_keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
        if (m_fault && m_fault->chunked)
        {
            // The same body without a declared length, in chunks of 4 KB.
            m_head += "Transfer-Encoding: chunked\r\n\r\n";
            std::string chunks;
            for (std::size_t at = 0; at < answer.body.size(); at += kChunk)
            {
                const std::size_t size = std::min(kChunk, answer.body.size() - at);
                char line[24];
                std::snprintf(line, sizeof line, "%zx\r\n", size);
                chunks.append(line).append(answer.body, at, size).append("\r\n");
            }
            m_body = std::move(chunks.append("0\r\n\r\n"));
            return;
        }
        m_head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n\r\n";
        m_body = std::move(answer.body);
    }

    static constexpr std::size_t kChunk = 4096;

    void WriteAnswer()
    {
        if (!m_fault)
            return WriteAll();
        switch (m_fault->kind)
        {
        case FaultKind::StallBody:
            m_body.resize(m_body.size() / 2);
            return WriteThen([](HttpConnection& c) { c.Hold(); });
        case FaultKind::Reset:
            // The first bytes of head and body together.
            if (m_fault->bytes <= m_head.size())
            {
                m_head.resize(m_fault->bytes);
                m_body.clear();
            }
            else
                m_body.resize(std::min(m_body.size(), m_fault->bytes - m_head.size()));
            return WriteThen([](HttpConnection& c) { c.Reset(); });
        case FaultKind::Trickle:
            m_sent = 0;
            if (m_fault->afterHead)
            {
                // A server that answers at once and then sends its body
                // slowly: every read of the client gets a byte in time.
                return boost::asio::async_write(
                    m_stream, boost::asio::buffer(m_head),
                    [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                        if (ec)
                            return self->Close();
                        self->m_head = std::move(self->m_body);
                        self->m_body.clear();
                        self->Trickle();
                    });
            }
            m_head += m_body;
            m_body.clear();
            return Trickle();
        default:
            return WriteAll();
        }
    }

    // Writes the head, then the body from where it lies, then goes on with
    // `next`. Two writes: handed to the TLS stream as one sequence of two
    // buffers, a body of half a megabyte never arrived whole (plain HTTP
    // did).
    template <class Next>
    void WriteThen(Next next)
    {
        boost::asio::async_write(
            m_stream, boost::asio::buffer(m_head),
            [self = this->shared_from_this(), next](beast::error_code ec, std::size_t) {
                if (ec)
                    return self->Close();
                if (self->m_body.empty())
                    return next(*self);
                boost::asio::async_write(self->m_stream, boost::asio::buffer(self->m_body),
                                         [self, next](beast::error_code e, std::size_t) {
                                             if (e)
                                                 return self->Close();
                                             next(*self);
                                         });
            });
    }

    void WriteAll()
    {
        WriteThen([](HttpConnection& c) {
            if (c.m_keepAlive)
                c.ReadRequest();
            else
                c.Close();
        });
    }

    void Trickle()
    {
        if (m_sent >= m_head.size())
        {
            if (m_keepAlive)
                return ReadRequest();
            return Close();
        }
        boost::asio::async_write(m_stream, boost::asio::buffer(m_head.data() + m_sent, 1),
                                 [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                                     if (ec)
                                         return self->Close();
                                     ++self->m_sent;
                                     self->m_timer.expires_after(std::chrono::milliseconds(self->m_fault->ms));
                                     self->m_timer.async_wait([self](beast::error_code e) {
                                         if (!e)
                                             self->Trickle();
                                     });
                                 });
    }

    // Writes array elements until the reader goes away; with `bytes`, only
    // until that much of the body is out, and then nothing more on an open
    // connection: a body that stalls after its start.
    void WriteEndless()
    {
        boost::asio::async_write(m_stream, boost::asio::buffer(m_head),
                                 [self = this->shared_from_this()](beast::error_code ec, std::size_t written) {
                                     if (ec)
                                         return self->Close();
                                     self->m_sent += written;
                                     if (self->m_fault->bytes > 0 && self->m_sent >= self->m_fault->bytes)
                                         return self->Hold();
                                     static const std::string kChunk = [] {
                                         std::string element = "{\"Id\":\"endless\",\"Name\":\"again\"},";
                                         std::string data;
                                         for (int i = 0; i < 64; ++i)
                                             data += element;
                                         char size[16];
                                         std::snprintf(size, sizeof size, "%zx\r\n", data.size());
                                         return std::string(size) + data + "\r\n";
                                     }();
                                     self->m_head = kChunk;
                                     self->WriteEndless();
                                 });
    }

    // Keeps the connection open without answering; what the peer still
    // sends is read and dropped, so that its close is seen.
    void Hold()
    {
        RawSocket(m_stream).async_read_some(boost::asio::buffer(m_scratch),
                                            [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                                                if (ec)
                                                    return self->Close();
                                                self->Hold();
                                            });
    }

    void Reset()
    {
        beast::error_code ignored;
        RawSocket(m_stream).set_option(boost::asio::socket_base::linger(true, 0), ignored);
        RawSocket(m_stream).close(ignored);
    }

    void Close()
    {
        beast::error_code ignored;
        m_timer.cancel();
        RawSocket(m_stream).shutdown(tcp::socket::shutdown_both, ignored);
        RawSocket(m_stream).close(ignored);
    }

    Server& m_server;
    Stream m_stream;
    std::size_t m_slot;
    bool m_tls;
    boost::asio::steady_timer m_timer;
    beast::flat_buffer m_buffer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    std::optional<Fault> m_fault;
    bool m_keepAlive = true;
    // Requests read on this connection so far.
    std::size_t m_requests = 0;
    // What is written: the head (the whole text for the trickled and
    // endless answers) and the answer's body.
    std::string m_head;
    std::string m_body;
    // Bytes of a trickled or endless answer written so far.
    std::size_t m_sent = 0;
    std::array<char, 4096> m_scratch{};
};
} // namespace detail
} // namespace testserver
