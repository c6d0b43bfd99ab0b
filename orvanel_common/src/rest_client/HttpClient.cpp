#include "rest_client/HttpClient.h"

#include "core/StringConvert.h"

#include <boost/asio/ssl.hpp>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <cpprest/http_client.h>
#include <pplx/threadpool.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>

namespace Web
{
namespace http = web::http;

struct HttpClient::Impl
{
    HttpClientOptions options;
    // GET requests: connections kept and shared between requests.
    std::unique_ptr<http::client::http_client> client;
    // What a request that changes data (every method but GET) makes its own
    // client from. The library sends a request again, once, when the kept
    // connection it went on turns out closed or reset before the answer's
    // status line; the server may have carried the request out by then, and
    // a create would be done twice. A client of its own has no kept
    // connection, and on a new connection the library never resends. It asks
    // the server to close the connection after its answer, too.
    web::uri uri;
    http::client::http_client_config config;
    // The Host header for an IPv6 address ("[fd00::1]:8443"); empty otherwise.
    std::string hostHeader;
};

namespace
{
// Ends requests that pass their total deadline. The sending thread waits on
// the library's task itself, which wakes it directly when the answer is
// there; a continuation that signals it would cost every request another
// hand-over to the library's pool. One thread watches the deadlines of all
// requests and cancels the late ones.
class DeadlineWatch
{
public:
    using Clock = std::chrono::steady_clock;

    static DeadlineWatch& Instance()
    {
        static DeadlineWatch watch;
        return watch;
    }

    // Calls `expire` on the watch's thread once `deadline` has passed, unless
    // the entry was removed before. After Remove the callback is not running
    // and never runs.
    std::uint64_t Add(Clock::time_point deadline, std::function<void()> expire)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const std::uint64_t id = m_nextId++;
        m_entries.emplace(std::make_pair(deadline, id), std::move(expire));
        // Requests of one client share the same duration, so a new deadline
        // is rarely the earliest: the thread is woken only when it would
        // sleep past it.
        if (deadline < m_wakeAt)
        {
            m_wakeAt = deadline;
            m_changed.notify_one();
        }
        return id;
    }

    void Remove(Clock::time_point deadline, std::uint64_t id)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_entries.erase(std::make_pair(deadline, id));
    }

    ~DeadlineWatch()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_stop = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }

private:
    DeadlineWatch() : m_thread([this] { Run(); }) {}

    void Run()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        while (!m_stop)
        {
            if (m_wakeAt == Clock::time_point::max())
                m_changed.wait(lock);
            else
                m_changed.wait_until(lock, m_wakeAt);
            const Clock::time_point now = Clock::now();
            // Expired entries are called under the lock, so that Remove never
            // returns while one runs; the callbacks only cancel a request.
            while (!m_entries.empty() && m_entries.begin()->first.first <= now)
            {
                m_entries.begin()->second();
                m_entries.erase(m_entries.begin());
            }
            m_wakeAt = m_entries.empty() ? Clock::time_point::max() : m_entries.begin()->first.first;
        }
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::map<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> m_entries;
    Clock::time_point m_wakeAt = Clock::time_point::max();
    std::uint64_t m_nextId = 1;
    bool m_stop = false;
    std::thread m_thread;
};

// The deadline of one request: cancels its token when it passes.
class DeadlineGuard
{
public:
    DeadlineGuard(DeadlineWatch::Clock::time_point deadline, pplx::cancellation_token_source& cancel)
        : m_deadline(deadline)
    {
        m_id = DeadlineWatch::Instance().Add(deadline, [this, &cancel] {
            m_expired.store(true);
            cancel.cancel();
        });
    }
    ~DeadlineGuard() { DeadlineWatch::Instance().Remove(m_deadline, m_id); }
    DeadlineGuard(const DeadlineGuard&) = delete;
    DeadlineGuard& operator=(const DeadlineGuard&) = delete;

    bool Expired() const { return m_expired.load(); }

private:
    DeadlineWatch::Clock::time_point m_deadline;
    std::uint64_t m_id = 0;
    std::atomic<bool> m_expired{false};
};

