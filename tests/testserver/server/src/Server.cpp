/*
 * Runs the two emulated servers, A and B, with their REST listeners, JSON-over-TCP peer, event log
 * and control port around one shared model. Start brings the parts up in order of dependence:
 * folder, configuration and certificates, kept state, accounts, REST ports, peer, device
 * behaviour, event log and at last the control port. Tests then steer everything through Command,
 * which ControlSession calls for each JSON line. Addresses are handled as slots 0 to 3, server * 2
 * + network, and the handlers share the members without locks because they run on one I/O thread.
 * Stop keeps the state and ends the I/O loop.
 */
#include "Server.h"

#include "HttpConnection.h"
#include "gen_model/Notifications.h"

#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include "Certificates.h"
#include "JsonTcpPeer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <map>

namespace testserver
{
namespace
{
using nlohmann::json;
using Tcp = boost::asio::ip::tcp;
namespace beast = boost::beast;

// Counted in entries, not bytes; AppendLog drops the oldest beyond it.
constexpr std::size_t kLogLimit = 200000;
// Bounds one command line in bytes. It is this large because "load" can carry a whole
// configuration on one line; a longer line fails the read and ends the session.
constexpr std::size_t kControlLineLimit = 256 * 1024 * 1024;

// Indexed by slot: B1 is 1 * 2 + 0 = 2.
const char* const kSlotNames[] = {"A1", "A2", "B1", "B2"};

json Fail(const std::string& error) { return {{"ok", false}, {"error", error}}; }

std::string HexOf(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // The unsigned loop variable matters: a char of 0xA5 could be negative and index before the
    // digits, where this gives "a5".
    for (unsigned char byte : bytes)
    {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 15]);
    }
    return hex;
}

// Accounts as "set_accounts" and the accounts file give them.
bool ReadAccounts(const json& accounts, std::vector<std::pair<std::string, std::string>>& list, std::string& error)
{
    if (!accounts.is_array())
    {
        error = "\"accounts\" is an array of {\"Login\", \"Password\"}";
        return false;
    }
    for (const json& a : accounts)
    {
        // Accounts before the bad one are already in the list by now, so callers use the list only
        // when true is returned.
        if (!a.is_object() || !a.value("Login", json()).is_string() || !a.value("Password", json()).is_string())
        {
            error = "an account is {\"Login\": text, \"Password\": text}";
            return false;
        }
        list.emplace_back(a["Login"].get<std::string>(), a["Password"].get<std::string>());
    }
    return true;
}

bool ServerIndex(const json& command, int& server)
{
    const std::string name = command.value("server", std::string());
    if (name != "A" && name != "B")
        return false;
    // The result indexes per-server data; multiplied by 2 it is the server's first slot. An
    // unknown name leaves it untouched.
    server = name == "A" ? 0 : 1;
    return true;
}

// One control client: JSON lines in, JSON lines out.
class ControlSession : public std::enable_shared_from_this<ControlSession>
{
public:
    ControlSession(Server& server, Tcp::socket socket)
        : m_server(server), m_socket(std::move(socket)), m_input(kControlLineLimit)
    {
    }

    // Only the pending handler owns the session, so it lives as long as a read or write is
    // outstanding. The next read starts after the reply is written, so one client's commands run
    // strictly one after another.
    void Read()
    {
        boost::asio::async_read_until(m_socket, m_input, '\n',
                                      [self = shared_from_this()](beast::error_code ec, std::size_t) {
                                          self->OnLine(ec);
                                      });
    }

private:
    void OnLine(beast::error_code ec)
    {
        // The client has closed, the connection broke or the line passed the limit. Returning
        // without a new read releases the session.
        if (ec)
            return;
        std::istream in(&m_input);
        std::string line;
        // async_read_until may have read past the newline; getline takes one line and leaves the
        // rest in m_input for the next Read.
        std::getline(in, line);
        // Parsing without exceptions gives a discarded value for broken JSON, which the object
        // test below turns into an error reply.
        const json command = json::parse(line, nullptr, false);
        json reply;
        if (!command.is_object() || !command.contains("cmd") || !command["cmd"].is_string())
            reply = Fail("a command is one JSON object with a \"cmd\" text");
        else
            reply = m_server.Command(command);
        m_out = DumpJson(reply) + "\n";
        // The JSON-over-TCP peer applies its commands on its strand, after
        // Control returned; the reply goes out behind that work, so that what
        // a command changed holds when its reply arrives.
        boost::asio::post(m_socket.get_executor(), [self = shared_from_this()] {
            boost::asio::async_write(self->m_socket, boost::asio::buffer(self->m_out),
                                     [self](beast::error_code e, std::size_t) {
                                         // The stop waits for the write so that its sender still
                                         // gets the reply, and goes ahead even when that write
                                         // failed.
                                         if (self->m_server.StopRequested())
                                             self->m_server.Stop();
                                         else if (!e)
                                             self->Read();
                                     });
        });
    }

