#pragma once
// A client of the test server written for its tests only, on Asio and
// OpenSSL: it verifies the server's certificate against the test CA and the
// address it dialled, and reads the stream's frames with a reader of its own
// (NUL-terminated JSON with "att" bytes after it, 0xFF 0x00 binary frames),
// so the served forms are checked by code the server does not share.
//
// Every wait is bounded: a read or connect that does not finish in time
// cancels itself and reports `timed_out`.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace testserver::tcp
{
class Certificates;
}

namespace testserver::tcp::test
{
inline constexpr std::chrono::milliseconds kTestTimeout{10000};

struct Frame
{
    bool binary = false;
    std::string text;       // JSON text without its NUL (JSON frames)
    nlohmann::json json;    // parsed text (discarded when it does not parse)
    std::string attachment; // the "att" bytes after the NUL
    std::string payload;    // binary frame payload
};

class TlsTestClient
{
public:
    // `trusted`: the certificates whose CA the client trusts; null trusts
    // nothing (every server certificate then fails verification).
    explicit TlsTestClient(const Certificates* trusted);
    ~TlsTestClient();
    TlsTestClient(const TlsTestClient&) = delete;
    TlsTestClient& operator=(const TlsTestClient&) = delete;

    // TCP connect, then the TLS handshake with the certificate checked for
    // `address`. The result is the first failure, or success.
    boost::system::error_code Connect(const std::string& address, uint16_t port);
    // Only the TCP connect; the handshake is started by StartHandshake.
    boost::system::error_code ConnectTcp(const std::string& address, uint16_t port);
    void StartHandshake();
    // Runs ready handlers without blocking; true when the handshake started
    // by StartHandshake has finished (successfully or not).
    bool HandshakeDone();
    boost::system::error_code FinishHandshake();

    // X509 verification error of the last handshake (X509_V_OK when none).
    int VerifyError() const { return m_verifyError; }

    boost::system::error_code Write(std::string_view bytes);
    boost::system::error_code WriteJson(const nlohmann::json& message, std::string_view attachment = {});
    boost::system::error_code WriteBinary(std::string_view payload);

    // The next frame; empty with `error` set when the stream ended, failed
    // or timed out first.
    std::optional<Frame> ReadFrame(boost::system::error_code& error);
    // Reads frames until one whose "msg" is `name` (other JSON frames and
    // binary frames are skipped, "idle" included).
    std::optional<Frame> ReadMessage(std::string_view name, boost::system::error_code& error);
    // Raw bytes up to the next NUL byte (which is consumed, not returned),
    // whatever they hold: reads a text whose "att" lies about what follows.
    std::optional<std::string> ReadText(boost::system::error_code& error);
    // Exactly `count` raw bytes.
    std::optional<std::string> ReadRaw(size_t count, boost::system::error_code& error);
    // Reads and drops bytes until the server ends the stream; the error that
    // ended it (eof, stream_truncated, reset), or timed_out.
    boost::system::error_code ReadUntilClosed();

    void Close();

private:
    void Fill(boost::system::error_code& error);
    // Runs handlers until `done` or the time-out; false (the operation
    // cancelled and finished) on time-out.
    bool RunUntil(const bool& done);
    template <typename Start> boost::system::error_code Run(Start&& start);

    boost::asio::io_context m_io;
    boost::asio::ssl::context m_context;
    boost::asio::ssl::stream<boost::asio::ip::tcp::socket> m_stream;
    std::string m_buffer; // received, not yet consumed bytes
    int m_verifyError = 0;
    bool m_handshakeDone = false;
    boost::system::error_code m_handshakeError;
};

// The server's frames to build by hand in tests.
std::string JsonFrameBytes(const nlohmann::json& message, std::string_view attachment = {});
std::string BinaryFrameBytes(std::string_view payload);
std::string Hex(std::string_view bytes);
} // namespace testserver::tcp::test
