/*
 * Turns asynchronous Asio operations into blocking calls on the calling thread: each starts with a
 * handler, then m_io is run until that handler sets a flag or kTestTimeout passes. ConnectTcp has
 * to succeed before StartHandshake, and the handshake has to finish before bytes are written or
 * read. Received bytes go through Fill into m_buffer; the readers take what they need from its
 * front and leave the rest for the next call, so frame and raw reads can be mixed.
 */
#include "TlsTestClient.h"

#include "Certificates.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

namespace testserver::tcp::test
{
namespace asio = boost::asio;
using boost::system::error_code;

TlsTestClient::TlsTestClient(const Certificates* trusted)
    : m_context(asio::ssl::context::tls_client), m_stream(m_io, m_context)
{
    if (trusted)
        trusted->TrustIn(m_context);
}

TlsTestClient::~TlsTestClient()
{
    Close();
}

bool TlsTestClient::RunUntil(const bool& done)
{
    const auto deadline = std::chrono::steady_clock::now() + kTestTimeout;
    // A context that ran out of work stays stopped, and run_one_for would return at once without
    // this.
    m_io.restart();
    while (!done && std::chrono::steady_clock::now() < deadline)
        m_io.run_one_for(deadline - std::chrono::steady_clock::now());
    if (done)
        return true;
    // Cancel and let the handler see it, so nothing refers to gone locals.
    error_code ignored;
    m_stream.lowest_layer().cancel(ignored);
    m_io.restart();
    while (!done)
        m_io.run_one();
    return false;
}

// The handler refers to the locals `done` and `result`. That holds because RunUntil returns only
// after the handler has run, even on a time-out.
template <typename Start> error_code TlsTestClient::Run(Start&& start)
{
    bool done = false;
    error_code result;
    m_io.restart();
    start(
        [&](const error_code& error)
        {
            result = error;
            done = true;
        });
    // After a time-out `result` holds the cancelled operation's own outcome, so it is replaced by
    // timed_out.
    return RunUntil(done) ? result : asio::error::timed_out;
}

error_code TlsTestClient::ConnectTcp(const std::string& address, uint16_t port)
{
    error_code error;
    // Parses numeric addresses only; a host name ends here with an error, as nothing is resolved.
    const auto ip = asio::ip::make_address(address, error);
    if (error)
        return error;
    const asio::ip::tcp::endpoint endpoint(ip, port);
    error = Run([&](auto handler) { m_stream.lowest_layer().async_connect(endpoint, handler); });
    if (error)
        return error;

    // The address the client dialled is what the certificate must name.
    X509_VERIFY_PARAM* param = SSL_get0_param(m_stream.native_handle());
    X509_VERIFY_PARAM_set1_ip_asc(param, address.c_str());
    m_stream.set_verify_mode(asio::ssl::verify_peer);
    m_stream.set_verify_callback(
        [this](bool preverified, asio::ssl::verify_context& context)
        {
            // Keeps the first failure only. Returning `preverified` unchanged means the callback
            // records the verdict without altering it.
            if (!preverified && m_verifyError == X509_V_OK)
                m_verifyError = X509_STORE_CTX_get_error(context.native_handle());
            return preverified;
        });
    return {};
}

// Returns with the handshake pending, so its handler writes to members rather than locals. The
// results of an earlier handshake are reset first.
void TlsTestClient::StartHandshake()
{
    m_verifyError = X509_V_OK;
    m_handshakeDone = false;
    m_io.restart();
    m_stream.async_handshake(asio::ssl::stream_base::client,
                             [this](const error_code& error)
                             {
                                 m_handshakeError = error;
                                 m_handshakeDone = true;
                             });
}

// The handshake moves on only while m_io is run, so a caller that polls has to call this
// repeatedly.
bool TlsTestClient::HandshakeDone()
{
    m_io.restart();
    m_io.poll();
    return m_handshakeDone;
}

error_code TlsTestClient::FinishHandshake()
{
    return RunUntil(m_handshakeDone) ? m_handshakeError : asio::error::timed_out;
}

error_code TlsTestClient::Connect(const std::string& address, uint16_t port)
{
    if (error_code error = ConnectTcp(address, port))
        return error;
    StartHandshake();
    return FinishHandshake();
}

error_code TlsTestClient::Write(std::string_view bytes)
{
    return Run(
        [&](auto handler)
        {
            // The buffer only points at the caller's bytes. They outlive the write because Run
            // waits for it, which is what lets WriteJson and WriteBinary pass temporary strings.
            asio::async_write(m_stream, asio::buffer(bytes.data(), bytes.size()),
                              [handler](const error_code& error, size_t) { handler(error); });
        });
}

error_code TlsTestClient::WriteJson(const nlohmann::json& message, std::string_view attachment)
{
    return Write(JsonFrameBytes(message, attachment));
}

error_code TlsTestClient::WriteBinary(std::string_view payload)
{
    return Write(BinaryFrameBytes(payload));
}

void TlsTestClient::Fill(error_code& error)
{
    char chunk[4096];
    size_t received = 0;
    error = Run(
        [&](auto handler)
        {
            m_stream.async_read_some(asio::buffer(chunk),
                                     [handler, &received](const error_code& e, size_t n)
                                     {
                                         received = n;
                                         handler(e);
                                     });
        });
    // Done on an error too: `received` is 0 if nothing arrived, and bytes that came with the error
    // are kept.
    m_buffer.append(chunk, received);
}

// The first byte decides the form, as 0xFF cannot start JSON text. Nothing is consumed until a
// frame is complete, so a partial one stays in m_buffer and is examined again after each Fill,
// which has a time-out of its own.
std::optional<Frame> TlsTestClient::ReadFrame(error_code& error)
{
    error = {};
    for (;;)
    {
        if (!m_buffer.empty() && static_cast<uint8_t>(m_buffer[0]) == 0xFF)
        {
            if (m_buffer.size() >= 4)
            {
                // Low byte first: 0x2C 0x01 gives 0x2C + 0x100 = 300, so 304 bytes with the header
                // must be there.
                const size_t length = static_cast<uint8_t>(m_buffer[2]) | (static_cast<uint8_t>(m_buffer[3]) << 8);
                if (m_buffer.size() >= 4 + length)
                {
                    Frame frame;
                    frame.binary = true;
                    frame.payload = m_buffer.substr(4, length);
                    m_buffer.erase(0, 4 + length);
                    return frame;
                }
            }
        }
        else if (const size_t nul = m_buffer.find('\0'); nul != std::string::npos)
        {
            Frame frame;
            frame.text = m_buffer.substr(0, nul);
            // Parsing without exceptions: bad JSON gives a discarded value, which is no object, so
            // `att` stays 0 and the frame ends at its NUL.
            frame.json = nlohmann::json::parse(frame.text, nullptr, false);
            size_t att = 0;
            if (frame.json.is_object() && frame.json.contains("att") && frame.json["att"].is_number_unsigned())
                att = frame.json["att"].get<size_t>();
            // With 20 bytes of text and an "att" of 5, `nul` is 20 and the frame needs 26 bytes.
            if (m_buffer.size() >= nul + 1 + att)
            {
                frame.attachment = m_buffer.substr(nul + 1, att);
                m_buffer.erase(0, nul + 1 + att);
                return frame;
            }
        }
        Fill(error);
        if (error)
            return std::nullopt;
    }
}

std::optional<Frame> TlsTestClient::ReadMessage(std::string_view name, error_code& error)
{
    for (;;)
    {
        std::optional<Frame> frame = ReadFrame(error);
        if (!frame)
            return std::nullopt;
        if (!frame->binary && frame->json.is_object() && frame->json.value("msg", "") == name)
            return frame;
    }
}

std::optional<std::string> TlsTestClient::ReadText(error_code& error)
{
    error = {};
    size_t nul;
    while ((nul = m_buffer.find('\0')) == std::string::npos)
    {
        Fill(error);
        if (error)
            return std::nullopt;
    }
    std::string text = m_buffer.substr(0, nul);
    // Attachment bytes after the NUL stay in the buffer, where ReadRaw can fetch them.
    m_buffer.erase(0, nul + 1);
    return text;
}

std::optional<std::string> TlsTestClient::ReadRaw(size_t count, error_code& error)
{
    error = {};
    while (m_buffer.size() < count)
    {
        Fill(error);
        if (error)
            return std::nullopt;
    }
    std::string bytes = m_buffer.substr(0, count);
    m_buffer.erase(0, count);
    return bytes;
}

error_code TlsTestClient::ReadUntilClosed()
{
    for (;;)
    {
        error_code error;
        Fill(error);
        m_buffer.clear();
        if (error)
            return error;
    }
}

// Closes the socket without a TLS shutdown. The error overload keeps a failing close from
// throwing, which matters in the destructor.
void TlsTestClient::Close()
{
    error_code ignored;
    m_stream.lowest_layer().close(ignored);
}

// Does not add "att" or compare it with the attachment; the caller sets it in `message`, and may
// make the two disagree. dump() escapes control characters, so the first raw NUL is the
// terminator.
std::string JsonFrameBytes(const nlohmann::json& message, std::string_view attachment)
{
    std::string bytes = message.dump();
    bytes.push_back('\0');
    bytes.append(attachment);
    return bytes;
}

// The length field has two bytes, low byte first, so a payload must not exceed 65535 bytes.
// "hello" becomes FF 00 05 00 and the five letters.
std::string BinaryFrameBytes(std::string_view payload)
{
    std::string bytes;
    bytes.push_back(static_cast<char>(0xFF));
    bytes.push_back('\0');
    bytes.push_back(static_cast<char>(payload.size() & 0xFF));
    bytes.push_back(static_cast<char>((payload.size() >> 8) & 0xFF));
    bytes.append(payload);
    return bytes;
}

std::string Hex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (char c : bytes)
    {
        // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed;
        // 0xAF gives "af".
        text.push_back(kDigits[static_cast<uint8_t>(c) >> 4]);
        text.push_back(kDigits[static_cast<uint8_t>(c) & 0xF]);
    }
    return text;
}
} // namespace testserver::tcp::test