    Server& m_server;
    Tcp::socket m_socket;
    boost::asio::streambuf m_input;
    // A member because the asynchronous write only refers to the text, which must stay unchanged
    // until the write completes.
    std::string m_out;
};
} // namespace

// Certificates made at start and one server context per identity that a
// server presents (its own, or a wrong one for the client's rejection tests).
struct Server::TlsState
{
    std::unique_ptr<tcp::Certificates> certificates;
    std::map<tcp::Identity, std::unique_ptr<boost::asio::ssl::context>> contexts;
    // The identity each server presents now, by server index; SetIdentity replaces an entry.
    std::array<tcp::Identity, 2> identity{tcp::Identity::ServerA, tcp::Identity::ServerB};

    // Builds the context at the first request for an identity and returns the same one afterwards.
    // The map holds pointers, so a reference stays good while m_tls lives, whatever is added
    // later.
    boost::asio::ssl::context& Context(tcp::Identity id)
    {
        auto& context = contexts[id];
        if (!context)
        {
            context = std::make_unique<boost::asio::ssl::context>(boost::asio::ssl::context::tls_server);
            context->set_options(boost::asio::ssl::context::default_workarounds |
                                 boost::asio::ssl::context::no_sslv2 | boost::asio::ssl::context::no_sslv3);
            certificates->UseIn(*context, id);
        }
        return *context;
    }
};

// Needs m_tempFolder to exist. The servers' own two contexts are built at once, so that a
// certificate problem fails Start and not the first connection; on failure m_tls is empty again.
bool Server::MakeCertificates(std::string& error)
{
    try
    {
        m_tls = std::make_unique<TlsState>();
        m_tls->certificates = std::make_unique<tcp::Certificates>(std::filesystem::path(m_tempFolder) / "certs");
        m_caFile = m_tls->certificates->CaFile().string();
        m_tls->Context(tcp::Identity::ServerA);
        m_tls->Context(tcp::Identity::ServerB);
    }
    catch (const std::exception& e)
    {
        error = std::string("certificates: ") + e.what();
        m_tls.reset();
        return false;
    }
    return true;
}

boost::asio::ssl::context* Server::TlsContext(std::size_t slot)
{
    if (!m_tls)
        return nullptr;
    // Slots 0 and 1 belong to server A, 2 and 3 to B. The HTTPS listeners ask at each accepted
    // connection, so a changed identity applies to new connections and leaves open ones alone.
    return &m_tls->Context(m_tls->identity[slot / 2]);
}

bool Server::SetIdentity(int server, const std::string& name, std::string& error)
{
    tcp::Identity identity;
    if (!m_tls || !tcp::IdentityFromName(name, identity))
    {
        error = "no certificate identity " + name;
        return false;
    }
    try
    {
        // Built before the identity is switched, so a context that cannot be made leaves the
        // server presenting its previous certificate.
        m_tls->Context(identity);
    }
    catch (const std::exception& e)
    {
        error = e.what();
        return false;
    }
    m_tls->identity[static_cast<std::size_t>(server)] = identity;
    return true;
}

Server::Server(boost::asio::io_context& io, Options options)
    : m_io(io), m_options(std::move(options)),
      m_model(m_options.seed)
{
    m_generator.seed = m_options.seed;
    m_generator.devices = m_options.devices;
    m_generator.abonents = m_options.abonents;
    m_generator.slotCount = m_options.slotCount;
    m_generator.connections = m_options.connections;
    // Replaces the whole option set, sizes and all, which is why installationLike is assigned
    // after it.
    if (m_options.largest)
        m_generator = gen::LargestOptions(m_options.seed);
    m_generator.installationLike = m_options.installationLike;
    // The peer does not exist yet; until StartPeer has made it, Announce only counts.
    m_model.SetAnnouncer([this] { Announce(); });
}

Server::~Server()
{
    Stop();
    // Only a folder this server made is removed, and after Stop, when its services have been shut
    // down. A folder given in the options stays.
    if (m_ownsTempFolder)
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_tempFolder, ignored);
    }
}

