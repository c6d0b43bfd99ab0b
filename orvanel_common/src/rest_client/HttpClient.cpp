#include "rest_client/HttpClient.h"

#include "core/StringConvert.h"

#include <boost/asio/ssl.hpp>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>
#include <cpprest/astreambuf.h>
#include <cpprest/http_client.h>
#include <pplx/threadpool.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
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

namespace
{
// Why the last handshake of a client's connections refused the server's
// certificate, from the certificate check of the connection (on one of the
// library's threads) to the exchange that failed with it.
class CertificateVerdicts
{
public:
    explicit CertificateVerdicts(std::string host) : m_host(std::move(host)) {}

    const std::string& Host() const { return m_host; }
    void Note(CertificateRefusal refusal)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_refusal = refusal;
    }
    CertificateRefusal Take()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return std::exchange(m_refusal, CertificateRefusal::None);
    }

private:
    const std::string m_host;
    std::mutex m_lock;
    CertificateRefusal m_refusal = CertificateRefusal::None;
};
} // namespace

struct HttpClient::Impl
{
    HttpClientOptions options;
    // Secure clients: why the server's certificate was refused, if it was.
    std::shared_ptr<CertificateVerdicts> verdicts;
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

// The deadline of one request: stops its exchange when it passes.
class DeadlineGuard
{
public:
    DeadlineGuard(DeadlineWatch::Clock::time_point deadline, std::function<void()> stop) : m_deadline(deadline)
    {
        m_id = DeadlineWatch::Instance().Add(deadline, [this, stop = std::move(stop)] {
            m_expired.store(true);
            stop();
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

// The most of an answer handed to the caller at once: large enough that a
// big answer takes few hand-overs, small enough that a piece handed to the
// caller's parser is parsed while the next one arrives.
constexpr std::size_t kBodyPiece = 64 * 1024;

// An answer of unknown length (a chunked body) is handed to the caller while
// it arrives only up to here; the rest once the body has ended. The parsed
// form of JSON takes many times the bytes of its text (ten to sixty times for
// lists of small records), and what was parsed of a body that then passes
// the cap is thrown away: an endless body would otherwise be parsed up to
// the cap and hold gigabytes. Larger than a batch of notifications.
constexpr std::size_t kEarlyPiecesOfUnknownLength = 2 * 1024 * 1024;

// Why an exchange was stopped before its body had ended.
enum class StopReason
{
    None,
    Cap,
    Deadline,
    Cancelled,
    Redirect,
};

// The answer body of one exchange, as the HTTP library writes it: the
// library's threads append to it, the sending thread takes pieces from it
// and the whole body at the end. The library's own body buffer is never
// used: it takes all that arrives without bound, also while the sending
// thread is still busy with earlier pieces, and it is read out into a copy.
//
// Stopping an exchange after its head never closes the connection from the
// stopping thread: the library reads the body on its threads, and a close
// from another thread while one of them is inside a TLS read frees what that
// read still uses. The next write of the body is refused instead and the
// exchange ends there, on the library's thread between two reads, where
// the library's own cancellation closes the connection (so it is never kept
// for another request with the rest of the body unread). Before the head
// the cancellation runs at once: the connection then waits for the head.
class AnswerSink final : public concurrency::streams::details::streambuf_state_manager<std::uint8_t>
{
public:
    AnswerSink(std::size_t cap, pplx::cancellation_token_source cancel)
        : streambuf_state_manager<std::uint8_t>(std::ios_base::out), m_cap(cap), m_cancel(std::move(cancel))
    {
    }

    // The library's task of the head while the request is on its way; the
    // sending thread lets go of it again (it holds the answer, which holds
    // this sink).
    void Started(std::optional<pplx::task<web::http::http_response>> head)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_head = std::move(head);
    }

    // From any thread: the exchange is not wanted any more. The first
    // reason counts.
    void Stop(StopReason reason)
    {
        bool headSeen = false;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_stop == StopReason::None)
                m_stop = reason;
            // The library reads the body as soon as the head is there,
            // before the sending thread has woken.
            headSeen = m_headSeen || (m_head && m_head->is_done());
        }
        m_changed.notify_all();
        if (!headSeen)
            m_cancel.cancel();
    }

    // The head has arrived: from now on only the library's thread ends the
    // exchange. The reason when it was stopped already (the library may
    // have written past the cap before the sending thread woke).
    StopReason HeadSeen()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_headSeen = true;
        return m_stop;
    }

