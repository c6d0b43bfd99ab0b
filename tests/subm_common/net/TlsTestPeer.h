#pragma once
// A TLS server for the tests written directly on OpenSSL, independent of the
// product's sockets: it listens on 127.0.0.1, accepts one connection at a
// time on the calling thread, and decides itself how its records reach the
// wire (which records share one send). Every wait is bounded; a failure comes
// back as text, never as a hang.

#include "net/TlsTestCerts.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct ssl_ctx_st SSL_CTX;

namespace nettest
{
class RawTlsServer
{
public:
    // The server presents `pki`'s server certificate. Throws
    // std::runtime_error when OpenSSL or the listening socket fails.
    explicit RawTlsServer(const TestPki& pki);
    ~RawTlsServer();
    RawTlsServer(const RawTlsServer&) = delete;
    RawTlsServer& operator=(const RawTlsServer&) = delete;

    uint16_t Port() const { return m_port; }

    // How the answer and the close_notify alert go out.
    enum class Closing
    {
        OneWrite,  // answer records and close_notify in one send
        TwoWrites, // the answer records, then close_notify in a second send
    };

    // Accepts one connection, completes the handshake, sends `answer`
    // followed by close_notify and keeps the TCP connection open until the
    // client closes it. Empty on success, otherwise what went wrong.
    std::string ServeOne(const std::vector<uint8_t>& answer, Closing closing,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    SSL_CTX* m_context = nullptr;
    int m_listen = -1;
    uint16_t m_port = 0;
};
} // namespace nettest