// On false the server may be partly up; the destructor's Stop closes what was opened.
bool Server::Start(std::string& error)
{
    // All addresses are checked before the first file or socket is made, so a refused one leaves
    // nothing behind.
    for (const std::string& address : m_options.addresses)
        if (!IsLoopbackAddress(address))
        {
            error = "refused to bind " + address;
            return false;
        }
    if (!IsLoopbackAddress(m_options.controlAddress))
    {
        error = "refused to bind " + m_options.controlAddress;
        return false;
    }
    if (m_options.tempFolder.empty())
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/orv-test-server-XXXXXX";
        // mkdtemp writes the generated name over the X characters in place, hence the mutable
        // string. An unset or empty TMPDIR means /tmp.
        if (!mkdtemp(pattern.data()))
        {
            error = "cannot make a temporary folder";
            return false;
        }
        m_tempFolder = pattern;
        m_ownsTempFolder = true;
    }
    else
    {
        m_tempFolder = m_options.tempFolder;
        std::error_code ec;
        std::filesystem::create_directories(m_tempFolder, ec);
        if (ec)
        {
            error = "cannot make " + m_tempFolder + ": " + ec.message();
            return false;
        }
    }

    // The certificates go into the folder made above, and the model must hold a generated
    // configuration before a kept state is loaded over it.
    if (!Generate(m_generator, error) || !MakeCertificates(error))
        return false;
    if (!m_options.stateFile.empty())
    {
        // A damaged state file is reported but does not fail the start. The change stream is reset
        // because the records it was working on may have been replaced.
        m_state = LoadState(m_options.stateFile, m_model);
        m_changes.Reset();
        // The kept data says nothing of the mode: this run's option does.
        DiagnosticRun::SetMode(m_model, m_options.diagnostics);
        if (m_state.outcome == StateLoad::Outcome::Damaged)
            std::fprintf(stderr, "orv_test_server: the state file %s is damaged (%s); %s, serving the generated "
                                 "configuration\n",
                         m_options.stateFile.c_str(), m_state.reason.c_str(),
                         m_state.setAside.empty() ? "it could not be set aside"
                                                  : ("set aside as " + m_state.setAside).c_str());
    }
    // Comes after the state file, so the accounts named for this run are the ones set last.
    if (!m_options.accountsFile.empty() && !ReadAccountsFile(error))
        return false;
    for (std::size_t server = 0; server < 2; ++server)
    {
        if (!BindPair(m_rest, server, false, error))
            return false;
        if (m_tls && !BindPair(m_restTls, server, true, error))
            return false;
    }

    if (!StartPeer(error))
        return false;
    StartDeviceBehaviour();
    m_eventLog = std::make_unique<EventLogService>(
        m_io, m_options.seed, [this](json entry) { AppendLog(std::move(entry)); },
        [this] {
            // Looked up at each call, because a "load" command can replace the configuration while
            // the service runs.
            const gen::Collection* connections = m_model.Configuration().Find(gen::names::kConnections);
            return connections ? connections->records.size() : std::size_t{0};
        },
        [this](const std::string& name) -> boost::asio::ssl::context* {
            tcp::Identity identity;
            if (!m_tls || !tcp::IdentityFromName(name, identity))
                return nullptr;
            // Building a context may throw; the service gets a null pointer, the same answer as
            // for an unknown name.
            try
            {
                return &m_tls->Context(identity);
            }
            catch (const std::exception&)
            {
                return nullptr;
            }
        });
    if (!m_eventLog->Start(error))
        return false;

    beast::error_code ec;
    m_control = std::make_unique<Tcp::acceptor>(m_io);
    // Port 0 lets the kernel choose; ReadyInfo tells the client which port it became.
    const Tcp::endpoint endpoint(boost::asio::ip::make_address_v4(m_options.controlAddress), 0);
    m_control->open(endpoint.protocol(), ec);
    if (!ec)
        m_control->bind(endpoint, ec);
    if (!ec)
        m_control->listen(boost::asio::socket_base::max_listen_connections, ec);
    if (ec)
    {
        error = "control port: " + ec.message();
        return false;
    }
    // Commands are accepted only now, when the parts they reach have been set up.
    AcceptControl();
    if (m_options.changesEveryMs > 0)
    {
        m_changeTimer = std::make_unique<boost::asio::steady_timer>(m_io);
        ScheduleChange();
    }
    return true;
}

void Server::StartDeviceBehaviour()
{
    if (m_options.diagnostics)
        m_diagnostics = std::make_unique<DiagnosticRun>(
            m_io, m_model, m_options.seed,
            [this](const json& records)
            {
                // Tested at each call because Stop destroys the peer.
                if (m_peer)
                    (void)m_peer->Control("send-binary", {{"to", "vu"}, {"vu", records}});
            });
    std::string fontError;
    // A missing font is no reason to fail the start: m_screens stays empty, which its users test
    // for.
    std::unique_ptr<ScreenFont> font = m_options.panelScreens ? ScreenFont::Load(fontError) : nullptr;
    if (m_options.panelScreens && !font)
        std::fprintf(stderr, "orv_test_server: the panels' screens stay dark: %s\n", fontError.c_str());
    else if (font)
        m_screens = std::make_unique<PanelScreenStream>(
            m_model, std::move(font),
            [this](const json& message, const std::string& attachment)
            {
                // The control interface takes JSON, which cannot hold raw bytes, so the attachment
                // travels as hex: a 128 by 64 screen is 1024 bytes and 2048 digits.
                if (m_peer)
                    (void)m_peer->Control(
                        "send", {{"to", "audio"}, {"message", message}, {"attachment_hex", HexOf(attachment)}});
            });
    // The model takes one observer here, so this one serves both consumers. It captures this and
    // tests the pointers at each call, since either may not have been made.
    m_model.SetChangeObserver(
        [this](const gen::Collection& collection, gen::ChangeKind, const json& record)
        {
            if (m_diagnostics)
                m_diagnostics->OnChange(collection, record);
            if (m_screens)
                m_screens->OnChange(collection);
        });
}