    // Room for `length` bytes; only a hint, without the room the body grows.
    void Reserve(std::size_t length)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        try
        {
            m_bytes.reserve(length);
        }
        catch (const std::bad_alloc&)
        {
        }
    }

    // The body's declared length; false when it passes the cap. The library
    // frames the body by it: once that much is there the body has ended,
    // without waiting for the library's word (a hand-over to another of its
    // threads per answer).
    bool Expect(std::size_t length)
    {
        if (length > m_cap)
        {
            Stop(StopReason::Cap);
            return false;
        }
        Reserve(length);
        std::lock_guard<std::mutex> lock(m_lock);
        m_expected = length;
        return true;
    }

    // Called by the library when the body has ended, with its failure if any.
    void Finish(std::exception_ptr failure)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_done || m_whole)
                return;
            m_done = true;
            m_failure = std::move(failure);
        }
        m_changed.notify_all();
    }

    // Waits until the body has ended or the exchange was stopped; hands the
    // caller each piece that arrives on the way, up to `early` bytes, and
    // the rest after the end. Returns the reason of a stop; the body, or the
    // library's failure of it, is then taken with TakeBody.
    template <class OnPiece> StopReason Collect(bool pieces, std::size_t early, OnPiece&& onPiece)
    {
        std::string piece;
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;)
        {
            // A whole piece, the end of what is handed on the way, or the
            // declared end: the library's thread wakes this one only then,
            // not for each of its reads.
            const bool onTheWay = pieces && m_handed < early;
            const std::size_t want = onTheWay ? std::min(m_handed + kBodyPiece, early) : kNever;
            m_wakeAt = std::min(want, m_expected > 0 ? m_expected : kNever);
            m_changed.wait(lock, [&] {
                return m_stop != StopReason::None || Ended() || (onTheWay && m_bytes.size() >= want);
            });
            m_wakeAt = kNever;
            if (m_stop != StopReason::None)
                return m_stop;
            if (Ended())
            {
                // A body of its declared length is whole, whatever the
                // library reports of the connection afterwards.
                if (m_expected > 0 && m_bytes.size() == m_expected)
                    m_failure = nullptr;
                m_whole = !m_failure;
                break;
            }
            // Parsed outside the lock. Room for the declared length is never
            // moved: the library writes only behind the piece. Otherwise
            // the text may move while the library appends, and the piece is
            // copied out.
            const std::size_t count = std::min({kBodyPiece, m_bytes.size() - m_handed, early - m_handed});
            std::string_view view;
            const bool inPlace = m_expected > 0 && m_bytes.capacity() >= m_expected && InOwnRoom();
            if (inPlace)
                view = std::string_view(m_bytes.data() + m_handed, count);
            else
                view = piece.assign(m_bytes, m_handed, count);
            m_handed += count;
            lock.unlock();
            onPiece(view, inPlace);
            lock.lock();
        }
        lock.unlock();
        // Nothing is written any more: the rest is handed where it lies.
        if (pieces && m_whole)
            for (; m_handed < m_bytes.size(); m_handed += std::min(kBodyPiece, m_bytes.size() - m_handed))
                onPiece(std::string_view(m_bytes).substr(m_handed, kBodyPiece), InOwnRoom());
        return StopReason::None;
    }

    // After Collect gave StopReason::None: the whole body; throws the
    // library's failure of it.
    std::string TakeBody()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_whole && m_failure)
            std::rethrow_exception(m_failure);
        return std::move(m_bytes);
    }

    bool can_seek() const override { return false; }
    bool has_size() const override { return false; }
    std::size_t buffer_size(std::ios_base::openmode) const override { return 0; }
    void set_buffer_size(std::size_t, std::ios_base::openmode) override {}
    std::size_t in_avail() const override { return 0; }
    pos_type getpos(std::ios_base::openmode) const override { return static_cast<pos_type>(traits::eof()); }
    pos_type seekpos(pos_type, std::ios_base::openmode) override { return static_cast<pos_type>(traits::eof()); }
    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override
    {
        return static_cast<pos_type>(traits::eof());
    }
    bool acquire(std::uint8_t*& ptr, std::size_t& count) override
    {
        ptr = nullptr;
        count = 0;
        return false;
    }
    void release(std::uint8_t*, std::size_t) override {}

    // The library writes the body through here. A refused write fails its
    // task directly: the stream's own path would close this buffer and wait
    // for that on the library's thread, for a continuation that needs
    // another of its threads (with all of them so waiting, or the pool
    // ending, it never ran).
    pplx::task<std::size_t> putn_nocopy(const std::uint8_t* ptr, std::size_t count) override
    {
        return _putn(ptr, count);
    }

