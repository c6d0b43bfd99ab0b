/*
 * Connects to a server over TLS and picks single JSON messages by name out of the stream it sends.
 * Connect has to succeed before any other call. ReadMessage and WaitClosed take in bytes through
 * State::Fill, which runs one asynchronous read against a deadline with State::Run, while Send
 * writes and blocks. Received bytes gather in one buffer that outlives the call, so what follows a
 * returned message is there for the next ReadMessage.
 */
#include "FrameClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

namespace testserver::client
{
namespace ssl = boost::asio::ssl;
using tcp = boost::asio::ip::tcp;
using nlohmann::json;

// The order of the members matters: the stream is built from io and context, so both must be
// declared before it and are destroyed after it.
struct FrameClient::State
{
    boost::asio::io_context io;
    ssl::context context{ssl::context::tls_client};
    ssl::stream<tcp::socket> stream{io, context};
    std::string buffer;
    std::string attachment;
    // Set by Fill on any read error, not only on an orderly end.
    bool closed = false;

    // Runs `start` and the I/O until `done` or the deadline; false on time-out.
    template <class Start>
    bool Run(Start start, bool& done, std::chrono::steady_clock::time_point deadline)
    {
        done = false;
        start();
        // An io_context that ran out of work stays stopped; without the restart a later call would
        // return at once and handle nothing.
        io.restart();
        while (!done && std::chrono::steady_clock::now() < deadline)
            io.run_one_until(deadline);
        if (!done)
        {
            // The pending operation still refers to locals of the caller, so it is cancelled and
            // its handler given up to a second to run before they go out of scope.
            boost::system::error_code ignored;
            stream.lowest_layer().cancel(ignored);
            io.restart();
            io.run_for(std::chrono::seconds(1));
        }
        return done;
    }

    bool Fill(std::chrono::steady_clock::time_point deadline)
    {
        char data[16384];
        std::size_t got = 0;
        boost::system::error_code result;
        bool done = false;
        if (!Run([&] {
                stream.async_read_some(boost::asio::buffer(data), [&](boost::system::error_code ec, std::size_t n) {
                    result = ec;
                    got = n;
                    done = true;
                });
            },
                 done, deadline))
            return false;
        if (result)
        {
            closed = true;
            return false;
        }
        buffer.append(data, got);
        return true;
    }
};

FrameClient::FrameClient() : m_state(std::make_unique<State>()) {}

FrameClient::~FrameClient() = default;

bool FrameClient::Connect(const std::string& address, std::uint16_t port, const std::string& caFile,
                          std::string& error)
{
    State& s = *m_state;
    // Throws when the file cannot be loaded, unlike the failures below, which come back through
    // `error`.
    s.context.load_verify_file(caFile);
    s.stream.set_verify_mode(ssl::verify_peer);
    // The certificate must be issued for the very address that is dialled.
    s.stream.set_verify_callback(ssl::host_name_verification(address));
    boost::system::error_code ec;
    s.stream.lowest_layer().connect(tcp::endpoint(boost::asio::ip::make_address(address), port), ec);
    if (ec)
    {
        error = "connect: " + ec.message();
        return false;
    }
    bool done = false;
    boost::system::error_code result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    if (!s.Run([&] {
            s.stream.async_handshake(ssl::stream_base::client, [&](boost::system::error_code e) {
                result = e;
                done = true;
            });
        },
               done, deadline) ||
        result)
    {
        error = "handshake: " + (result ? result.message() : std::string("timed out"));
        return false;
    }
    return true;
}

bool FrameClient::Send(const json& message)
{
    std::string text = message.dump();
    // A zero byte ends each message. It is part of the string's size, so it is sent along.
    text.push_back('\0');
    boost::system::error_code ec;
    boost::asio::write(m_state->stream, boost::asio::buffer(text), ec);
    return !ec;
}

// Returns the next message called `name` and drops the binary frames and other messages before it.
// The timeout covers the whole call, not a single read. An unparsable message ends the search with
// nullopt.
std::optional<json> FrameClient::ReadMessage(const std::string& name, std::chrono::milliseconds timeout)
{
    State& s = *m_state;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        // Cut one frame off the buffer when it is complete.
        if (!s.buffer.empty() && static_cast<unsigned char>(s.buffer[0]) == 0xFF)
        {
            if (s.buffer.size() >= 4)
            {
                // The length has its low byte first: 0x34 0x12 means 0x1234, 4660 bytes after the
                // 4 of the header. An incomplete frame stays in the buffer until more is read.
                const std::size_t length = static_cast<unsigned char>(s.buffer[2]) |
                                           (static_cast<std::size_t>(static_cast<unsigned char>(s.buffer[3])) << 8);
                if (s.buffer.size() >= 4 + length)
                {
                    s.buffer.erase(0, 4 + length);
                    continue;
                }
            }
        }
        else if (const std::size_t end = s.buffer.find('\0'); end != std::string::npos)
        {
            const json message = json::parse(s.buffer.substr(0, end), nullptr, false);
            if (!message.is_object())
                return std::nullopt;
            const std::size_t att = message.value("att", std::size_t{0});
            // The attachment follows the zero byte and may itself hold zeros, so it is cut off by
            // its count: with `end` 40 and `att` 10, 51 bytes must be there.
            if (s.buffer.size() >= end + 1 + att)
            {
                const std::string attachment = s.buffer.substr(end + 1, att);
                s.buffer.erase(0, end + 1 + att);
                if (message.value("msg", std::string()) == name)
                {
                    s.attachment = attachment;
                    return message;
                }
                continue;
            }
        }
        if (!s.Fill(deadline))
            return std::nullopt;
    }
}

// The reference points into the client's state; the next message returned by ReadMessage
// overwrites it, with an empty string if that one has no attachment.
const std::string& FrameClient::LastAttachment() const
{
    return m_state->attachment;
}

bool FrameClient::WaitClosed(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!m_state->closed)
    {
        // Whatever still arrives is thrown away, including messages not yet read.
        m_state->buffer.clear();
        if (!m_state->Fill(deadline) && !m_state->closed)
            return false;
    }
    return true;
}
} // namespace testserver::client