// The timer fires once and is armed again after each step, so the period runs from the end of one
// change to the next and slow steps do not pile up.
void Server::ScheduleChange()
{
    m_changeTimer->expires_after(std::chrono::milliseconds(m_options.changesEveryMs));
    m_changeTimer->async_wait([this](const beast::error_code& ec) {
        // Cancelling sets ec, but a handler that was already due when Stop cancelled arrives
        // without an error; m_stopped catches that one.
        if (ec || m_stopped)
            return;
        // The person watching the views reads in the terminal what changed.
        const json change = m_changes.Step();
        if (!change.is_null())
            std::fprintf(stderr, "orv_test_server: %s\n", change.value("text", std::string()).c_str());
        ScheduleChange();
    });
}

bool Server::ReadAccountsFile(std::string& error)
{
    std::ifstream file(m_options.accountsFile);
    if (!file.is_open())
    {
        error = "cannot read the accounts file " + m_options.accountsFile;
        return false;
    }
    const json accounts = json::parse(file, nullptr, false);
    std::vector<std::pair<std::string, std::string>> list;
    // Broken JSON arrives here as a discarded value and is refused as not being an array, so it
    // needs no test of its own.
    if (!ReadAccounts(accounts, list, error))
    {
        error = m_options.accountsFile + ": " + error;
        return false;
    }
    m_model.SetAccounts(std::move(list));
    return true;
}


bool Server::BindPair(std::array<Listener, 4>& listeners, std::size_t server, bool tls, std::string& error)
{
    // Both addresses of a server share one port: take the kernel's choice on
    // the first and ask for the same on the second, again when it is taken.
    for (int attempt = 0; attempt < 50; ++attempt)
    {
        // The pair is slots 0 and 1 for server A, 2 and 3 for B.
        Listener& first = listeners[server * 2];
        Listener& second = listeners[server * 2 + 1];
        // A fixed port is asked for as it stands: taken, it is an error.
        const std::uint16_t fixed = tls ? m_options.restTlsPort : 0;
        // Set back on each attempt, because OpenListener overwrote it with the port that has just
        // proved to be taken on the second address. With 0 the kernel chooses again.
        first.port = fixed;
        first.tls = second.tls = tls;
        if (!OpenListener(first, server * 2, error))
            return false;
        second.port = first.port;
        std::string secondError;
        if (OpenListener(second, server * 2 + 1, secondError))
            return true;
        error = secondError;
        beast::error_code ignored;
        // Closing frees the port and aborts the accept already pending on it. If the first address
        // got 40123 and the second cannot have it, both start anew.
        first.acceptor->close(ignored);
        first.acceptor.reset();
        // Another attempt would ask for the same fixed port and fail the same way.
        if (fixed != 0)
            return false;
    }
    return false;
}

// Takes 0 or a definite port in listener.port and leaves the real one there, which BindPair passes
// to the second address and SetMode uses to reopen. The listener must be the entry of m_rest or
// m_restTls for this slot, since Accept looks it up there again.
bool Server::OpenListener(Listener& listener, std::size_t slot, std::string& error)
{
    beast::error_code ec;
    // With ipv6Slot at -1 no slot matches and all four stay on IPv4.
    const bool ipv6 = static_cast<int>(slot) == m_options.ipv6Slot;
    const Tcp::endpoint endpoint(ipv6 ? boost::asio::ip::address(boost::asio::ip::address_v6::loopback())
                                      : boost::asio::ip::address(boost::asio::ip::make_address_v4(m_options.addresses[slot])),
                                 listener.port);
    listener.acceptor = std::make_unique<Tcp::acceptor>(m_io);
    listener.acceptor->open(endpoint.protocol(), ec);
    if (!ec && ipv6)
        listener.acceptor->set_option(boost::asio::ip::v6_only(true), ec);
    // SetMode may reopen a port moments after closing it; connections still winding down on it
    // could otherwise make the bind fail.
    if (!ec)
        listener.acceptor->set_option(boost::asio::socket_base::reuse_address(true), ec);
    if (!ec)
        listener.acceptor->bind(endpoint, ec);
    if (!ec)
        listener.acceptor->listen(boost::asio::socket_base::max_listen_connections, ec);
    if (ec)
    {
        error = "cannot listen on " + RestAddress(slot) + ":" + std::to_string(listener.port) + ": " + ec.message();
        listener.acceptor.reset();
        return false;
    }
    listener.port = listener.acceptor->local_endpoint().port();
    Accept(slot, listener.tls);
    return true;
}

