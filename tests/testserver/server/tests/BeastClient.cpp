/*
 * Sends single HTTP requests for the tests, over plain TCP or TLS, and offers a raw socket
 * exchange for text that an HTTP library would not send. Fetch connects, does the TLS handshake
 * when asked and hands the stream to Exchange, which writes the request and reads the answer; Get
 * and Send only fill in a Request for it. The calls look synchronous because each phase starts an
 * asynchronous operation and runs a local io_context until it finishes or its deadline passes.
 * Failures come back in the result's fields, not as test failures.
 */
#include "BeastClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testserver::client
{
namespace
{
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;

// Works on both kinds of stream: `stream` carries the HTTP bytes, while `lowest` is the TCP layer
// beneath it, which owns the deadline. Without TLS both are the same object.
template <class Stream>
void Exchange(Stream& stream, beast::tcp_stream& lowest, const Request& request, Reply& reply,
              boost::asio::io_context& io)
{
    http::request<http::string_body> out;
    out.method_string(request.method);
    out.target(request.target);
    out.version(11);
    out.set(http::field::host, request.address);
    for (const auto& [name, value] : request.headers)
        out.set(name, value);
    // A plain GET goes out with no content headers. A POST enters this branch even when its body
    // is empty, and prepare_payload then announces a length of 0.
    if (!request.body.empty() || request.method != "GET")
    {
        out.set(http::field::content_type, "application/json; charset=utf-8");
        out.body() = request.body;
        out.prepare_payload();
    }
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    parser.body_limit(request.bodyLimit);
    // Only the read handler can store a success here, so a request that was written but never
    // answered still counts as failed.
    beast::error_code result = boost::asio::error::timed_out;
    // Set once for the write and the read together: with the default of 10 seconds, a write that
    // takes 4 leaves 6 for the answer.
    lowest.expires_after(request.timeout);
    http::async_write(stream, out, [&](beast::error_code ec, std::size_t) {
        if (ec)
        {
            result = ec;
            return;
        }
        http::async_read(stream, buffer, parser, [&](beast::error_code e, std::size_t) { result = e; });
    });
    // The io_context stopped when the previous phase ran out of work; without restart(), run()
    // would return at once and no handler would be called.
    io.restart();
    io.run();
    if (result)
    {
        reply.error = result.message();
        return;
    }
    auto response = parser.release();
    reply.ok = true;
    reply.status = static_cast<int>(response.result_int());
    reply.body = response.body();
    for (const auto& field : response)
        reply.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
}
} // namespace

// Names compare without regard to case and the first match wins. An absent header and an empty one
// both give an empty string.
std::string Reply::Header(const std::string& name) const
{
    for (const auto& [key, value] : headers)
        if (beast::iequals(key, name))
            return value;
    return {};
}

// Connect, handshake and exchange each get the full time-out, so a TLS request may take up to
// three times `timeout`. The error text starts with "connect: " or "handshake: " when it failed in
// one of those phases.
Reply Fetch(const Request& request)
{
    Reply reply;
    boost::asio::io_context io;
    beast::tcp_stream lowest(io);
    const tcp::endpoint endpoint(boost::asio::ip::make_address(request.address), request.port);
    beast::error_code connectResult = boost::asio::error::timed_out;
    lowest.expires_after(request.timeout);
    lowest.async_connect(endpoint, [&](beast::error_code ec) { connectResult = ec; });
    io.run();
    if (connectResult)
    {
        reply.error = "connect: " + connectResult.message();
        return reply;
    }
    if (!request.tls)
    {
        Exchange(lowest, lowest, request, reply, io);
        return reply;
    }
    ssl::context context(ssl::context::tls_client);
    if (!request.caFile.empty())
    {
        context.load_verify_file(request.caFile);
        context.set_verify_mode(ssl::verify_peer);
        // The connection is made to a numeric address, so a certificate issued for a name passes
        // only when `serverName` gives that name.
        context.set_verify_callback(ssl::host_name_verification(request.serverName.empty() ? request.address
                                                                                           : request.serverName));
    }
    else
        context.set_verify_mode(ssl::verify_none);
    // The TLS stream refers to `lowest` rather than owning it, so the connection already made is
    // used and the deadlines set on `lowest` also cover the TLS operations.
    beast::ssl_stream<beast::tcp_stream&> stream(lowest, context);
    beast::error_code handshakeResult = boost::asio::error::timed_out;
    lowest.expires_after(request.timeout);
    stream.async_handshake(ssl::stream_base::client, [&](beast::error_code ec) { handshakeResult = ec; });
    io.restart();
    io.run();
    if (handshakeResult)
    {
        reply.error = "handshake: " + handshakeResult.message();
        return reply;
    }
    Exchange(stream, lowest, request, reply, io);
    return reply;
}

Reply Get(const std::string& address, std::uint16_t port, const std::string& target, const std::string& session)
{
    Request request;
    request.address = address;
    request.port = port;
    request.target = target;
    if (!session.empty())
        request.headers.emplace_back("Orvanel-SessionId", session);
    return Fetch(request);
}

Reply Send(const std::string& address, std::uint16_t port, const std::string& method, const std::string& target,
           const std::string& body, const std::string& session)
{
    Request request;
    request.address = address;
    request.port = port;
    request.method = method;
    request.target = target;
    request.body = body;
    if (!session.empty())
        request.headers.emplace_back("Orvanel-SessionId", session);
    return Fetch(request);
}

RawResult RawExchange(const std::string& address, std::uint16_t port, const std::string& text,
                      std::chrono::milliseconds quietWait, std::size_t stopAfter)
{
    RawResult result;
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &to.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0)
    {
        // errno is read before close(), which may overwrite it.
        result.refused = errno == ECONNREFUSED;
        close(fd);
        return result;
    }
    (void)send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    for (;;)
    {
        pollfd p{fd, POLLIN, 0};
        // The wait begins anew after each read, so `quietWait` limits a silence and not the whole
        // exchange.
        const int n = poll(&p, 1, static_cast<int>(quietWait.count()));
        if (n == 0)
        {
            result.quiet = true;
            break;
        }
        if (n < 0 && errno == EINTR)
            continue;
        char buffer[65536];
        const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
        if (got == 0)
        {
            result.closed = true;
            break;
        }
        // A receive error other than a reset leaves all the flags false, though the bytes read so
        // far are kept.
        if (got < 0)
        {
            result.reset = errno == ECONNRESET;
            break;
        }
        ++result.reads;
        result.bytes.append(buffer, static_cast<std::size_t>(got));
        // Tested after the whole read is appended, so more than `stopAfter` bytes may come back:
        // with a limit of 10, a first read of 500 bytes returns all 500.
        if (result.bytes.size() >= stopAfter)
            break;
    }
    close(fd);
    return result;
}
} // namespace testserver::client