// What one read of an answer body asks for: large enough that a big answer
// takes few hand-overs from the library's thread, small enough that a piece
// handed to the caller's parser is parsed while the next one arrives.
constexpr std::size_t kBodyPiece = 64 * 1024;

// The HTTP library may hand a request a kept connection whose socket a
// cancelled exchange has just closed (its cancellation closes the socket
// while another thread puts the connection back into the pool). The request
// then fails writing its first bytes on a closed descriptor: nothing reached
// the server, so it is sent again over another connection, a few times at
// most. Any other failure may come after the server got the request, and is
// never resent.
constexpr int kNeverSentAttempts = 3;

bool NeverSent(const http::http_exception& error)
{
    return error.error_code().value() == EBADF &&
           std::string_view(error.what()).starts_with("Failed to write request headers");
}

// cpprestsdk receives, decrypts and completes every exchange on a pool of
// its own threads, 40 by default. On each arrival most of them woke, ran a
// few microseconds and slept again; on few cores the thread that waits for
// the answer queued behind them (half a millisecond before a batch of
// notifications could be parsed), and they cost the exchange a third of its
// CPU. No request blocks a pool thread (Send waits on the calling thread),
// so a few carry all of them. Sized before the library's first use; a pool
// some other code made first keeps its size.
void SizeIoThreads()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        try
        {
            crossplat::threadpool::initialize_with_threads(std::min(cores, 4u));
        }
        catch (const std::exception&)
        {
        }
    });
}

HttpAnswer Failure(std::wstring text)
{
    HttpAnswer answer;
    answer.failure = std::move(text);
    return answer;
}

// The trust of one client's TLS connections: the system's CA certificates
// plus the configured CA file, in one store that every connection of the
// client shares. Loading the system's bundle decodes every certificate in
// it (about 140 on Debian): loaded once per client, on its first secure
// connection, not again for each connection the HTTP library opens. A new
// client reads the files anew, so a changed CA file counts from the next
// client on. The store goes with the client and its last connection (each
// connection's context holds a reference of its own).
class ClientTrust
{
public:
    explicit ClientTrust(std::string caFile) : m_caFile(std::move(caFile)) {}
    ~ClientTrust()
    {
        if (m_store != nullptr)
            X509_STORE_free(m_store);
    }
    ClientTrust(const ClientTrust&) = delete;
    ClientTrust& operator=(const ClientTrust&) = delete;

    // Makes `context` verify against the client's store. When the files
    // cannot be loaded nothing is kept (the next connection tries again)
    // and the plain loads run, whose errors end the connection.
    void Apply(boost::asio::ssl::context& context)
    {
        if (X509_STORE* store = Store())
        {
            SSL_CTX_set1_cert_store(context.native_handle(), store);
            return;
        }
        context.set_default_verify_paths();
        if (!m_caFile.empty())
            context.load_verify_file(m_caFile);
    }

private:
    X509_STORE* Store()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_store != nullptr)
            return m_store;
        X509_STORE* store = X509_STORE_new();
        if (store == nullptr)
            return nullptr;
        const bool loaded = X509_STORE_set_default_paths(store) == 1 &&
                            (m_caFile.empty() || X509_STORE_load_file(store, m_caFile.c_str()) == 1);
        if (!loaded)
        {
            X509_STORE_free(store);
            ERR_clear_error();
            return nullptr;
        }
        m_store = store;
        return m_store;
    }

    const std::string m_caFile;
    std::mutex m_lock;
    X509_STORE* m_store = nullptr;
};
} // namespace

HttpClient::HttpClient(std::wstring baseUri, std::unique_ptr<Impl> impl)
    : m_baseUri(std::move(baseUri)), m_impl(std::move(impl))
{
}

HttpClient::~HttpClient() = default;