// Keeps one accept pending per listener: each completion starts the next, until the acceptor is
// closed or replaced.
void Server::Accept(std::size_t slot, bool tls)
{
    Listener& listener = tls ? m_restTls[slot] : m_rest[slot];
    if (!listener.acceptor)
        return;
    // The handler uses this pointer only for comparison, as the acceptor may have been destroyed
    // by SetMode or BindPair before it runs.
    Tcp::acceptor* acceptor = listener.acceptor.get();
    acceptor->async_accept([this, slot, tls, acceptor](beast::error_code ec, Tcp::socket socket) {
        if (ec == boost::asio::error::operation_aborted)
            return;
        Listener& current = tls ? m_restTls[slot] : m_rest[slot];
        if (current.acceptor.get() != acceptor)
            return; // closed and replaced meanwhile
        // After any other error, such as a client gone before it was accepted, the listener simply
        // goes on accepting.
        if (!ec)
        {
            // Counted before any TLS handshake, so a client that rejects the certificate still
            // shows up here.
            ++m_accepted[slot];
            // An answer leaves as TLS records or pieces smaller than a
            // loopback segment; with Nagle's rule each would wait for the
            // peer's (delayed) acknowledgement of the one before.
            beast::error_code ignored;
            socket.set_option(Tcp::no_delay(true), ignored);
            if (boost::asio::ssl::context* context = tls ? TlsContext(slot) : nullptr)
                std::make_shared<detail::HttpConnection<beast::ssl_stream<beast::tcp_stream>>>(
                    *this, beast::ssl_stream<beast::tcp_stream>(beast::tcp_stream(std::move(socket)), *context),
                    slot, true)
                    ->Run();
            else
                std::make_shared<detail::HttpConnection<beast::tcp_stream>>(
                    *this, beast::tcp_stream(std::move(socket)), slot, false)
                    ->Run();
        }
        Accept(slot, tls);
    });
}

void Server::AcceptControl()
{
    m_control->async_accept([this](beast::error_code ec, Tcp::socket socket) {
        if (ec == boost::asio::error::operation_aborted || m_stopped)
            return;
        if (!ec)
            std::make_shared<ControlSession>(*this, std::move(socket))->Read();
        AcceptControl();
    });
}

// Answer and Stall both keep the sockets listening and differ only in the stored mode; Refuse
// closes them. Repeating a mode changes nothing, and connections already accepted are not closed
// here.
void Server::SetMode(std::size_t slot, AddressMode mode)
{
    m_modes[slot] = mode;
    for (Listener* listener : {&m_rest[slot], &m_restTls[slot]})
    {
        // Port 0 means the listener was never opened, so there is no port to return to.
        if (listener->port == 0 || (listener->tls && !m_tls))
            continue;
        if (mode == AddressMode::Refuse && listener->acceptor)
        {
            // Without a listening socket the kernel refuses connections.
            beast::error_code ignored;
            listener->acceptor->close(ignored);
            listener->acceptor.reset();
        }
        else if (mode != AddressMode::Refuse && !listener->acceptor)
        {
            // Reopens on the port kept from before, so clients find the server where it was. A
            // failure is only printed: the mode is stored, but the address goes on refusing.
            std::string error;
            if (!OpenListener(*listener, slot, error))
                std::fprintf(stderr, "orv_test_server: %s\n", error.c_str());
        }
    }
}

bool Server::Generate(const gen::GeneratorOptions& options, std::string& error)
{
    try
    {
        m_model.Load(gen::Generate(options));
        // Loading replaces the whole configuration, so the diagnostic mode has to be set again
        // each time.
        if (m_options.diagnostics)
            DiagnosticRun::SetMode(m_model, true);
    }
    catch (const std::exception& e)
    {
        error = std::string("cannot generate the configuration: ") + e.what();
        return false;
    }
    // Stored only after success, so a later "load" that names few sizes takes the rest from the
    // last configuration that could be generated.
    m_generator = options;
    return true;
}

void Server::SwitchServer(bool keepSessions)
{
    // Server B becomes active when A is, and A in the other case, also when neither is.
    m_model.SwitchActive(m_model.IsActive(0) ? 1 : 0, keepSessions);
}

void Server::SwitchNetwork(std::size_t slot)
{
    // slot ^ 1 is the same server's other network: 2 becomes 3 and 3 becomes 2. REST and
    // JSON-over-TCP move together, so the abandoned address refuses both.
    SetMode(slot, AddressMode::Refuse);
    SetMode(slot ^ 1, AddressMode::Answer);
    if (m_peer)
    {
        (void)m_peer->Control("mode", {{"address", m_options.addresses[slot]}, {"mode", "refuse"}});
        (void)m_peer->Control("mode", {{"address", m_options.addresses[slot ^ 1]}, {"mode", "answer"}});
    }
}

bool Server::StartPeer(std::string& error)
{
    // MakeCertificates must have succeeded before this, because TlsContext(0) is dereferenced
    // below.
    std::vector<tcp::Listener> listeners(2);
    for (std::size_t server = 0; server < 2; ++server)
    {
        listeners[server].name = server == 0 ? "A" : "B";
        listeners[server].addresses = {m_options.addresses[server * 2], m_options.addresses[server * 2 + 1]};
        listeners[server].tls = TlsContext(server * 2);
        listeners[server].port = m_options.tcpPort;
    }
    try
    {
        // The peer's handlers run on this program's one I/O thread, as the
        // model's do, so the session check reads the model directly.
        m_peer = std::make_unique<tcp::JsonTcpPeer>(
            m_io, *TlsContext(0), listeners, [this](const std::string& id) { return m_model.SessionValid(id); },
            [this](json entry)
            {
                // The screens read the message before the entry is moved into the log. The test
                // also covers the time before StartDeviceBehaviour has made m_screens.
                if (m_screens && entry.contains("message"))
                    m_screens->OnMessage(entry["message"]);
                AppendLog(std::move(entry));
            });
    }
    catch (const std::exception& e)
    {
        error = std::string("JSON-over-TCP peer: ") + e.what();
        return false;
    }
    return true;
}

