#pragma once
// The test server pair: REST over HTTP and HTTPS for servers A and B on two
// loopback addresses each, the JSON-over-TCP peer, the control port and the
// per-address behaviour. Everything runs on one I/O thread.
//
// Ready line (one JSON object on standard output):
//   {"ready":true, "rest":{"A":port,"B":port}, "rest_tls":{"A":port,"B":port},
//    "tcp":{"A":port,"B":port}, "control":port, "ca_file":path, "temp":folder,
//    "addresses":{"A":[a1,a2],"B":[b1,b2]}, "event_log":port,
//    "event_log_tls":port, "state":{"file","outcome":"none"|"loaded"|
//    "damaged","reason","set_aside"}} (the REST addresses: "::1" for the
//    slot that --ipv6-loopback moved there; "event_log" and "event_log_tls"
//    the plain-HTTP and HTTPS ports of the event-log query service on
//    127.0.0.1, EventLogService.h; "state" with --state only, StateFile.h)
// Each server has one HTTP port and one HTTPS port, each shared by its two
// addresses, and one JSON-over-TCP port (TLS).
//
// Control commands ({"cmd":name, ...} per line; answer {"ok":true,...} or
// {"ok":false,"error":text}):
//   ping; stop (after its answer)
//   load            {"seed","devices","abonents","slots","connections"} (any of
//                   them; the rest as before) or {"configuration":{"collections":
//                   [{"name","listPath","itemPath","idKey","idPointer","writePath",
//                   "records"}]}}; answers "collections" as "collections" does
//   collections     name, paths, id key and size of every collection
//   configuration   the whole configuration as "configuration", in the form
//                   "load" takes (a test changes it and loads it back)
//   redundancy      both servers' redundancy states
//   set_redundancy  {"server":"A"|"B", members of the redundancy state;
//                   "PartnerState":null follows the partner again}
//   switch_active   {"server":"A"|"B","keep_sessions":bool (true)}
//   queue_notifications {"notifications":[...] | "kinds":[names] | "kinds":"all",
//                   "session":id (default: every valid session), "announce":bool}
//   announce        sends "rest-notifications-ready" (targets as "tcp.send")
//   pending         {"session"}: the number of queued notifications
//   set_fault       a fault (Faults.h): {"kind", "path" (exact, prefix*, or *),
//                   "method", "nth" (0: every request), "ms", "bytes", "status",
//                   "body":"json"|"none"|"password_expiration", "index",
//                   "keep_sessions", "location"}; answers its "id"
//   remove_fault {"id"}; clear_faults; faults
//   release_held    writes every answer that a "hold" fault keeps back;
//                   answers their number as "released"
//   sessions; kick_session {"session"} (then 440); expire_session {"session"} (then 401)
//   set_accounts    {"accounts":[{"Login","Password"}]}; with none, any login
//                   with a non-empty password is accepted
//   log {"clear":bool}; clear_log: what was received, REST entries as
//                   {"source":"rest","method","target" (raw),"headers":[[name,value]],
//                   "body","address","server","network","tls","connection_request"
//                   (1 for the first request on its connection)}, beside the
//                   JSON-over-TCP peer's entries
//   set_address     {"address": an address or "A1","A2","B1","B2",
//                   "mode":"answer"|"stall"|"refuse"}, for all its ports
//   set_identity    {"server":"A"|"B","identity":"server-a"|"server-b"|
//                   "unrelated"|"self-signed"|"wrong-address"}: the certificate
//                   that new HTTPS connections get
//   connections     REST connections since the start, per address:
//                   {"A1":{"accepted":n,"handshakes":n},"A2":...,"B1":...,"B2":...};
//                   "accepted" counts plain and TLS connections, "handshakes"
//                   the TLS handshakes that succeeded (each loads certificates
//                   on the client's side), so a client that keeps its
//                   connection shows one of each however many requests it sends
//   change          {"count" (1 to 1000, default 1)}: the next changes of the
//                   server's own stream (ChangeStream.h), each applied and
//                   announced as a REST change is; answers their
//                   descriptions as "changes"
//   tcp.<command>   the JSON-over-TCP peer's own commands (JsonTcpPeer.h)
//   devices         {"metered": abonents whose quality meter reports
//                   ("--diagnostics on"), "screens_sent": panel screens sent
//                   since the start (PanelScreenStream.h)}
//   event_log_answer {"path" (the end of a path, "/statistics"), "status"
//                   (200 to 599, default 200), "body" (text; omitted: the
//                   seeded page), "location" (text: the Location header),
//                   "stall" (bool, default false), "endless" (bool: a 200
//                   head and a chunked body that never ends), "bytes" (the
//                   endless body's bytes, after which it is held; 0, the
//                   default: no bound)}: every later event-log request whose
//                   path ends with "path" (the longest such scripted end
//                   wins) gets this answer; a stalled one is read and logged,
//                   then held unanswered until its client goes away or
//                   "event_log_reset"
//   event_log_identity {"identity": a name as set_identity takes}: the
//                   certificate that new HTTPS event-log connections get
//                   (server A's at the start and after "event_log_reset")
//   event_log_reset  drops every scripted answer, closes the held requests
//                   and gives the HTTPS listener server A's certificate;
//                   answers their numbers as "answers", "released"
//   event_log_pages {"seed","statistics","logs","audit","system"} (any of
//                   them; the rest as before): the seed and row counts of the
//                   seeded pages; "statistics":null (the start) is one row per
//                   connection of the loaded configuration, the others start
//                   at 40, the seed at the server's; answers the settings
//   event_log_state  "held" (requests held open), "answers" (by path),
//                   "pages" (as event_log_pages answers them) and "identity"
//   Event-log requests are in "log" beside the REST entries as
//   {"source":"event_log","method","target" (raw),"tls" (bool),"headers":[[name,value]]
//   (in received order, the value as UTF-8 text, invalid bytes replaced),
//   "headers_hex":[[name,lower-case hex of the value's raw bytes]],"body"}