cmn::ValueOrErrInfoBase<std::shared_ptr<HttpClient>> HttpClient::Create(const std::wstring& baseUri,
                                                                        HttpClientOptions options)
{
    ErrInfo err(ERR_HERE);
    if (!options.caFile.empty() && options.caFile.front() != '/')
        return err.SetError(L"The CA file must be an absolute path").SetHandled();
    const std::string uriText = WideToUtf8(baseUri);
    if (!web::uri::validate(uriText))
        return err.SetError(L"Not a valid base URI").SetHandled();
    web::uri uri(uriText);
    if ((uri.scheme() != "http" && uri.scheme() != "https") || uri.host().empty())
        return err.SetError(L"The base URI needs the scheme http or https and a host").SetHandled();
    // Only scheme, host and port: the requests' paths go behind it, and a
    // user part would go to the server with every request.
    if (!uri.user_info().empty() || (!uri.path().empty() && uri.path() != "/") || !uri.query().empty() ||
        !uri.fragment().empty())
        return err.SetError(L"The base URI holds more than scheme, host and port").SetHandled();

    SizeIoThreads();
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    if (uri.host().front() == '[')
    {
        // The library resolves the host text as it stands, and no resolver
        // takes an address in brackets: it gets the bare address, and each
        // request names the host in the bracketed form a Host header needs.
        const std::string bare = uri.host().substr(1, uri.host().size() - 2);
        const int port = uri.port() > 0 ? uri.port() : (uri.scheme() == "https" ? 443 : 80);
        impl->hostHeader = uri.host() + ":" + std::to_string(port);
        web::uri_builder builder;
        builder.set_scheme(uri.scheme()).set_host(bare).set_port(port);
        try
        {
            uri = builder.to_uri();
        }
        catch (const std::exception& e)
        {
            return err.SetError(std::string(e.what())).SetHandled();
        }
    }
    http::client::http_client_config config;
    config.set_timeout(std::chrono::duration_cast<std::chrono::microseconds>(options.timeout));
    config.set_validate_certificates(true);
    // A redirect is never followed: it would send the request, and the
    // session header with it, to whatever address the answer names.
    config.set_max_redirects(0);
    if (uri.scheme() == "https")
    {
        // Holds the client's store, not the client: the configuration that
        // holds the callback belongs to the client.
        auto trust = std::make_shared<ClientTrust>(options.caFile);
        config.set_ssl_context_callback([trust](boost::asio::ssl::context& context) {
            context.set_options(boost::asio::ssl::context::default_workarounds | boost::asio::ssl::context::no_sslv2 |
                                boost::asio::ssl::context::no_sslv3);
            trust->Apply(context);
            context.set_verify_mode(boost::asio::ssl::verify_peer | boost::asio::ssl::verify_fail_if_no_peer_cert);
        });
    }
    try
    {
        impl->client = std::make_unique<http::client::http_client>(uri, config);
        impl->uri = uri;
        impl->config = config;
    }
    catch (const std::exception& e)
    {
        return err.SetError(std::string(e.what())).SetHandled();
    }
    return std::shared_ptr<HttpClient>(new HttpClient(baseUri, std::move(impl)));
}