void Server::Announce(const json& target)
{
    // Counts the requests to announce, also those made while there is no peer to send them.
    ++m_announcements;
    if (!m_peer)
        return;
    // The target's fields go on to the peer as they are and choose the receivers; a "message"
    // among them is overwritten.
    json args = target;
    args["message"] = {{"msg", "rest-notifications-ready"}};
    (void)m_peer->Control("send", args);
}

void Server::AppendLog(json entry)
{
    m_log.push_back(std::move(entry));
    // The 200001st entry pushes out the first. The count of dropped entries covers the whole run
    // and is not set back when the log is cleared.
    if (m_log.size() > kLogLimit)
    {
        m_log.pop_front();
        ++m_logDropped;
    }
}

void Server::Record(const HttpRequest& request, std::size_t onConnection)
{
    // Headers are an array of name and value pairs, which keeps their order and repeated names; an
    // object would lose both.
    json headers = json::array();
    for (const auto& [name, value] : request.headers)
        headers.push_back({name, value});
    AppendLog({{"source", "rest"},
                     {"method", request.method},
                     {"target", request.target},
                     {"headers", headers},
                     {"body", request.body},
                     {"address", request.address},
                     {"server", request.server == 0 ? "A" : "B"},
                     {"network", request.network + 1},
                     {"tls", request.tls},
                     {"connection_request", onConnection}});
}

// The IPv6 slot is reported as ::1 here, while "set_address" still knows it by its IPv4 address or
// by its slot name.
std::string Server::RestAddress(std::size_t slot) const
{
    return static_cast<int>(slot) == m_options.ipv6Slot ? std::string("::1") : m_options.addresses[slot];
}

// Call it between Start and Stop: asking a closed control acceptor for its endpoint throws. One
// port per server is enough, since BindPair gave both its addresses the same one. Optional
// services appear only when they exist.
json Server::ReadyInfo() const
{
    json ready = {{"ready", true},
                  {"control", m_control ? m_control->local_endpoint().port() : 0},
                  {"rest", {{"A", m_rest[0].port}, {"B", m_rest[2].port}}},
                  {"addresses",
                   {{"A", {RestAddress(0), RestAddress(1)}}, {"B", {RestAddress(2), RestAddress(3)}}}},
                  {"ca_file", m_caFile},
                  {"temp", m_tempFolder}};
    if (m_tls)
        ready["rest_tls"] = {{"A", m_restTls[0].port}, {"B", m_restTls[2].port}};
    if (m_peer)
        ready["tcp"] = {{"A", m_peer->Port("A")}, {"B", m_peer->Port("B")}};
    if (m_eventLog)
        ready["event_log"] = m_eventLog->Port();
    if (m_eventLog && m_eventLog->TlsPort() != 0)
        ready["event_log_tls"] = m_eventLog->TlsPort();
    if (!m_options.stateFile.empty())
        ready["state"] = m_state.ToJson(m_options.stateFile);
    return ready;
}

// Runs once, whether the "stop" command or the destructor comes first. The flag is set before
// anything is closed, so handlers that still run see it.
void Server::Stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    // Only a server that started has data of its own to keep: one that
    // failed to start leaves the previous state as it is.
    if (!m_options.stateFile.empty() && m_control)
    {
        std::string error;
        if (!SaveState(m_options.stateFile, m_model, error))
            std::fprintf(stderr, "orv_test_server: the state was not kept: %s\n", error.c_str());
    }
    // The diagnostic run sends through the peer, so it is stopped before the peer is destroyed.
    if (m_diagnostics)
        m_diagnostics->Stop();
    m_peer.reset();
    if (m_eventLog)
        m_eventLog->Stop();
    // Answers still held are discarded, not sent.
    m_held.clear();
    beast::error_code ignored;
    for (auto* listeners : {&m_rest, &m_restTls})
        for (Listener& l : *listeners)
            if (l.acceptor)
                l.acceptor->close(ignored);
    if (m_control)
        m_control->close(ignored);
    if (m_changeTimer)
        m_changeTimer->cancel();
    // Comes last: the loop returns without running the handlers still queued, so nothing after
    // this may depend on one.
    m_io.stop();
}