#include "ChangeStream.h"
#include "DiagnosticRun.h"
#include "EventLogService.h"
#include "Faults.h"
#include "Model.h"
#include "Options.h"
#include "PanelScreenStream.h"
#include "StateFile.h"
#include "gen_model/Generator.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/ssl/context.hpp>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testserver
{
namespace tcp
{
class JsonTcpPeer;
}

enum class AddressMode
{
    Answer,
    Stall,
    Refuse
};

class Server
{
public:
    Server(boost::asio::io_context& io, Options options);
    ~Server();

    // Binds every port; false with a reason.
    [[nodiscard]] bool Start(std::string& error);
    void Stop();
    bool StopRequested() const { return m_stopRequested; }
    nlohmann::json ReadyInfo() const;

    // Used by the connections.
    AddressMode Mode(std::size_t slot) const { return m_modes[slot]; }
    // `onConnection`: the request's number on its connection, 1 for the first.
    void Record(const HttpRequest& request, std::size_t onConnection);
    std::optional<Fault> MatchFault(const std::string& method, const std::string& target)
    {
        return m_faults.Match(method, target);
    }
    HttpAnswer Answer(const HttpRequest& request) { return m_model.Handle(request); }
    void SwitchServer(bool keepSessions);
    void SwitchNetwork(std::size_t slot);
    // Keeps an answer back (a "hold" fault) until "release_held" calls
    // `release`, which holds the connection.
    void HoldAnswer(std::function<void()> release) { m_held.push_back(std::move(release)); }
    // A TLS connection to `slot` finished its handshake.
    void CountHandshake(std::size_t slot) { ++m_handshakes[slot]; }
    // The TLS context that a new connection to `slot` uses; null without TLS.
    boost::asio::ssl::context* TlsContext(std::size_t slot);

    // One control command; the reply object.
    nlohmann::json Command(const nlohmann::json& command);

private:
    struct Listener
    {
        std::unique_ptr<boost::asio::ip::tcp::acceptor> acceptor;
        std::uint16_t port = 0;
        bool tls = false;
    };

    bool BindPair(std::array<Listener, 4>& listeners, std::size_t server, bool tls, std::string& error);
    bool OpenListener(Listener& listener, std::size_t slot, std::string& error);
    // The address the REST ports of `slot` listen on.
    std::string RestAddress(std::size_t slot) const;
    void Accept(std::size_t slot, bool tls);
    void SetMode(std::size_t slot, AddressMode mode);
    void AcceptControl();
    bool MakeCertificates(std::string& error);
    bool Generate(const gen::GeneratorOptions& options, std::string& error);
    bool SetIdentity(int server, const std::string& name, std::string& error);
    void Announce(const nlohmann::json& target = nlohmann::json::object());
    bool StartPeer(std::string& error);
    void AppendLog(nlohmann::json entry);
    // The next change of the stream after the option's period.
    void ScheduleChange();
    bool ReadAccountsFile(std::string& error);
    // The devices' own behaviour: the diagnostic mode's quality meters and
    // the monitored panels' screens, both following the model's changes.
    void StartDeviceBehaviour();

    boost::asio::io_context& m_io;
    Options m_options;
    gen::GeneratorOptions m_generator;
    Model m_model;
    ChangeStream m_changes{m_model};
    std::unique_ptr<boost::asio::steady_timer> m_changeTimer;
    FaultTable m_faults;
    std::array<AddressMode, 4> m_modes{AddressMode::Answer, AddressMode::Answer, AddressMode::Answer,
                                       AddressMode::Answer};
    std::array<Listener, 4> m_rest;
    std::array<Listener, 4> m_restTls;
    // REST connections accepted and TLS handshakes completed, per slot.
    std::array<std::size_t, 4> m_accepted{};
    std::array<std::size_t, 4> m_handshakes{};
    std::unique_ptr<boost::asio::ip::tcp::acceptor> m_control;
    struct TlsState;
    std::unique_ptr<TlsState> m_tls;
    std::string m_caFile;
    std::string m_tempFolder;
    bool m_ownsTempFolder = false;
    std::unique_ptr<tcp::JsonTcpPeer> m_peer;
    std::unique_ptr<EventLogService> m_eventLog;
    std::unique_ptr<DiagnosticRun> m_diagnostics;
    std::unique_ptr<PanelScreenStream> m_screens;
    std::deque<nlohmann::json> m_log;
    std::size_t m_logDropped = 0;
    std::size_t m_announcements = 0;
    std::vector<std::function<void()>> m_held;
    bool m_stopped = false;
    bool m_stopRequested = false;
    // What the start made of the state file (Options::stateFile).
    StateLoad m_state;
};
} // namespace testserver
