#pragma once
// The event-log query service beside the server pair: a plain-HTTP listener
// and an HTTPS one on 127.0.0.1 (the HTTPS one presenting the certificate
// of the identity last chosen, by default server A's, which names
// 127.0.0.1), each answering a GET whose path (the target without its query)
// ends with "/statistics", "/logs", "/audit_logs" or "/system_logs" with a
// seeded page (gen_model/LogPages.h), whatever comes before it, so a base
// URL with a trailing "/" ("//statistics") or a base path
// ("/eventlog/statistics") is answered too. Any other path gets 404, another
// method 405, an unreadable request 400; every request read is logged with
// its raw target and header bytes. A test scripts per path a status, a body,
// a Location header, a stall or an endless body; a stalled request is read
// and logged but held unanswered until its client goes away or the answers
// are reset, and so is an endless body once it has sent the bytes it was
// given. Everything runs on the server's one I/O thread; a held or
// half-sent request blocks nothing.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testserver
{
namespace detail
{
class EventLogConnection;
}

class EventLogService
{
public:
    using LogSink = std::function<void(nlohmann::json)>;
    // The server's TLS context of an identity ("server-a", "unrelated", ...);
    // null for a name that is none.
    using TlsContexts = std::function<boost::asio::ssl::context*(const std::string& identity)>;
    // `connections` gives the number of connections of the loaded
    // configuration, the default size of the statistics page; `log` takes
    // the entry of every request read; without `tls` there is no HTTPS
    // listener.
    EventLogService(boost::asio::io_context& io, std::uint64_t seed, LogSink log,
                    std::function<std::size_t()> connections, TlsContexts tls = {});
    ~EventLogService();
    EventLogService(const EventLogService&) = delete;
    EventLogService& operator=(const EventLogService&) = delete;

    // Listens on 127.0.0.1 on a free port; false with a reason.
    [[nodiscard]] bool Start(std::string& error);
    // Closes the listener and every open connection.
    void Stop();
    std::uint16_t Port() const { return m_port; }
    // The HTTPS port; 0 without one.
    std::uint16_t TlsPort() const { return m_tlsPort; }
    // The TLS context new HTTPS connections get.
    boost::asio::ssl::context* TlsContext() const { return m_tlsContext; }

    // The control commands "event_log_answer", "event_log_reset",
    // "event_log_pages", "event_log_identity" and "event_log_state": true
    // with `reply` set when `cmd` is one of them.
    bool Command(const std::string& cmd, const nlohmann::json& command, nlohmann::json& reply);

    // What a connection sends for one request.
    struct Reply
    {
        Reply() = default;
        Reply(int status_, std::string body_, std::string contentType_)
            : status(status_), body(std::move(body_)), contentType(std::move(contentType_))
        {
        }

        int status = 200;
        std::string body;
        std::string contentType;
        // Nothing is sent: the request is held.
        bool stall = false;
        // Sent as the Location header when not empty.
        std::string location;
        // A 200 head and a chunked body without end: `endlessBytes` bytes
        // (0: no bound) after which the request is held.
        bool endless = false;
        std::uint64_t endlessBytes = 0;
    };
    // The answer to a request of `method` for `target` (raw); `intervalStart`
    // is the value of its "IntervalStart" header, null without one.
    Reply Answer(const std::string& method, const std::string& target, const std::string* intervalStart) const;
    void Record(nlohmann::json entry) { m_log(std::move(entry)); }
    // A connection holds a stalled request until `event_log_reset`.
    void Hold(const std::shared_ptr<detail::EventLogConnection>& connection);

private:
    struct Scripted
    {
        int status = 200;
        std::optional<std::string> body;
        bool stall = false;
        std::string location;
        bool endless = false;
        std::uint64_t bytes = 0;
    };

    // Listens on 127.0.0.1 on a free port; false with a reason.
    bool Listen(std::unique_ptr<boost::asio::ip::tcp::acceptor>& acceptor, std::uint16_t& port, std::string& error);
    void Accept();
    void AcceptTls();
    void Adopt(const std::shared_ptr<detail::EventLogConnection>& connection);
    // The scripted answer whose path is the longest one that `path` ends
    // with; null when none is.
    const Scripted* ScriptedFor(const std::string& path) const;
    // The seeded page that `path` names, null when it names none; the system
    // log holds only the rows after `intervalStart` when it is given.
    std::optional<std::string> SeededPage(const std::string& path, const std::string* intervalStart) const;
    // Held connections still open.
    std::size_t HeldCount();
    nlohmann::json PagesJson() const;

    boost::asio::io_context& m_io;
    LogSink m_log;
    std::function<std::size_t()> m_connections;
    TlsContexts m_tlsContexts;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> m_acceptor;
    std::uint16_t m_port = 0;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> m_tlsAcceptor;
    std::uint16_t m_tlsPort = 0;
    std::string m_identity = "server-a";
    boost::asio::ssl::context* m_tlsContext = nullptr;
    std::map<std::string, Scripted> m_scripted;
    std::vector<std::weak_ptr<detail::EventLogConnection>> m_held;
    std::vector<std::weak_ptr<detail::EventLogConnection>> m_open;
    // The seed and sizes of the pages; no statistics size: one row per
    // connection of the loaded configuration.
    std::uint64_t m_seed;
    std::optional<std::size_t> m_statisticsRows;
    std::size_t m_logRows = 40;
    std::size_t m_auditRows = 40;
    std::size_t m_systemRows = 40;
    bool m_stopped = false;
};
} // namespace testserver