// Expects "cmd" to be a text, which ControlSession has checked. Each branch returns its own reply,
// with "ok" false and a reason when refused; a command that matches no branch reaches the end.
json Server::Command(const json& command)
{
    const std::string cmd = command["cmd"].get<std::string>();
    std::string error;
    if (cmd == "ping")
        return {{"ok", true}};
    if (cmd == "stop")
    {
        m_stopRequested = true; // once the reply is written
        return {{"ok", true}};
    }
    if (cmd == "load")
    {
        if (command.contains("configuration"))
        {
            if (!m_model.LoadJson(command["configuration"], error))
                return Fail(error);
            if (m_options.diagnostics)
                DiagnosticRun::SetMode(m_model, true);
            m_changes.Reset();
        }
        else
        {
            // Works on a copy, so a bad value halfway through leaves the stored options as they
            // were. Sizes the command omits keep their last value: only "devices" given changes
            // just that one.
            gen::GeneratorOptions sizes = m_generator;
            for (auto [key, member] : {std::pair{"devices", &sizes.devices}, std::pair{"abonents", &sizes.abonents},
                                       std::pair{"slots", &sizes.slotCount}, std::pair{"connections", &sizes.connections}})
            {
                if (command.contains(key))
                {
                    if (!command[key].is_number_unsigned())
                        return Fail(std::string("\"") + key + "\" is a non-negative integer");
                    *member = command[key].get<std::size_t>();
                }
            }
            if (command.contains("seed"))
            {
                if (!command["seed"].is_number_unsigned())
                    return Fail("\"seed\" is a non-negative integer");
                sizes.seed = command["seed"].get<std::uint64_t>();
            }
            if (!Generate(sizes, error))
                return Fail(error);
            // The change stream must start over, because the records it was working on have been
            // replaced.
            m_changes.Reset();
        }
        return {{"ok", true}, {"collections", m_model.Summary()}};
    }
    if (cmd == "change")
    {
        // The default is an unsigned number on purpose: json(1) would be a signed one and fail the
        // test below.
        const json count = command.value("count", json(std::size_t{1}));
        if (!count.is_number_unsigned() || count.get<std::size_t>() == 0 || count.get<std::size_t>() > 1000)
            return Fail("\"count\" is a number of changes from 1 to 1000");
        json changes = json::array();
        for (std::size_t i = 0; i < count.get<std::size_t>(); ++i)
        {
            json change = m_changes.Step();
            // Null means there is nothing to change, so the reply can list fewer changes than were
            // asked for.
            if (change.is_null())
                break;
            changes.push_back(std::move(change));
        }
        return {{"ok", true}, {"changes", std::move(changes)}};
    }
    if (cmd == "devices")
        return {{"ok", true},
                {"metered", m_diagnostics ? m_diagnostics->Metered() : 0},
                {"screens_sent", m_screens ? m_screens->ScreensSent() : 0}};
    if (cmd == "collections")
        return {{"ok", true}, {"collections", m_model.Summary()}};
    if (cmd == "configuration")
        return {{"ok", true}, {"configuration", m_model.ConfigurationJson()}};
    if (cmd == "redundancy")
        return {{"ok", true}, {"A", m_model.RedundancyState(0)}, {"B", m_model.RedundancyState(1)}};
    if (cmd == "set_redundancy")
    {
        int server = 0;
        if (!ServerIndex(command, server))
            return Fail("\"server\" is \"A\" or \"B\"");
        // What remains without the two routing fields is the new state.
        json state = command;
        state.erase("cmd");
        state.erase("server");
        if (!m_model.SetRedundancy(server, state, error))
            return Fail(error);
        return {{"ok", true}, {"state", m_model.RedundancyState(server)}};
    }
    if (cmd == "switch_active")
    {
        int server = 0;
        if (!ServerIndex(command, server))
            return Fail("\"server\" is \"A\" or \"B\"");
        m_model.SwitchActive(server, command.value("keep_sessions", true));
        return {{"ok", true}};
    }
    if (cmd == "queue_notifications")
    {
        // The list comes from one of three places: all kinds, named kinds made here, or ready
        // notifications in the command. It is complete before anything is queued, so one bad kind
        // queues nothing.
        json list;
        if (command.value("kinds", json()) == json("all"))
            list = gen::AllNotificationKinds(m_model.Configuration());
        else if (command.contains("kinds"))
        {
            const json& kinds = command["kinds"];
            if (!kinds.is_array())
                return Fail("\"kinds\" is \"all\" or an array of notification type names");
            list = json::array();
            // Counts up per kind, so a kind named twice gives two different requests: starting at
            // 5, the variants are 5 and 6.
            std::uint64_t variant = command.value("variant", std::uint64_t{0});
            for (const json& kind : kinds)
            {
                const auto made = kind.is_string()
                                      ? gen::MakeNotificationOfKind(m_model.Configuration(), kind.get<std::string>(), variant++)
                                      : std::nullopt;
                if (!made)
                    return Fail("cannot make a notification of kind " + DumpJson(kind));
                list.push_back(*made);
            }
        }
        else
            list = command.value("notifications", json());
        if (!list.is_array())
            return Fail("\"notifications\" is an array");
        if (!m_model.QueueNotifications(list, command.value("session", std::string())))
            return Fail("no such session");
        // Announced after queueing, so a client that asks at once finds the notifications waiting.
        if (command.value("announce", false))
            Announce();
        return {{"ok", true}, {"queued", list.size()}};
    }
    if (cmd == "announce")
    {
        // The remaining fields select who is told.
        json target = command;
        target.erase("cmd");
        Announce(target);
        return {{"ok", true}, {"announcements", m_announcements}};
    }
    if (cmd == "pending")
        return {{"ok", true}, {"count", m_model.PendingNotifications(command.value("session", std::string()))}};
    if (cmd == "set_fault")
    {
        json spec = command;
        spec.erase("cmd");
        const int id = m_faults.Add(spec, error);
        // Add returns 0 for a refused description, so 0 is not an id that a client can get.
        if (id == 0)
            return Fail(error);
        return {{"ok", true}, {"id", id}};
    }
    if (cmd == "remove_fault")
    {
        if (!command.contains("id") || !command["id"].is_number_integer() || !m_faults.Remove(command["id"].get<int>()))
            return Fail("no such fault");
        return {{"ok", true}};
    }
    if (cmd == "clear_faults")
    {
        m_faults.Clear();
        return {{"ok", true}};
    }
    if (cmd == "faults")
        return {{"ok", true}, {"faults", m_faults.List()}};
    if (cmd == "release_held")
    {
        std::vector<std::function<void()>> held;
        // The list is emptied before the calls, because a released answer may lead to a new one
        // being held while this loop runs.
        held.swap(m_held);
        for (auto& release : held)
            release();
        return {{"ok", true}, {"released", held.size()}};
    }
    if (cmd == "sessions")
        return {{"ok", true}, {"sessions", m_model.SessionList()}};
    if (cmd == "kick_session" || cmd == "expire_session")
    {
        const std::string id = command.value("session", std::string());
        const bool found = cmd == "kick_session" ? m_model.KickSession(id) : m_model.ExpireSession(id);
        if (!found)
            return Fail("no such session");
        return {{"ok", true}};
    }
    if (cmd == "set_accounts")
    {
        std::vector<std::pair<std::string, std::string>> list;
        if (!ReadAccounts(command.value("accounts", json()), list, error))
            return Fail(error);
        m_model.SetAccounts(std::move(list));
        return {{"ok", true}};
    }
    if (cmd == "log")
    {
        json entries = json::array();
        for (const json& entry : m_log)
            entries.push_back(entry);
        // Copied first and cleared in the same command, so no entry can slip in between and be
        // lost.
        if (command.value("clear", false))
            m_log.clear();
        return {{"ok", true}, {"entries", std::move(entries)}, {"dropped", m_logDropped}};
    }
    if (cmd == "clear_log")
    {
        m_log.clear();
        return {{"ok", true}};
    }
    if (cmd == "set_address")
    {
        const std::string address = command.value("address", std::string());
        const std::string mode = command.value("mode", std::string());
        std::size_t slot = 4;
        for (std::size_t i = 0; i < 4; ++i)
            if (m_options.addresses[i] == address || kSlotNames[i] == address)
                slot = i;
        if (slot == 4)
            return Fail("no served address " + address);
        if (mode != "answer" && mode != "stall" && mode != "refuse")
            return Fail("\"mode\" is \"answer\", \"stall\" or \"refuse\"");
        SetMode(slot, mode == "answer" ? AddressMode::Answer : mode == "stall" ? AddressMode::Stall : AddressMode::Refuse);
        // REST has changed already; the peer gets the same mode word for the same address, and its
        // answer is returned under "tcp".
        return {{"ok", true}, {"tcp", m_peer ? m_peer->Control("mode", {{"address", m_options.addresses[slot]}, {"mode", mode}}) : json()}};
    }
    if (cmd.rfind("event_log_", 0) == 0 && m_eventLog)
    {
        json reply;
        // A name the service does not know falls through to the unknown command reply at the end.
        if (m_eventLog->Command(cmd, command, reply))
            return reply;
    }
    if (cmd.rfind("tcp.", 0) == 0)
    {
        if (!m_peer)
            return Fail("no JSON-over-TCP peer");
        json args = command;
        args.erase("cmd");
        // Drops the four characters of the prefix: "tcp.send" reaches the peer as "send", with the
        // other fields as arguments.
        return m_peer->Control(std::string_view(cmd).substr(4), args);
    }
    if (cmd == "connections")
    {
        json counts = json::object();
        // Plain and TLS connections of a slot share the "accepted" count, while handshakes are
        // counted apart.
        for (std::size_t slot = 0; slot < 4; ++slot)
            counts[kSlotNames[slot]] = {{"accepted", m_accepted[slot]}, {"handshakes", m_handshakes[slot]}};
        counts["ok"] = true;
        return counts;
    }
    if (cmd == "set_identity")
    {
        int server = 0;
        if (!ServerIndex(command, server))
            return Fail("\"server\" is \"A\" or \"B\"");
        if (!SetIdentity(server, command.value("identity", std::string()), error))
            return Fail(error);
        return {{"ok", true}};
    }
    return Fail("unknown command " + cmd);
}
} // namespace testserver