HttpAnswer HttpClient::Send(const HttpRequest& request, const RestApi::CancelToken* token) const
{
    const HttpClientOptions& options = m_impl->options;
    pplx::cancellation_token_source cancel;
    const RestApi::CancelToken::Registration cancelled =
        token ? token->Register([&cancel] { cancel.cancel(); }) : RestApi::CancelToken::Registration();
    const DeadlineGuard deadline(std::chrono::steady_clock::now() + options.totalDeadline, cancel);
    for (int attempt = 1;; ++attempt)
    try
    {
        http::http_request message(WideToUtf8(request.method));
        message.set_request_uri(WideToUtf8(request.path));
        for (const auto& [name, value] : request.headers)
            message.headers().add(WideToUtf8(name), WideToUtf8(value));
        if (!m_impl->hostHeader.empty())
            message.headers()[http::header_names::host] = m_impl->hostHeader;
        if (request.body)
            message.set_body(WideToUtf8(*request.body), "application/json; charset=utf-8");
        std::optional<http::client::http_client> own;
        if (request.method != L"GET")
        {
            message.headers()[http::header_names::connection] = "close";
            own.emplace(m_impl->uri, m_impl->config);
        }

        auto pending = (own ? *own : *m_impl->client).request(message, cancel.get_token());
        // A caller that parses the pieces waits for a long answer (a batch of
        // notifications, a list). Its first room is taken while the server
        // works on the request: the first large allocation after many small
        // blocks were freed (the previous batch's notifications) has glibc
        // merge them all (malloc_consolidate), a few tenths of a millisecond
        // that otherwise lie between the answer's head and its first parsed
        // piece. Only a hint: without the room the body grows as before.
        std::string bytes;
        if (request.utf8Answer && request.onBodyPiece)
        {
            try
            {
                bytes.reserve(kBodyPiece);
            }
            catch (const std::bad_alloc&)
            {
            }
        }
        http::http_response response = pending.get();
        HttpAnswer answer;
        answer.status = response.status_code();
        answer.reason = Utf8ToWide(response.reason_phrase());
        if (answer.status >= 300 && answer.status < 400)
        {
            // Not followed (see Create): the request did not reach what it
            // was meant for. The connection is closed with the exchange.
            cancel.cancel();
            return Failure(L"The server answered " + std::to_wstring(answer.status) + L" " + answer.reason +
                           L", a redirect, which is not followed");
        }
        // The body is read from the library's buffer as it arrives, straight
        // into the answer's text: the library's own extraction collects the
        // whole body first and then copies it three times (into a zeroed
        // string, into the task's result and out of it), each copy into
        // fresh pages. Reading it piece by piece also hands the buffer's
        // blocks back while the answer still arrives, bounds an endless
        // body by the cap, and lets the caller parse each piece at once.
        const std::size_t declared = static_cast<std::size_t>(
            std::min<std::uint64_t>(response.headers().content_length(), options.maxAnswerBytes + 1));
        const bool pieces = request.utf8Answer && request.onBodyPiece && answer.status == 200;
        if (pieces)
            request.onBodyPiece({}); // the head has come: the server has handed its answer over
        const bool known = declared > 0 && declared <= options.maxAnswerBytes;
        if (known)
            bytes.reserve(declared);
        auto body = response.body().streambuf();
        for (;;)
        {
            const std::size_t before = bytes.size();
            // A read completes once this much has arrived or the body ended;
            // with a declared length the last read asks for the rest only,
            // so that it completes as soon as the last byte is there.
            std::size_t want = kBodyPiece;
            if (known)
                want = std::min(want, declared - before);
            bytes.resize(before + want);
            const std::size_t count =
                body.getn(reinterpret_cast<std::uint8_t*>(bytes.data() + before), want).get();
            bytes.resize(before + count);
            if (count == 0)
                break;
            if (bytes.size() > options.maxAnswerBytes)
            {
                cancel.cancel();
                return Failure(L"The answer body exceeds " + std::to_wstring(options.maxAnswerBytes) + L" bytes");
            }
            if (pieces)
                request.onBodyPiece(std::string_view(bytes).substr(before));
            // The declared length is there: the library has framed the body
            // by it, so no further read (a task and a wake-up of this thread
            // per answer) is needed to learn that it ended.
            if (known && bytes.size() == declared)
                break;
        }
        if (request.utf8Answer)
            answer.bodyUtf8 = std::move(bytes);
        else
            answer.body = Utf8ToWide(bytes);
        return answer;
    }
    catch (const std::exception& e)
    {
        // A cancelled exchange may end in the library's cancellation or in
        // an error of the closed connection; the deadline names itself.
        if (deadline.Expired())
            return Failure(L"No complete answer within " + std::to_wstring(options.totalDeadline.count()) + L" ms");
        if (token && token->IsCancelled())
            return Failure(L"Task was cancelled");
        if (const auto* httpError = dynamic_cast<const http::http_exception*>(&e))
        {
            if (attempt < kNeverSentAttempts && NeverSent(*httpError))
                continue;
            HttpAnswer answer = Failure(Utf8ToWide(e.what()));
            answer.failureIsHttpError = true;
            answer.failureCode = httpError->error_code().value();
            return answer;
        }
        if (dynamic_cast<const pplx::task_canceled*>(&e))
            return Failure(L"Task was cancelled");
        return Failure(Utf8ToWide(e.what()));
    }
}
} // namespace Web