protected:
    pplx::task<std::size_t> _putn(const std::uint8_t* ptr, std::size_t count) override
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_stop == StopReason::None && count > m_cap - std::min(m_cap, m_bytes.size()))
                m_stop = StopReason::Cap;
            if (m_stop == StopReason::None)
            {
                try
                {
                    m_bytes.append(reinterpret_cast<const char*>(ptr), count);
                }
                catch (const std::bad_alloc&)
                {
                    m_stop = StopReason::Cap;
                }
            }
            if (m_stop == StopReason::None)
            {
                if (m_bytes.size() >= m_wakeAt)
                    m_changed.notify_all();
                return pplx::task_from_result(count);
            }
        }
        m_changed.notify_all();
        // On the library's thread, between two reads of the connection.
        m_cancel.cancel();
        return pplx::task_from_exception<std::size_t>(std::runtime_error("The answer body is no longer read"));
    }
    pplx::task<int_type> _putc(std::uint8_t ch) override
    {
        return _putn(&ch, 1).then([ch](std::size_t) { return static_cast<int_type>(ch); });
    }
    std::uint8_t* _alloc(std::size_t) override { return nullptr; }
    void _commit(std::size_t) override {}
    pplx::task<bool> _sync() override { return pplx::task_from_result(true); }
    pplx::task<int_type> _bumpc() override { return pplx::task_from_result(traits::eof()); }
    int_type _sbumpc() override { return traits::eof(); }
    pplx::task<int_type> _getc() override { return pplx::task_from_result(traits::eof()); }
    int_type _sgetc() override { return traits::eof(); }
    pplx::task<int_type> _nextc() override { return pplx::task_from_result(traits::eof()); }
    pplx::task<int_type> _ungetc() override { return pplx::task_from_result(traits::eof()); }
    pplx::task<std::size_t> _getn(std::uint8_t*, std::size_t) override { return pplx::task_from_result<std::size_t>(0); }
    std::size_t _scopy(std::uint8_t*, std::size_t) override { return 0; }

