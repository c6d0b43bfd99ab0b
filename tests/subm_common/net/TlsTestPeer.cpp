/*
 * Runs a small TLS server on a loopback port that controls whether its answer and its close_notify
 * leave in one send or two. The constructor loads the certificate and starts listening, and each
 * ServeOne call then takes one client from handshake to close. OpenSSL never touches the socket:
 * ReceiveInto feeds arriving bytes to the session, while TakeOutput and SendAll carry its output
 * away. One deadline covers all waits of a call, and the result is an empty string on success or
 * the reason for the failure.
 */
#include "net/TlsTestPeer.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace nettest
{
namespace
{
using Clock = std::chrono::steady_clock;

struct PeerDeleter
{
    void operator()(BIO* bio) const { BIO_free(bio); }
    void operator()(X509* cert) const { X509_free(cert); }
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(SSL* ssl) const { SSL_free(ssl); }
};

// The BIO reads straight from the string's memory without a copy, so `pem` must outlive it.
std::unique_ptr<BIO, PeerDeleter> PemBio(const std::string& pem)
{
    return std::unique_ptr<BIO, PeerDeleter>(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
}

// Closes the accepted connection on every return path of ServeOne. Copying is disabled because two
// owners would close the same descriptor twice.
class Fd
{
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Never negative, because poll takes a negative time-out as "wait forever". A deadline already
// passed gives 0, which makes poll check once and return.
int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Waits for `events` on `fd` until the deadline; false when it passed.
bool WaitFd(int fd, short events, Clock::time_point deadline)
{
    for (;;)
    {
        pollfd pfd{fd, events, 0};
        const int r = ::poll(&pfd, 1, RemainingMs(deadline));
        // Also true when poll reports only an error or hang-up; the recv or send that follows then
        // returns the actual error.
        if (r > 0)
            return true;
        // After a signal the wait resumes with the time left, not with the full time-out again.
        if (r == 0 || errno != EINTR)
            return false;
    }
}

// Expects a non-blocking socket and continues after partial sends: if 5000 of 20000 bytes are
// taken, the next round offers the other 15000. With size 0 it returns true without sending.
bool SendAll(int fd, const uint8_t* data, size_t size, Clock::time_point deadline)
{
    while (size > 0)
    {
        // With MSG_NOSIGNAL a connection closed by the client gives an error here instead of a
        // SIGPIPE that would end the test process.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n > 0)
        {
            data += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFd(fd, POLLOUT, deadline))
            continue;
        return false;
    }
    return true;
}

// Everything the session wrote so far, taken out of its output buffer.
std::vector<uint8_t> TakeOutput(BIO* out)
{
    std::vector<uint8_t> bytes;
    uint8_t buffer[16384];
    // An empty memory BIO returns a value below 1, which ends the loop. 20000 pending bytes come
    // out as 16384 and then 3616.
    for (int n = BIO_read(out, buffer, sizeof(buffer)); n > 0; n = BIO_read(out, buffer, sizeof(buffer)))
        bytes.insert(bytes.end(), buffer, buffer + n);
    return bytes;
}

// Reads what has arrived into the session's input buffer; false on EOF, an
// error or the deadline.
bool ReceiveInto(int fd, BIO* in, Clock::time_point deadline)
{
    uint8_t buffer[16384];
    for (;;)
    {
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        // One successful recv is enough, even if it ends in the middle of a record: the handshake
        // loop calls again when the session needs more.
        if (n > 0)
            return BIO_write(in, buffer, static_cast<int>(n)) == n;
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitFd(fd, POLLIN, deadline))
            continue;
        return false;
    }
}
} // namespace

RawTlsServer::RawTlsServer(const TestPki& pki)
{
    m_context = SSL_CTX_new(TLS_server_method());
    if (!m_context)
        throw std::runtime_error("SSL_CTX_new failed");
    auto certBio = PemBio(pki.serverCertPem);
    auto keyBio = PemBio(pki.serverKeyPem);
    std::unique_ptr<X509, PeerDeleter> cert(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr));
    std::unique_ptr<EVP_PKEY, PeerDeleter> key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
    // The context takes its own references, so `cert` and `key` can be freed at the end of the
    // constructor. Loading the key after the certificate also makes OpenSSL check that the two
    // match.
    if (!cert || !key || SSL_CTX_use_certificate(m_context, cert.get()) != 1 ||
        SSL_CTX_use_PrivateKey(m_context, key.get()) != 1)
    {
        // The destructor does not run when a constructor throws, so each failure path releases by
        // hand what was acquired before it.
        SSL_CTX_free(m_context);
        throw std::runtime_error("the test server's certificate or key cannot be used");
    }

    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so the kernel picks a free one and getsockname reads it back. As listening
    // starts here, a client can connect before ServeOne is called.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_listen, 16) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        if (m_listen >= 0)
            ::close(m_listen);
        SSL_CTX_free(m_context);
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
}

RawTlsServer::~RawTlsServer()
{
    ::close(m_listen);
    SSL_CTX_free(m_context);
}

std::string RawTlsServer::ServeOne(const std::vector<uint8_t>& answer, Closing closing,
                                   std::chrono::milliseconds timeout)
{
    // Fixed once for the whole exchange: with a time-out of 2000 ms, a handshake that takes 1500
    // leaves 500 for the rest.
    const Clock::time_point deadline = Clock::now() + timeout;
    if (!WaitFd(m_listen, POLLIN, deadline))
        return "no connection arrived";
    // The connection must be non-blocking, since the helpers wait through poll after EAGAIN; a
    // blocking recv could outlast the deadline.
    Fd fd(::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (fd.Get() < 0)
        return "accept failed";
    // Each send goes out at once, so the records leave in the sends made
    // here, not in whatever Nagle's algorithm would gather.
    const int one = 1;
    ::setsockopt(fd.Get(), IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));

    // The session talks to memory buffers only, so that this server alone
    // decides which records share a send.
    std::unique_ptr<SSL, PeerDeleter> ssl(SSL_new(m_context));
    BIO* in = BIO_new(BIO_s_mem());
    BIO* out = BIO_new(BIO_s_mem());
    if (!ssl || !in || !out)
    {
        // Until SSL_set_bio the buffers belong to this function. BIO_free accepts null, so it does
        // not matter which creation failed.
        BIO_free(in);
        BIO_free(out);
        return "the server session cannot be created";
    }
    // The session now owns both buffers and frees them with itself; `in` and `out` remain usable
    // as long as `ssl` lives.
    SSL_set_bio(ssl.get(), in, out);
    SSL_set_accept_state(ssl.get());

    for (;;)
    {
        const int r = SSL_do_handshake(ssl.get());
        // Output is sent before the result is examined, so a failed handshake still delivers its
        // alert and a finished one its last messages.
        const std::vector<uint8_t> flight = TakeOutput(out);
        if (!SendAll(fd.Get(), flight.data(), flight.size(), deadline))
            return "the handshake could not be sent";
        if (r == 1)
            break;
        // Writing to memory does not block, so missing input is the only reason to go round again.
        if (SSL_get_error(ssl.get(), r) != SSL_ERROR_WANT_READ)
        {
            char text[256] = {};
            ERR_error_string_n(ERR_get_error(), text, sizeof(text));
            // Empties this thread's error queue, because leftovers could mislead SSL_get_error in
            // a later session.
            ERR_clear_error();
            return std::string("the handshake failed: ") + text;
        }
        if (!ReceiveInto(fd.Get(), in, deadline))
            return "the client went away during the handshake";
    }

    std::vector<uint8_t> wire;
    // An empty answer skips SSL_write, so the client gets only the close_notify.
    if (!answer.empty() && SSL_write(ssl.get(), answer.data(), static_cast<int>(answer.size())) !=
                               static_cast<int>(answer.size()))
        return "SSL_write failed";
    // For TwoWrites the answer leaves now, alone. Otherwise its records stay in `out` and the send
    // below carries them together with the close_notify.
    if (closing == Closing::TwoWrites)
    {
        wire = TakeOutput(out);
        if (!SendAll(fd.Get(), wire.data(), wire.size(), deadline))
            return "the answer could not be sent";
    }
    // Zero is the normal result here: our close_notify is written but the client's has not been
    // read. Only a negative value is a failure.
    if (SSL_shutdown(ssl.get()) < 0)
        return "SSL_shutdown failed";
    wire = TakeOutput(out);
    if (!SendAll(fd.Get(), wire.data(), wire.size(), deadline))
        return "close_notify could not be sent";

    // The client is done once it closes the connection; whatever it still
    // sends (its own close_notify) is read and dropped.
    uint8_t sink[4096];
    for (;;)
    {
        const ssize_t n = ::recv(fd.Get(), sink, sizeof(sink), 0);
        if (n == 0)
            return {};
        if (n > 0 || errno == EINTR)
            continue;
        // A reset also counts as closed; a client that closes with unread data can cause one.
        if (errno == ECONNRESET)
            return {};
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitFd(fd.Get(), POLLIN, deadline))
            continue;
        return "the client did not close the connection";
    }
}
} // namespace nettest