private:
    bool Ended() const { return m_done || (m_expected > 0 && m_bytes.size() == m_expected); }
    // Whether the text has room of its own on the heap, which goes with it
    // when it is moved (a short text lies inside the string object).
    bool InOwnRoom() const { return m_bytes.capacity() > std::string().capacity(); }

    const std::size_t m_cap;
    pplx::cancellation_token_source m_cancel;
    std::mutex m_lock;
    std::optional<pplx::task<web::http::http_response>> m_head;
    std::condition_variable m_changed;
    std::string m_bytes;
    static constexpr std::size_t kNever = std::numeric_limits<std::size_t>::max();

    std::size_t m_handed = 0;
    std::size_t m_expected = 0;
    // What the sending thread waits for (kNever: only a stop or the end).
    std::size_t m_wakeAt = kNever;
    StopReason m_stop = StopReason::None;
    bool m_headSeen = false;
    bool m_done = false;
    bool m_whole = false;
    std::exception_ptr m_failure;
};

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
//
// OpenSSL is set up before the pool is made. Both end as the process exits,
// in the reverse order of their set-up: OpenSSL frees its global state (the
// locks that guard every certificate, key and connection) in an exit
// handler of its own, and the pool's threads are joined in the pool's
// destructor. Set up only on the first secure connection, after the pool,
// OpenSSL ended first; a pool thread still ending an exchange at that time
// (its connection's read ending as the server went away, or the rest of an
// exchange stopped at the cap) then freed the connection's TLS state and the
// client's trust store through freed locks, waited on one of them for good,
// and the exit waited for that thread.
void SizeIoThreads()
{
    static std::once_flag once;
    std::call_once(once, [] {
        OPENSSL_init_ssl(0, nullptr);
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

// Where a connection's TLS context keeps the verdicts of its client: each
// context holds a reference of its own, released with the context, so that
// a handshake that ends after the client has gone still finds them.
int VerdictsIndex()
{
    static const int index = SSL_CTX_get_ex_new_index(
        0, nullptr, nullptr, nullptr, [](void*, void* held, CRYPTO_EX_DATA*, int, long, void*) {
            delete static_cast<std::shared_ptr<CertificateVerdicts>*>(held);
        });
    return index;
}

// Whether the certificate names `host` (an IP address or a host name).
bool NamesHost(X509* certificate, const std::string& host)
{
    return X509_check_ip_asc(certificate, host.c_str(), 0) == 1 ||
           X509_check_host(certificate, host.c_str(), host.size(), 0, nullptr) == 1;
}

CertificateRefusal RefusalOf(X509_STORE_CTX* store, const std::string& host)
{
    switch (X509_STORE_CTX_get_error(store))
    {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_CERT_UNTRUSTED:
        return CertificateRefusal::UnknownAuthority;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        return CertificateRefusal::SelfSigned;
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return CertificateRefusal::Expired;
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return CertificateRefusal::NotYetValid;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return CertificateRefusal::OtherAddress;
    case X509_V_OK:
    case X509_V_ERR_UNSPECIFIED: {
        // The chain held: the connection's own check of the name said no.
        X509* leaf = X509_STORE_CTX_get0_cert(store);
        return leaf && !NamesHost(leaf, host) ? CertificateRefusal::OtherAddress : CertificateRefusal::Other;
    }
    default:
        return CertificateRefusal::Other;
    }
}

// The certificate check of a connection: OpenSSL's own (with the library's
// check of the name), and, when it refuses, why, for the client.
int VerifyNotingRefusal(X509_STORE_CTX* store, void*)
{
    const int verified = X509_verify_cert(store);
    if (verified > 0)
        return verified;
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* held = ssl ? static_cast<std::shared_ptr<CertificateVerdicts>*>(
                           SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), VerdictsIndex()))
                     : nullptr;
    if (held && *held)
        (*held)->Note(RefusalOf(store, (*held)->Host()));
    return verified;
}

HttpAnswer Failure(std::wstring text)
{
    HttpAnswer answer;
    answer.failure = std::move(text);
    return answer;
}

// The loaded trust of the process: the system's CA certificates plus one CA
// file, one store per CA file. Loading the system's bundle decodes every
// certificate in it (about 140 on Debian), tens of milliseconds of CPU: a
// caller that makes a new client after each failed exchange (the redundancy
// poller, for a server whose certificate is refused) paid that for every
// try. A store is made again only when the CA file has changed since it was
// loaded (another file, size or time of change), so a replaced file counts
// from the next client on. A file that cannot be read keeps nothing.
class TrustStores
{
public:
    static TrustStores& Instance()
    {
        static TrustStores stores;
        return stores;
    }

    // A reference of the caller's own (X509_STORE_free), or null when the
    // files cannot be loaded.
    X509_STORE* Acquire(const std::string& caFile)
    {
        Stamp stamp;
        if (!caFile.empty() && !StampOf(caFile, stamp))
            return nullptr;
        std::lock_guard<std::mutex> lock(m_lock);
        auto found = m_stores.find(caFile);
        if (found != m_stores.end() && found->second.stamp == stamp)
            return X509_STORE_up_ref(found->second.store) == 1 ? found->second.store : nullptr;
        X509_STORE* store = X509_STORE_new();
        if (store == nullptr)
            return nullptr;
        const bool loaded = X509_STORE_set_default_paths(store) == 1 &&
                            (caFile.empty() || X509_STORE_load_file(store, caFile.c_str()) == 1);
        if (!loaded || X509_STORE_up_ref(store) != 1)
        {
            X509_STORE_free(store);
            ERR_clear_error();
            return nullptr;
        }
        if (found != m_stores.end())
        {
            X509_STORE_free(found->second.store);
            found->second = Entry{stamp, store};
        }
        else
            m_stores.emplace(caFile, Entry{stamp, store});
        return store;
    }

    TrustStores(const TrustStores&) = delete;
    TrustStores& operator=(const TrustStores&) = delete;

private:
    TrustStores() = default;
    ~TrustStores()
    {
        for (auto& [file, entry] : m_stores)
            X509_STORE_free(entry.store);
    }

    struct Stamp
    {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        int64_t modified = 0;
        int64_t changed = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry
    {
        Stamp stamp;
        X509_STORE* store = nullptr;
    };

    static bool StampOf(const std::string& file, Stamp& stamp)
    {
        struct stat status{};
        if (::stat(file.c_str(), &status) != 0)
            return false;
        const auto nanoseconds = [](const timespec& at) {
            return static_cast<int64_t>(at.tv_sec) * 1000000000 + at.tv_nsec;
        };
        stamp = Stamp{status.st_dev, status.st_ino, status.st_size, nanoseconds(status.st_mtim),
                      nanoseconds(status.st_ctim)};
        return true;
    }

    std::mutex m_lock;
    std::map<std::string, Entry> m_stores;
};

// The trust of one client's TLS connections: the process's store for its CA
// file, taken on the client's first secure connection and kept for the
// client's life, shared by every connection it opens. The store goes with
// the client and its last connection (each connection's context holds a
// reference of its own) once the process's reference has gone too.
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
        if (m_store == nullptr)
            m_store = TrustStores::Instance().Acquire(m_caFile);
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
        // Holds the client's store and verdicts, not the client: the
        // configuration that holds the callback belongs to the client.
        auto trust = std::make_shared<ClientTrust>(options.caFile);
        impl->verdicts = std::make_shared<CertificateVerdicts>(uri.host());
        config.set_ssl_context_callback([trust, verdicts = impl->verdicts](boost::asio::ssl::context& context) {
            context.set_options(boost::asio::ssl::context::default_workarounds | boost::asio::ssl::context::no_sslv2 |
                                boost::asio::ssl::context::no_sslv3);
            trust->Apply(context);
            context.set_verify_mode(boost::asio::ssl::verify_peer | boost::asio::ssl::verify_fail_if_no_peer_cert);
            SSL_CTX* native = context.native_handle();
            if (SSL_CTX_get_ex_data(native, VerdictsIndex()) == nullptr &&
                SSL_CTX_set_ex_data(native, VerdictsIndex(), new std::shared_ptr<CertificateVerdicts>(verdicts)) == 1)
                SSL_CTX_set_cert_verify_callback(native, &VerifyNotingRefusal, nullptr);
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
    // Shared with the library, which writes the body into it and may still
    // do so for a moment after an exchange that was stopped has returned.
    const auto sink = std::make_shared<AnswerSink>(options.maxAnswerBytes, cancel);
    const RestApi::CancelToken::Registration cancelled =
        token ? token->Register([&sink] { sink->Stop(StopReason::Cancelled); }) : RestApi::CancelToken::Registration();
    const DeadlineGuard deadline(std::chrono::steady_clock::now() + options.totalDeadline,
                                 [&sink] { sink->Stop(StopReason::Deadline); });
    const auto stopped = [&](StopReason reason, int status, const std::wstring& reasonPhrase) {
        switch (reason)
        {
        case StopReason::Cap:
            return Failure(L"The answer body exceeds " + std::to_wstring(options.maxAnswerBytes) + L" bytes");
        case StopReason::Deadline:
            return Failure(L"No complete answer within " + std::to_wstring(options.totalDeadline.count()) + L" ms");
        case StopReason::Redirect:
            return Failure(L"The server answered " + std::to_wstring(status) + L" " + reasonPhrase +
                           L", a redirect, which is not followed");
        case StopReason::Cancelled:
        case StopReason::None:
            break;
        }
        return Failure(L"Task was cancelled");
    };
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
        message.set_response_stream(concurrency::streams::streambuf<std::uint8_t>(sink).create_ostream());
        std::optional<http::client::http_client> own;
        if (request.method != L"GET")
        {
            message.headers()[http::header_names::connection] = "close";
            own.emplace(m_impl->uri, m_impl->config);
        }

        auto pending = (own ? *own : *m_impl->client).request(message, cancel.get_token());
        sink->Started(pending);
        struct ForgetHead
        {
            AnswerSink& sink;
            ~ForgetHead() { sink.Started(std::nullopt); }
        } const forgetHead{*sink};
        // A caller that parses the pieces waits for a long answer (a batch of
        // notifications, a list). Its first room is taken while the server
        // works on the request: the first large allocation after many small
        // blocks were freed (the previous batch's notifications) has glibc
        // merge them all (malloc_consolidate), a few tenths of a millisecond
        // that otherwise lie between the answer's head and its first parsed
        // piece.
        if (request.utf8Answer && request.onBodyPiece)
            sink->Reserve(kBodyPiece);
        http::http_response response = pending.get();
        HttpAnswer answer;
        answer.status = response.status_code();
        answer.reason = Utf8ToWide(response.reason_phrase());
        if (const StopReason early = sink->HeadSeen(); early != StopReason::None)
            return stopped(early, answer.status, answer.reason);
        response.content_ready().then([sink](pplx::task<http::http_response> done) {
            try
            {
                done.wait();
                sink->Finish(nullptr);
            }
            catch (...)
            {
                sink->Finish(std::current_exception());
            }
        });
        if (answer.status >= 300 && answer.status < 400)
        {
            // Not followed (see Create): the request did not reach what it
            // was meant for.
            sink->Stop(StopReason::Redirect);
            return stopped(StopReason::Redirect, answer.status, answer.reason);
        }
        // The body is taken as the library writes it, straight into the
        // answer's text: the library's own extraction collects the whole
        // body first and then copies it three times (into a zeroed string,
        // into the task's result and out of it), each copy into fresh pages.
        // The cap bounds an endless body, and the caller may parse each
        // piece at once.
        const std::uint64_t declared = response.headers().content_length();
        if (declared > 0 && !sink->Expect(static_cast<std::size_t>(std::min<std::uint64_t>(
                                declared, std::numeric_limits<std::size_t>::max()))))
            return stopped(StopReason::Cap, 0, {});
        const bool pieces = request.utf8Answer && request.onBodyPiece && answer.status == 200;
        if (pieces)
            request.onBodyPiece({}, false); // the head has come: the server has handed its answer over
        // With a declared length the library frames the body by it: what is
        // handed on the way is never more than the body that is taken.
        const std::size_t early = declared > 0 ? options.maxAnswerBytes : kEarlyPiecesOfUnknownLength;
        const StopReason reason =
            sink->Collect(pieces, early,
                          [&request](std::string_view piece, bool inPlace) { request.onBodyPiece(piece, inPlace); });
        if (reason != StopReason::None)
            return stopped(reason, answer.status, answer.reason);
        std::string bytes = sink->TakeBody();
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
            const CertificateRefusal refusal =
                m_impl->verdicts ? m_impl->verdicts->Take() : CertificateRefusal::None;
            HttpAnswer answer = Failure(refusal == CertificateRefusal::None
                                            ? Utf8ToWide(e.what())
                                            : L"The server's certificate was refused (" +
                                                  CertificateRefusalText(refusal) + L"): " + Utf8ToWide(e.what()));
            answer.failureIsHttpError = true;
            answer.failureCode = httpError->error_code().value();
            answer.certificateRefusal = refusal;
            return answer;
        }
        if (dynamic_cast<const pplx::task_canceled*>(&e))
            return Failure(L"Task was cancelled");
        return Failure(Utf8ToWide(e.what()));
    }
}
} // namespace Web
